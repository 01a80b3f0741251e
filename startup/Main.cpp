#include "startup/Main.h"

#include <exception>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/io/LegacyDownload.h"
#include "engine/io/WebClient.h"
#include "pcsdk/WindowsTrelvikSDK.h"
#include "platform/SDKImpl.h"
#include "resources/AssetBundleLoadOperation.h"
#include "script/LuaFileLoader.h"
#include "startup/AssetBundleFileInfo.h"
#include "startup/StartupSettings.h"
#include "startup/StartupStats.h"
#include "tools/DebugTool.h"
#include "tools/EncryptTool.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(Main, &KestroEngine::ScriptComponent::StaticType(), [](auto&) {})

namespace {
constexpr int kBackgroundLoadingHigh = 4;
constexpr int kNeverSleep = -1;
constexpr int kStartupFrameRate = 30;

std::vector<Ref<AssetBundleLoadOperation>>& KeptOperations() {
    static std::vector<Ref<AssetBundleLoadOperation>> operations;
    return operations;
}
}  // namespace

void Main::KeepOperation(const Ref<AssetBundleLoadOperation>& operation) {
    KeptOperations().push_back(operation);
}

void Main::Reset() {
    s_isReady = false;
    s_isScriptReady = false;
    s_resourceHostOverride.reset();
    s_settingsError.reset();
    s_maintenanceSkipCode.reset();
    KeptOperations().clear();
    ResetInstance();
}

std::string Main::ResourceHost() {
    if (s_resourceHostOverride) return *s_resourceHostOverride;
    try {
        return StartupSettings::ResourceHost(Application::settings());
    } catch (const std::exception&) {
        return {};  // reported once, at creation
    }
}

void Main::SetResourceHost(std::optional<std::string> host) {
    s_resourceHostOverride = std::move(host);
}

std::optional<int> Main::MaintenanceSkipCode() {
    if (!s_maintenanceSkipCode) {
        try {
            s_maintenanceSkipCode = StartupSettings::MaintenanceSkipCode(Application::settings());
        } catch (const std::exception&) {
            return std::nullopt;  // reported once, at creation
        }
    }
    return s_maintenanceSkipCode;
}

void Main::Awake() {
    MonoSingleton<Main>::Awake();
    Application::backgroundLoadingPriority = kBackgroundLoadingHigh;
    Application::runInBackground = true;
    Application::sleepTimeout = kNeverSleep;
    Application::setTargetFrameRate(kStartupFrameRate);

    // The scrambler must know its constant before any scrambled file of the package is read; a
    // malformed key of the build stops start-up with a box instead of failing halfway through.
    s_settingsError.reset();
    try {
        const nlohmann::json& settings = Application::settings();
        EncryptTool::Configure(settings);
        // Only checked here: the script loader reads the key itself, so there is one source for it.
        (void)LuaFileLoader::ScriptKeyFromSettings(settings);
        s_maintenanceSkipCode = StartupSettings::MaintenanceSkipCode(settings);
        StartupSettings::ResourceHost(settings);
    } catch (const std::exception& e) {
        s_settingsError = std::string("wrong app settings: ") + e.what();
    }

    DebugTool::InitializerCrashReport(GetVariantPlatformName());

    // A build may name the authorities its web requests trust (a PEM file in the app package), in
    // place of the system's; requests are verified against them like any other.
    const std::string trusted = Application::Setting("trustedCaFile");
    WebClient::Shared()->SetCertificateAuthorityFile(
        trusted.empty() || trusted.front() == '/' ? trusted : Application::appPackagePath() + "/" + trusted);

    // The PC edition signs in through its own account SDK, which the native bridge hands its account
    // operations to.
    if (Application::platform() == "Windows") WindowsTrelvikSDK::Create();
}

void Main::OnDestroy() {
    // A second boot object going away must not take the ready state from the registered one.
    const bool registered = IsRegisteredInstance();
    MonoSingleton<Main>::OnDestroy();
    if (registered) s_isReady = false;
}

void Main::Start() {
    MonoSingleton<Main>::Start();
    StartRoutine(StartupLoading(false));
}

std::string Main::GetVariantPlatformName() {
    SDKImpl* sdk = SDKImpl::instance();
    const std::string platformName = sdk->GetPlatformName();
    std::string channel = sdk->GetChannelID();
    return channel.empty() ? platformName : channel;
}

void Main::Quit(bool bOK, const Ref<Object>&) {
    if (bOK) Application::Quit();
}

void Main::FixPatch(bool bOK, const Ref<Object>&) {
    if (!bOK) return;
    std::string error;
    if (!LegacyDownload::ClearCache(&error))
        Log::Warning("clearing the pack download cache failed: " + error);
    AssetBundleFileInfo::DeletePersistentFile(PersistentHashFile);
}

void Main::FixPatchAndQuit(bool bOK, const Ref<Object>& reserved) {
    if (!bOK) {
        Application::Quit();
        return;
    }
    FixPatch(true, reserved);
    ShowErrorMsgbox(std::string(FixPatchDoneMsg), 0);
}

std::string Main::ErrorMsgboxContent(const std::string& msg, int errorCode) {
    if (errorCode == 0) return msg;
    return msg + "\n错误码：" + std::to_string(errorCode);
}

bool Main::CheckStartupError(const std::optional<std::string>& error, std::string_view msg, int errorCode,
                             bool fixPatch) {
    if (!error || error->empty()) return false;
    Log::Error(*error + ", errorCode: " + std::to_string(errorCode));
    StartupStats::Current().errorCode = errorCode;
    if (fixPatch)
        ShowFixPatchMsgbox(std::string(msg));
    else
        ShowErrorMsgbox(std::string(msg), errorCode);
    return true;
}

bool Main::CheckStartupBundleLoadError(const std::optional<std::string>& error,
                                       const std::string& assetBundleName, int errorCode) {
    // Asked first, also for no error, as the pack's source decides the box. A stored copy found damaged
    // no longer counts as stored, but it is the cache that needs the repair.
    if (AssetBundleFileInfo::IsNeedDownload(assetBundleName) &&
        !AssetBundleFileInfo::IsStoredPackDamaged(assetBundleName))
        return CheckStartupError(error, LoadingFailedMsg, errorCode, false);
    return CheckStartupError(error, LoadingFileCorruptionMsg, errorCode, true);
}
