// The TCP client's framing: cutting a received stream into frames and delivering them as events on
// the main thread, and framing a body for the send buffer, per frame at several body sizes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <deque>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/SocketOperation.h"
#include "net/ByteStream.h"
#include "net/Framing.h"
#include "net/TcpClient.h"
#include "net/TcpSocket.h"
#include "tests/support/EngineHarness.h"

using GameNet::Framing;
using GameNet::TcpClient;
using GameNet::TcpSocket;

namespace {

constexpr int kFramesPerStream = 64;

std::vector<uint8_t> StreamOf(size_t bodySize, int frames) {
    std::vector<uint8_t> stream;
    std::vector<uint8_t> frame(Framing::MsgHeadSize + bodySize, 0x5A);
    Framing::WriteFrame(frame, std::vector<uint8_t>(bodySize, 0x5A));
    for (int i = 0; i < frames; ++i) stream.insert(stream.end(), frame.begin(), frame.end());
    return stream;
}

// Feeds the stream through a receive window as the socket's receive loop does (each read returns what
// the window asks for, at most a socket read's worth), queues each body as the client's handler does,
// then delivers the queued events as one frame of the engine would.
void BM_ReceiveAndDeliver(benchmark::State& state) {
    KestroEngine::Log::SetEcho(false);
    GameNet::ByteStream::CheckBigLittle();
    KestroTest::EngineHarness harness;
    size_t delivered = 0;
    TcpClient* client = TcpClient::Create(
        "bench", {}, {}, [&](const KestroLua::Bytes& body) { delivered += body.data.size() + 1; }, {});
    const size_t bodySize = static_cast<size_t>(state.range(0));
    const std::vector<uint8_t> stream = StreamOf(bodySize, kFramesPerStream);
    constexpr size_t kSocketRead = 65536;

    KestroEngine::SocketOperation op;
    op.SetBuffer(TcpSocket::ReceiveBufferSize);
    bool isHead = true;
    Framing::ExpectHead(op, isHead);
    for (auto _ : state) {
        size_t at = 0;
        while (at < stream.size()) {
            const size_t n = std::min({op.count, stream.size() - at, kSocketRead});
            if (n) std::memcpy(op.buffer.data() + op.offset, stream.data() + at, n);
            at += n;
            const Framing::Result result = Framing::Received(op, isHead, n);
            if (result.step == Framing::Step::Body) {
                client->OnRecvData(
                    0, std::vector<uint8_t>(op.buffer.begin(),
                                            op.buffer.begin() + static_cast<ptrdiff_t>(result.length)));
                Framing::ExpectHead(op, isHead);
            }
        }
        // The last empty body's read of nothing.
        if (!isHead && op.count == 0) {
            client->OnRecvData(0, {});
            Framing::ExpectHead(op, isHead);
        }
        client->DeliverEvents();
    }
    benchmark::DoNotOptimize(delivered);
    state.SetItemsProcessed(state.iterations() * kFramesPerStream);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_ReceiveAndDeliver)->Arg(0)->Arg(16)->Arg(256)->Arg(4096)->Arg(32768);

// A body taken from the send queue and written behind its length into the send buffer.
void BM_FrameSend(benchmark::State& state) {
    GameNet::ByteStream::CheckBigLittle();
    const size_t bodySize = static_cast<size_t>(state.range(0));
    std::vector<uint8_t> buffer(TcpSocket::SendBufferSize);
    std::deque<std::vector<uint8_t>> queue;
    const std::vector<uint8_t> body(bodySize, 0x33);
    for (auto _ : state) {
        queue.push_back(body);
        std::vector<uint8_t> next = std::move(queue.front());
        queue.pop_front();
        benchmark::DoNotOptimize(Framing::WriteFrame(buffer, next));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bodySize + Framing::MsgHeadSize));
}
BENCHMARK(BM_FrameSend)->Arg(0)->Arg(16)->Arg(256)->Arg(4096)->Arg(8190);

}  // namespace
