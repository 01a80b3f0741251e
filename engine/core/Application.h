#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace KestroEngine {

// The installed app and its folders. Configured once at start (command line or test fixture); every
// folder is an absolute path without a trailing slash.
class Application {
public:
    struct Config {
        std::string appPackagePath;      // folder standing for the installed app
        std::string persistentDataPath;  // empty: a per-user data folder
        std::string temporaryCachePath;  // empty: <persistent>/../cache of the identifier
        std::string platform;            // empty: the "platform" of settings.json, else "Android"
    };

    // Reads <appPackage>/settings.json; throws std::runtime_error naming the file and the JSON path
    // when it is malformed. Creates the persistent and cache folders.
    static void Configure(const Config& config);
    static void Reset();  // tests

    // One of "Android", "iOS", "Windows", "OSX".
    static const std::string& platform();
    static bool isMobilePlatform();
    static const std::string& appPackagePath();
    static const std::string& persistentDataPath();
    static const std::string& temporaryCachePath();
    // The app package's assets folder ("jar:file://<package>!/assets" on Android).
    static std::string streamingAssetsPath();
    static const std::string& identifier();
    static const std::string& version();
    // settings.json of the app package; an empty object when there is none.
    static const nlohmann::json& settings();
    // A string setting, or `fallback` when missing.
    static std::string Setting(const std::string& key, const std::string& fallback = {});

    static bool runInBackground;
    static int backgroundLoadingPriority;  // 0 low, 1 below normal, 2 normal, 4 high
    static int sleepTimeout;               // -1 never sleep, -2 system setting
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);

    // Every engine log entry (text, stack trace, type), on the main thread: the thread that added the
    // first handler. Entries logged on other threads reach the handlers at the start of the next frame.
    // A handler that throws is logged and the others still run.
    using LogCallback =
        std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;
    static int AddLogMessageReceived(LogCallback handler);
    static void RemoveLogMessageReceived(int id);

    // Asks the platform for the advertising identifier; the answer (identifier, tracking enabled, error
    // text) comes on a later frame. The desktop has none: "" and false with the error "not supported".
    using AdvertisingIdentifierCallback =
        std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;
    static bool RequestAdvertisingIdentifierAsync(AdvertisingIdentifierCallback callback);

    // Ends the frame loop after the current frame.
    static void Quit();
    static bool quitRequested();

    // Opens http and https addresses in a browser through SystemBrowser, which holds the rules.
    static bool OpenURL(const std::string& url);
};

}  // namespace KestroEngine
