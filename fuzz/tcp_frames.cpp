// Arbitrary bytes as a received TCP stream, read in chunks of a size taken from the input, through the
// frame reader: the frames it cuts and where it stops must match a plain parse of the same bytes, and
// the receive window never leaves the buffer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/net/SocketOperation.h"
#include "net/ByteStream.h"
#include "net/Framing.h"
#include "net/TcpSocket.h"

using GameNet::Framing;

namespace {

constexpr size_t kBuffer = GameNet::TcpSocket::ReceiveBufferSize;

struct Parse {
    std::vector<std::vector<uint8_t>> frames;
    bool overflow = false;
};

Parse Reference(const uint8_t* data, size_t size) {
    Parse out;
    size_t at = 0;
    while (size - at >= 2) {
        const size_t length = (size_t{data[at]} << 8) | data[at + 1];
        if (length > kBuffer) {
            out.overflow = true;
            break;
        }
        if (size - at - 2 < length) break;
        out.frames.emplace_back(data + at + 2, data + at + 2 + length);
        at += 2 + length;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    GameNet::ByteStream::CheckBigLittle();
    const size_t chunk = 1 + (size_t{data[0]} * 263) % 40000;
    const uint8_t* stream = data + 1;
    const size_t length = size - 1;

    KestroEngine::SocketOperation op;
    op.SetBuffer(kBuffer);
    bool isHead = true;
    Framing::ExpectHead(op, isHead);
    Parse got;
    size_t at = 0;
    for (;;) {
        if (op.offset + op.count > op.buffer.size()) std::abort();
        const size_t n = std::min({op.count, length - at, chunk});
        if (n) std::memcpy(op.buffer.data() + op.offset, stream + at, n);
        at += n;
        const Framing::Result result = Framing::Received(op, isHead, n);
        if (result.step == Framing::Step::Body) {
            if (result.length > op.buffer.size()) std::abort();
            got.frames.emplace_back(op.buffer.begin(),
                                    op.buffer.begin() + static_cast<ptrdiff_t>(result.length));
            Framing::ExpectHead(op, isHead);
        } else if (result.step == Framing::Step::LengthOverflow) {
            got.overflow = true;
            break;
        } else if (result.step != Framing::Step::ReadMore) {
            break;  // the stream ended
        }
    }
    const Parse expected = Reference(stream, length);
    if (got.frames != expected.frames || got.overflow != expected.overflow) std::abort();
    // Each frame written back gives the bytes it came from.
    size_t pos = 0;
    for (const auto& frame : got.frames) {
        std::vector<uint8_t> wire(Framing::MsgHeadSize + frame.size());
        if (Framing::WriteFrame(wire, frame) != wire.size()) std::abort();
        if (std::memcmp(wire.data(), stream + pos, wire.size()) != 0) std::abort();
        pos += wire.size();
    }
    return 0;
}
