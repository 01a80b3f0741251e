#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "devtools/lib/AccountServer.h"
#include "devtools/lib/AccountServerCommandLine.h"
#include "tests/support/EngineHarness.h"
#include "tools/EncryptTool.h"

namespace fs = std::filesystem;
using namespace KestroDevtools;

namespace {

constexpr const char* kSecret = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

// The fields as the PC SDK sends them: signed over the non-empty ones in name order.
httplib::Params Signed(std::map<std::string, std::string> fields, const std::string& secret = kSecret) {
    std::string signing;
    for (const auto& [name, value] : fields) {
        if (value.empty()) continue;
        if (!signing.empty()) signing += '&';
        signing += name + "=" + value;
    }
    fields["access_token"] = EncryptTool::GenerateStringMD5(signing + secret);
    return {fields.begin(), fields.end()};
}

class AccountServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AccountServerOptions options;
        options.appSecret = kSecret;
        options.accounts = {{"player01", "secret88"}};
        server = std::make_unique<AccountServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        KestroTest::WriteFile(folder / "ca.pem", server->certificate().Pem());
    }

    // The envelope of one POST, over TLS verified against the server's own certificate.
    nlohmann::json Post(const std::string& path, const httplib::Params& form) {
        httplib::SSLClient client("127.0.0.1", server->port());
        client.set_ca_cert_path((folder / "ca.pem").c_str());
        client.enable_server_certificate_verification(true);
        auto result = client.Post(path, form);
        if (!result) return {{"transport", httplib::to_string(result.error())}};
        return nlohmann::json::parse(result->body);
    }

    KestroTest::TempDir folder;
    std::unique_ptr<AccountServer> server;
};

TEST_F(AccountServerTest, SignedRequestsOfLiveSessionsAreServedAndTheRestRefused) {
    EXPECT_EQ(Post("/config/info", Signed({}))["data"]["ball_switch"], "1");
    const nlohmann::json session =
        Post("/v1/auth/login", Signed({{"username", "player01"}, {"password", "secret88"}}));
    ASSERT_EQ(session["code"], "200") << session.dump();
    const std::string uid = session["data"]["user_id"], token = session["data"]["user_token"];
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(session["data"]["username"], "player01");
    const std::map<std::string, std::string> user = {{"user_id", uid}, {"user_token", token}};

    struct Case {
        std::string path;
        httplib::Params form;
        std::string code;
    };
    auto with = [&](std::map<std::string, std::string> fields) {
        fields.insert(user.begin(), user.end());
        return Signed(fields);
    };
    const std::vector<Case> cases = {
        {"/config/info", {}, "401"},                            // unsigned
        {"/config/info", Signed({}, "another secret"), "401"},  // signed with another secret
        {"/v1/auth/login", Signed({{"username", "player01"}, {"password", "wrong1"}}), "401"},
        {"/v1/auth/login", Signed({{"username", "nobody"}, {"password", "secret88"}}), "401"},
        {"/v1/role/level-upgrade", with({{"level", "31"}, {"fight", "9000"}}), "200"},
        {"/v1/role/level-upgrade", Signed({{"user_id", uid}, {"user_token", "stale"}}), "401"},
        {"/v1/pay/product", with({{"product_id", "gem_60"}}), "200"},
        {"/v1/user/invite-code", with({{"invite_code", ""}}), "500"},
        {"/v1/sms/send", Signed({{"mobile", "23800138000"}}), "500"},
        {"/v1/sms/validate-code", Signed({{"mobile", "13800138000"}, {"code", "000000"}}), "401"},
        {"/v1/what", with({}), "404"},
    };
    for (const Case& c : cases) EXPECT_EQ(Post(c.path, c.form)["code"], c.code) << c.path;

    // A new sign-in of the same user ends the older session.
    const nlohmann::json again = Post("/v1/auth/auto-login", Signed(user));
    ASSERT_EQ(again["code"], "200");
    EXPECT_EQ(again["data"]["user_id"], uid);
    EXPECT_EQ(Post("/v1/ball/info", Signed(user))["code"], "401");

    // What the server keeps of the requests holds no password, token or signature.
    for (const auto& handled : server->handled())
        for (const char* secret : {"password", "user_token", "access_token"})
            EXPECT_EQ(handled.form.count(secret), 0u) << handled.path;
}

TEST_F(AccountServerTest, AnAppPackagePointedHereKeepsItsSettingsAndTrustsOnlyThisCertificate) {
    KestroTest::WriteFile(folder / "settings.json",
                          R"({"platform":"Windows","trelvikSdkApiHost":"old","scriptKey":"k"})");
    std::string error;
    ASSERT_TRUE(server->ConfigureAppPackage(folder.path(), &error)) << error;
    const auto settings = nlohmann::json::parse(KestroTest::ReadFile(folder / "settings.json"));
    EXPECT_EQ(settings["platform"], "Windows");
    EXPECT_EQ(settings["scriptKey"], "k");
    EXPECT_EQ(settings["trelvikSdkApiHost"], server->apiHost());
    EXPECT_EQ(settings["trustedCaFile"], AccountServer::kTrustedCaFile);
    EXPECT_EQ(KestroTest::ReadFile(folder / AccountServer::kTrustedCaFile), server->certificate().Pem());

    // Verification stays on: another run's certificate is not trusted.
    AccountServer other(AccountServerOptions{});
    KestroTest::WriteFile(folder / "ca.pem", other.certificate().Pem());
    EXPECT_TRUE(Post("/config/info", Signed({})).contains("transport"));

    EXPECT_FALSE(server->ConfigureAppPackage(folder / "missing", &error));
}

TEST(KacctCommandLineTest, FlagsParseAndTheSecretComesFromTheSettings) {
    KestroTest::TempDir folder;
    KestroTest::WriteFile(folder / "settings.json",
                          std::string(R"({"trelvikSdkAppSecret":")") + kSecret + "\"}");
    const std::string settings = folder / "settings.json";
    KacctCommandLine line;
    std::string error;
    ASSERT_TRUE(ParseKacctCommandLine(
        {"--settings", settings, "--port", "7001", "--port-file", "p", "--app-package", "app", "--account",
         "a1:pw:x", "--real-auth", "--no-float-ball", "--sms-code", "135790"},
        line, &error))
        << error;
    EXPECT_EQ(line.options.appSecret, kSecret);
    EXPECT_EQ(line.options.port, 7001);
    EXPECT_EQ(line.portFile, "p");
    EXPECT_EQ(line.appPackage, "app");
    EXPECT_EQ(line.options.accounts, (std::map<std::string, std::string>{{"a1", "pw:x"}}));
    EXPECT_TRUE(line.options.realAuth);
    EXPECT_FALSE(line.options.floatBall);
    EXPECT_EQ(line.options.smsCode, "135790");
    KacctCommandLine defaults;
    ASSERT_TRUE(ParseKacctCommandLine({"--settings", settings}, defaults, &error));
    EXPECT_EQ(defaults.options.accounts.count("demo01"), 1u);
    KestroTest::WriteFile(folder / "bare.json", R"({"platform":"Windows"})");
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{},
                                               {"--settings", folder / "bare.json"},
                                               {"--settings", folder / "none.json"},
                                               {"--settings", settings, "--account", "nopassword"},
                                               {"--settings", settings, "--account", ":pw"},
                                               {"--settings", settings, "--port", "65536"},
                                               {"--settings", settings, "--what", "1"}}) {
        KacctCommandLine ignored;
        EXPECT_FALSE(ParseKacctCommandLine(bad, ignored, &error)) << (bad.empty() ? "" : bad.back());
    }
}

// The tool itself: it points the package at itself before it writes its port, and stops on SIGTERM.
TEST(KacctToolTest, PointsThePackageAtItselfServesAndStopsOnSigterm) {
    const fs::path tool = fs::canonical("/proc/self/exe").parent_path().parent_path() / "devtools/kacct";
    if (!fs::exists(tool)) GTEST_SKIP() << "kacct is not built beside the tests: " << tool;
    KestroTest::TempDir folder;
    KestroTest::WriteFile(folder / "settings.json",
                          std::string(R"({"trelvikSdkAppSecret":")") + kSecret + "\"}");
    const std::string portFile = folder / "port";
    std::vector<std::string> args = {
        tool.string(), "--settings", folder / "settings.json", "--app-package", folder.path(), "--port", "0",
        "--port-file", portFile};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    int port = 0;
    for (int i = 0; i < 500 && port == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (fs::exists(portFile)) port = std::atoi(KestroTest::ReadFile(portFile).c_str());
    }
    ASSERT_GT(port, 0);
    const auto settings = nlohmann::json::parse(KestroTest::ReadFile(folder / "settings.json"));
    EXPECT_EQ(settings["trelvikSdkApiHost"], "127.0.0.1:" + std::to_string(port));
    httplib::SSLClient client("127.0.0.1", port);
    client.set_ca_cert_path((folder / AccountServer::kTrustedCaFile).c_str());
    client.enable_server_certificate_verification(true);
    auto answer = client.Post("/config/info", Signed({}));
    ASSERT_TRUE(answer);
    EXPECT_EQ(nlohmann::json::parse(answer->body)["code"], "200");

    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
