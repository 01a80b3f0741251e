// What the client delivers, when, and what it drops: reconnects, closes from either side, the
// per-frame budget, obsolete events, and late completions after the client is gone.
#include "engine/core/Time.h"
#include "net/IPv6Support.h"
#include "tests/net/TcpClientFixture.h"

using namespace NetTest;
using GameNet::TcpClient;
using GameNet::TcpSocket;
using KestroEngine::LogType;

namespace {

// Runs a TcpClient against a loopback server and checks which socket events reach its callbacks,
// in what order and in which frame. Completions put events, marked with their socket's tag, into
// the client's queue, and stepping the engine delivers them. Tests therefore use PumpUntil to let
// the queue fill without delivery, and StepUntil or Step to run the callbacks. The fixture's
// events and bodies vectors record what came out.
class TcpClientEventsTest : public TcpClientFixture {};

TEST_F(TcpClientEventsTest, ConnectOnAConnectedClientStartsAFreshSocketWithoutADisconnect) {
    TcpClient* client = MakeClient();
    auto first = ConnectAndAccept(*client);
    const int oldTag = client->socketHashCode();
    first->WriteFrame(BodyOf("old 1"));
    first->WriteFrame(BodyOf("old 2"));
    // Both old bodies must be queued and undelivered before the reconnect, or their absence at the
    // end would prove nothing.
    ASSERT_TRUE(KestroTest::PumpUntil([&] { return client->pendingEventCount() == 2; }));

    const int newTag = client->Connect("127.0.0.1", server.port());
    EXPECT_NE(newTag, 0);
    EXPECT_NE(newTag, oldTag);
    EXPECT_EQ(client->socketHashCode(), newTag);
    EXPECT_TRUE(first->WaitForClose());
    auto second = server.Accept();
    ASSERT_TRUE(second);
    // The count is two because ConnectAndAccept already waited for the first socket's connect.
    ASSERT_TRUE(StepUntil([&] { return CountOf("connect") == 2; }));
    // The old receive ends on the shut-down socket and only says so (while the new socket is being
    // made, or after).
    ASSERT_TRUE(KestroTest::PumpUntil([&] {
        const auto lines = log.Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            // Only msgHash is compared, as it must be the old socket's tag; the value after
            // curHash is left open.
            return line.find("CallBackRecv: obsolete event, Shutdown(10058), curHash=") !=
                       std::string::npos &&
                   line.ends_with(", msgHash=" + std::to_string(oldTag));
        });
    }));
    second->WriteFrame(BodyOf("new"));
    ASSERT_TRUE(StepUntil([&] { return !bodies.empty(); }));
    // The old socket's bodies went with it.
    EXPECT_EQ(bodies, std::vector<Body>{BodyOf("new")});
    EXPECT_EQ(CountOf("disconnect"), 0u);
}

TEST_F(TcpClientEventsTest, ThePeerClosingGivesExactlyOneDisconnectAfterTheFramesBeforeIt) {
    TcpClient* client = MakeClient();
    auto peer = ConnectAndAccept(*client);
    peer->WriteFrame(BodyOf("one"));
    peer->WriteFrame(BodyOf("two"));
    peer->Close();
    ASSERT_TRUE(StepUntil([&] { return CountOf("disconnect") == 1; }));
    EXPECT_EQ(events, (std::vector<std::string>{"connect", "bytes", "bytes", "disconnect"}));
    // queuedAtEnd starts at 99, so zero shows both that the callback ran and that nothing was
    // queued behind the disconnect.
    EXPECT_EQ(queuedAtEnd, 0u);
    harness->Step(5);
    // Closing after the peer's end must not produce a second disconnect; the frames stepped
    // afterwards would deliver one.
    client->Close();
    harness->Step(5);
    EXPECT_EQ(CountOf("disconnect"), 1u);
    EXPECT_TRUE(log.Contains("CallBackRecv: Socket not connected: Success"));
}

TEST_F(TcpClientEventsTest, CloseNeverCallsDisconnect) {
    TcpClient* client = MakeClient();
    auto peer = ConnectAndAccept(*client);
    const int tag = client->socketHashCode();
    peer->WriteFrame(BodyOf("pending"));
    // Waits without stepping, so that Close finds an undelivered body to drop.
    ASSERT_TRUE(KestroTest::PumpUntil([&] { return client->pendingEventCount() == 1; }));
    client->Close();
    EXPECT_EQ(client->pendingEventCount(), 0u);
    EXPECT_EQ(client->pooledEventCount(), 1u);  // the dropped body's event, back in the pool
    EXPECT_EQ(client->socketHashCode(), tag);   // Close keeps the tag
    EXPECT_TRUE(peer->WaitForClose());
    EXPECT_TRUE(log.Has("TcpClient(0): Close; oir hash(" + std::to_string(tag) + ")", LogType::Log));
    harness->Step(10);
    EXPECT_EQ(events, std::vector<std::string>{"connect"});
}

TEST_F(TcpClientEventsTest, ARefusedConnectDeliversConnectFailedAndNothingAfterIt) {
    TcpClient* client = MakeClient();
    // The refusal comes later as an event, so Connect still returns a nonzero tag here.
    const int tag = client->Connect("127.0.0.1", ClosedPort());
    ASSERT_NE(tag, 0);
    // A stale event behind the failure: it must not be delivered in the failure's frame.
    ASSERT_TRUE(KestroTest::PumpUntil([&] { return client->pendingEventCount() == 1; }));
    // It carries the client's current tag, so a check for obsolete tags would not stop it; the
    // failure itself has to clear the queue.
    client->OnRecvData(tag, BodyOf("behind"));
    ASSERT_TRUE(StepUntil([&] { return CountOf("failed") == 1; }));
    EXPECT_EQ(queuedAtEnd, 0u);
    harness->Step(3);
    EXPECT_EQ(events, std::vector<std::string>{"failed"});
    EXPECT_TRUE(log.Contains("CallBackConnect: connected failed, error code: ConnectionRefused(10061)"));
    EXPECT_FALSE(client->tcpSocket().hasSocket());
}

// With 150 queued, the first frame delivers 50 whatever the time, leaving 100. By then the clock
// is 50 seconds on, far past the budget, so it stops. The second frame delivers one body, which
// costs another second, and stops at 51. In the third no time passes, so the remaining 99 go out
// together. The budget itself grows by 0.001 in each of the two frames that leave events behind:
// 0.021, then 0.022.
TEST_F(TcpClientEventsTest, ABacklogOf150IsDeliveredRegardlessOfTimeUntil100RemainThenWithinTheBudget) {
    TcpClient* client = MakeClient();
    auto peer = ConnectAndAccept(*client);
    Body stream;
    for (int i = 0; i < 150; ++i) {
        const Body frame = FrameOf(BodyOf(std::to_string(i)));
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    peer->Write(stream);
    ASSERT_TRUE(KestroTest::PumpUntil([&] { return client->pendingEventCount() == 150; }));
    // Every delivered body takes a whole real second.
    bool slow = true;
    // Advances the harness's manual clock, so the slow callbacks cost the test no actual waiting.
    onBody = [&](const Body&) {
        if (slow) harness->clock().Advance(1.0);
    };
    harness->Step();
    EXPECT_EQ(bodies.size(), 50u);
    EXPECT_FLOAT_EQ(client->postEventProcessGap(), 0.021f);
    harness->Step();
    EXPECT_EQ(bodies.size(), 51u);  // the budget lets one through, then time is up
    EXPECT_FLOAT_EQ(client->postEventProcessGap(), 0.022f);
    slow = false;
    harness->Step();
    EXPECT_EQ(bodies.size(), 150u);
    EXPECT_EQ(bodies.back(), BodyOf("149"));
    // Delivered events return to the pool, and after this backlog it holds exactly EventPoolSize
    // of them.
    EXPECT_EQ(client->pooledEventCount(), TcpClient::EventPoolSize);
    harness->Step(5);
    // Frames with an empty queue bring the budget back to 0.02.
    EXPECT_FLOAT_EQ(client->postEventProcessGap(), 0.02f);
}

TEST_F(TcpClientEventsTest, EventsOfAnotherSocketAreLoggedAsObsoleteAndDropped) {
    TcpClient* client = MakeClient();
    auto peer = ConnectAndAccept(*client);
    const int current = client->socketHashCode();
    // A tag that is not the client's own plays the part of a replaced socket. Both stale events go
    // in ahead of the fresh body, so they have been dealt with once it arrives.
    client->OnRecvData(current + 1000, BodyOf("stale"));
    client->OnDisconnect(current + 1000);
    peer->WriteFrame(BodyOf("fresh"));
    ASSERT_TRUE(StepUntil([&] { return !bodies.empty(); }));
    EXPECT_EQ(bodies, std::vector<Body>{BodyOf("fresh")});
    // A stale disconnect that got through would report the live connection as ended.
    EXPECT_EQ(CountOf("disconnect"), 0u);
    const std::string prefix = "TcpClient(" + std::to_string(current + 1000) + "): obsolete event: ";
    EXPECT_TRUE(log.Has(prefix + "ReceiveBytes", LogType::Warning));
    EXPECT_TRUE(log.Has(prefix + "Disconnect", LogType::Warning));
}

TEST_F(TcpClientEventsTest, EventsWithoutACallbackAreNeverQueued) {
    TcpClient* client = MakeClient("b");
    // ConnectAndAccept cannot be used here: it waits for the connect callback, which this client
    // does not have.
    ASSERT_NE(client->Connect("127.0.0.1", server.port()), 0);
    auto peer = server.Accept();
    ASSERT_TRUE(peer);
    ASSERT_TRUE(KestroTest::PumpUntil([&] { return client->tcpSocket().isConnected(); }));
    peer->WriteFrame(BodyOf("only this"));
    // The single pending event is the body; the connect before it left none.
    ASSERT_TRUE(KestroTest::PumpUntil([&] { return client->pendingEventCount() == 1; }));
    peer->Close();
    ASSERT_TRUE(KestroTest::PumpUntil([&] { return !client->tcpSocket().hasSocket(); }));
    // Still one after the socket is gone, so the disconnect was not queued either.
    EXPECT_EQ(client->pendingEventCount(), 1u);
    harness->Step();
    EXPECT_EQ(events, std::vector<std::string>{"bytes"});
}

TEST_F(TcpClientEventsTest, CompletionsAfterTheClientIsGoneAreHarmless) {
    TcpClient* client = MakeClient();
    auto peer = ConnectAndAccept(*client);
    // Receives and sends are in flight when the client goes; they finish after it.
    for (int i = 0; i < 20; ++i) peer->WriteFrame(PatternBody(500));
    for (int i = 0; i < 20; ++i) client->Send(PatternBody(4000));
    // Destroys the client along with its object, so the pointer must not be used from here on.
    KestroEngine::DestroyImmediate(client->sceneObject());
    harness->Step();
    EXPECT_TRUE(peer->WaitForClose());
    harness->Step(3);
    // No frame was stepped between the peer's writes and the destruction, so none of the 20 bodies
    // was delivered.
    EXPECT_EQ(events, std::vector<std::string>{"connect"});
}

TEST_F(TcpClientEventsTest, ConnectOnASocketWithAConnectionKeepsIt) {
    std::vector<int> connected;
    // The connect callback and the wait below both take this mutex, so the test does not rely on
    // which thread the callback runs on.
    std::mutex mutex;
    auto socket = std::make_shared<TcpSocket>(
        [&](int tag) {
            std::lock_guard lock(mutex);
            connected.push_back(tag);
        },
        [](int) {}, [](int, std::vector<uint8_t>) { return true; }, [](int) {},
        std::make_shared<TcpClient::Logger>());
    const int tag = socket->Connect("127.0.0.1", server.port());
    ASSERT_NE(tag, 0);
    // A second Connect on the same TcpSocket returns the existing tag and only warns, whereas
    // TcpClient::Connect replaces its socket.
    EXPECT_EQ(socket->Connect("127.0.0.1", server.port()), tag);
    EXPECT_TRUE(log.Has("TcpClient(" + std::to_string(tag) + "): already connected", LogType::Warning));
    auto peer = server.Accept();
    ASSERT_TRUE(KestroTest::PumpUntil([&] {
        std::lock_guard lock(mutex);
        return connected == std::vector<int>{tag};
    }));
    // Letting go of the test's reference is enough to end the connection; nothing calls Close.
    socket.reset();
    EXPECT_TRUE(peer->WaitForClose());
}

TEST_F(TcpClientEventsTest, TheClientNamesItsObjectAndPeer) {
    TcpClient* client = MakeClient();
    EXPECT_EQ(client->sceneObject()->name(), "TcpClient.test");
    EXPECT_EQ(client->ToString(), "TcpClient.test[not connected]");
    auto peer = ConnectAndAccept(*client);
    EXPECT_EQ(client->ToString(), "TcpClient.test[127.0.0.1:" + std::to_string(server.port()) + "]");
    // It survives scene loads.
    EXPECT_EQ(client->sceneObject()->scene(), &harness->engine().survivorScene());
}

TEST_F(TcpClientEventsTest, AHostWithoutAnAddressStartsNothingAndANameConnects) {
    TcpClient* client = MakeClient();
    const std::string host = "no-such-host.kestro.invalid";
    // Zero means that no socket was made. The caller learns of it from this result alone, since
    // the failed callback does not run, as the empty events show.
    EXPECT_EQ(client->Connect(host, server.port()), 0);
    EXPECT_TRUE(
        log.Has("TcpClient(0): parse ip address(oir=" + host + ", new=" + host + ") failed", LogType::Error));
    EXPECT_EQ(client->socketHashCode(), 0);
    EXPECT_FALSE(client->tcpSocket().hasSocket());
    harness->Step(5);
    EXPECT_TRUE(events.empty());

    // "localhost" reaches a server on the loopback address it resolves to.
    std::string address;
    KestroEngine::AddressFamily family;
    IPv6Support::DetectHost("localhost", address, family);
    FrameServer local(address);
    ASSERT_NE(client->Connect("localhost", local.port()), 0);
    auto peer = local.Accept();
    ASSERT_TRUE(peer);
    ASSERT_TRUE(StepUntil([&] { return CountOf("connect") == 1; }));
    client->Send(BodyOf("by name"));
    EXPECT_EQ(peer->ReadFrame(), std::optional<Body>(BodyOf("by name")));
}

}  // namespace
