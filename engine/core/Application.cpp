/*
 * Keeps the process-wide application settings: platform, paths, identifier, version, frame rate
 * and quit flag. Configure rebuilds them from the caller's Config and the package's settings.json,
 * and the getters read the shared state it leaves behind. Until then the getters give the defaults
 * of AppState. There is no locking, so Configure and Reset must not overlap with other use.
 */
#include "engine/core/Application.h"

#include "engine/native/SystemBrowser.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"

namespace KestroEngine {

namespace fs = std::filesystem;

namespace {

struct AppState {
    bool configured = false;
    std::string platform = "Android";
    std::string appPackage;
    std::string persistent;
    std::string cache;
    std::string identifier = "com.kestro.client";
    std::string version = "1.0.0";
    nlohmann::json settings = nlohmann::json::object();
    int targetFrameRate = -1;
    bool quit = false;
};

// Built on first use, so other static initialisers may call it whatever their order.
AppState& app() {
    static AppState s;
    return s;
}

std::string Absolute(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    // Normalising is purely textual and follows no symbolic links: "/data/app/../x/" becomes
    // "/data/x/", then loses its trailing slash. A lone "/" is kept by the size test.
    std::string text = (ec ? fs::path(path) : p).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// An environment variable that is set but empty counts as absent.
std::string DefaultDataRoot() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share";
    return fs::temp_directory_path().string();
}

bool IsKnownPlatform(const std::string& p) {
    return p == "Android" || p == "iOS" || p == "Windows" || p == "OSX";
}

nlohmann::json ReadSettings(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened means no settings, whereas one with bad contents throws.
    if (!in) return nlohmann::json::object();
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json settings;
    try {
        settings = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(file + ": $: not valid JSON (" + e.what() + ")");
    }
    if (!settings.is_object()) throw std::runtime_error(file + ": $: object expected");
    // Checked here so that a wrong type is reported with file and key, as in "settings.json:
    // $.version: string expected", before Configure reads these keys as strings.
    for (const char* key : {"platform", "identifier", "version"})
        if (settings.contains(key) && !settings[key].is_string())
            throw std::runtime_error(file + ": $." + key + ": string expected");
    return settings;
}

// Launches the desktop's browser with the address as its one argument; no shell is involved.

}  // namespace

// These live outside AppState, so Configure leaves them alone and Reset must repeat their initial
// values.
bool Application::runInBackground = false;
int Application::backgroundLoadingPriority = 1;
int Application::sleepTimeout = -2;

void Application::Configure(const Config& config) {
    AppState& s = app();
    // Starting from defaults keeps values of an earlier Configure from leaking in. If a later step
    // throws, the state stays partly filled and `configured` stays false.
    s = AppState{};
    s.appPackage = Absolute(config.appPackagePath.empty() ? "." : config.appPackagePath);
    s.settings = ReadSettings(s.appPackage + "/settings.json");
    s.identifier = s.settings.value("identifier", s.identifier);
    s.version = s.settings.value("version", s.version);
    // The caller's platform wins over the settings file, which wins over "Android".
    std::string platform =
        !config.platform.empty() ? config.platform : s.settings.value("platform", std::string("Android"));
    if (!IsKnownPlatform(platform)) throw std::runtime_error("unsupported platform '" + platform + "'");
    s.platform = platform;
    // Needs the identifier settled above, since it names the default directory.
    s.persistent = Absolute(config.persistentDataPath.empty() ? DefaultDataRoot() + "/" + s.identifier
                                                              : config.persistentDataPath);
    // Absolute folds the "..", so for identifier "a.b" a persistent path of "/data/a.b" gives the
    // sibling "/data/a.b-cache".
    s.cache = Absolute(config.temporaryCachePath.empty() ? s.persistent + "/../" + s.identifier + "-cache"
                                                         : config.temporaryCachePath);
    // The error_code overloads keep a directory that cannot be made from throwing.
    std::error_code ec;
    fs::create_directories(s.persistent, ec);
    fs::create_directories(s.cache, ec);
    s.configured = true;
}

void Application::Reset() {
    app() = AppState{};
    runInBackground = false;
    backgroundLoadingPriority = 1;
    sleepTimeout = -2;
}

// The reference points into the shared state, so its text changes with the next Configure or
// Reset; copy it to keep it.
const std::string& Application::platform() {
    return app().platform;
}
bool Application::isMobilePlatform() {
    return app().platform == "Android" || app().platform == "iOS";
}
const std::string& Application::appPackagePath() {
    return app().appPackage;
}
const std::string& Application::persistentDataPath() {
    return app().persistent;
}
const std::string& Application::temporaryCachePath() {
    return app().cache;
}
std::string Application::streamingAssetsPath() {
    if (app().platform == "Android") return "jar:file://" + app().appPackage + "!/assets";
    return app().appPackage + "/assets";
}
const std::string& Application::identifier() {
    return app().identifier;
}
const std::string& Application::version() {
    return app().version;
}
const nlohmann::json& Application::settings() {
    return app().settings;
}

std::string Application::Setting(const std::string& key, const std::string& fallback) {
    auto& settings = app().settings;
    auto it = settings.find(key);
    if (it == settings.end()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    // Other types come back as JSON text, so 3 gives "3" and true gives "true"; strings are
    // returned above without quotes.
    return it->dump();
}

int Application::targetFrameRate() {
    return app().targetFrameRate;
}
void Application::setTargetFrameRate(int fps) {
    app().targetFrameRate = fps;
}

// Only raises a flag for quitRequested() to report; it stops nothing itself, and Configure or
// Reset clears it.
void Application::Quit() {
    app().quit = true;
}
bool Application::quitRequested() {
    return app().quit;
}

bool Application::OpenURL(const std::string& url) {
    return SystemBrowser::Open(url);
}

}  // namespace KestroEngine
