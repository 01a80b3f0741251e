// The socket layer under the client: completions on workers, error names and numbers, the handle
// outliving its owner while an operation is pending, shutdown and the zero-linger close.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

#include <asio/error.hpp>

#include "engine/core/Log.h"
#include "engine/net/TcpStreamSocket.h"
#include "tests/net/FramePeer.h"

using namespace KestroEngine;
using NetTest::Body;

namespace {

// The result is copied out of the operation, so a test can still read it after the operation has
// been released.
struct Outcome {
    SocketError error;
    size_t transferred;
};

// An operation whose completion hands its outcome to a future.
std::shared_ptr<SocketOperation> Operation(std::promise<Outcome>& done) {
    // The callback receives the operation as an argument instead of capturing `op`, which would
    // make the operation own itself and never be freed. It holds `done` by reference, so the
    // promise has to outlive the completion. A promise accepts one value, so a second completion
    // of the same operation would throw.
    auto op = std::make_shared<SocketOperation>();
    op->completed = [&done](SocketOperation& o) { done.set_value({o.socketError, o.bytesTransferred}); };
    return op;
}

// Call this once per promise, because `get_future` throws on the second call.
Outcome Wait(std::promise<Outcome>& done) {
    auto future = done.get_future();
    // A completion that never arrives comes back as error -2 after fifteen seconds instead of
    // blocking the test run for ever.
    if (future.wait_for(std::chrono::seconds(15)) != std::future_status::ready)
        return {{-2, "no completion"}, 0};
    return future.get();
}

class TcpStreamSocketTest : public ::testing::Test {
protected:
    // A socket connected to the server, and the server's end.
    std::unique_ptr<TcpStreamSocket> Connected(std::unique_ptr<NetTest::FramePeer>& peer) {
        auto socket = std::make_unique<TcpStreamSocket>(AddressFamily::InterNetwork);
        std::promise<Outcome> done;
        auto op = Operation(done);
        op->remoteEndPoint = IpEndPoint{*ParseIpAddress("127.0.0.1"), static_cast<uint16_t>(server.port())};
        // The connect outcome is read from the completion and not from this return value. The
        // server's end is accepted first, and the completion is awaited after that.
        EXPECT_FALSE(socket->ConnectAsync(op));
        peer = server.Accept();
        EXPECT_TRUE(Wait(done).error.ok());
        EXPECT_TRUE(socket->connected());
        return socket;
    }
    // GoogleTest builds a new fixture for each test, so no test sees connections left by another.
    NetTest::FrameServer server;
};

TEST_F(TcpStreamSocketTest, ARefusedConnectIsNamedAndNumbered) {
    TcpStreamSocket socket(AddressFamily::InterNetwork);
    std::promise<Outcome> done;
    auto op = Operation(done);
    // `ClosedPort` supplies a port that nobody listens on, so the connect fails with a refusal and
    // not by running out of time.
    op->remoteEndPoint =
        IpEndPoint{*ParseIpAddress("127.0.0.1"), static_cast<uint16_t>(NetTest::ClosedPort())};
    socket.ConnectAsync(op);
    const Outcome outcome = Wait(done);
    EXPECT_EQ(outcome.error.name, "ConnectionRefused");
    // The number is the Winsock one on whatever platform the test runs, not the local errno value.
    EXPECT_EQ(outcome.error.number, 10061);
    EXPECT_FALSE(socket.connected());
}

TEST_F(TcpStreamSocketTest, AReceiveReadsIntoItsWindowAndAnEmptyWindowCompletesWithNothing) {
    std::unique_ptr<NetTest::FramePeer> peer;
    auto socket = Connected(peer);
    std::promise<Outcome> empty;
    auto op = Operation(empty);
    op->SetBuffer(16);
    // A window of length zero at offset 4 completes although the peer has written nothing. Zero
    // bytes here must not be taken for the peer closing, so the socket stays connected.
    op->SetWindow(4, 0);
    socket->ReceiveAsync(op);
    EXPECT_EQ(Wait(empty).transferred, 0u);
    EXPECT_TRUE(socket->connected());

    std::promise<Outcome> some;
    // A new promise is needed for the second receive, since the first already holds its value.
    op = Operation(some);
    op->SetBuffer(16);
    // Offset 4 and length 3 cover buffer bytes 4, 5 and 6. The peer sends four bytes, so the
    // window caps the transfer at three and the 10 is not delivered by this receive.
    op->SetWindow(4, 3);
    socket->ReceiveAsync(op);
    peer->Write(Body{7, 8, 9, 10});
    const Outcome outcome = Wait(some);
    EXPECT_TRUE(outcome.error.ok());
    EXPECT_EQ(outcome.transferred, 3u);
    EXPECT_EQ(Body(op->buffer.begin() + 4, op->buffer.begin() + 7), (Body{7, 8, 9}));
}

TEST_F(TcpStreamSocketTest, ShutdownEndsAPendingReceiveWithShutdown) {
    std::unique_ptr<NetTest::FramePeer> peer;
    auto socket = Connected(peer);
    std::promise<Outcome> done;
    auto op = Operation(done);
    op->SetBuffer(8);
    op->SetWindow(0, 2);
    socket->ReceiveAsync(op);
    // The peer has written nothing, so only the shutdown can end the pending receive.
    socket->Shutdown();
    // The connected flag drops during the call itself, before the pending receive has been waited
    // for.
    EXPECT_FALSE(socket->connected());
    const Outcome outcome = Wait(done);
    EXPECT_EQ(outcome.error.number, 10058);
    EXPECT_EQ(outcome.error.name, "Shutdown");
    EXPECT_TRUE(peer->WaitForClose());
}

TEST_F(TcpStreamSocketTest, AReleasedSocketStaysValidForItsPendingOperation) {
    std::unique_ptr<NetTest::FramePeer> peer;
    auto socket = Connected(peer);
    std::promise<Outcome> done;
    auto op = Operation(done);
    op->SetBuffer(8);
    op->SetWindow(0, 8);
    socket->ReceiveAsync(op);
    // Both of the test's references go while the receive is pending, so whatever runs the receive
    // must hold its own. `done` stays on the stack, which keeps the callback's reference valid.
    socket.reset();
    op.reset();
    // The owner and its operation are gone; the receive still completes, on a live handle.
    peer->Write(Body{1, 2});
    const Outcome outcome = Wait(done);
    EXPECT_TRUE(outcome.error.ok());
    // Two bytes complete an eight-byte window: a receive returns what has arrived and does not
    // wait to fill the buffer.
    EXPECT_EQ(outcome.transferred, 2u);
    peer->Close();
}

TEST_F(TcpStreamSocketTest, ThePeerClosingShowsAsAReceiveOfNothingAndAZeroLingerCloseAsAReset) {
    std::unique_ptr<NetTest::FramePeer> peer;
    auto socket = Connected(peer);
    std::promise<Outcome> done;
    auto op = Operation(done);
    op->SetBuffer(8);
    op->SetWindow(0, 2);
    socket->ReceiveAsync(op);
    peer->Close();
    const Outcome outcome = Wait(done);
    EXPECT_TRUE(outcome.error.ok());
    EXPECT_EQ(outcome.transferred, 0u);
    // A receive of nothing into a window that had room means the peer closed, so here the flag
    // drops, unlike after the empty window.
    EXPECT_FALSE(socket->connected());

    std::unique_ptr<NetTest::FramePeer> second;
    auto other = Connected(second);
    EXPECT_TRUE(other->remoteEndPoint().has_value());
    EXPECT_EQ(other->remoteEndPoint()->ToString(), "127.0.0.1:" + std::to_string(server.port()));
    other->CloseNow();
    // `WaitForClose` stores how the connection ended here. A reset, and not an ordinary end of
    // stream, shows that `CloseNow` discarded the connection at once.
    std::error_code how;
    EXPECT_TRUE(second->WaitForClose(std::chrono::seconds(15), &how));
    EXPECT_EQ(how, asio::error::connection_reset);
}

}  // namespace
