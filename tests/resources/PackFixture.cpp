/*
 * Builds a small client on disk and on a loopback server, so that tests can load packs the way a
 * running game does. SetUp resets the process-wide managers, points Application at temporary
 * folders and starts the server. Prepare then has to run before packs can be loaded: it builds
 * them, copies some into the data folder, and feeds the resulting files to AssetBundleFileInfo and
 * AssetBundleManager. StepUntil drives the engine frames on which loading progresses, and TearDown
 * undoes the setup.
 */
#include "tests/resources/PackFixture.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/assets/PackManifest.h"
#include "engine/assets/ResourcePack.h"
#include "engine/core/Application.h"
#include "engine/core/MainThreadQueue.h"
#include "resources/AssetBundleManager.h"
#include "resources/AssetBundleNameCache.h"
#include "resources/AssetBundleReferenceBind.h"
#include "resources/Texture2DReferenceBind.h"
#include "startup/AssetBundleFileInfo.h"
#include "tools/BuiltinResEncrypt.h"
#include "tools/EncryptTool.h"

namespace KestroTest {

using namespace KestroEngine;
namespace fs = std::filesystem;

namespace {

// These classes keep their state in statics that outlive a fixture object, so the reset runs both
// before and after a test. Otherwise packs, bindings or keys from one test would show up in the
// next.
void ResetHost() {
    AssetBundleManager::Reset();
    AssetBundleReferenceBind::Reset();
    Texture2DReferenceBind::Reset();
    AssetBundleNameCache::Reset();
    AssetBundleFileInfo::Reset();
    BuiltinResEncrypt::Reset();
    EncryptTool::Reset();
}

}  // namespace

void PackFixture::SetUp() {
    harness = std::make_unique<EngineHarness>();
    ResetHost();
    // The file is in place before Application is pointed at the folder. Prepare later hands these
    // settings to EncryptTool.
    WriteFile(dir / "app/settings.json",
              R"({"scramblerConstant": )" + std::to_string(kScramblerConstant) + "}");
    Application::Configure({dir / "app", dir / "data", dir / "cache", "Android"});
    KestroDevtools::ResourceServerOptions options;
    options.root = root.path();
    options.keepAliveSeconds = 0;
    server = std::make_unique<KestroDevtools::ResourceServer>(options);
    ASSERT_TRUE(server->Start());
}

void PackFixture::TearDown() {
    ResetHost();
    harness.reset();
    server->Stop();
    // Drained after the harness and server are gone, so work they left queued does not carry over
    // into the next test.
    MainThreadQueue::Main().Drain();
    Application::Reset();
}

bool PackFixture::Prepare(const std::vector<TestPack>& packs, bool scrambled) {
    for (const TestPack& pack : packs) {
        std::string deps = R"({"dependencies": [)";
        // The separator goes before every entry but the first, so dependencies a and b give
        // {"dependencies": ["a", "b"]} and none give an empty array.
        for (size_t i = 0; i < pack.dependencies.size(); ++i)
            deps += (i ? ", \"" : "\"") + pack.dependencies[i] + "\"";
        WriteFile(dir / ("content/" + pack.name + "/deps.json"), deps + "]}");
        for (const auto& [file, content] : pack.files)
            WriteFile(dir / ("content/" + pack.name + "/" + file), content);
    }
    KestroDevtools::PackBuildOptions options;
    options.contentDir = dir / "content";
    options.outputDir = root / "v1";
    options.appPackageDir = dir / "app";
    options.packKey = scrambled ? kPackKey : "";
    options.builtinPrefixes.push_back("-none-");
    for (const TestPack& pack : packs)
        if (pack.source == PackSource::Package) options.builtinPrefixes.push_back(pack.name);
    std::string error;
    if (!KestroDevtools::PackBuilder(options).Build(built, error)) {
        // A fatal gtest assertion can't be used in a function that returns bool, so the failure is
        // recorded here and the caller stops on false.
        ADD_FAILURE() << error;
        return false;
    }

    // What start-up reads: the pack key, the local hash file, the stored copies and their hash file.
    if (scrambled) {
        EncryptTool::Configure(Application::settings());
        BuiltinResEncrypt::SetKey(kPackKey);
    }
    std::string local = ReadFile(built.localHashFile);
    std::vector<uint8_t> localBytes(local.begin(), local.end());
    BuiltinResEncrypt::DecryptBytes(localBytes);
    AssetBundleFileInfo::ParseLocalHashFile(std::string(localBytes.begin(), localBytes.end()));
    std::string persistent;
    for (const auto& pack : built.packs) {
        for (const TestPack& wanted : packs) {
            if (wanted.name != pack.name || wanted.source != PackSource::Persistent) continue;
            // Pack names contain slashes, as in assets/art/icons.kestro3d, and copy_file does not
            // create folders, so the parent must exist first.
            fs::create_directories(fs::path(dir / ("data/" + pack.name)).parent_path());
            fs::copy_file(pack.path, dir / ("data/" + pack.name), fs::copy_options::overwrite_existing);
            persistent += pack.name + "," + pack.hash.ToString() + "\n";
        }
    }
    AssetBundleFileInfo::ParsePersistentHashFile(persistent);
    AssetBundleFileInfo::ParseSizeFile(ResourcePack::LoadFromFile(built.sizeFile.path));
    auto manifestPack = ResourcePack::LoadFromFile(built.manifest.path);
    AssetBundleManager::SetManifest(manifestPack ? PackManifest::LoadFromPack(*manifestPack) : nullptr);
    if (manifestPack) manifestPack->Unload(false);
    AssetBundleFileInfo::CheckoutUndownloadFiles();
    // One check after all the parsing steps catches an error that any of them left behind.
    if (AssetBundleFileInfo::GetLastError()) {
        ADD_FAILURE() << *AssetBundleFileInfo::GetLastError();
        return false;
    }
    AssetBundleManager::Initialize(RemoteUrl(), AssetBundleManager::GetAppDataPath(true));
    AssetBundleManager::SetUrlVersion("?v=1_Android");
    return true;
}

bool PackFixture::StepUntil(const std::function<bool()>& condition, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline and before any step, so one that already holds
    // costs no frame, and the result of the last frame still counts even if time has run out.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        harness->Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

int PackFixture::LoadedCount(const std::string& name) {
    const LoadedAssetBundle* loaded = AssetBundleManager::FindLoadedAssetBundle(name);
    // 0 means loaded but no longer referenced, which is a different state from -1.
    return loaded ? loaded->referencedCount : -1;
}

}  // namespace KestroTest
