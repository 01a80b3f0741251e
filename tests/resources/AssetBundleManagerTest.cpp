#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "engine/assets/ResourcePack.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Application.h"
#include "engine/io/PackCache.h"
#include "resources/AssetBundleLoadAssetOperation.h"
#include "resources/AssetBundleLoadOperation.h"
#include "resources/AssetBundleManager.h"
#include "resources/AssetBundleReferenceBind.h"
#include "resources/LocalClock.h"
#include "startup/AssetBundleFileInfo.h"
#include "tests/resources/PackFixture.h"
#include "tests/tools/LogRecorder.h"
#include "tools/BuiltinResEncrypt.h"

using namespace KestroEngine;
using KestroTest::PackSource;
using KestroTest::TestPack;
namespace fs = std::filesystem;

namespace {

const std::string kBase = "assets/base.kestro3d";
const std::string kAtlas = "assets/ui/atlas/common.kestro3d";
const std::string kWindow = "assets/ui/prefabs/uilogin.kestro3d";

// The login window needs the common atlas, which needs the base pack.
std::vector<TestPack> Chain(PackSource window, PackSource atlas, PackSource base) {
    return {{kBase, {}, {{"base.txt", "base"}}, base},
            {kAtlas, {kBase}, {{"common.txt", "common"}}, atlas},
            {kWindow, {kAtlas}, {{"uilogin.txt", "window"}}, window}};
}

std::string Text(const Ref<ResourcePack>& pack, const std::string& asset) {
    auto text = pack ? pack->LoadAsset<TextAsset>(asset) : nullptr;
    return text ? std::string(text->text()) : "<none>";
}

class AssetBundleManagerTest : public KestroTest::PackFixture {};

TEST_F(AssetBundleManagerTest, TwoLoadsOfOnePackMakeOneFetchWithCountTwo) {
    ASSERT_TRUE(Prepare(Chain(PackSource::Server, PackSource::Server, PackSource::Server)));
    auto first = AssetBundleManager::LoadBundleAsync(kWindow);
    auto second = AssetBundleManager::LoadBundleAsync(kWindow);
    EXPECT_EQ(AssetBundleManager::FindDownloadingInfo(kWindow)->referencedCount, 2);
    ASSERT_TRUE(WaitDone(first));
    ASSERT_TRUE(WaitDone(second));
    EXPECT_FALSE(first->downloadingError());
    for (const std::string& name : {kWindow, kAtlas, kBase}) {
        EXPECT_EQ(Fetches(name), 1) << name;
        EXPECT_EQ(LoadedCount(name), 2) << name;
    }
    EXPECT_EQ(Text(first->assetBundle(), "uilogin"), "window");
    EXPECT_EQ(first->process(), 1.0f);
    // The same bytes come from the engine's cache the next time they are asked for.
    ASSERT_TRUE(first->Unload() && second->Unload());
    AssetBundleManager::UnloadUnusedAssets();
    auto third = AssetBundleManager::LoadBundleAsync(kWindow);
    ASSERT_TRUE(WaitDone(third));
    EXPECT_EQ(Fetches(kWindow), 1);
}

TEST_F(AssetBundleManagerTest, ReleasedPacksStayUntilTheUnloadStep) {
    ASSERT_TRUE(Prepare(Chain(PackSource::Persistent, PackSource::Persistent, PackSource::Persistent)));
    auto op = AssetBundleManager::LoadBundleAsync(kWindow);
    ASSERT_TRUE(WaitDone(op));
    auto pack = op->assetBundle();
    EXPECT_TRUE(op->Unload());
    EXPECT_FALSE(op->Unload());
    EXPECT_TRUE(op->isDone());
    for (const std::string& name : {kWindow, kAtlas, kBase}) EXPECT_EQ(LoadedCount(name), 0) << name;
    EXPECT_FALSE(pack->isUnloaded());
    AssetBundleManager::UnloadUnusedAssets();
    EXPECT_TRUE(pack->isUnloaded());
    EXPECT_TRUE(AssetBundleManager::loadedAssetBundleNames().empty());
    // Loaded afresh from its file.
    auto again = AssetBundleManager::LoadBundleAsync(kWindow);
    const DownloadingInfo* info = AssetBundleManager::FindDownloadingInfo(kWindow);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->abReq);
    ASSERT_TRUE(WaitDone(again));
    EXPECT_EQ(LoadedCount(kWindow), 1);
    EXPECT_NE(again->assetBundle(), pack);
}

TEST_F(AssetBundleManagerTest, AReleaseInFlightGivesBackExactlyWhatTheLoadTook) {
    ASSERT_TRUE(Prepare(Chain(PackSource::Server, PackSource::Persistent, PackSource::Persistent)));
    server->AddFault({KestroDevtools::ServerFault::Kind::Delay, "*uilogin*", 300});
    auto early = AssetBundleManager::LoadBundleAsync(kWindow);
    auto kept = AssetBundleManager::LoadBundleAsync(kAtlas);
    ASSERT_TRUE(StepUntil([] { return LoadedCount(kAtlas) >= 0 && LoadedCount(kBase) >= 0; }));
    EXPECT_EQ(LoadedCount(kAtlas), 2);
    // Released while the window is still on its way.
    ASSERT_TRUE(AssetBundleManager::FindDownloadingInfo(kWindow));
    EXPECT_TRUE(early->Unload());
    EXPECT_EQ(AssetBundleManager::FindDownloadingInfo(kWindow)->referencedCount, 0);
    EXPECT_EQ(LoadedCount(kAtlas), 1);
    EXPECT_EQ(LoadedCount(kBase), 1);
    ASSERT_TRUE(StepUntil([] { return LoadedCount(kWindow) >= 0; }));
    EXPECT_EQ(LoadedCount(kWindow), 0);
    AssetBundleManager::UnloadUnusedAssets();
    EXPECT_EQ(LoadedCount(kWindow), -1);
    EXPECT_EQ(LoadedCount(kAtlas), 1);
    EXPECT_TRUE(kept->Unload());
    AssetBundleManager::UnloadUnusedAssets();
    EXPECT_TRUE(AssetBundleManager::loadedAssetBundleNames().empty());
}

TEST_F(AssetBundleManagerTest, ADependencyErrorReachesItsDependantsAndStays) {
    ASSERT_TRUE(Prepare(Chain(PackSource::Persistent, PackSource::Persistent, PackSource::Server)));
    server->AddFault({KestroDevtools::ServerFault::Kind::Status, "*base*", 404});
    KestroTest::LogRecorder log;
    auto op = AssetBundleManager::LoadBundleAsync(kWindow);
    ASSERT_TRUE(WaitDone(op));
    ASSERT_TRUE(op->downloadingError());
    const std::string error = *op->downloadingError();
    EXPECT_EQ(error.rfind("Url(" + RemoteUrl() + kBase + ") request(www) failed: ", 0), 0u) << error;
    EXPECT_EQ(AssetBundleManager::FindDownloadingError(kBase), error);
    EXPECT_FALSE(op->assetBundle());
    EXPECT_EQ(op->process(), 0.0f);
    EXPECT_TRUE(log.Has(error + ": " + kWindow, LogType::Error));
    // Still polled, and every later operation for it or a dependant reports the same error.
    EXPECT_EQ(AssetBundleManager::progressingOperationCount(), 1u);
    server->ClearFaults();
    for (const std::string& name : {kWindow, kAtlas, kBase}) {
        auto later = AssetBundleManager::LoadBundleAsync(name);
        ASSERT_TRUE(WaitDone(later)) << name;
        EXPECT_EQ(later->downloadingError(), error) << name;
    }
    // The later loads fetched the base pack again, and it arrived; its error still stands.
    ASSERT_TRUE(StepUntil([] { return LoadedCount(kBase) >= 0; }));
    EXPECT_EQ(AssetBundleManager::FindDownloadingError(kBase), error);
    // Releasing gives back what the load took; its reference to the failed base download went with it,
    // so the base pack loaded since keeps the later loads' references.
    EXPECT_EQ(LoadedCount(kAtlas), 3);
    EXPECT_EQ(LoadedCount(kBase), 3);
    EXPECT_TRUE(op->Unload());
    EXPECT_EQ(LoadedCount(kAtlas), 2);
    EXPECT_EQ(LoadedCount(kBase), 3);
}

TEST_F(AssetBundleManagerTest, SourcesAreChosenByHash) {
    ASSERT_TRUE(Prepare(Chain(PackSource::Server, PackSource::Package, PackSource::Persistent)));
    auto op = AssetBundleManager::LoadBundleAsync(kWindow);
    const auto path = [](const std::string& name) {
        return AssetBundleManager::FindDownloadingInfo(name)->path;
    };
    EXPECT_EQ(path(kBase), dir / ("data/" + kBase));
    EXPECT_TRUE(AssetBundleManager::FindDownloadingInfo(kBase)->abReq);
    // The package copy lies scrambled under its scrambled name.
    EXPECT_EQ(path(kAtlas),
              "jar:file://" + dir.path() + "/app!/assets/" + BuiltinResEncrypt::EncryptPath(kAtlas));
    EXPECT_NE(BuiltinResEncrypt::EncryptPath(kAtlas), kAtlas);
    EXPECT_TRUE(AssetBundleManager::FindDownloadingInfo(kAtlas)->isLocal());
    EXPECT_EQ(path(kWindow), RemoteUrl() + kWindow + "?v=1_Android");
    EXPECT_FALSE(AssetBundleManager::FindDownloadingInfo(kWindow)->isLocal());
    ASSERT_TRUE(WaitDone(op));
    ASSERT_FALSE(op->downloadingError()) << *op->downloadingError();
    EXPECT_EQ(Fetches(kWindow), 1);
    EXPECT_EQ(Fetches(kAtlas), 0);
    EXPECT_EQ(Fetches(kBase), 0);
    EXPECT_EQ(Text(AssetBundleManager::FindLoadedAssetBundle(kAtlas)->assetBundle, "common"), "common");
    EXPECT_EQ(Text(AssetBundleManager::FindLoadedAssetBundle(kBase)->assetBundle, "base"), "base");
}

TEST_F(AssetBundleManagerTest, AServerPackThatFailsItsHashIsRefusedAndNotStored) {
    ASSERT_TRUE(Prepare(Chain(PackSource::Server, PackSource::Persistent, PackSource::Persistent)));
    // Other bytes altogether: the CRC test on the download refuses them before they are cached.
    KestroTest::WriteFile(ServerFile(kWindow), KestroTest::ReadFile(ServerFile(kAtlas)));
    auto op = AssetBundleManager::LoadBundleAsync(kWindow);
    ASSERT_TRUE(WaitDone(op));
    ASSERT_TRUE(op->downloadingError());
    EXPECT_NE(op->downloadingError()->find("CRC mismatch"), std::string::npos) << *op->downloadingError();
    const auto& manifest = AssetBundleManager::curAssetBundleManifest();
    const std::string entry = PackCache::Shared().EntryPath(
        RemoteUrl() + kWindow, manifest->GetPackHash(kWindow), manifest->GetPackCrc(kWindow));
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_FALSE(fs::exists(dir / ("data/" + kWindow)));
    EXPECT_FALSE(AssetBundleManager::FindLoadedAssetBundle(kWindow));
}

// Bytes with a chosen CRC32: four bytes appended to `bytes` steer the CRC to `target`.
std::string WithCrc(std::string bytes, uint32_t target) {
    uint32_t table[256];
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : bytes) crc = table[(crc ^ ch) & 0xFF] ^ (crc >> 8);
    // Walk the wanted final register back over four unknown bytes.
    uint32_t want = target ^ 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) {
        uint32_t index = 0;
        while ((table[index] >> 24) != (want >> 24)) ++index;
        want = ((want ^ table[index]) << 8) | index;
    }
    const uint32_t patch = want ^ crc;
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((patch >> (8 * i)) & 0xFF));
    return bytes;
}

TEST_F(AssetBundleManagerTest, BytesThatPassTheCrcButNotTheHashAreRefusedAndDropped) {
    ASSERT_TRUE(Prepare(Chain(PackSource::Server, PackSource::Persistent, PackSource::Persistent)));
    const auto& manifest = AssetBundleManager::curAssetBundleManifest();
    const uint32_t crc = manifest->GetPackCrc(kWindow);
    const std::string forged = WithCrc(KestroTest::ReadFile(ServerFile(kAtlas)), crc);
    ASSERT_EQ(PackCache::Crc32({reinterpret_cast<const uint8_t*>(forged.data()), forged.size()}), crc);
    KestroTest::WriteFile(ServerFile(kWindow), forged);
    auto op = AssetBundleManager::LoadBundleAsync(kWindow);
    ASSERT_TRUE(WaitDone(op));
    ASSERT_TRUE(op->downloadingError());
    EXPECT_EQ(
        op->downloadingError()->rfind("Invalid bundle file, hash mismatch: " + RemoteUrl() + kWindow, 0), 0u)
        << *op->downloadingError();
    const std::string entry =
        PackCache::Shared().EntryPath(RemoteUrl() + kWindow, manifest->GetPackHash(kWindow), crc);
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_FALSE(AssetBundleManager::FindLoadedAssetBundle(kWindow));
}

TEST_F(AssetBundleManagerTest, UnknownAndUnsafeNamesFailTheirCallers) {
    ASSERT_TRUE(Prepare(Chain(PackSource::Persistent, PackSource::Persistent, PackSource::Persistent)));
    KestroTest::LogRecorder log;
    const std::vector<std::string> names = {"assets/none.kestro3d", "../../etc/passwd", "/etc/passwd",
                                            "assets\\x", std::string("a\0b", 3)};
    for (const std::string& name : names) {
        auto op = AssetBundleManager::LoadBundleAsync(name);
        EXPECT_FALSE(AssetBundleManager::FindDownloadingInfo(name));
        ASSERT_TRUE(WaitDone(op, 2.0)) << name;
        EXPECT_EQ(op->downloadingError(), "Invalid asset bundle name") << name;
        EXPECT_TRUE(log.Has("Invalid asset bundle name: " + name, LogType::Error)) << name;
        EXPECT_TRUE(op->references().empty());
        EXPECT_TRUE(op->Unload());
    }
    EXPECT_EQ(server->totalRequests(), 0);
    EXPECT_THROW(AssetBundleManager::LoadLocalFileAsync("../settings.json"), std::invalid_argument);
    EXPECT_THROW(AssetBundleManager::LoadFromCacheOrDownloadAsync("..", PackHash(), 0),
                 std::invalid_argument);
}

TEST_F(AssetBundleManagerTest, AvailabilityCountsLoadedDependencies) {
    ASSERT_TRUE(Prepare({{kBase, {}, {{"base.txt", "base"}}, PackSource::Persistent},
                         {kAtlas, {}, {{"common.txt", "common"}}, PackSource::Server},
                         {kWindow, {kBase, kAtlas}, {{"uilogin.txt", "w"}}, PackSource::Persistent}}));
    server->AddFault({KestroDevtools::ServerFault::Kind::Delay, "*common*", 400});
    auto op = AssetBundleManager::LoadBundleAsync(kWindow);
    ASSERT_TRUE(StepUntil([] { return LoadedCount(kWindow) >= 0 && LoadedCount(kBase) >= 0; }));
    std::optional<std::string> error;
    float process = -1.0f;
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle(kWindow, error, process), nullptr);
    EXPECT_FALSE(error);
    EXPECT_EQ(process, 0.5f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("assets/never.kestro3d", error, process), nullptr);
    EXPECT_EQ(process, 0.0f);
    ASSERT_TRUE(WaitDone(op));
    EXPECT_NE(AssetBundleManager::GetLoadedAssetBundle(kWindow, error, process), nullptr);
    EXPECT_EQ(process, 1.0f);
    // The plain operation left the polled list in the pump that found it complete.
    EXPECT_EQ(AssetBundleManager::progressingOperationCount(), 0u);
}

TEST_F(AssetBundleManagerTest, ReleasingAtZeroWarnsAndStaysZero) {
    ASSERT_TRUE(Prepare(Chain(PackSource::Persistent, PackSource::Persistent, PackSource::Persistent)));
    auto op = AssetBundleManager::LoadBundleAsync(kBase);
    ASSERT_TRUE(WaitDone(op));
    KestroTest::LogRecorder log;
    AssetBundleManager::UnloadAssetBundle(kBase);
    EXPECT_EQ(LoadedCount(kBase), 0);
    AssetBundleManager::UnloadAssetBundle(kBase);
    EXPECT_TRUE(
        log.Has("UnloadAssetBundleInternal " + kBase + " referencedCount already zero", LogType::Warning));
    EXPECT_TRUE(op->Unload());
    EXPECT_EQ(LoadedCount(kBase), 0);
}

TEST_F(AssetBundleManagerTest, TheUnloadStepKeepsPacksOfLivingOwners) {
    ASSERT_TRUE(Prepare(Chain(PackSource::Persistent, PackSource::Persistent, PackSource::Persistent)));
    auto window = AssetBundleManager::LoadBundleAsync(kWindow);
    auto base = AssetBundleManager::LoadBundleAsync(kBase);
    ASSERT_TRUE(WaitDone(window) && WaitDone(base));
    auto owner = SceneObject::Create("UILogin");
    EXPECT_TRUE(AssetBundleReferenceBind::Check(owner, kWindow, window));
    EXPECT_TRUE(base->Unload());
    AssetBundleManager::UnloadUnusedAssets();
    EXPECT_EQ(LoadedCount(kWindow), 1);
    EXPECT_EQ(LoadedCount(kBase), 1);  // still the window's dependency
    DestroyImmediate(owner.get());
    AssetBundleManager::UnloadUnusedAssets();
    EXPECT_TRUE(window->isUnloaded());
    EXPECT_TRUE(AssetBundleManager::loadedAssetBundleNames().empty());
}

TEST_F(AssetBundleManagerTest, AddressesFollowThePlatformAndTheUrlVersion) {
    ASSERT_TRUE(Prepare(Chain(PackSource::Persistent, PackSource::Persistent, PackSource::Persistent)));
    AssetBundleManager::SetUrlVersion(std::nullopt);
    EXPECT_EQ(AssetBundleManager::GetRemoteDownloadUrl(kBase), RemoteUrl() + kBase);
    AssetBundleManager::SetUrlVersion("?v=17_Android");
    EXPECT_EQ(AssetBundleManager::GetRemoteDownloadUrl(kBase), RemoteUrl() + kBase + "?v=17_Android");
    const std::string realtime = AssetBundleManager::GetRemoteDownloadUrlRealtime("res_version");
    ASSERT_EQ(realtime.rfind(RemoteUrl() + "res_version?t=", 0), 0u);
    const long long seconds = std::stoll(realtime.substr(realtime.find("?t=") + 3));
    EXPECT_NEAR(seconds, LocalClock::SecondsSinceYearOne(), 2);
    EXPECT_EQ(AssetBundleManager::GetPersistentDataPath("x"), dir / "data/x");
    EXPECT_EQ(AssetBundleManager::GetLocalDownloadUrl("x"), "jar:file://" + dir.path() + "/app!/assets/x");
    EXPECT_EQ(AssetBundleManager::GetAppDataPath(false), dir / "app!/assets/");
    EXPECT_EQ(AssetBundleManager::localDownloadingURL(), AssetBundleManager::GetAppDataPath(true));
    for (const auto& [platform, prefix, folder] :
         {std::tuple{"iOS", "file://", "/Raw/"}, std::tuple{"Windows", "file://", "/StreamingAssets/"},
          std::tuple{"OSX", "file://", "/StreamingAssets/"}}) {
        Application::Configure({dir / "app", dir / "data", dir / "cache", platform});
        EXPECT_EQ(AssetBundleManager::GetAppDataPath(true), prefix + dir.path() + "/app" + folder);
        EXPECT_EQ(AssetBundleManager::GetAppDataPath(false), dir.path() + "/app" + folder);
        EXPECT_EQ(AssetBundleManager::GetPlatformFolder(platform), platform);
    }
    EXPECT_EQ(AssetBundleManager::GetPlatformFolder("Android"), "Android");
    for (const char* other : {"WindowsEditor", "OSXEditor", "Linux", ""}) {
        try {
            AssetBundleManager::GetPlatformFolder(other);
            ADD_FAILURE() << other;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), std::string("GetPlatformFolder: ") + other);
        }
    }
    // 2001-01-01T00:00:00Z is 63113904000 seconds after the start of year 1, plus the local offset.
    const long long offset = LocalClock::SecondsSinceYearOne(978307200) - 63113904000LL;
    EXPECT_LE(std::abs(offset), 14 * 3600);
}

}  // namespace
