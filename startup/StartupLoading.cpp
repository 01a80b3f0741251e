// The start-up routine: windows, start-up manifest, upgrade and maintenance, pack manager, hash files,
// version file, pack manifest and size file, downloads, unpacking, script / sound / effect packs, then
// the hand-over to Lua. Every failure ends it with a numbered box; so does an exception in any step.
#include <chrono>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/PackHash.h"
#include "engine/assets/ResourcePack.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/LegacyDownload.h"
#include "engine/io/WebRequest.h"
#include "net/Http.h"
#include "resources/AssetBundleLoadManifestOperation.h"
#include "resources/AssetBundleLoadOperation.h"
#include "resources/AssetBundleManager.h"
#include "scene/AudioManager.h"
#include "scene/EffectManager.h"
#include "scene/InputManager.h"
#include "script/LuaFileLoader.h"
#include "startup/AssetBundleFileInfo.h"
#include "startup/Main.h"
#include "startup/PersistentPackWrite.h"
#include "startup/RemoteVersionFile.h"
#include "startup/StartupManifest.h"
#include "startup/StartupStats.h"
#include "startup/StartupText.h"
#include "startup/UILoading.h"
#include "startup/UISplash.h"
#include "tools/BuiltinResEncrypt.h"
#include "tools/DebugTool.h"
#include "tools/EncryptTool.h"
#include "tools/TimeSync.h"
#include "tools/Utility.h"
#include "ui/UIManager.h"
#include "ui/UIMsgbox.h"

using namespace KestroEngine;

namespace {

constexpr float kStartWeight = 0.7f;
constexpr int kSkipFrameGap = 120;
constexpr float kMinDownloadSeconds = 0.1f;
// The same floor for one unpacked pack: 100 packs take at least 1 s.
constexpr float kMinUnzipSeconds = 0.01f;
// Seconds between two writes of the persistent hash file inside a loop, so that a run of small
// packs shares one write.
constexpr double kHashFileWriteGap = 1.0;

// Where a step stands, for an exception raised inside it: the box it ends with, the step's own.
struct StepContext {
    // These values hold until the first Enter.
    int code = Main::WindowsErrorCode;
    std::string_view msg = Main::StartupFailedMsg;
    bool fixPatch = false;
    // Call it before the work of a step begins, since an exception is reported with whatever was
    // entered last. The text is kept as a view and must outlive the step. Leaving out the third
    // argument switches the repair off again.
    void Enter(int c, std::string_view m, bool fix = false) {
        code = c;
        msg = m;
        fixPatch = fix;
    }
};

// An absent error and an empty one both count as success. Adding the prefix without this test
// would turn an empty text into a failure.
std::optional<std::string> Prefixed(std::string_view prefix, const std::optional<std::string>& error) {
    if (!error || error->empty()) return std::nullopt;
    return std::string(prefix) + *error;
}

// A window's load: its routine when it is loading from a pack, else one frame.
Routine WaitWindow(Ref<WaitForSignal> signal) {
    // The signal is taken by value, so the coroutine's frame holds a reference to it while
    // suspended. Without a signal, or with nothing current in it, the routine still gives up one
    // frame.
    if (signal && signal->Current())
        co_await signal;
    else
        co_await NextFrame{};
}

// "正在加载：<hash>" and the like.
std::string HashText(const PackHash& hash) {
    return hash.ToString();
}

}  // namespace

// Runs as one coroutine whose locals live in its frame across each co_await. A check that reports
// an error ends it with co_return; an exception is noted in failure and reported after the try
// block with the values of the last Enter. With splashMovie set, UISplash is neither shown nor
// waited for.
Routine Main::StartupLoading(bool splashMovie) {
    StartupStats& stats = StartupStats::Current();
    // Counted on entry, so the new run started when maintenance ends counts as well.
    ++stats.runs;
    StepContext step;
    std::optional<std::string> failure;
    try {
        // Step 1, windows.
        step.Enter(WindowsErrorCode, StartupFailedMsg);
        UILoading::ResetInput();
        UILoading::inputTip = "正在读取游戏资源，请稍后...";
        if (!splashMovie) {
            co_await WaitWindow(UIManager::ShowAsync("UISplash"));
            co_await WaitWindow(UIManager::ShowAsync("UILoading"));
            // The wait comes after UILoading has been loaded, so the loading window is already
            // there when the splash finishes.
            co_await UISplash::WaitDone();
        } else {
            co_await WaitWindow(UIManager::ShowAsync("UILoading"));
        }
        // Reported only once the window waits are over, and with its own code instead of the
        // step's WindowsErrorCode.
        if (CheckStartupError(s_settingsError, InternalFileCorruptionMsg, SettingsErrorCode, false))
            co_return;

        // Step 2, start-up manifest request.
        step.Enter(91, VersionCheckFailedMsg);
        UILoading::StartProcessor(0.0f, kStartWeight);
        // Built from the clock and put at the end of the manifest's address, so the address varies
        // with the time of the request.
        const std::string urlDateTime = StartupText::UrlDateTime(std::chrono::system_clock::now());
        const std::string sdkVariantPlatformName = GetVariantPlatformName();
        const std::string host = ResourceHost();
        Ref<WebRequest> request = WebRequest::Get(StartupText::Format(
            "http://{0}/{1}/{2}{3}",
            {host, std::string(ProjectFolder), std::string(StartupManifest::ManifestFile), urlDateTime}));
        request->SendWebRequest();
        co_await request;

        // Step 3, start-up manifest.
        if (CheckStartupError(
                Prefixed("wrong startup_manifest file: ", GameNet::Http::GetKestroWebRequestError(*request)),
                VersionCheckFailedMsg, 91, false))
            co_return;
        // The transfer has succeeded by now, so what can still fail is the content: 92 in place of
        // 91.
        step.Enter(92, VersionCheckFailedMsg);
        const std::string manifestText = request->text();
        if (!StartupManifest::Deserialize(manifestText)) {
            CheckStartupError("wrong startup_manifest file: " + manifestText, VersionCheckFailedMsg, 92,
                              false);
            co_return;
        }
        // Lets the finished request go; the variable is used again for the version file and the
        // downloads.
        request = nullptr;

        // Step 4, forced upgrade.
        step.Enter(UpgradeErrorCode, StartupFailedMsg);
        // Only a minimum above this build's version forces the upgrade: with MainVersion 12 a
        // minimum of 13 stops here and 12 passes. A platform without an entry gives 0.
        if (StartupManifest::GetUpgradeMinVersion(sdkVariantPlatformName) > MainVersion) {
            ShowDownloadNewVersionMsgbox(StartupManifest::GetUpgradeUrl(sdkVariantPlatformName));
            co_return;
        }

        // Step 5, maintenance: the box is refreshed once a second; tapping the skip code ends the wait, the
        // end of the maintenance starts the whole start-up again.
        step.Enter(MaintenanceErrorCode, StartupFailedMsg);
        // Read once before the loop, so a changed end time on the server is not noticed during the
        // wait. An end time of 0 is never above the clock and skips the loop.
        const uint32_t maintenanceTimestamp = StartupManifest::GetMaintenance(MainVersion);
        uint32_t currentTimestamp = TimeSync::GetClientTimestamp();
        while (maintenanceTimestamp > currentTimestamp) {
            // Widened before subtracting, so the difference is signed 64-bit. The loop condition
            // keeps it above zero: an end at 1000 and a clock at 940 show 60 seconds.
            const int64_t seconds = int64_t{maintenanceTimestamp} - int64_t{currentTimestamp};
            ShowMaintenanceMsgbox(
                StartupText::Format(VersionMaintenanceMsg, {Utility::FormatSimpleTime(seconds)}));
            co_await WaitForSeconds{1.0f};
            currentTimestamp = TimeSync::GetClientTimestamp();
            // Asked for again on each pass. Without a code or an input manager the skip is not
            // available and the wait runs to its end.
            const std::optional<int> code = MaintenanceSkipCode();
            InputManager* input = InputManager::instance();
            if (code && input && input->MatchPasswordFromTouchDowns(*code, kSkipFrameGap)) {
                Log::Warning("##### Match PIN success for skip maintenance waitting #####");
                // Goes on with step 6 in this same run, using the manifest already read. The box
                // is still open at this point; step 6 hides it.
                break;
            }
            if (maintenanceTimestamp <= currentTimestamp) {
                UIManager::Hide("UIMsgbox");
                // The new run requests the manifest again, so it works with the server's values of
                // that moment. This one must return at once, or two start-up routines would run
                // side by side.
                StartRoutine(StartupLoading(false));
                co_return;
            }
        }

        // Step 6, pack manager: an unsupported platform is no damaged install.
        step.Enter(PackManagerErrorCode, StartupFailedMsg);
        UIManager::Hide("UIMsgbox");
        // With the fallback on, an entry for this exact version wins, then the platform's entry
        // for version 0, then the one for all platforms. The number becomes a folder in the remote
        // address.
        const int32_t resourceVersion =
            StartupManifest::GetResourceVersion(sdkVariantPlatformName, MainVersion, true);
        const std::string platformFolder = AssetBundleManager::GetPlatformFolder(Application::platform());
        const std::string remoteUrl = StartupText::Format(
            "http://{0}/{1}/{2}/{3}/",
            {host, std::string(ProjectFolder), std::to_string(resourceVersion), platformFolder});
        // Comes before the first load through the manager, as it hands over the remote address and
        // the local data path.
        AssetBundleManager::Initialize(remoteUrl, AssetBundleManager::GetAppDataPath(true));
        Ref<LegacyDownload> download = AssetBundleManager::LoadLocalFileAsync(BuiltinResEncryptFile);
        co_await download;

        // Step 7, pack key.
        step.Enter(PackKeyErrorCode, InternalFileCorruptionMsg);
        // The key has to be in place before step 8 decrypts the hash file. A failed read is only
        // logged, and start-up goes on without setting a key.
        if (download->error().empty())
            BuiltinResEncrypt::SetKey(download->text());
        else
            Log::Info("read res protect hash file failed: " + download->error());
        download = AssetBundleManager::LoadLocalFileAsync(BuiltinResEncrypt::EncryptPath(LocalHashFile));
        co_await download;

        // Step 8, local hash file.
        step.Enter(101, InternalFileCorruptionMsg);
        // A hash file that can't be read is only logged; one that is read but does not parse ends
        // start-up with 101.
        if (download->error().empty()) {
            // Decryption changes the bytes in place, so it works on this routine's own vector.
            std::vector<uint8_t> bytes = download->bytes();
            BuiltinResEncrypt::DecryptBytes(std::span<uint8_t>(bytes));
            AssetBundleFileInfo::ParseLocalHashFile(EncryptTool::FromUtf8Bytes(bytes));
            if (CheckStartupError(AssetBundleFileInfo::GetLastError(), InternalFileCorruptionMsg, 101, false))
                co_return;
        } else {
            Log::Info("read local hash file failed: " + download->error());
        }
        download = nullptr;

        // Step 9, persistent hash file and version-file request.
        step.Enter(102, LoadingFileCorruptionMsg, true);
        // No text is no error: the step then goes straight on to the version file. Text that does
        // not parse ends with 102 and offers the repair, unlike the built-in hash file above.
        if (auto text = AssetBundleFileInfo::ReadPersistentHashFile(PersistentHashFile)) {
            AssetBundleFileInfo::ParsePersistentHashFile(*text);
            if (CheckStartupError(AssetBundleFileInfo::GetLastError(), LoadingFileCorruptionMsg, 102, true))
                co_return;
        }
        // Entering 103 also drops the repair offer of 102, because a failed request says nothing
        // about the stored files.
        step.Enter(103, VersionCheckFailedMsg);
        request = WebRequest::Get(AssetBundleManager::GetRemoteDownloadUrlRealtime(RemoteHash128File));
        // SendWebRequest starts the transfer and returns the operation that the loading window
        // follows; the routine itself waits on the request.
        UILoading::SetProcessor(request->SendWebRequest(), 0.02f);
        co_await request;

        // Step 10, version file.
        if (CheckStartupError(GameNet::Http::GetKestroWebRequestError(*request), VersionCheckFailedMsg, 103,
                              false))
            co_return;
        step.Enter(201, VersionCheckFailedMsg);
        const std::string versionContent = request->text();
        request = nullptr;
        const RemoteVersionFile::ParseResult parsed = RemoteVersionFile::Parse(versionContent);
        // Parse has already chosen between 201 and 204, so its number goes to the box unchanged.
        // The step's own 201 serves for exceptions.
        if (const int* code = std::get_if<int>(&parsed)) {
            CheckStartupError("wrong version file: " + versionContent, VersionCheckFailedMsg, *code, false);
            co_return;
        }
        // Refers into parsed, which stays in the coroutine's frame and is used up to the
        // hand-over. Don't move from it or narrow its scope.
        const RemoteVersionFile& version = std::get<RemoteVersionFile>(parsed);
        AssetBundleManager::SetUrlVersion(version.UrlVersion(platformFolder));
        DebugTool::CrashReportSetUserID(version.resPatchVersion);
        step.Enter(301, LoadingFailedMsg);
        Ref<AssetBundleLoadOperation> loadOp =
            AssetBundleManager::LoadManifestAsync(version.remoteHash128, version.manifestCRC);
        UILoading::SetProcessor(loadOp, 0.08f);
        co_await loadOp;

        // Step 11, pack manifest and size-file request.
        if (CheckStartupError(loadOp->downloadingError(), LoadingFailedMsg, 301, false)) co_return;
        // The operation is unloaded only after its error has been read. Step 15 takes the manifest
        // from AssetBundleManager, not from this operation.
        loadOp->Unload();
        step.Enter(401, LoadingFailedMsg);
        // The version file carries one hash for two packs: the size pack is requested under the
        // manifest pack's hash, but with a CRC of its own.
        download = AssetBundleManager::LoadFromCacheOrDownloadAsync(
            RemoteSizeConfigFile, version.remoteHash128, version.sizecfgCRC);
        co_await download;

        // Step 12, size file and download list.
        if (CheckStartupError(GameNet::Http::GetKestroWWWError(*download), LoadingFailedMsg, 401, false))
            co_return;
        step.Enter(402, LoadingFileCorruptionMsg, true);
        // The parse reads the pack held by download, so the reference is dropped only afterwards.
        // The outcome is picked up through GetLastError, not a return value.
        AssetBundleFileInfo::ParseSizeFile(download->pack());
        download = nullptr;
        if (CheckStartupError(AssetBundleFileInfo::GetLastError(), LoadingFileCorruptionMsg, 402, true))
            co_return;
        const AssetBundleFileInfoList undownloads = AssetBundleFileInfo::CheckoutUndownloadFiles();
        // An error reported by the checkout has the number 500, while an exception thrown in it
        // still ends with the step's 402.
        if (CheckStartupError(AssetBundleFileInfo::GetLastError(), LoadingFileCorruptionMsg, 500, true))
            co_return;

        // With download on demand the missing packs are not fetched here and no question is asked;
        // the routine goes straight to unpacking.
        if (!version.downloadWhenNeed && !undownloads.empty()) {
            // Summed in 64 bits, since three packs of 1 GiB already make 3221225472 bytes, more
            // than a signed 32-bit number holds.
            int64_t totalSize = 0;
            for (const auto& entry : undownloads) totalSize += entry.info->size;
            ShowDownloadPatchMsgbox(StartupText::Format(
                "本次更新需要下载<color=#ff0000>{0}</color>资源\n(推荐在wifi环境下进行更新)",
                {Utility::FormatSimpleByteCount(totalSize)}));
            // The routine stays here until the box is answered; clickRet has its meaning only
            // after this signal. A refusal quits the application without an error box.
            co_await UIMsgbox::clickSignal;

            // Step 13, downloads.
            if (!UIMsgbox::clickRet) {
                Application::Quit();
                co_return;
            }
            step.Enter(501, LoadingFailedMsg);
            const int totalCount = static_cast<int>(undownloads.size());
            // The list is not empty here, so there is no division by zero. With 4 packs each has a
            // share of 0.25, and the third starts at 2 / 4 = 0.5.
            const float singleWeight = 1.0f / static_cast<float>(totalCount);
            int downloadCount = 0;
            double lastWriteTime = Time::realtimeSinceStartupAsDouble();
            // The bindings refer to entries of undownloads, which must stay unchanged while the
            // loop is suspended. Each record is reached through a pointer, so what is set in it is
            // not lost with the list.
            for (const auto& [name, record] : undownloads) {
                const float timeStart = Time::realtimeSinceStartup();
                const float totalProgress =
                    static_cast<float>(downloadCount) / static_cast<float>(totalCount);
                const std::string currentTip =
                    StartupText::Format("正在加载：{0}", {HashText(record->remote)});
                const std::string totalTip = StartupText::Format(
                    "正在努力加载：{0}/{1}", {std::to_string(downloadCount), std::to_string(totalCount)});
                request = WebRequest::Get(AssetBundleManager::GetRemoteDownloadUrl(name));
                // Hashed on the transfer thread as the bytes arrive; checked and written on the loader pool.
                request->setDigestBody(true);
                // The transfer starts inside this call, so the request for a digest has to be made
                // before it.
                UILoading::SetSubProcessor(request->SendWebRequest(), totalProgress, singleWeight, currentTip,
                                           totalTip);
                co_await request;

                if (CheckStartupError(GameNet::Http::GetKestroWebRequestError(*request), LoadingFailedMsg,
                                      501, false))
                    co_return;
                // Read in a statement of its own, before TakeBytes: as arguments of one call the
                // two would have no fixed order.
                const PackHash bodyHash = request->bodyHash();
                // The hash computed during the transfer goes along with the expected one. The
                // false says that the bytes are not scrambled, where the unpacking below passes
                // true.
                Ref<PersistentPackWrite> write =
                    PersistentPackWrite::Start(name, request->TakeBytes(), record->remote, bodyHash, false);
                co_await write;
                // Bytes that are not the pack the manifest names are a failed download, not a full disk.
                if (write->outcome() == PersistentPackWrite::Outcome::BadBytes) {
                    CheckStartupError("wrong download bundle file: " + name + " (" + write->why() + ")",
                                      LoadingFailedMsg, 502, false);
                    co_return;
                }
                // Set only for a pack that was stored, and before the hash file is written. A pack
                // whose write failed therefore keeps its old record.
                if (write->outcome() == PersistentPackWrite::Outcome::Stored)
                    record->persistent = record->remote;
                // Wrong bytes have been dealt with above, so a reason still given here concerns
                // the write itself and is shown as an IO error.
                if (CheckStartupError(write->why(), IOErrorMsg, 503, false)) co_return;
                ++stats.packsDownloaded;
                stats.bytesDownloaded += static_cast<int64_t>(write->size());
                write = nullptr;

                // The time counts from before the request, so transfer, check and write are all
                // included. A pack that took 0.1 s or longer gives zero or less and doesn't wait.
                const float minTime = kMinDownloadSeconds - (Time::realtimeSinceStartup() - timeStart);
                if (minTime > 0) co_await WaitForSeconds{minTime};
                request = nullptr;
                ++downloadCount;
                // Uses the progress and tips from the start of this pass, although the counter has
                // moved on: the full 1.0 applies to this pack's own share, which for the third of
                // 4 runs from 0.5 to 0.75.
                UILoading::SetSubProcessor(1.0f, totalProgress, singleWeight, currentTip, totalTip);
                // The count was raised above, so it equals the total on the last pack and the
                // final records are written however short the gap. Without that second test, packs
                // stored since the last write would be missing from the file.
                if (Time::realtimeSinceStartupAsDouble() - lastWriteTime > kHashFileWriteGap ||
                    downloadCount == totalCount) {
                    lastWriteTime = Time::realtimeSinceStartupAsDouble();
                    AssetBundleFileInfo::WritePersistentHashFile(PersistentHashFile);
                    if (CheckStartupError(AssetBundleFileInfo::GetLastError(), IOErrorMsg, 504, false))
                        co_return;
                }
            }
        }

        // Step 14, unpacking of built-in packs, in both download modes.
        step.Enter(601, InternalFileCorruptionMsg);
        // Asked for after the downloads, when their records already carry the new hashes.
        const AssetBundleFileInfoList unzips = AssetBundleFileInfo::CheckoutUnzipFiles();
        if (!unzips.empty()) {
            UILoading::ResetProcessor();
            const int totalCount = static_cast<int>(unzips.size());
            const float singleWeight = 1.0f / static_cast<float>(totalCount);
            int unzipCount = 0;
            double lastWriteTime = Time::realtimeSinceStartupAsDouble();
            for (const auto& [name, record] : unzips) {
                const float timeStart = Time::realtimeSinceStartup();
                const float totalProgress = static_cast<float>(unzipCount) / static_cast<float>(totalCount);
                const std::string currentTip =
                    StartupText::Format("正在解压：{0}", {HashText(record->remote)});
                const std::string totalTip = "正在解压资源(首次运行游戏，不消耗流量)";
                // Built-in packs lie under the name that EncryptPath gives, while the persistent
                // copy is stored under the plain name.
                download = AssetBundleManager::LoadLocalFileAsync(BuiltinResEncrypt::EncryptPath(name));
                UILoading::SetSubProcessor(download, totalProgress, singleWeight, currentTip, totalTip);
                co_await download;

                if (CheckStartupError(GameNet::Http::GetKestroWWWError(*download), InternalFileCorruptionMsg,
                                      601, false))
                    co_return;
                // Unscrambled, checked and written on the loader pool.
                Ref<PersistentPackWrite> write =
                    PersistentPackWrite::Start(name, download->TakeBytes(), record->remote, {}, true);
                co_await write;
                if (write->outcome() == PersistentPackWrite::Outcome::BadBytes) {
                    CheckStartupError("wrong internal bundle file: " + name, InternalFileCorruptionMsg, 602,
                                      false);
                    co_return;
                }
                // As with the downloads, only a stored pack gets its new hash.
                if (write->outcome() == PersistentPackWrite::Outcome::Stored)
                    record->persistent = record->remote;
                if (CheckStartupError(write->why(), IOErrorMsg, 603, false)) co_return;
                ++stats.packsUnpacked;
                write = nullptr;

                const float minTime = kMinUnzipSeconds - (Time::realtimeSinceStartup() - timeStart);
                if (minTime > 0) co_await WaitForSeconds{minTime};
                download = nullptr;
                ++unzipCount;
                UILoading::SetSubProcessor(1.0f, totalProgress, singleWeight, currentTip, totalTip);
                // Same rule as in the download loop: more than a second since the last write, or
                // the last pack.
                if (Time::realtimeSinceStartupAsDouble() - lastWriteTime > kHashFileWriteGap ||
                    unzipCount == totalCount) {
                    lastWriteTime = Time::realtimeSinceStartupAsDouble();
                    AssetBundleFileInfo::WritePersistentHashFile(PersistentHashFile);
                    if (CheckStartupError(AssetBundleFileInfo::GetLastError(), IOErrorMsg, 604, false))
                        co_return;
                }
            }
        }

        // Step 15, packs of scripts, sounds and effects; their load operations stay for the process.
        UILoading::SetProcessor(1.0f, 0.08f);
        // Sorted by path prefix, and a name that fits none of the three is not loaded here.
        // Without a manifest the lists stay empty and each part below takes its short branch.
        std::vector<std::string> scriptBundles, audioBundles, effectBundles;
        if (const auto& manifest = AssetBundleManager::curAssetBundleManifest()) {
            for (const std::string& name : manifest->GetAllPackNames()) {
                if (name.starts_with("assets/script/"))
                    scriptBundles.push_back(name);
                else if (name.starts_with("assets/audios/"))
                    audioBundles.push_back(name);
                else if (name.starts_with("assets/effects/"))
                    effectBundles.push_back(name);
            }
        }
        // Stored copies are checked against their recorded hash first: a damaged one ends start-up with
        // its kind's code and the repair, instead of failing later as a missing module.
        step.Enter(1001, StartupFailedMsg);
        if (scriptBundles.empty()) {
            UILoading::SetProcessor(1.0f, 0.2f);
        } else {
            // The shares add up to 0.2 on top of 0.1: with 4 packs the calls pass 0.15, 0.2, 0.25
            // and 0.3.
            const float weight = 0.2f / static_cast<float>(scriptBundles.size());
            for (size_t i = 0; i < scriptBundles.size(); ++i) {
                const std::string& name = scriptBundles[i];
                loadOp = AssetBundleManager::LoadCheckedBundleAsync(name);
                // Kept before the wait, because loadOp is overwritten on the next pass and would
                // otherwise drop this reference to the operation.
                KeepOperation(loadOp);
                UILoading::SetProcessor(loadOp, weight * static_cast<float>(i + 1) + 0.099999994f);
                co_await loadOp;
                // Comes before assetBundle() is used, so a pack that failed to load is never given
                // to the script loader.
                if (CheckStartupBundleLoadError(loadOp->downloadingError(), name, 1001)) co_return;
                LuaFileLoader::Instance()->AddPack(StartupText::ScriptPackKey(name), loadOp->assetBundle());
                ++stats.scriptPacks;
            }
        }
        // Set once the script packs are in, before sounds and effects are loaded, and also when
        // there are no script packs.
        setIsReady(true);

        step.Enter(1101, StartupFailedMsg);
        if (audioBundles.empty()) {
            UILoading::SetProcessor(1.0f, 0.3f);
        } else {
            // The sound packs share 0.3 on top of 0.3: 3 packs pass 0.4, 0.5 and 0.6.
            const float weight = 0.3f / static_cast<float>(audioBundles.size());
            for (size_t i = 0; i < audioBundles.size(); ++i) {
                const std::string& name = audioBundles[i];
                loadOp = AssetBundleManager::LoadCheckedBundleAsync(name);
                KeepOperation(loadOp);
                UILoading::SetProcessor(loadOp, weight * static_cast<float>(i + 1) + 0.3f);
                co_await loadOp;
                if (CheckStartupBundleLoadError(loadOp->downloadingError(), name, 1101)) co_return;
                AudioManager* audio = AudioManager::instance();
                // Thrown, not checked: the handler below turns it into the box of the step entered
                // last, 1101.
                if (!audio) throw std::runtime_error("no sound manager");
                audio->AddSearchBundle(loadOp->assetBundle());
                ++stats.audioPacks;
            }
        }

        step.Enter(1201, StartupFailedMsg);
        if (effectBundles.empty()) {
            UILoading::SetProcessor(1.0f, 1.0f);
        } else {
            // The effect packs take the remaining 0.4 above 0.6, so 4 packs pass about 0.7, 0.8,
            // 0.9 and 1.0.
            const float weight = 0.39999998f / static_cast<float>(effectBundles.size());
            for (size_t i = 0; i < effectBundles.size(); ++i) {
                const std::string& name = effectBundles[i];
                loadOp = AssetBundleManager::LoadCheckedBundleAsync(name);
                KeepOperation(loadOp);
                UILoading::SetProcessor(loadOp, weight * static_cast<float>(i + 1) + 0.6f);
                co_await loadOp;
                if (CheckStartupBundleLoadError(loadOp->downloadingError(), name, 1201)) co_return;
                EffectManager* effects = EffectManager::instance();
                // Ends in the box with 1201 in the same way.
                if (!effects) throw std::runtime_error("no effect manager");
                effects->AddSearchBundle(loadOp->assetBundle());
                ++stats.effectPacks;
            }
        }
        // Gives up only the local reference; KeepOperation was given each of these operations.
        loadOp = nullptr;

        // Step 16, hand-over.
        step.Enter(HandOverErrorCode, StartupFailedMsg);
        UILoading::SetTip(std::nullopt);
        HandOverValues values;
        // This is the patch version text from the version file, not the resource number that step
        // 6 put into the address.
        values.resourceVersion = version.resPatchVersion;
        values.resourceHost = host;
        values.startupDefines = StartupManifest::GetDefine(sdkVariantPlatformName, MainVersion, true);
        HandOver(values);
        // Reached only when HandOver returns without throwing, so a failed hand-over leaves the
        // time as it was.
        stats.handOverSeconds = Time::realtimeSinceStartupAsDouble();
    } catch (const std::exception& e) {
        // Copied into a string, as the exception and its text are gone once the handler ends.
        failure = e.what();
    } catch (...) {
        failure = "unknown exception";
    }
    // A failed hand-over offers the repair only when a stored script pack was found damaged (its asset
    // failed its CRC while the main script loaded); a faulty script on the server keeps the cache.
    if (failure && step.code == HandOverErrorCode &&
        AssetBundleFileInfo::HasDamagedStoredPack("assets/script/"))
        step.Enter(HandOverErrorCode, LoadingFileCorruptionMsg, true);
    // Outside the handler: showing the box may itself run script code or throw.
    if (failure) CheckStartupError("start-up failed: " + *failure, step.msg, step.code, step.fixPatch);
}
