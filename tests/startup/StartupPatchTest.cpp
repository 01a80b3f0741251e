#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "resources/AssetBundleLoadOperation.h"
#include "resources/AssetBundleManager.h"
#include "script/LuaManager.h"
#include "startup/StartupStats.h"
#include "tests/startup/StartupWorld.h"

using namespace KestroEngine;
using namespace StartupTest;

namespace {

// kpack builds a patch onto a loopback resource server and an app package; the real start-up routine
// then reads exactly those files: manifest, version file, pack manifest, size file, downloads, unpacking.
class StartupPatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        publication.resourceVersion = 3;
        publication.patchVersion = "1700000000.2";
        publication.define = "DEMO";
        world.Publish(publication);
        world.StartServer();
    }

    static bool IsBuiltin(const std::string& name) { return name.starts_with("assets/audios/"); }
    std::string PackPath(const std::string& name) const { return "/Ombrel/3/Android/" + name; }
    int Requests(const std::string& name) { return world.server().requestCount(PackPath(name)); }

    // Boots, agrees to a download when one is offered, and runs to the hand-over.
    void Start(BootedClient& client) {
        bool asked = false;
        ASSERT_TRUE(client.RunUntil([&] {
            if (client.handedOver() || StartupStats::Current().errorCode) return true;
            if (!asked && client.WaitForBox("本次更新需要下载", 0.0)) {
                asked = true;
                client.ClickBox(true);
            }
            return false;
        }));
        ASSERT_TRUE(client.handedOver()) << testing::PrintToString(client.log().Errors());
    }

    Publication publication;
    StartupWorld world;
};

TEST_F(StartupPatchTest, ABuiltPatchIsWhatStartUpReads) {
    int builtin = 0;
    for (const auto& pack : world.built().packs) builtin += IsBuiltin(pack.name);
    {
        BootedClient client(world);
        Start(client);
        const StartupStats& stats = StartupStats::Current();
        EXPECT_EQ(stats.packsDownloaded, static_cast<int>(world.built().packs.size()) - builtin);
        EXPECT_EQ(stats.packsUnpacked, builtin);
        // The version file's patch version and the manifest's define reach the main script.
        auto values = LuaManager::instance()->DoString(
            "local m = require('Main') return m.resourceVersion, m.startupDefines", "check");
        ASSERT_EQ(values.size(), 2u);
        EXPECT_EQ(values[0].Get<std::string>(), "1700000000.2");
        EXPECT_EQ(values[1].Get<std::string>(), "DEMO");
        // Every pack now comes from the persistent folder: loading each fetches nothing more.
        for (const auto& pack : world.built().packs) {
            auto op = AssetBundleManager::LoadBundleAsync(pack.name);
            ASSERT_TRUE(client.RunUntil([&] { return op->isDone(); }, 10.0)) << pack.name;
            EXPECT_FALSE(op->downloadingError()) << pack.name;
            ASSERT_TRUE(op->assetBundle()) << pack.name;
            EXPECT_FALSE(op->assetBundle()->GetAllAssetNames().empty()) << pack.name;
            EXPECT_EQ(Requests(pack.name), IsBuiltin(pack.name) ? 0 : 1) << pack.name;
        }
    }
    // The next start finds everything current.
    world.server().ResetCounters();
    BootedClient client(world);
    Start(client);
    EXPECT_EQ(StartupStats::Current().packsDownloaded, 0);
    EXPECT_EQ(StartupStats::Current().packsUnpacked, 0);
    for (const auto& pack : world.built().packs) EXPECT_EQ(Requests(pack.name), 0) << pack.name;
}

TEST_F(StartupPatchTest, APatchDownloadsOnlyWhatChanged) {
    {
        BootedClient client(world);
        Start(client);
    }
    const std::string changed = "assets/ui/prefabs/uidemo.kestro3d";
    publication.patchVersion = "1700000100";
    publication.extraContent = {{changed + "/patch.txt", "window v2"}};
    world.Publish(publication);
    world.server().ResetCounters();
    BootedClient client(world);
    Start(client);
    EXPECT_EQ(StartupStats::Current().packsDownloaded, 1);
    EXPECT_EQ(StartupStats::Current().packsUnpacked, 0);
    for (const auto& pack : world.built().packs)
        EXPECT_EQ(Requests(pack.name), pack.name == changed ? 1 : 0) << pack.name;
}

}  // namespace
