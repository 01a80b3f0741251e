/*
 * Builds a client-and-server world in a temporary folder and boots the game client inside the test
 * process. Publish packs the demo content for the server and the app package, StartServer serves
 * it on loopback, and BootedClient points the process-wide engine and host state at the world's
 * folders. Because that state is static, only one BootedClient may live at a time, and it must not
 * outlive its world's folders. Frames advance only when stepped, as RunUntil, WaitForBox and
 * ClickBox do, while LockedLog collects what is logged.
 */
#include "tests/startup/StartupWorld.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "bridge/ScriptReader.h"
#include "devtools/lib/ScriptEncipher.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Prefs.h"
#include "engine/native/CrashReporter.h"
#include "pcsdk/DataWindowsTrelvikSDK.h"
#include "pcsdk/HttpBaseWindowsTrelvikSDK.h"
#include "pcsdk/HttpTextureWindowsTrelvikSDK.h"
#include "platform/SDKImpl.h"
#include "resources/AssetBundleManager.h"
#include "scene/AudioManager.h"
#include "scene/EffectManager.h"
#include "scene/InputManager.h"
#include "script/LuaManager.h"
#include "startup/AssetBundleFileInfo.h"
#include "startup/HostTypes.h"
#include "startup/InputScript.h"
#include "startup/Main.h"
#include "startup/StartupManifest.h"
#include "startup/StartupStats.h"
#include "tools/BuiltinResEncrypt.h"
#include "tools/DebugTool.h"
#include "tools/EncryptTool.h"
#include "tools/TimeSync.h"
#include "ui/ScreenTool.h"
#include "ui/UIManager.h"
#include "ui/UIMsgbox.h"

namespace fs = std::filesystem;
using namespace KestroEngine;

namespace StartupTest {

namespace {

std::string SourceDir() {
    return KESTRO_SOURCE_DIR;
}

// Reads the same settings file that the world copies into the app package, so scripts enciphered
// with this key match the settings the client gets. A missing file makes the JSON parse throw.
KestroDevtools::ScriptEncipher::ScriptKey DemoScriptKey() {
    std::ifstream in(SourceDir() + "/demo/app/settings.json");
    const auto settings = nlohmann::json::parse(in);
    KestroDevtools::ScriptEncipher::ScriptKey key{};
    if (!KestroDevtools::ScriptEncipher::ParseKey(settings.at("scriptKey").get<std::string>(), key))
        throw std::runtime_error("demo settings: bad scriptKey");
    return key;
}

}  // namespace

StartupWorld::StartupWorld() {
    // copy_file does not create parent folders, so the app folder has to exist first.
    fs::create_directories(m_dir / "app");
    fs::copy_file(SourceDir() + "/demo/app/settings.json", m_dir / "app/settings.json");
    fs::copy(SourceDir() + "/demo/app/Resources", m_dir / "app/Resources", fs::copy_options::recursive);
}

StartupWorld::~StartupWorld() {
    // The server stops before any member goes. m_dir is declared first and so destroyed last,
    // which keeps the served folder in place until the server object is gone.
    if (m_server) m_server->Stop();
}

// Stages the demo content, lays the extra files over it, then builds packs and manifest from the
// result. The order matters: extra files written before staging could not replace the demo's. Any
// failure throws, so a test does not go on with a half-made publication.
void StartupWorld::Publish(const Publication& publication) {
    const std::string staged = m_dir / "staged";
    std::string error;
    if (!KestroDevtools::ScriptEncipher::Stage(SourceDir() + "/demo/content", staged, DemoScriptKey(), error))
        throw std::runtime_error(error);
    for (const auto& [path, text] : publication.extraContent) {
        std::string file = staged + "/" + path;
        // Scripts added by a test have to look like the staged ones: enciphered and with .bytes
        // appended, so assets/script/a.lua is stored as assets/script/a.lua.bytes. Anything else,
        // including a .lua file outside that folder, is written as plain text.
        if (file.ends_with(".lua") && path.starts_with("assets/script/")) {
            std::vector<uint8_t> bytes(text.begin(), text.end());
            EncryptTool::TeaEncrypt(bytes, DemoScriptKey());
            // ofstream does not create folders; WriteFile in the other branch does that itself.
            fs::create_directories(fs::path(file).parent_path());
            std::ofstream(file + ".bytes", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        } else {
            KestroTest::WriteFile(file, text);
        }
    }
    // Remembered for packFolder(), which thus follows the latest publication.
    m_resourceVersion = publication.resourceVersion;
    KestroDevtools::PackBuildOptions options;
    options.contentDir = staged;
    // Resource version 7, for example, is built into Ombrel/7 under the server root, while the
    // start-up manifest sits beside the version folders.
    options.outputDir = serverRoot() + "/Ombrel/" + std::to_string(publication.resourceVersion);
    options.platform = publication.platform;
    options.patchVersion = publication.patchVersion;
    options.downloadOnDemand = publication.downloadOnDemand;
    options.appPackageDir = appPackage();
    options.builtinPrefixes = publication.builtinPrefixes;
    options.packKey = publication.packKey;
    options.startupManifestPath = serverRoot() + "/Ombrel/startup_manifest";
    options.manifestPlatform = publication.manifestPlatform;
    // Taken from the client's own constant, so the manifest entry is written for the main version
    // under test.
    options.mainVersion = Main::MainVersion;
    options.resourceVersion = publication.resourceVersion;
    options.define = publication.define;
    options.maintenance = publication.maintenance;
    options.upgrades = publication.upgrades;
    // A publication replaces the last one's start-up manifest entries.
    fs::remove(options.startupManifestPath);
    // Emptied first, so built() carries no packs over from the previous publication.
    m_built = {};
    if (!KestroDevtools::PackBuilder(options).Build(m_built, error))
        throw std::runtime_error("kpack: " + error);
}

// Files with the same path are replaced and others in the package stay. Without overwrite_existing
// the copy would throw at the first file that already exists.
void StartupWorld::OverlayAppPackage(const std::string& sourceFolder) {
    fs::copy(SourceDir() + "/" + sourceFolder, appPackage(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void StartupWorld::StartServer() {
    KestroDevtools::ResourceServerOptions options;
    options.root = serverRoot();
    m_server = std::make_unique<KestroDevtools::ResourceServer>(options);
    std::string error;
    if (!m_server->Start(&error)) throw std::runtime_error("resource server: " + error);
}

std::string StartupWorld::host() const {
    // Call StartServer first: m_server is null until then, and the port is read from the server
    // object.
    return "127.0.0.1:" + std::to_string(m_server->port());
}

std::string StartupWorld::packFolder() const {
    return serverRoot() + "/Ombrel/" + std::to_string(m_resourceVersion) + "/Android";
}

LockedLog::LockedLog() {
    // The callback holds a raw this, so the destructor must unsubscribe before the mutex and
    // entries go. Messages can arrive on other threads, hence the lock here and in both readers.
    m_id = Log::Subscribe([this](const std::string& text, const std::string&, LogType type) {
        std::lock_guard lock(m_mutex);
        // Only Error and Exception set the flag; entries of other types are kept for Contains but
        // left out of Errors().
        m_entries.emplace_back(text, type == LogType::Error || type == LogType::Exception);
    });
}

LockedLog::~LockedLog() {
    Log::Unsubscribe(m_id);
}

bool LockedLog::Contains(const std::string& piece) const {
    std::lock_guard lock(m_mutex);
    for (const auto& [text, error] : m_entries)
        if (text.find(piece) != std::string::npos) return true;
    return false;
}

std::vector<std::string> LockedLog::Errors() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> errors;
    for (const auto& [text, error] : m_entries)
        if (error) errors.push_back(text);
    return errors;
}

// Brings static state back to what a new process would have, both before a boot and on teardown. A
// host class that gains static state needs its reset here, or values from one client would reach
// the next.
void BootedClient::ResetHostStatics() {
    Main::Reset();
    InputManager::ResetInstance();
    AudioManager::ResetInstance();
    EffectManager::ResetInstance();
    LuaManager::ResetInstance();
    SDKImpl::ResetInstance();
    AssetBundleManager::Reset();
    AssetBundleFileInfo::Reset();
    StartupManifest::Clear();
    StartupStats::Reset();
    BuiltinResEncrypt::Reset();
    EncryptTool::Reset();
    UIManager::ResetStatics();
    UIMsgbox::ResetStatics();
    ScreenTool::Reset();
    DebugTool::Reset();
    CrashReporter::Reset();
    TimeSync::Reset();
    TimeSync::SetClock({});
    KestroLua::ScriptReader::Install(nullptr);
    // The PC edition's account SDK, as a new process has it.
    SDKImpl::SetAccountSdkObject(nullptr);
    DataWindowsTrelvikSDK::ResetAll();
    HttpBaseWindowsTrelvikSDK::ResetParams();
    HttpTextureWindowsTrelvikSDK::Reset();
    Prefs::Reload();
}

// The log comes first so that it also catches messages from engine creation and the resets.
// beforeScene runs after the resets and the configuration but before the scene loads: statics a
// test set earlier would be wiped, and later ones could miss the start of the boot.
BootedClient::BootedClient(StartupWorld& world, std::function<void()> beforeScene, std::string host,
                           std::string platform) {
    // The variable only has to exist; its value is not looked at.
    Log::SetEcho(std::getenv("KESTRO_TEST_ECHO") != nullptr);
    m_log = std::make_unique<LockedLog>();
    m_harness = std::make_unique<KestroTest::EngineHarness>();
    ResetHostStatics();
    Application::Configure({world.appPackage(), world.persistent(), world.cache(), platform});
    // world.host() is asked only when no host was given, so a client with its own host does not
    // need the world's server.
    Main::SetResourceHost(host.empty() ? world.host() : host);
    RegisterHostTypes();
    // Must follow the harness, whose constructor clears BuiltinResources.
    BuiltinResources::RegisterSceneProvider();
    if (beforeScene) beforeScene();
    SceneManager::LoadScene("Boot");
}

// Host objects are reset while the engine still exists, then the engine goes, then the application
// paths. The log is dropped last so it still records messages from the teardown.
BootedClient::~BootedClient() {
    ResetHostStatics();
    m_harness.reset();
    Application::Reset();
    m_log.reset();
    Log::SetEcho(true);
}

// The condition is tested before the deadline and before each frame, so one that already holds
// costs no frame, and one met by the last frame still counts. The limit is wall time, not engine
// time: with the 300 microsecond sleep, one second allows at most about 3300 frames.
bool BootedClient::RunUntil(const std::function<bool()>& condition, double realSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        m_harness->Step();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
}

bool BootedClient::WaitForBox(const std::string& piece, double realSeconds) {
    return RunUntil(
        [&] {
            // An empty piece accepts whatever text the shown box has.
            return UIManager::IsShow("UIMsgbox") &&
                   (piece.empty() || UIMsgbox::strContent.find(piece) != std::string::npos);
        },
        realSeconds);
}

void BootedClient::ClickBox(bool ok) {
    std::vector<InputScript::Step> steps;
    std::string error;
    const std::string button = ok ? "UIMsgbox/Img_bg/Btn_ok" : "UIMsgbox/Img_bg/Btn_cancel";
    if (!InputScript::Parse("waitfor " + button + " 5\nwait 1\nclickon " + button + "\n", steps, error))
        throw std::runtime_error(error);
    InputScript script(std::move(steps));
    // Runs at least three frames even if the script finishes sooner, and at most 400. Advance
    // comes before Step so that input injected for this moment is there when the frame runs.
    for (int frame = 0; frame < 400 && !(script.finished() && frame > 2); ++frame) {
        script.Advance(Time::realtimeSinceStartupAsDouble());
        m_harness->Step();
    }
    if (!script.failure().empty()) throw std::runtime_error(script.failure());
}

bool BootedClient::quit() const {
    return Application::quitRequested();
}

bool BootedClient::handedOver() const {
    return Main::isScriptReady();
}

}  // namespace StartupTest
