#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "tools/MonoSingleton.h"

namespace KestroEngine {
class Object;
}
class AssetBundleLoadOperation;

// The boot component that the first scene carries. At creation it sets the app's run settings and starts
// crash reporting; on its first frame it runs the start-up routine, which patches the resource packs and
// hands over to the Lua module "Main". Its static box operations turn every start-up failure into a
// logged error and a message box that ends in the application's exit.
class Main : public MonoSingleton<Main> {
    KESTRO_COMPONENT(Main)

public:
    static constexpr std::string_view AppName = "Kestro Demo";
    static constexpr int MainVersion = 172;
    static constexpr int BuildVersion = 2;
    static constexpr std::string_view TestByLocalUrl = "nil";
    static constexpr std::string_view ProjectFolder = "Ombrel";

    static constexpr std::string_view MsgTipTitle = "提示";
    static constexpr std::string_view DownloadNewVersionMsg = "游戏版本过低，是否前往下载最新版本？";
    static constexpr std::string_view VersionCheckFailedMsg = "版本检测失败，请检查网络连接是否正常";
    static constexpr std::string_view VersionMaintenanceMsg =
        "游戏维护中，预计<color=#ff0000>{0}</color>后开放";
    static constexpr std::string_view LoadingFailedMsg = "资源下载失败，请检查网络连接是否正常";
    static constexpr std::string_view InternalFileCorruptionMsg = "内部文件被修改或损坏，请卸载后重新安装";
    static constexpr std::string_view LoadingFileCorruptionMsg =
        "读取缓存文件出错，是否要修复？\n(将清除所有缓存文件，并重新下载补丁文件)";
    static constexpr std::string_view IOErrorMsg = "存储空间不足或无存储文件权限\n(请检查设备后再重启游戏)";

    static constexpr std::string_view RemoteHash128File = "res_version";
    static constexpr std::string_view RemoteSizeConfigFile = "res_sizecfg";
    static constexpr std::string_view PersistentHashFile = "assets/res_persistent_hash";
    static constexpr std::string_view LocalHashFile = "assets/res_local_hash";
    static constexpr std::string_view BuiltinResEncryptFile = "assets/res_protect_hash";

    // A fault that is neither the network nor the local files: the game could not start.
    static constexpr std::string_view StartupFailedMsg = "游戏启动失败，请稍后重试";

    // The error box's text after a cache repair.
    static constexpr std::string_view FixPatchDoneMsg = "缓存清理完成，请重新启动游戏";
    // The app package's settings could not be read at creation (a malformed key of the build).
    static constexpr int SettingsErrorCode = 100;
    // The hand-over chunk failed (a Lua error of the main script): the fix-patch box when a stored script
    // pack was found damaged, else the error box (a faulty script on the server is no reason to wipe the
    // cache, and the start-up manifest is kept).
    static constexpr int HandOverErrorCode = 1301;
    // An exception inside a step without a code of its own: showing the windows, the upgrade check, the
    // maintenance wait, setting up the pack manager (an unsupported platform), reading the pack key.
    static constexpr int WindowsErrorCode = 90;
    static constexpr int UpgradeErrorCode = 93;
    static constexpr int MaintenanceErrorCode = 94;
    static constexpr int PackManagerErrorCode = 104;
    static constexpr int PackKeyErrorCode = 105;

    Main() { SetFrameHooks(0); }

    // "host[:port]" of the resource server: the override when one is set (command line), else
    // "resourceHost" of settings.json.
    static std::string ResourceHost();
    static void SetResourceHost(std::optional<std::string> host);
    // The six-digit maintenance-skip code ("maintenanceSkipCode" of settings.json); none when absent.
    static std::optional<int> MaintenanceSkipCode();

    // Set by start-up once every script pack is registered; until then no manager is created.
    static bool isReady() noexcept { return s_isReady; }
    static void setIsReady(bool ready) noexcept { s_isReady = ready; }
    // Set right after the hand-over chunk has run.
    static bool isScriptReady() noexcept { return s_isScriptReady; }

    // The start-up routine, not started; splashMovie true skips the splash window.
    KestroEngine::Routine StartupLoading(bool splashMovie);
    bool PlaySplashMovie() { return false; }
    // The channel id of the native bridge when it has one, else its platform name.
    std::string GetVariantPlatformName();

    // Message-box callbacks.
    static void Quit(bool bOK, const KestroEngine::Ref<KestroEngine::Object>& reserved);
    static void FixPatch(bool bOK, const KestroEngine::Ref<KestroEngine::Object>& reserved);
    static void FixPatchAndQuit(bool bOK, const KestroEngine::Ref<KestroEngine::Object>& reserved);

    // The start-up boxes.
    static void ShowErrorMsgbox(const std::string& msg, int errorCode);
    static void ShowMaintenanceMsgbox(const std::string& msg);
    static void ShowFixPatchMsgbox(const std::string& msg);
    static void ShowDownloadPatchMsgbox(const std::string& msg);
    static void ShowDownloadNewVersionMsgbox(const std::string& downloadUrl);
    // The error box's text: msg, and for a non-zero code "\n错误码：" and the code.
    static std::string ErrorMsgboxContent(const std::string& msg, int errorCode);

    // False for an empty error; else logs it with its code, shows the fix-patch box (fixPatch) or the
    // error box, and returns true: the caller ends start-up.
    static bool CheckStartupError(const std::optional<std::string>& error, std::string_view msg,
                                  int errorCode, bool fixPatch);
    // The message and box by the pack's source: the server (download failed) or a stored copy (repair).
    static bool CheckStartupBundleLoadError(const std::optional<std::string>& error,
                                            const std::string& assetBundleName, int errorCode);

    // The hand-over: loads the Lua module "Main", gives it the start-up values and starts m.Main as a
    // coroutine. Server texts reach Lua as values set through the Lua API, never as source text.
    struct HandOverValues {
        double startLoadingProcess = 0.7;
        std::string resourceVersion;  // the patch version of the version file
        std::string resourceHost;
        std::string startupDefines;
    };
    static void HandOver(const HandOverValues& values);

    // Tests: not ready, no registered boot object, no settings error, no host override.
    static void Reset();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;

private:
    static inline bool s_isReady = false;
    static inline bool s_isScriptReady = false;
    static inline std::optional<std::string> s_resourceHostOverride;
    // Why the settings could not be taken at creation; start-up shows it instead of patching.
    static inline std::optional<std::string> s_settingsError;
    static inline std::optional<int> s_maintenanceSkipCode;
    // The script, sound and effect pack loads: never unloaded, they stay for the process.
    static void KeepOperation(const KestroEngine::Ref<AssetBundleLoadOperation>& operation);
};
