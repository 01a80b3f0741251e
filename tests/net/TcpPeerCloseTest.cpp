// Each way a server can end a connection, what the client delivers, and what the server then sees of
// the client: an orderly end is answered in order (the client's last frames arrive, then the end of the
// stream); only a reset is met with a reset.
#include <asio/error.hpp>

#include "tests/net/TcpClientFixture.h"

using namespace NetTest;

namespace {

class TcpPeerCloseTest : public TcpClientFixture {};

TEST_F(TcpPeerCloseTest, APeersOrderlyCloseIsAnsweredInOrderAndOnlyAResetIsReset) {
    struct Case {
        const char* name;
        Body serverSends;  // written just before the server ends its side
        bool reset;        // a zero-linger close instead of a half close
        std::vector<std::string> events;
        std::vector<Body> bodies;
    };
    const Case cases[] = {
        {"orderly close after a frame",
         FrameOf(BodyOf("bye")),
         false,
         {"connect", "bytes", "disconnect"},
         {BodyOf("bye")}},
        {"close mid-body", Body{0, 10, 'a', 'b', 'c', 'd'}, false, {"connect", "disconnect"}, {}},
        {"close after half a length", Body{0}, false, {"connect", "disconnect"}, {}},
        {"reset", {}, true, {"connect", "disconnect"}, {}},
    };
    const std::vector<Body> lastFrames = {BodyOf("last 1"), BodyOf("last 2")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        bodies.clear();
        GameNet::TcpClient* client = MakeClient();
        auto peer = ConnectAndAccept(*client);
        ASSERT_TRUE(peer);
        // The client's last frames are on their way (in the server's receive queue) when the server ends.
        for (const Body& body : lastFrames) client->Send(body);
        ASSERT_TRUE(KestroTest::PumpUntil([&] { return peer->Available() == 2 * (2 + 6); }));
        if (!c.serverSends.empty()) {
            ASSERT_TRUE(peer->Write(c.serverSends));
        }
        if (c.reset)
            peer->Reset();
        else
            peer->HalfClose();

        ASSERT_TRUE(StepUntil([&] { return CountOf("disconnect") == 1; }));
        harness->Step(5);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(bodies, c.bodies);
        if (c.reset) continue;
        // The server still reads what the client sent, then the end of the stream, never a reset.
        for (const Body& body : lastFrames) EXPECT_EQ(peer->ReadFrame().value_or(Body{}), body);
        std::error_code how;
        ASSERT_TRUE(peer->WaitForClose(std::chrono::seconds(15), &how));
        EXPECT_EQ(how, asio::error::make_error_code(asio::error::eof)) << how.message();
    }
}

}  // namespace
