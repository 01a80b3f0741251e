#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "devtools/lib/DemoGameServer.h"
#include "devtools/lib/DemoGameServerCommandLine.h"
#include "tests/support/EngineHarness.h"

using namespace KestroDevtools;
using Json = nlohmann::json;

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Generous: the machine may be loaded; a healthy run never waits this long.
constexpr int kReceiveTimeoutSeconds = 20;

bool WaitFor(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(kReceiveTimeoutSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A blocking loopback client that speaks the framing byte by byte, so tests control every write.
class RawClient {
public:
    explicit RawClient(int port, int receiveBufferBytes = 0) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0) return;
        const timeval timeout{kReceiveTimeoutSeconds, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        ::setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        const int one = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (receiveBufferBytes > 0)
            ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof receiveBufferBytes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16_t(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { Close(); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return m_connected; }
    void Close() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    void ShutdownWrite() { ::shutdown(m_fd, SHUT_WR); }

    bool SendRaw(const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += size_t(n);
        }
        return true;
    }
    bool Send(const std::string& body) { return SendRaw(*DemoGameServer::Frame(body)); }
    bool Send(const Json& message) { return Send(message.dump()); }

    // The next frame's body; nullopt at the end of the stream (or on a timeout, which fails the test).
    std::optional<std::string> ReadBody() {
        std::string header;
        if (!ReadExactly(2, header)) return std::nullopt;
        const size_t size = size_t(uint8_t(header[0])) << 8 | uint8_t(header[1]);
        std::string body;
        if (!ReadExactly(size, body)) return std::nullopt;
        return body;
    }
    // The next message; a null Json at the end of the stream.
    Json Read() {
        const std::optional<std::string> body = ReadBody();
        return body ? Json::parse(*body) : Json();
    }
    // The next message of `cmd`, passing over others (ticks, chat of other tests' clients).
    Json ReadCommand(const std::string& cmd) {
        for (Json message = Read(); !message.is_null(); message = Read())
            if (message.value("cmd", "") == cmd) return message;
        return Json();
    }
    // True when the server ends the stream (rather than a timeout).
    bool ReadsEndOfStream() {
        char byte = 0;
        errno = 0;
        while (true) {
            const ssize_t n = ::recv(m_fd, &byte, 1, 0);
            if (n == 0) return true;
            if (n < 0) return errno == ECONNRESET;
        }
    }

    Json Login(const std::string& name) {
        Send(Json{{"cmd", "login"}, {"name", name}});
        return ReadCommand("welcome");
    }

private:
    bool ReadExactly(size_t size, std::string& out) {
        out.resize(size);
        size_t got = 0;
        while (got < size) {
            const ssize_t n = ::recv(m_fd, out.data() + got, size - got, 0);
            if (n < 0 && errno == EAGAIN)
                ADD_FAILURE() << "no frame within " << kReceiveTimeoutSeconds << " s";
            if (n <= 0) return false;
            got += size_t(n);
        }
        return true;
    }

    int m_fd = -1;
    bool m_connected = false;
};

class DemoGameServerTest : public ::testing::Test {
protected:
    void StartServer(DemoGameServerOptions options = {}) {
        options.log = [this](const std::string& line) {
            std::lock_guard lock(m_logMutex);
            m_log.push_back(line);
        };
        if (options.tickInterval == DemoGameServerOptions{}.tickInterval)
            options.tickInterval = std::chrono::hours(1);  // no ticks unless a test asks for them
        server = std::make_unique<DemoGameServer>(std::move(options));
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
    }
    void SetUp() override { StartServer(); }
    void TearDown() override { server->Stop(); }

    std::unique_ptr<RawClient> Connect() {
        auto client = std::make_unique<RawClient>(server->port());
        EXPECT_TRUE(client->connected());
        return client;
    }
    bool Logged(const std::string& part) {
        return WaitFor([&] {
            std::lock_guard lock(m_logMutex);
            for (const std::string& line : m_log)
                if (line.find(part) != std::string::npos) return true;
            return false;
        });
    }

    std::unique_ptr<DemoGameServer> server;
    std::mutex m_logMutex;
    std::vector<std::string> m_log;
};

TEST_F(DemoGameServerTest, LoginPingAndMoveAnswerWithTheWorld) {
    auto ann = Connect();
    const Json welcome = ann->Login("Ann");
    ASSERT_EQ(welcome.value("cmd", ""), "welcome");
    EXPECT_EQ(welcome["name"], "Ann");
    EXPECT_EQ(welcome["motd"], DemoGameServerOptions{}.motd);
    const int annId = welcome["id"];

    ann->Send(Json{{"cmd", "ping"}, {"seq", 41}});
    EXPECT_EQ(ann->Read(), (Json{{"cmd", "pong"}, {"seq", 41}}));

    auto bob = Connect();
    const int bobId = bob->Login("Bob")["id"];
    EXPECT_NE(bobId, annId);
    ann->Send(Json{{"cmd", "move"}, {"x", 1.5}, {"y", -2}, {"z", 3}});
    EXPECT_EQ(ann->Read(), (Json{{"cmd", "state"},
                                 {"players",
                                  {{{"id", annId}, {"name", "Ann"}, {"x", 1.5}, {"y", -2.0}, {"z", 3.0}},
                                   {{"id", bobId}, {"name", "Bob"}, {"x", 0.0}, {"y", 0.0}, {"z", 0.0}}}}}));
    bob->Send(Json{{"cmd", "move"}, {"x", 7}, {"y", 8}, {"z", 9}});
    const Json state = bob->ReadCommand("state");
    ASSERT_EQ(state["players"].size(), 2u);
    EXPECT_EQ(state["players"][0]["x"], 1.5);  // Ann's move is remembered
    EXPECT_EQ(state["players"][1]["z"], 9.0);

    bob->Close();  // a player gone leaves the world
    ASSERT_TRUE(WaitFor([&] { return server->connectionCount() == 1; }));
    ann->Send(Json{{"cmd", "move"}, {"x", 0}, {"y", 0}, {"z", 0}});
    EXPECT_EQ(ann->ReadCommand("state")["players"].size(), 1u);
    EXPECT_TRUE(Logged("logged in as Ann"));
    EXPECT_TRUE(Logged("closed: closed by the peer"));
}

TEST_F(DemoGameServerTest, ChatReachesEveryConnectedClient) {
    auto ann = Connect();
    auto bob = Connect();
    auto watcher = Connect();  // connected, never logged in
    const int annId = ann->Login("Ann")["id"];
    bob->Login("Bob");
    ann->Send(Json{{"cmd", "chat"}, {"text", "hello, 世界"}});
    const Json expected = {{"cmd", "chat"}, {"id", annId}, {"name", "Ann"}, {"text", "hello, 世界"}};
    EXPECT_EQ(ann->Read(), expected);
    EXPECT_EQ(bob->Read(), expected);
    EXPECT_EQ(watcher->Read(), expected);
}

TEST_F(DemoGameServerTest, BadMessagesGetAnErrorAndTheConnectionStays) {
    auto client = Connect();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "empty body"},
        {"not json", "not JSON"},
        {"{\"cmd\":\"chat\",\"text\":\"\xc3\x28\"}", "not JSON"},  // ill-formed UTF-8
        {"[1,2]", "\"cmd\""},
        {"{}", "\"cmd\""},
        {"{\"cmd\":5}", "\"cmd\""},
        {"{\"cmd\":\"fly\"}", "unknown command \"fly\""},
        {"{\"cmd\":\"ping\"}", "\"seq\""},
        {"{\"cmd\":\"ping\",\"seq\":1.5}", "\"seq\""},
        {"{\"cmd\":\"chat\",\"text\":\"hi\"}", "log in first"},
        {"{\"cmd\":\"move\",\"x\":1,\"y\":1,\"z\":1}", "log in first"},
        {"{\"cmd\":\"login\"}", "\"name\""},
        {"{\"cmd\":\"login\",\"name\":\"\"}", "\"name\""},
        {"{\"cmd\":\"login\",\"name\":\"a\\nb\"}", "\"name\""},
        {"{\"cmd\":\"login\",\"name\":\"" + std::string(33, 'n') + "\"}", "\"name\""},
        {"{\"cmd\":\"login\",\"name\":\"Ann\"}", ""},  // now logged in
        {"{\"cmd\":\"login\",\"name\":\"Ann\"}", "already logged in"},
        {"{\"cmd\":\"move\",\"x\":1,\"y\":\"2\",\"z\":3}", "finite numbers"},
        {"{\"cmd\":\"move\",\"x\":1,\"y\":1e999,\"z\":3}", "not JSON"},  // out of range for the parser
        {"{\"cmd\":\"move\",\"x\":1,\"y\":2}", "finite numbers"},
        {"{\"cmd\":\"chat\",\"text\":\"" + std::string(513, 't') + "\"}", "at most 512 bytes"},
        {std::string(3000, '['), "not JSON"},
    };
    for (const auto& [body, message] : cases) {
        ASSERT_TRUE(client->Send(body));
        const Json answer = client->Read();
        if (message.empty()) {
            EXPECT_EQ(answer.value("cmd", ""), "welcome") << body;
            continue;
        }
        EXPECT_EQ(answer.value("cmd", ""), "error") << body;
        EXPECT_NE(answer.value("message", "").find(message), std::string::npos) << body << " → " << answer;
    }
    client->Send(Json{{"cmd", "ping"}, {"seq", 1}});
    EXPECT_EQ(client->Read()["seq"], 1);
    EXPECT_EQ(server->connectionCount(), 1);
}

TEST_F(DemoGameServerTest, FramesSplitIntoTinyWritesAndPackedIntoOne) {
    auto client = Connect();
    const std::string login = *DemoGameServer::Frame(R"({"cmd":"login","name":"Ann"})");
    for (char byte : login) ASSERT_TRUE(client->SendRaw(std::string(1, byte)));
    EXPECT_EQ(client->Read().value("cmd", ""), "welcome");

    // Three frames and the first bytes of a fourth in one write; the rest in a second.
    std::string packed;
    for (int seq : {1, 2, 3}) packed += *DemoGameServer::Frame(Json{{"cmd", "ping"}, {"seq", seq}}.dump());
    packed += *DemoGameServer::Frame("");
    const std::string last = *DemoGameServer::Frame(R"({"cmd":"ping","seq":4})");
    packed += last.substr(0, 5);
    ASSERT_TRUE(client->SendRaw(packed));
    for (int seq : {1, 2, 3}) EXPECT_EQ(client->Read()["seq"], seq);
    EXPECT_EQ(client->Read().value("cmd", ""), "error");  // the zero-length body
    ASSERT_TRUE(client->SendRaw(last.substr(5)));
    EXPECT_EQ(client->Read()["seq"], 4);

    // The largest body a frame holds is read whole (and is not JSON).
    ASSERT_TRUE(client->Send(std::string(DemoGameServer::kMaxBody, ' ')));
    EXPECT_EQ(client->Read().value("cmd", ""), "error");
    EXPECT_FALSE(DemoGameServer::Frame(std::string(DemoGameServer::kMaxBody + 1, ' ')));
}

TEST_F(DemoGameServerTest, AFrameCutShortEndsOnlyThatConnection) {
    auto other = Connect();
    other->Login("Other");
    for (const std::string& cut : {std::string("\x01"), std::string("\x00\x64", 2) + std::string(10, '{')}) {
        auto client = Connect();
        ASSERT_TRUE(client->SendRaw(cut));
        client->ShutdownWrite();
        EXPECT_TRUE(client->ReadsEndOfStream());
    }
    EXPECT_TRUE(Logged("closed mid-frame (1 of 2 bytes)"));
    EXPECT_TRUE(Logged("closed mid-frame (12 of 102 bytes)"));
    other->Send(Json{{"cmd", "ping"}, {"seq", 9}});
    EXPECT_EQ(other->Read()["seq"], 9);
}

TEST_F(DemoGameServerTest, ClientsPastTheLimitAreRefusedUntilASlotFrees) {
    server->Stop();
    DemoGameServerOptions options;
    options.maxClients = 2;
    StartServer(options);
    auto first = Connect();
    auto second = Connect();
    first->Login("A");
    second->Login("B");

    auto third = Connect();
    EXPECT_EQ(third->Read(), (Json{{"cmd", "error"}, {"message", "server full"}}));
    EXPECT_TRUE(third->ReadsEndOfStream());
    EXPECT_EQ(server->connectionCount(), 2);

    first->Close();
    ASSERT_TRUE(WaitFor([&] { return server->connectionCount() == 1; }));
    auto fourth = Connect();
    EXPECT_EQ(fourth->Login("D").value("cmd", ""), "welcome");
    EXPECT_EQ(server->totalConnections(), 3);
}

TEST_F(DemoGameServerTest, AClientThatDoesNotReadIsDroppedAndOthersCarryOn) {
    server->Stop();
    DemoGameServerOptions options;
    options.maxQueuedBytes = 16 * 1024;
    StartServer(options);
    auto reader = Connect();
    reader->Login("Reader");
    RawClient sluggard(server->port(), 8 * 1024);
    ASSERT_TRUE(sluggard.connected());
    sluggard.Send(Json{{"cmd", "login"}, {"name", "Sluggard"}});

    // Pings whose answers it never reads: the queue fills and the server lets it go. A generous bound on
    // the bytes sent keeps a broken server from looping the test forever.
    const std::string ping =
        *DemoGameServer::Frame(R"({"cmd":"ping","seq":1,"pad":")" + std::string(400, 'p') + "\"}");
    bool refused = false;
    for (int i = 0; i < 200000 && !refused; ++i) refused = !sluggard.SendRaw(ping);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(Logged("bytes unsent, the client does not read"));
    EXPECT_EQ(server->droppedClients(), 1);

    reader->Send(Json{{"cmd", "ping"}, {"seq", 2}});
    EXPECT_EQ(reader->ReadCommand("pong")["seq"], 2);
}

TEST_F(DemoGameServerTest, TicksGoToLoggedInClientsOnly) {
    server->Stop();
    DemoGameServerOptions options;
    options.tickInterval = std::chrono::milliseconds(10);
    StartServer(options);
    auto anonymous = Connect();
    auto player = Connect();
    ASSERT_TRUE(WaitFor([&] { return server->connectionCount() == 2; }));
    player->Login("P");
    const Json first = player->ReadCommand("tick");
    const Json second = player->ReadCommand("tick");
    EXPECT_GT(second["n"].get<int>(), first["n"].get<int>());
    EXPECT_EQ(second["players"], 1);
    // Ticks were sent while it was connected; were any queued for it, they would come before the pong.
    anonymous->Send(Json{{"cmd", "ping"}, {"seq", 5}});
    EXPECT_EQ(anonymous->Read(), (Json{{"cmd", "pong"}, {"seq", 5}}));
}

TEST(DemoGameServerStartTest, AnUnusableAddressIsAnError) {
    for (const std::string host : {"not-an-address", "192.0.2.1"}) {
        DemoGameServerOptions options;
        options.host = host;
        DemoGameServer server(options);
        std::string error;
        EXPECT_FALSE(server.Start(&error)) << host;
        EXPECT_NE(error.find(host), std::string::npos) << error;
    }
}

TEST(KgameCommandLineTest, FlagsParse) {
    KgameCommandLine line;
    std::string error;
    ASSERT_TRUE(ParseKgameCommandLine({"--host", "0.0.0.0", "--port", "7000", "--port-file", "/tmp/p",
                                       "--seconds", "30", "--max-clients", "8", "--motd", "hi"},
                                      line, &error))
        << error;
    EXPECT_EQ(line.options.host, "0.0.0.0");
    EXPECT_EQ(line.options.port, 7000);
    EXPECT_EQ(line.portFile, "/tmp/p");
    EXPECT_EQ(line.seconds, 30);
    EXPECT_EQ(line.options.maxClients, 8);
    EXPECT_EQ(line.options.motd, "hi");
    KgameCommandLine defaults;
    ASSERT_TRUE(ParseKgameCommandLine({}, defaults, &error));
    EXPECT_EQ(defaults.options.host, "127.0.0.1");
    EXPECT_EQ(defaults.seconds, 0);
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--port"},
                                                                                     {"--port", "70000"},
                                                                                     {"--seconds", "-1"},
                                                                                     {"--max-clients", "0"},
                                                                                     {"--max-clients", "257"},
                                                                                     {"--what", "1"},
                                                                                     {"stray"}}) {
        KgameCommandLine ignored;
        EXPECT_FALSE(ParseKgameCommandLine(bad, ignored, &error)) << bad.front();
    }
}

// The tool itself: started on port 0, it says where it listens, plays, and stops on SIGTERM or when its
// time is up.
TEST(KgameToolTest, ServesAndStopsOnSigtermOrAtItsTime) {
    const fs::path tool = fs::canonical("/proc/self/exe").parent_path().parent_path() / "devtools/kgame";
    if (!fs::exists(tool)) GTEST_SKIP() << "kgame is not built beside the tests: " << tool;
    KestroTest::TempDir folder;
    auto spawn = [&](std::vector<std::string> args, const std::string& portFile) {
        args.insert(args.begin(), {tool.string(), "--port", "0", "--port-file", portFile});
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        return pid;
    };
    auto readPort = [](const std::string& portFile) {
        int port = 0;
        WaitFor([&] {
            if (fs::exists(portFile)) port = std::atoi(KestroTest::ReadFile(portFile).c_str());
            return port > 0;
        });
        return port;
    };
    auto exitStatus = [](pid_t pid) {
        int status = 0;
        EXPECT_EQ(::waitpid(pid, &status, 0), pid);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    const pid_t pid = spawn({"--motd", "from the tool"}, folder / "port");
    const int port = readPort(folder / "port");
    ASSERT_GT(port, 0);
    {
        RawClient client(port);
        ASSERT_TRUE(client.connected());
        EXPECT_EQ(client.Login("T")["motd"], "from the tool");
    }
    ::kill(pid, SIGTERM);
    EXPECT_EQ(exitStatus(pid), 0);

    const pid_t timed = spawn({"--seconds", "1"}, folder / "timed");
    EXPECT_GT(readPort(folder / "timed"), 0);
    EXPECT_EQ(exitStatus(timed), 0);
}

}  // namespace
