/*
 * Runs a loopback TLS account server, builds an app package on disk and resets the SDK's static
 * state around each test. A test sets a reply, acts on the windows and then calls StepUntil, or a
 * wait built on it, so that frames run while the server's thread replies. The reply handlers and
 * the recorded log lines are guarded by one mutex. Set-up order counts: statics are reset first,
 * then come the scene, the package inside its folder, the type registration and last the log
 * subscription.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "devtools/lib/SelfSignedCertificate.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/WebClient.h"
#include "engine/native/DeviceInfo.h"
#include "engine/native/SystemBrowser.h"
#include "net/Http.h"
#include "pcsdk/DataWindowsTrelvikSDK.h"
#include "pcsdk/HttpBaseWindowsTrelvikSDK.h"
#include "pcsdk/HttpTextureWindowsTrelvikSDK.h"
#include "pcsdk/LoginWindowEntry.h"
#include "pcsdk/TrelvikSdkTypes.h"
#include "pcsdk/UIInputInviteCodeWindowsTrelvikSDK.h"
#include "pcsdk/UIPayGotoWindowsTrelvikSDK.h"
#include "pcsdk/UITipWindowsTrelvikSDK.h"
#include "platform/SDKImpl.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/WindowTestScene.h"
#include "tools/EncryptTool.h"
#include "tools/TimeSync.h"
#include "ui/UIManager.h"

namespace PcSdkTest {

constexpr const char* kAppSecret = "5f933566e6a228758725650790720349";
// Goes into the generated settings and also encrypts the old-format records made by tests, so both
// sides have to use this one value.
constexpr const char* kConfigSecret = "9a648f4eb1b03287";
constexpr const char* kProductName = "Kestro Test";
// The default reply carries the same number as its timestamp, so client and server time agree
// unless a test moves the clock.
constexpr double kClientNow = 1767225600.0;  // 2026-01-01T00:00:00Z

// One self-signed authority for the whole program, trusted by the shared web client.
inline KestroDevtools::SelfSignedCertificate& Certificate() {
    // Function-local statics are built once, at the first call and in this order: the certificate
    // has to exist before its PEM text is written.
    static KestroDevtools::SelfSignedCertificate certificate;
    static const bool trusted = [] {
        // Static so that the folder with ca.pem outlives this lambda and the web client can still
        // read the file later.
        static KestroTest::TempDir folder;
        KestroTest::WriteFile(folder / "ca.pem", certificate.Pem());
        KestroEngine::WebClient::Shared()->SetCertificateAuthorityFile(folder / "ca.pem");
        return true;
    }();
    (void)trusted;
    return certificate;
}

// The engine with the window manager, an app package with the PC edition's files of demo/pc (SDK window
// templates, application parameters) and SDK settings pointing at a TLS loopback account server, and
// every SDK static clean.
// Answers come from `answer`, set per test; every request is recorded by the server.
class PcSdkTest : public ::testing::Test {
protected:
    using Answer = std::function<void(const httplib::Request&, httplib::Response&)>;

    // Calling Certificate() also registers the authority with the web client, so trust is in place
    // before the first request. The handlers are added before Start.
    PcSdkTest() : server(Certificate()) {
        server.Post("/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
            // Copied under the lock and run outside it, so a reply that takes its time does not
            // block SetAnswer or the log.
            Answer handler;
            {
                std::lock_guard lock(m_mutex);
                handler = m_answer;
            }
            // With no handler set, a test gets a plain success with empty data for requests it
            // does not care about.
            if (handler)
                handler(request, response);
            else
                response.set_content(R"({"code":"200","message":"ok","timestamp":"1767225600","data":{}})",
                                     "application/json");
        });
        server.Get("/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
            // Unlike the POST handler, this one runs while the lock is held, so it must not call
            // fixture methods that take m_mutex: std::mutex is not recursive. With no handler set,
            // the response is left untouched.
            std::lock_guard lock(m_mutex);
            if (m_getAnswer) m_getAnswer(request, response);
        });
        server.Start();
    }

    void SetUp() override {
        // Done here and again in TearDown, so a test neither inherits static state nor leaves any
        // behind.
        ResetSdk();
        scene = std::make_unique<KestroTest::WindowTestScene>();
        WriteAppPackage();
        RegisterTrelvikSdkTypes();
        // Subscribed last, so lines logged during set-up are not recorded.
        m_logId = KestroEngine::Log::Subscribe(
            [this](const std::string& text, const std::string&, KestroEngine::LogType type) {
                std::lock_guard lock(m_mutex);
                m_log.emplace_back(type, text);
            });
    }

    void TearDown() override {
        // Comes first because the callback writes to m_log through `this`; what the scene logs
        // while it is destroyed is no longer wanted.
        KestroEngine::Log::Unsubscribe(m_logId);
        scene.reset();
        ResetSdk();
        // Has to follow ResetSdk, whose call to RecordOnly would otherwise have the last word.
        KestroEngine::SystemBrowser::Launch();
    }

    // May be called in the middle of a test; a request already being answered keeps the handler it
    // copied.
    void SetAnswer(Answer answer) {
        std::lock_guard lock(m_mutex);
        m_answer = std::move(answer);
    }
    void AnswerJson(const nlohmann::json& body) {
        // The text is made here and captured by value, so `body` need not outlive the call.
        SetAnswer([text = body.dump()](const httplib::Request&, httplib::Response& response) {
            response.set_content(text, "application/json");
        });
    }
    void SetGetAnswer(Answer answer) {
        std::lock_guard lock(m_mutex);
        m_getAnswer = std::move(answer);
    }

    // Steps frames, with real time for the transfer thread between them, until the condition holds.
    bool StepUntil(const std::function<bool()>& condition) {
        // Measured on the steady clock, which TimeSync::SetClock does not move. A condition that
        // already holds returns true without a step, and false means that 20 seconds ran out.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            scene->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Every request the server answered on that path.
    std::vector<KestroTest::RecordedRequest> RequestsTo(const std::string& path) const {
        std::vector<KestroTest::RecordedRequest> found;
        for (auto& r : server.requests())
            if (r.path == path) found.push_back(r);
        return found;
    }
    bool WaitForRequests(const std::string& path, size_t count) {
        return StepUntil([&] { return RequestsTo(path).size() >= count; });
    }
    // The form fields of a recorded request.
    static std::map<std::string, std::string> Form(const KestroTest::RecordedRequest& request) {
        httplib::Params params;
        httplib::detail::parse_query_text(request.body, params);
        // A name that occurs twice keeps its first value. Reading an absent field with [] gives an
        // empty string, so use count to tell absent from empty.
        return {params.begin(), params.end()};
    }

    std::vector<std::string> LogLines(KestroEngine::LogType type) const {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> lines;
        for (auto& [t, text] : m_log)
            if (t == type) lines.push_back(text);
        return lines;
    }
    // Whether any log line of any level holds the text.
    bool Logged(const std::string& needle) const {
        std::lock_guard lock(m_mutex);
        for (auto& entry : m_log)
            if (entry.second.find(needle) != std::string::npos) return true;
        return false;
    }

    UITipWindowsTrelvikSDK* Tip() const { return UIManager::Find<UITipWindowsTrelvikSDK>(); }
    std::string TipText() const {
        auto* tip = Tip();
        // Empty when the tip window does not exist, is hidden or has no content. A visible tip
        // without a message still differs from that, as it holds the product name and colon.
        return tip && tip->isShow() && tip->tipContent() ? tip->tipContent()->text() : std::string();
    }
    static std::string Tipped(const std::string& text) { return std::string(kProductName) + "：" + text; }

    std::string SettingsJson() const {
        // The constructor has already started the server, so its port is known by now.
        nlohmann::json settings = {{"identifier", "com.kestro.pctest"},
                                   {"platform", "Windows"},
                                   {"productName", kProductName},
                                   {"trelvikSdkApiHost", "127.0.0.1:" + std::to_string(server.port())},
                                   {"trelvikSdkAppSecret", kAppSecret},
                                   {"trelvikSdkConfigSecret", kConfigSecret},
                                   {"trelvikSdkProtocolUrl", "https://static.example.test/agreement.html"},
                                   {"trelvikSdkForgetPwdUrl", "https://account.example.test/password/"},
                                   {"scramblerConstant", 1733}};
        return settings.dump();
    }

    // The app package's settings changed by `edit`, read again as a new start would.
    void EditSettings(const std::function<void(nlohmann::json&)>& edit) {
        // Starts from the default settings and not from the file, so edits from separate calls do
        // not add up.
        nlohmann::json settings = nlohmann::json::parse(SettingsJson());
        edit(settings);
        using KestroEngine::Application;
        KestroTest::WriteFile(Application::appPackagePath() + "/settings.json", settings.dump());
        // The directories stay the same, so saved preferences and the token key survive.
        // EncryptTool and Prefs are not set up again here.
        Application::Configure({Application::appPackagePath(), Application::persistentDataPath(),
                                Application::temporaryCachePath(), ""});
    }

    KestroTest::LoopbackHttpServer server;
    std::unique_ptr<KestroTest::WindowTestScene> scene;

private:
    void WriteAppPackage() {
        namespace fs = std::filesystem;
        const std::string app = scene->dir() / "app";
        // Copied by file name into one flat folder, replacing files of the same name that the
        // scene has put there.
        for (const auto& entry :
             fs::directory_iterator(std::string(KESTRO_SOURCE_DIR) + "/demo/pc/Resources"))
            fs::copy_file(entry.path(), app + "/Resources/" + entry.path().filename().string(),
                          fs::copy_options::overwrite_existing);
        // The file has to be there before Configure, and EncryptTool takes its settings from the
        // configured Application.
        KestroTest::WriteFile(app + "/settings.json", SettingsJson());
        KestroEngine::Application::Configure({app, scene->dir() / "persist", scene->dir() / "cache", ""});
        EncryptTool::Configure(KestroEngine::Application::settings());
        KestroEngine::Prefs::SetFilePath(scene->dir() / "persist/prefs.json");
        // Runs after the path is set, so values loaded from an earlier test's file are dropped.
        KestroEngine::Prefs::Reload();
    }

    static void ResetSdk() {
        GameNet::Http::ResetInstance();
        SDKImpl::ResetInstance();
        DataWindowsTrelvikSDK::ResetAll();
        HttpBaseWindowsTrelvikSDK::ResetParams();
        HttpTextureWindowsTrelvikSDK::Reset();
        KestroEngine::DeviceInfo::Reset();
        KestroEngine::SystemBrowser::RecordOnly();
        // An empty opener removes one that an earlier test may have set.
        LoginWindowEntry::SetOpener({});
        UITipWindowsTrelvikSDK::tipValue.clear();
        UIInputInviteCodeWindowsTrelvikSDK::s_callback.Clear();
        UIPayGotoWindowsTrelvikSDK::payParams = nullptr;
        TimeSync::Reset();
        // Follows the reset, so the fixed time is what stays in force.
        TimeSync::SetClock([] { return kClientNow; });
    }

    // Guards both handlers and m_log; mutable so that the const readers can lock it.
    mutable std::mutex m_mutex;
    Answer m_answer;
    Answer m_getAnswer;
    std::vector<std::pair<KestroEngine::LogType, std::string>> m_log;
    // The handle from Subscribe, which TearDown hands back to Unsubscribe.
    int m_logId = 0;
};

}  // namespace PcSdkTest
