#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "devtools/lib/PackBuilder.h"
#include "devtools/lib/ResourceServer.h"
#include "engine/assets/ResourcePack.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Application.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/io/LegacyDownload.h"
#include "engine/io/WebRequest.h"
#include "net/Http.h"
#include "resources/AssetBundleLoadManifestOperation.h"
#include "resources/AssetBundleLoadOperation.h"
#include "resources/AssetBundleManager.h"
#include "startup/AssetBundleFileInfo.h"
#include "startup/StartupManifest.h"
#include "tests/support/EngineHarness.h"
#include "tools/BuiltinResEncrypt.h"
#include "tools/EncryptTool.h"

using namespace KestroEngine;

namespace {

// kpack builds a patch onto a loopback resource server and an app package; the patch steps of start-up
// then read exactly those files: manifest, version file, pack manifest, size file, downloads, unpacking.
class StartupPatchTest : public ::testing::Test {
protected:
    struct Outcome {
        int32_t resourceVersion = 0;
        std::vector<std::string> downloaded, unpacked;
        std::map<std::string, std::string> texts;  // pack name -> its one text, loaded through the manager
    };

    void SetUp() override {
        harness = std::make_unique<KestroTest::EngineHarness>();
        ResetHost();
        KestroTest::WriteFile(dir / "app/settings.json", R"({"scramblerConstant": 1733})");
        Application::Configure({dir / "app", dir / "data", dir / "cache", "Android"});
        EncryptTool::Configure(Application::settings());
        const std::vector<std::pair<std::string, std::string>> packs = {
            {"assets/script/main.kestro3d/main.lua.bytes", "return 'main'"},
            {"assets/script/ui/login.kestro3d/login.lua.bytes", "return 'login'"},
            {"assets/audios/bgm.kestro3d/bgm.txt", "bgm"},
            {"assets/ui/prefabs/uilogin.kestro3d/uilogin.txt", "window"},
        };
        for (const auto& [path, text] : packs) KestroTest::WriteFile(dir / ("content/" + path), text);
        options.contentDir = dir / "content";
        options.outputDir = root / "Ombrel/3";
        options.patchVersion = "1700000000.2";
        options.appPackageDir = dir / "app";
        options.builtinPrefixes = {"assets/script/"};
        options.packKey = "the-pack-key";
        options.startupManifestPath = root / "Ombrel/startup_manifest";
        options.manifestPlatform = "Android_paskin_drevo";
        options.mainVersion = 172;
        options.resourceVersion = 3;
        options.define = "DEMO";
        Build();

        KestroDevtools::ResourceServerOptions serverOptions;
        serverOptions.root = root.path();
        serverOptions.keepAliveSeconds = 0;
        server = std::make_unique<KestroDevtools::ResourceServer>(serverOptions);
        ASSERT_TRUE(server->Start());
    }
    void TearDown() override {
        ResetHost();
        harness.reset();
        server->Stop();
        MainThreadQueue::Main().Drain();
        Application::Reset();
        EncryptTool::Reset();
    }

    void Build() {
        std::string error;
        ASSERT_TRUE(KestroDevtools::PackBuilder(options).Build(built, error)) << error;
    }
    static void ResetHost() {
        AssetBundleManager::Reset();
        AssetBundleFileInfo::Reset();
        StartupManifest::Clear();
        BuiltinResEncrypt::Reset();
    }

    template <class T>
    void Wait(const Ref<T>& operation) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!operation->isDone()) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "timed out";
            harness->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    Ref<WebRequest> Get(const std::string& url) {
        auto request = WebRequest::Get(url);
        request->SendWebRequest();
        Wait(request);
        return request;
    }
    static void ExpectNoError(const std::optional<std::string>& error) { EXPECT_FALSE(error) << *error; }
    static std::vector<uint8_t> Unscrambled(const Ref<LegacyDownload>& download) {
        std::vector<uint8_t> bytes = download->bytes();
        BuiltinResEncrypt::DecryptBytes(bytes);
        return bytes;
    }

    // The patch steps of one start, as the start-up routine takes them.
    Outcome Start() {
        Outcome out;
        ResetHost();
        EncryptTool::Configure(Application::settings());
        const std::string host = server->baseUrl() + "/Ombrel/";
        auto manifestRequest = Get(host + "startup_manifest?t=1");
        ExpectNoError(GameNet::Http::GetKestroWebRequestError(*manifestRequest));
        EXPECT_TRUE(StartupManifest::Deserialize(manifestRequest->text()));
        out.resourceVersion = StartupManifest::GetResourceVersion("Android_paskin_drevo", 172, true);
        EXPECT_EQ(StartupManifest::GetDefine("Android_paskin_drevo", 172, true), "DEMO");

        const std::string platform = AssetBundleManager::GetPlatformFolder(Application::platform());
        AssetBundleManager::Initialize(host + std::to_string(out.resourceVersion) + "/" + platform + "/",
                                       AssetBundleManager::GetAppDataPath(true));
        auto key = AssetBundleManager::LoadLocalFileAsync("assets/res_protect_hash");
        Wait(key);
        ExpectNoError(GameNet::Http::GetKestroWWWError(*key));
        BuiltinResEncrypt::SetKey(key->text());
        auto local =
            AssetBundleManager::LoadLocalFileAsync(BuiltinResEncrypt::EncryptPath("assets/res_local_hash"));
        Wait(local);
        ExpectNoError(GameNet::Http::GetKestroWWWError(*local));
        const auto localText = Unscrambled(local);
        AssetBundleFileInfo::ParseLocalHashFile(std::string(localText.begin(), localText.end()));
        if (auto stored = AssetBundleFileInfo::ReadPersistentHashFile("assets/res_persistent_hash"))
            AssetBundleFileInfo::ParsePersistentHashFile(*stored);

        auto versionRequest = Get(AssetBundleManager::GetRemoteDownloadUrlRealtime("res_version"));
        ExpectNoError(GameNet::Http::GetKestroWebRequestError(*versionRequest));
        std::vector<std::string> lines;
        const std::string version = versionRequest->text();
        for (size_t start = 0;;) {
            const size_t end = version.find('\n', start);
            lines.push_back(version.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        EXPECT_EQ(lines.size(), 5u) << version;
        if (lines.size() != 5) return out;
        const PackHash hash = PackHash::Parse(lines[0]);
        EXPECT_EQ(lines[1], "0");
        AssetBundleManager::SetUrlVersion("?v=" + lines[2].substr(0, lines[2].find('.')) + "_" + platform);
        auto manifestOp =
            AssetBundleManager::LoadManifestAsync(hash, static_cast<uint32_t>(std::stoul(lines[3])));
        Wait(manifestOp);
        ExpectNoError(manifestOp->downloadingError());
        manifestOp->Unload();
        auto sizes = AssetBundleManager::LoadFromCacheOrDownloadAsync(
            "res_sizecfg", hash, static_cast<uint32_t>(std::stoul(lines[4])));
        Wait(sizes);
        ExpectNoError(GameNet::Http::GetKestroWWWError(*sizes));
        AssetBundleFileInfo::ParseSizeFile(sizes->pack());
        ExpectNoError(AssetBundleFileInfo::GetLastError());

        for (const auto& [name, info] : AssetBundleFileInfo::CheckoutUndownloadFiles()) {
            auto request = Get(AssetBundleManager::GetRemoteDownloadUrl(name));
            ExpectNoError(GameNet::Http::GetKestroWebRequestError(*request));
            EXPECT_TRUE(AssetBundleFileInfo::CheckAssetBundleHeader(request->bytes()));
            if (AssetBundleFileInfo::WriteBytesToPersistent(name, request->bytes()))
                info->persistent = info->remote;
            out.downloaded.push_back(name);
        }
        AssetBundleFileInfo::WritePersistentHashFile("assets/res_persistent_hash");
        for (const auto& [name, info] : AssetBundleFileInfo::CheckoutUnzipFiles()) {
            auto download = AssetBundleManager::LoadLocalFileAsync(BuiltinResEncrypt::EncryptPath(name));
            Wait(download);
            ExpectNoError(GameNet::Http::GetKestroWWWError(*download));
            const auto bytes = Unscrambled(download);
            EXPECT_TRUE(AssetBundleFileInfo::CheckAssetBundleHeader(bytes));
            if (AssetBundleFileInfo::WriteBytesToPersistent(name, bytes)) info->persistent = info->remote;
            out.unpacked.push_back(name);
        }
        AssetBundleFileInfo::WritePersistentHashFile("assets/res_persistent_hash");
        ExpectNoError(AssetBundleFileInfo::GetLastError());

        for (const std::string& name : AssetBundleManager::curAssetBundleManifest()->GetAllPackNames()) {
            auto op = AssetBundleManager::LoadBundleAsync(name);
            Wait(op);
            ExpectNoError(op->downloadingError());
            auto pack = op->assetBundle();
            const auto assets = pack ? pack->GetAllAssetNames() : std::vector<std::string>();
            auto text = assets.empty() ? nullptr : pack->LoadAsset<TextAsset>(assets.front());
            out.texts[name] = text ? std::string(text->text()) : "<none>";
        }
        return out;
    }

    KestroTest::TempDir dir, root;
    std::unique_ptr<KestroTest::EngineHarness> harness;
    std::unique_ptr<KestroDevtools::ResourceServer> server;
    KestroDevtools::PackBuildOptions options;
    KestroDevtools::PackBuildResult built;
};

using Names = std::vector<std::string>;

TEST_F(StartupPatchTest, ABuiltPatchIsWhatStartUpReads) {
    const Outcome first = Start();
    EXPECT_EQ(first.resourceVersion, 3);
    EXPECT_EQ(first.downloaded, (Names{"assets/audios/bgm.kestro3d", "assets/ui/prefabs/uilogin.kestro3d"}));
    EXPECT_EQ(first.unpacked, (Names{"assets/script/main.kestro3d", "assets/script/ui/login.kestro3d"}));
    const std::map<std::string, std::string> texts = {{"assets/audios/bgm.kestro3d", "bgm"},
                                                      {"assets/script/main.kestro3d", "return 'main'"},
                                                      {"assets/script/ui/login.kestro3d", "return 'login'"},
                                                      {"assets/ui/prefabs/uilogin.kestro3d", "window"}};
    EXPECT_EQ(first.texts, texts);
    // Every pack came from the persistent folder: the loads fetched nothing more.
    EXPECT_EQ(server->requestCount("/Ombrel/3/Android/assets/audios/bgm.kestro3d"), 1);
    EXPECT_EQ(server->requestCount("/Ombrel/3/Android/assets/script/main.kestro3d"), 0);

    // The next start finds everything current.
    const Outcome second = Start();
    EXPECT_TRUE(second.downloaded.empty());
    EXPECT_TRUE(second.unpacked.empty());
    EXPECT_EQ(second.texts, texts);
    EXPECT_EQ(server->requestCount("/Ombrel/3/Android/assets/audios/bgm.kestro3d"), 1);
}

TEST_F(StartupPatchTest, APatchDownloadsOnlyWhatChanged) {
    Start();
    KestroTest::WriteFile(dir / "content/assets/ui/prefabs/uilogin.kestro3d/uilogin.txt", "window v2");
    options.patchVersion = "1700000100";
    Build();
    const Outcome patched = Start();
    EXPECT_EQ(patched.downloaded, Names{"assets/ui/prefabs/uilogin.kestro3d"});
    EXPECT_TRUE(patched.unpacked.empty());
    EXPECT_EQ(patched.texts.at("assets/ui/prefabs/uilogin.kestro3d"), "window v2");
}

}  // namespace
