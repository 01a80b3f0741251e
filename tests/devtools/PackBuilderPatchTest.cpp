/*
 * Checks what a pack build writes for a patch server and for an app package, mostly by reading the
 * output back through the client's own classes. The fixture lays down one script pack and one
 * window pack and keeps a single set of options, which the tests change between builds. The
 * client's key, mixing constant and start-up manifest are static state shared by builder and
 * tests, so a build has to leave them untouched and TearDown clears what a test sets itself.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "devtools/lib/PackBuilder.h"
#include "engine/assets/PackHash.h"
#include "startup/StartupManifest.h"
#include "tests/support/EngineHarness.h"
#include "tools/BuiltinResEncrypt.h"
#include "tools/EncryptTool.h"

using namespace KestroDevtools;
namespace fs = std::filesystem;

namespace {

class PackBuilderPatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        KestroTest::WriteFile(dir / "content/assets/script/main.kestro3d/main.lua.bytes", "return 1");
        KestroTest::WriteFile(dir / "content/assets/ui/prefabs/uilogin.kestro3d/uilogin.txt", "window");
        options.contentDir = dir / "content";
        options.outputDir = dir / "server/Ombrel/5";
    }
    // These three hold process-wide state. A key or manifest left over here would break later
    // tests that expect none to be set after a build.
    void TearDown() override {
        BuiltinResEncrypt::Reset();
        EncryptTool::Reset();
        StartupManifest::Clear();
    }
    // Uses the options as they stand at the call and refills the shared result, so settings from
    // an earlier build in the same test stay in force until they are reset.
    bool Build(std::string& error) { return PackBuilder(options).Build(result, error); }
    std::vector<uint8_t> Bytes(const std::string& path) {
        const std::string text = KestroTest::ReadFile(path);
        return {text.begin(), text.end()};
    }

    KestroTest::TempDir dir;
    PackBuildOptions options;
    PackBuildResult result;
};

TEST_F(PackBuilderPatchTest, TheVersionFileNamesTheManifestPack) {
    std::string error;
    options.patchVersion = "1700000000.3";
    options.downloadOnDemand = true;
    ASSERT_TRUE(Build(error)) << error;
    EXPECT_EQ(result.versionFile, dir / "server/Ombrel/5/Android/res_version");
    // One value per line and no newline at the end: manifest pack hash, 1 with downloadOnDemand
    // on, patch version, manifest CRC, size file CRC.
    EXPECT_EQ(KestroTest::ReadFile(result.versionFile),
              result.manifest.hash.ToString() + "\n1\n1700000000.3\n" + std::to_string(result.manifest.crc) +
                  "\n" + std::to_string(result.sizeFile.crc));
    EXPECT_EQ(KestroEngine::PackHash::OfBytes(Bytes(result.manifest.path)), result.manifest.hash);

    // The version file is read by line, so a line break inside the version would push both CRCs
    // one line down.
    options.patchVersion = "two\nlines";
    EXPECT_FALSE(PackBuilder(options).Build(result, error));
    EXPECT_EQ(error, "the patch version must be one non-empty line");
}

TEST_F(PackBuilderPatchTest, TheStartupManifestIsMergedThroughTheClientsReader) {
    const std::string path = dir / "server/Ombrel/startup_manifest";
    // The manifest sits beside the numbered output folders rather than inside one, so builds 5 and
    // 6 both merge into the same file.
    options.startupManifestPath = path;
    options.manifestPlatform = "Android_paskin_drevo";
    options.mainVersion = 172;
    options.resourceVersion = 5;
    options.define = "A;B";
    options.maintenance = {{172, 1800000000u}};
    options.upgrades = {{"Android_paskin_drevo", 170, "https://get"}};
    std::string error;
    ASSERT_TRUE(Build(error)) << error;
    EXPECT_EQ(result.startupManifest, path);
    // A second build for another version keeps the first entries.
    options.mainVersion = 173;
    options.resourceVersion = 6;
    // With these unset, the define, maintenance and upgrade values checked below can only come
    // from the entries that the first build left in the file.
    options.define.reset();
    options.maintenance.clear();
    options.upgrades.clear();
    options.outputDir = dir / "server/Ombrel/6";
    ASSERT_TRUE(Build(error)) << error;
    // This has to be checked before the test calls Deserialize, which fills the same static
    // manifest.
    EXPECT_FALSE(StartupManifest::IsValid()) << "the builder leaves the client's manifest as it found it";
    ASSERT_TRUE(StartupManifest::Deserialize(KestroTest::ReadFile(path)));
    EXPECT_EQ(StartupManifest::GetResourceVersion("Android_paskin_drevo", 172, true), 5);
    EXPECT_EQ(StartupManifest::GetResourceVersion("Android_paskin_drevo", 173, true), 6);
    EXPECT_EQ(StartupManifest::GetResourceVersion("iOS", 173, true), 0);
    EXPECT_EQ(StartupManifest::GetDefine("Android_paskin_drevo", 172, true), "A;B");
    EXPECT_EQ(StartupManifest::GetMaintenance(172), 1800000000u);
    EXPECT_EQ(StartupManifest::GetUpgradeMinVersion("Android_paskin_drevo"), 170);
    EXPECT_EQ(StartupManifest::GetUpgradeUrl("Android_paskin_drevo"), "https://get");

    // Valid JSON, but no start-up manifest. The build must fail without overwriting the file or
    // leaving an output folder behind.
    KestroTest::WriteFile(path, R"({"resource_dict": {}})");
    options.outputDir = dir / "server/Ombrel/7";
    EXPECT_FALSE(Build(error));
    EXPECT_NE(error.find("is not a start-up manifest"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir / "server/Ombrel/7"));
    EXPECT_EQ(KestroTest::ReadFile(path), R"({"resource_dict": {}})");
}

TEST_F(PackBuilderPatchTest, AppPackagesHoldBuiltinPacksAndTheirHashes) {
    options.appPackageDir = dir / "app";
    options.builtinPrefixes = {"assets/script/"};
    std::string error;
    ASSERT_TRUE(Build(error)) << error;
    // Packs are sorted by name, so "assets/script/..." comes before "assets/ui/...". The reference
    // points into result, which the builds in the loop below refill, so it must not be used after
    // them.
    const auto& script = result.packs.front();
    ASSERT_EQ(script.name, "assets/script/main.kestro3d");
    // Only the pack under the prefix is copied. The first "assets" in the path is Android's
    // built-in folder, the second is the start of the pack name.
    EXPECT_EQ(result.builtinFiles, std::vector<std::string>{dir / "app/assets/assets/script/main.kestro3d"});
    EXPECT_EQ(Bytes(result.builtinFiles[0]), Bytes(script.path));
    EXPECT_EQ(result.localHashFile, dir / "app/assets/assets/res_local_hash");
    EXPECT_EQ(KestroTest::ReadFile(result.localHashFile), script.name + "," + script.hash.ToString() + "\n");
    EXPECT_FALSE(fs::exists(dir / "app/assets/assets/res_protect_hash"));

    for (const char* platform : {"iOS", "Windows"}) {
        options.platform = platform;
        options.outputDir = dir / ("server/" + std::string(platform));
        ASSERT_TRUE(Build(error)) << error;
        // The expected path takes its folder from BuiltinFolder, so this shows only that the build
        // uses that function; the literals below pin the names.
        EXPECT_EQ(result.localHashFile,
                  dir / ("app/" + PackBuilder::BuiltinFolder(platform) + "/assets/res_local_hash"));
    }
    EXPECT_EQ(PackBuilder::BuiltinFolder("Android"), "assets");
    EXPECT_EQ(PackBuilder::BuiltinFolder("iOS"), "Raw");
    EXPECT_EQ(PackBuilder::BuiltinFolder("OSX"), "StreamingAssets");
}

TEST_F(PackBuilderPatchTest, APackKeyScramblesNamesAndBytesAsTheClientReadsThem) {
    options.appPackageDir = dir / "app";
    options.packKey = "k3y";
    std::string error;
    // A pack key needs the scrambler constant from the app's settings.json, which does not exist
    // yet.
    EXPECT_FALSE(Build(error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    KestroTest::WriteFile(dir / "app/settings.json", R"({"scramblerConstant": "1733"})");
    ASSERT_TRUE(Build(error)) << error;
    EXPECT_FALSE(BuiltinResEncrypt::hasKey()) << "the builder leaves the client's key as it found it";
    EXPECT_FALSE(EncryptTool::mixingConstant());

    // The key file keeps its plain name and content, since the client needs the key before it can
    // work out any scrambled path.
    EXPECT_EQ(KestroTest::ReadFile(dir / "app/assets/assets/res_protect_hash"), "k3y");
    // From here the test acts as the client: it needs the same constant and key as the build to
    // find and decode the files.
    EncryptTool::SetMixingConstant(1733);
    BuiltinResEncrypt::SetKey("k3y");
    const std::string hashPath =
        dir / ("app/assets/" + BuiltinResEncrypt::EncryptPath("assets/res_local_hash"));
    EXPECT_EQ(result.localHashFile, hashPath);
    auto hashes = Bytes(hashPath);
    BuiltinResEncrypt::DecryptBytes(hashes);
    std::string expected;
    for (const auto& pack : result.packs) expected += pack.name + "," + pack.hash.ToString() + "\n";
    EXPECT_EQ(std::string(hashes.begin(), hashes.end()), expected);
    for (const auto& pack : result.packs) {
        const std::string file = dir / ("app/assets/" + BuiltinResEncrypt::EncryptPath(pack.name));
        auto bytes = Bytes(file);
        // The bytes must differ before decoding and match after it; the second check alone would
        // also pass for a pack copied unscrambled.
        EXPECT_NE(bytes, Bytes(pack.path)) << pack.name;
        BuiltinResEncrypt::DecryptBytes(bytes);
        EXPECT_EQ(bytes, Bytes(pack.path)) << pack.name;
    }

    KestroTest::WriteFile(dir / "app/settings.json", R"({"scramblerConstant": -1})");
    // The earlier successful build already filled the old output folder, so a fresh one is needed
    // to show that nothing was written.
    options.outputDir = dir / "server/x";
    EXPECT_FALSE(Build(error));
    EXPECT_NE(error.find("scramblerConstant"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir / "server/x"));
}

}  // namespace
