/*
 * Runs a ResourceServer on loopback over a temporary folder tree and checks what different kinds
 * of client get back from it. The fixture writes the files, starts the server and offers helpers
 * that send one request and wait for its end, so checks after a helper see a finished exchange.
 * Faults added to the running server by path pattern turn chosen answers into error statuses,
 * delays or short bodies. The last two tests do without the fixture: one parses fault specs and
 * command lines, the other spawns the kres tool, learns its port from a file and ends it with
 * SIGTERM.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "devtools/lib/ResourceServer.h"
#include "devtools/lib/ResourceServerCommandLine.h"
#include "engine/io/LegacyDownload.h"
#include "engine/io/WebClient.h"
#include "engine/io/WebRequest.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace KestroDevtools;
using namespace KestroEngine;
using KestroTest::PumpUntilDone;

// POSIX leaves this declaration to the program; the kres test hands it to posix_spawn so that the
// child gets the same environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so request counters and faults never carry over
// from one test to the next.
class ResourceServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        big.resize(200 * 1024);
        // The pattern repeats every 253 bytes, which divides no power of two. A lost or doubled
        // 4096-byte block would shift what follows by 48 places (4096 = 16 * 253 + 48), so
        // comparing contents catches what a size check might not.
        for (size_t i = 0; i < big.size(); ++i) big[i] = char(i % 253);
        KestroTest::WriteFile(root / "Android/res_version", "hash\n0\n17.3\n1\n2");
        KestroTest::WriteFile(root / "Android/big.kestro3d", big);
        KestroTest::WriteFile(root / "data.json", "{}");
        KestroTest::WriteFile(outside / "secret.txt", "secret");
        // The link itself lies inside the root and only its target is outside, so a check of the
        // requested path's text alone would let it through.
        fs::create_symlink(outside / "secret.txt", root / "link.txt");
        ResourceServerOptions options;
        options.root = root.path();
        options.keepAliveSeconds = 0;
        server = std::make_unique<ResourceServer>(options);
        ASSERT_TRUE(server->Start());
    }
    void TearDown() override {
        client->Shutdown();  // closes its connections, so the server stops at once
        server->Stop();
    }

    std::string Url(const std::string& path) const { return server->baseUrl() + path; }
    // Returns the request even when the wait fails, since EXPECT only records the failure; callers
    // then check status, body or error themselves. The timeout is in seconds, and the default of 0
    // lets a request outlast the 1200 ms delay used below.
    Ref<WebRequest> Get(const std::string& path, int timeout = 0) {
        auto request = WebRequest::Get(Url(path));
        request->setTimeout(timeout);
        request->SendWebRequest(client);
        EXPECT_TRUE(PumpUntilDone(request));
        return request;
    }
    Ref<LegacyDownload> Download(const std::string& path) {
        auto download = LegacyDownload::Start(Url(path), client);
        EXPECT_TRUE(PumpUntilDone(download));
        return download;
    }
    // Sends the path as written, with the client's URL encoding off, so that dot segments and
    // percent escapes reach the server unchanged. Gives -1 when no answer came at all, which can't
    // be mistaken for an expected 403.
    int RawStatus(const std::string& path) {
        httplib::Client raw("127.0.0.1", server->port());
        raw.set_url_encode(false);
        auto result = raw.Get(path.c_str());
        return result ? result->status : -1;
    }

    // Members are destroyed in reverse order, so the client and the server are gone before the
    // folders they worked with.
    KestroTest::TempDir root, outside;
    std::string big;
    std::unique_ptr<ResourceServer> server;
    std::shared_ptr<WebClient> client = std::make_shared<WebClient>();
};

TEST_F(ResourceServerTest, ServesFilesAndIgnoresQueryStrings) {
    auto version = Get("/Android/res_version?t=63871234567");
    EXPECT_EQ(version->responseCode(), 200);
    EXPECT_EQ(version->text(), "hash\n0\n17.3\n1\n2");

    // The query must be dropped before the file lookup as well as the folder prefix kept: no file
    // is named "big.kestro3d?v=17_Android".
    auto pack = Get("/Android/big.kestro3d?v=17_Android");
    EXPECT_EQ(pack->bytes().size(), big.size());
    EXPECT_EQ(std::string(pack->bytes().begin(), pack->bytes().end()), big);
    EXPECT_EQ(pack->GetResponseHeader("Content-Type"), "application/octet-stream");
    EXPECT_EQ(Get("/data.json")->GetResponseHeader("Content-Type"), "application/json");

    EXPECT_EQ(Get("/Android/none")->responseCode(), 404);
    EXPECT_EQ(Get("/Android")->responseCode(), 404);  // folders are not files
    // The path names a file that exists, so the 405 can only be about the method.
    auto post = WebRequest::PostRaw(Url("/data.json"), {1});
    post->SendWebRequest(client);
    ASSERT_TRUE(PumpUntilDone(post));
    EXPECT_EQ(post->responseCode(), 405);
}

TEST_F(ResourceServerTest, NothingOutsideTheRootIsServed) {
    // Climbs out of the root and names the outside folder as its sibling.
    EXPECT_EQ(RawStatus("/../" + fs::path(outside.path()).filename().string() + "/secret.txt"), 403);
    // The escapes stand for "..", so the check has to work on the decoded path; the next line does
    // the same with %5c, a backslash.
    EXPECT_EQ(RawStatus("/%2e%2e/%2e%2e/etc/passwd"), 403);
    EXPECT_EQ(RawStatus("/Android/..%5c..%5csecret.txt"), 403);
    EXPECT_EQ(RawStatus("/link.txt"), 403);  // a link out of the root
    // The control: the same raw client gets an ordinary file, so the 403s above are not its answer
    // to everything.
    EXPECT_EQ(RawStatus("/Android/res_version"), 200);

    // Tells the two empty results of Resolve apart: a path that leaves the root sets it, a missing
    // file doesn't. The variable is reused on purpose of the last check, where Resolve must turn
    // the earlier true back to false.
    bool refused = false;
    EXPECT_EQ(ResourceServer::Resolve(root.path(), "/Android/res_version", &refused),
              fs::canonical(root / "Android/res_version").string());
    EXPECT_FALSE(ResourceServer::Resolve(root.path(), "/Android/../../x", &refused));
    EXPECT_TRUE(refused);
    EXPECT_FALSE(ResourceServer::Resolve(root.path(), "/missing", &refused));
    EXPECT_FALSE(refused);
}

TEST_F(ResourceServerTest, RequestsAreCountedPerPathWithoutTheQuery) {
    Get("/Android/res_version?t=1");
    Get("/Android/res_version?t=2");
    Get("/data.json");
    // A 404 counts as a request too, which makes the total 2 + 1 + 1 = 4.
    Get("/Android/none");
    EXPECT_EQ(server->requestCount("/Android/res_version"), 2);
    EXPECT_EQ(server->requestCount("/data.json"), 1);
    EXPECT_EQ(server->requestCount("/Android/none"), 1);
    EXPECT_EQ(server->totalRequests(), 4);
    server->ResetCounters();
    EXPECT_EQ(server->requestCount("/Android/res_version"), 0);
    EXPECT_EQ(server->totalRequests(), 0);
}

TEST_F(ResourceServerTest, StatusFaultsPerPatternAndCount) {
    // The last number limits the fault to one request. The next fault leaves it out and keeps
    // applying until ClearFaults.
    server->AddFault({ServerFault::Kind::Status, "*.kestro3d", 500, 1});
    server->AddFault({ServerFault::Kind::Status, "/data.json", 404});

    auto failed = Download("/Android/big.kestro3d");
    EXPECT_EQ(failed->error(), "500 Internal Server Error");
    EXPECT_EQ(failed->responseCode(), 500);
    EXPECT_EQ(Download("/Android/big.kestro3d")->bytes().size(),
              big.size());  // the fault was for one request
    EXPECT_EQ(Get("/data.json")->responseCode(), 404);
    EXPECT_EQ(Get("/data.json")->responseCode(), 404);
    EXPECT_EQ(Get("/Android/res_version")->responseCode(), 200);  // no pattern matches

    server->ClearFaults();
    EXPECT_EQ(Get("/data.json")->responseCode(), 200);
}

TEST_F(ResourceServerTest, DelayIsSeenAsLatencyAndTimesOutAnImpatientClient) {
    // The value is in milliseconds while the client's timeout is in seconds, so 1 s runs out 200
    // ms before the answer. With no count given, the fault also holds for the second, patient
    // request.
    server->AddFault({ServerFault::Kind::Delay, "/Android/res_version", 1200});
    auto impatient = Get("/Android/res_version", 1);
    EXPECT_EQ(impatient->result(), WebRequest::Result::ConnectionError);
    EXPECT_NE(impatient->error().find("timed out"), std::string::npos) << impatient->error();

    const auto start = std::chrono::steady_clock::now();
    auto patient = Get("/Android/res_version");
    // The bound sits 100 ms under the delay to allow for timer differences, and there is no upper
    // bound, so a busy machine can't fail the test.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1100));
    EXPECT_EQ(patient->responseCode(), 200);
}

TEST_F(ResourceServerTest, AClientSlowToSendItsRequestIsStillAnsweredOncePerConnection) {
    // Under load a connection's first bytes can come well after the connect.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(server->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The pause leaves the connection open but silent, with the server's keepAliveSeconds at 0
    // from SetUp. That setting must not cut off the wait for the first request.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // HTTP/1.1 keeps connections open by default and the request doesn't ask for a close, so the
    // "Connection: close" checked below is the server's own choice.
    const std::string request = "GET /data.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // MSG_NOSIGNAL turns a connection already closed by the server into a failed send; without it
    // SIGPIPE would end the whole test program.
    ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, size_t(n));
    ::close(fd);
    // The connection is closed after the one answer, so the read above ends.
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
}

TEST_F(ResourceServerTest, DroppedAndTruncatedBodiesAreErrorsForTheClient) {
    for (const ServerFault& fault : {ServerFault{ServerFault::Kind::DropAfter, "*big*", 1000},
                                     ServerFault{ServerFault::Kind::Truncate, "*big*", 10}}) {
        // Both faults match the same path, so the first must go before the second is tried.
        server->ClearFaults();
        server->AddFault(fault);
        auto download = Download("/Android/big.kestro3d");
        EXPECT_FALSE(download->error().empty()) << int(fault.kind);
        // LegacyDownload gives no part of a broken body, while WebRequest below still reports how
        // many bytes arrived: 1000 for the drop, 204800 - 10 = 204790 for the truncation.
        EXPECT_TRUE(download->bytes().empty());
        auto request = Get("/Android/big.kestro3d");
        EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError) << int(fault.kind);
        // Content-Length promised the whole file; the client saw a short body.
        const uint64_t expected = fault.kind == ServerFault::Kind::DropAfter ? 1000 : big.size() - 10;
        EXPECT_EQ(request->downloadedBytes(), expected) << request->error();
    }
}

TEST(ResourceServerFaultTest, FlagsParse) {
    std::string error;
    auto delay = ServerFault::Parse("delay", "/Android/*=250", &error);
    ASSERT_TRUE(delay);
    EXPECT_EQ(delay->kind, ServerFault::Kind::Delay);
    EXPECT_EQ(delay->pattern, "/Android/*");
    EXPECT_EQ(delay->value, 250);
    // The star also spans slashes: here it covers "a/b.kestro3d".
    EXPECT_TRUE(delay->Matches("/Android/a/b.kestro3d"));
    EXPECT_FALSE(delay->Matches("/iOS/a"));
    auto status = ServerFault::Parse("status", "a=b=404", &error);  // the last '=' splits
    ASSERT_TRUE(status);
    EXPECT_EQ(status->pattern, "a=b");

    // In order: an unknown kind, no '=', an empty pattern, a negative value, trailing characters
    // after the number, and a status of 200, which is refused where 404 is accepted.
    for (const auto& [kind, spec] : std::vector<std::pair<std::string, std::string>>{{"slow", "*=1"},
                                                                                     {"delay", "*"},
                                                                                     {"delay", "=5"},
                                                                                     {"drop", "*=-1"},
                                                                                     {"drop", "*=1x"},
                                                                                     {"status", "*=200"}}) {
        EXPECT_FALSE(ServerFault::Parse(kind, spec, &error)) << kind << " " << spec;
        EXPECT_FALSE(error.empty());
    }

    KresCommandLine line;
    // "--log" takes no value, so "--status" after it must be read as the next flag. Faults keep
    // their order on the line: the drop is faults[0] and the status faults[1].
    ASSERT_TRUE(ParseKresCommandLine({"--root", "/srv", "--port", "8080", "--drop", "*.kestro3d=10", "--log",
                                      "--status", "/x=500", "--port-file", "/tmp/p"},
                                     line, &error))
        << error;
    EXPECT_EQ(line.options.root, "/srv");
    EXPECT_EQ(line.options.host, "127.0.0.1");
    EXPECT_EQ(line.options.port, 8080);
    EXPECT_TRUE(line.options.logRequests);
    ASSERT_EQ(line.faults.size(), 2u);
    EXPECT_EQ(line.faults[1].value, 500);
    EXPECT_EQ(line.portFile, "/tmp/p");
    // These lack a root, name a port above 65535, leave a flag without its value or use an unknown
    // flag.
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{},
                                               {"--port", "1"},
                                               {"--root", "/srv", "--port", "70000"},
                                               {"--root"},
                                               {"--root", "/srv", "--what", "1"}}) {
        KresCommandLine ignored;
        EXPECT_FALSE(ParseKresCommandLine(bad, ignored, &error));
    }
}

// The tool itself: started on port 0, it says where it listens, applies its flags and stops on SIGTERM.
TEST(KresToolTest, ServesWithFlagsAndStopsOnSigterm) {
    // Goes two levels up from the test binary: /b/tests/runner leads to /b/devtools/kres.
    const fs::path tool = fs::canonical("/proc/self/exe").parent_path().parent_path() / "devtools/kres";
    if (!fs::exists(tool)) GTEST_SKIP() << "kres is not built beside the tests: " << tool;
    KestroTest::TempDir root;
    KestroTest::WriteFile(root / "a.txt", "served by kres");
    const std::string portFile = root / "port";
    std::vector<std::string> args = {tool.string(), "--root", root.path(), "--port",     "0",
                                     "--port-file", portFile, "--status",  "/broken=500"};
    // Holds pointers into the strings of args, so args must not change before the spawn; the list
    // has to end in a null pointer.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);

    int port = 0;
    // Waits up to 500 * 10 ms = 5 s. A port file that exists but is still empty reads as 0, so the
    // loop goes on.
    for (int i = 0; i < 500 && port == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (fs::exists(portFile)) port = std::atoi(KestroTest::ReadFile(portFile).c_str());
    }
    ASSERT_GT(port, 0);
    auto client = std::make_shared<WebClient>();
    auto good = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/a.txt?x=1");
    auto broken = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/broken");
    // Both requests are started before either is waited for, so the tool may have them open
    // together.
    good->SendWebRequest(client);
    broken->SendWebRequest(client);
    EXPECT_TRUE(PumpUntilDone(good));
    EXPECT_TRUE(PumpUntilDone(broken));
    EXPECT_EQ(good->text(), "served by kres");
    EXPECT_EQ(broken->responseCode(), 500);
    client->Shutdown();

    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // True only if the process ended by exiting. A SIGTERM left to its default action would kill
    // it and fail here, so this shows that the tool handles the signal.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
