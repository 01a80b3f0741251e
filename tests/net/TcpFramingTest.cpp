// Frames both ways over loopback: sizes at the limits, order, and what happens past them.
#include <mutex>

#include "tests/net/TcpClientFixture.h"

using namespace NetTest;
using GameNet::TcpClient;
using GameNet::TcpSocket;
using KestroEngine::LogType;

namespace {

class TcpFramingTest : public TcpClientFixture {};

TEST_F(TcpFramingTest, InboundFramesAreCutFromTheStreamWhateverTheirSize) {
    TcpClient* client = MakeClient();
    auto peer = ConnectAndAccept(*client);
    // Empty bodies, a body as large as the receive buffer, and all of it in one write so the reader
    // has to cut frames out of larger and partial reads.
    const std::vector<Body> sent = {
        Body{}, BodyOf("hello"),      PatternBody(TcpSocket::ReceiveBufferSize, 3),
        Body{}, PatternBody(1000, 9), BodyOf("z")};
    Body stream;
    for (const Body& b : sent) {
        const Body frame = FrameOf(b);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    peer->Write(stream);
    ASSERT_TRUE(StepUntil([&] { return bodies.size() == sent.size(); }));
    EXPECT_EQ(bodies, sent);
    // Bytes trickling in one at a time make the same frame.
    for (uint8_t byte : FrameOf(BodyOf("slow"))) peer->Write(Body{byte});
    ASSERT_TRUE(StepUntil([&] { return bodies.size() == sent.size() + 1; }));
    EXPECT_EQ(bodies.back(), BodyOf("slow"));
    EXPECT_EQ(CountOf("disconnect"), 0u);
}

TEST_F(TcpFramingTest, AnInboundLengthPastTheReceiveBufferClosesWithOneDisconnect) {
    TcpClient* client = MakeClient();
    auto peer = ConnectAndAccept(*client);
    peer->WriteFrame(BodyOf("before"));
    const int tooLong = TcpSocket::ReceiveBufferSize + 1;
    peer->Write(Body{static_cast<uint8_t>(tooLong >> 8), static_cast<uint8_t>(tooLong & 0xFF)});
    ASSERT_TRUE(StepUntil([&] { return CountOf("disconnect") == 1; }));
    EXPECT_EQ(bodies, std::vector<Body>{BodyOf("before")});
    EXPECT_TRUE(log.Contains("CallBackRecv body length overflow: 32769 > 32768"));
    EXPECT_TRUE(peer->WaitForClose());
    harness->Step(5);
    EXPECT_EQ(CountOf("disconnect"), 1u);
    EXPECT_EQ(client->ToString(), "TcpClient.test[not connected]");
}

TEST_F(TcpFramingTest, OutboundFramesLeaveInCallOrderAndOversizedBodiesAreDropped) {
    TcpClient* client = MakeClient();
    auto peer = ConnectAndAccept(*client);
    const Body largest = PatternBody(TcpSocket::SendBufferSize - TcpSocket::MsgHeadSize, 5);
    client->Send(Body{});
    client->Send(BodyOf("a"));
    client->Send(largest);
    client->Send(PatternBody(TcpSocket::SendBufferSize - 1));  // one byte too many for the buffer
    client->Send(PatternBody(0x10000));                        // more than a 16-bit length holds
    for (int i = 0; i < 50; ++i) client->Send(BodyOf("n" + std::to_string(i)));
    EXPECT_EQ(peer->ReadFrame(), std::optional<Body>(Body{}));
    EXPECT_EQ(peer->ReadFrame(), std::optional<Body>(BodyOf("a")));
    EXPECT_EQ(peer->ReadFrame(), std::optional<Body>(largest));
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(peer->ReadFrame(), std::optional<Body>(BodyOf("n" + std::to_string(i))));
    EXPECT_TRUE(log.Contains("SendDequeue: bytes length overflow: 8193 > 8192"));
    EXPECT_TRUE(log.Contains("Send: bytes length overflow: 65536 > 65535"));
    EXPECT_EQ(CountOf("disconnect"), 0u);
}

TEST_F(TcpFramingTest, SendWithoutAConnectedSocketQueuesNothing) {
    TcpClient* client = MakeClient();
    client->Send(BodyOf("nobody"));
    EXPECT_TRUE(log.Contains("Send: socket = null"));
    {
        // Holding the socket lock keeps the connect's completion from running: the socket exists but
        // is not connected (the connect is refused, or still on its way).
        std::lock_guard lock(TcpSocket::Locker());
        ASSERT_NE(client->Connect("127.0.0.1", ClosedPort()), 0);
        client->Send(BodyOf("too early"));
        EXPECT_TRUE(log.Contains("Send: Socket not connected"));
    }
    ASSERT_TRUE(StepUntil([&] { return CountOf("failed") == 1; }));
    EXPECT_EQ(client->pendingEventCount(), 0u);
}

TEST_F(TcpFramingTest, ABodySentBeforeTheConnectCompletionRanGoesOutOnceConnected) {
    TcpClient* client = MakeClient();
    std::unique_ptr<FramePeer> peer;
    {
        std::lock_guard lock(TcpSocket::Locker());
        ASSERT_NE(client->Connect("127.0.0.1", server.port()), 0);
        peer = server.Accept();
        ASSERT_TRUE(peer);
        // The socket reports itself connected while its completion waits for the lock held here.
        ASSERT_TRUE(KestroTest::PumpUntil([&] { return client->tcpSocket().isConnected(); }));
        client->Send(BodyOf("early"));
        EXPECT_TRUE(log.Contains("Send: SocketAsyncEventArgs is null."));
    }
    EXPECT_EQ(peer->ReadFrame(), std::optional<Body>(BodyOf("early")));
    ASSERT_TRUE(StepUntil([&] { return CountOf("connect") == 1; }));
}

}  // namespace
