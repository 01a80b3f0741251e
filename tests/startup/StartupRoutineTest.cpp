#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "devtools/lib/ServerFault.h"
#include "engine/assets/PackHash.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "scene/EffectManager.h"
#include "script/LuaManager.h"
#include "startup/Main.h"
#include "startup/StartupStats.h"
#include "tests/startup/StartupWorld.h"
#include "tools/TimeSync.h"
#include "ui/UIManager.h"
#include "ui/UIMsgbox.h"

namespace fs = std::filesystem;
using namespace KestroEngine;
using namespace StartupTest;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// name -> hash of the persistent hash file; empty when there is none.
std::map<std::string, std::string> PersistentHashes(const StartupWorld& world) {
    std::map<std::string, std::string> hashes;
    std::istringstream lines(ReadAll(world.persistent() + "/assets/res_persistent_hash"));
    for (std::string line; std::getline(lines, line);) {
        const size_t comma = line.find(',');
        if (comma != std::string::npos) hashes[line.substr(0, comma)] = line.substr(comma + 1);
    }
    return hashes;
}

bool IsBuiltin(const std::string& name) {
    return name.starts_with("assets/audios/");
}

std::string PackPath(const std::string& name) {
    return "/Ombrel/1/Android/" + name;
}

class StartupRoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Publish({});
        world.StartServer();
    }

    // Every pack is stored in the persistent folder with the server's hash and listed in the hash file.
    void ExpectEveryPackCurrent() {
        const auto hashes = PersistentHashes(world);
        for (const auto& pack : world.built().packs) {
            EXPECT_EQ(hashes.count(pack.name), 1u) << pack.name;
            if (hashes.count(pack.name)) {
                EXPECT_EQ(hashes.at(pack.name), pack.hash.ToString()) << pack.name;
            }
            const std::string bytes = ReadAll(world.persistent() + "/" + pack.name);
            EXPECT_EQ(
                PackHash::OfBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())),
                pack.hash)
                << pack.name;
        }
    }

    int PackRequests() {
        int count = 0;
        for (const auto& pack : world.built().packs)
            count += world.server().requestCount(PackPath(pack.name));
        return count;
    }

    // Boots, agrees to the download and runs to the hand-over.
    void InstallFully() {
        BootedClient client(world);
        ASSERT_TRUE(client.WaitForBox("本次更新需要下载"));
        client.ClickBox(true);
        ASSERT_TRUE(client.RunUntil([&] { return client.handedOver(); }))
            << testing::PrintToString(client.log().Errors());
    }

    StartupWorld world;
};

}  // namespace

TEST_F(StartupRoutineTest, FreshInstallDownloadsAfterConsentUnpacksAndHandsOverThenNothingIsLeftToDownload) {
    int downloaded = 0, builtin = 0;
    for (const auto& pack : world.built().packs) (IsBuiltin(pack.name) ? builtin : downloaded)++;
    ASSERT_GT(downloaded, 0);
    ASSERT_GT(builtin, 0);
    {
        BootedClient client(world);
        ASSERT_TRUE(client.WaitForBox("本次更新需要下载"));
        EXPECT_EQ(UIMsgbox::style, UIMsgbox::Style::ChooseOK);
        EXPECT_EQ(UIMsgbox::strTitle, "提示");
        EXPECT_FALSE(UIMsgbox::hideWhenLoading);
        EXPECT_EQ(PackRequests(), 0);  // nothing is fetched before the player agrees
        client.ClickBox(true);
        ASSERT_TRUE(client.RunUntil([&] { return client.handedOver(); }))
            << testing::PrintToString(client.log().Errors());

        const StartupStats& stats = StartupStats::Current();
        EXPECT_EQ(stats.packsDownloaded, downloaded);
        EXPECT_EQ(stats.packsUnpacked, builtin);
        EXPECT_EQ(stats.scriptPacks, 3);  // root, demo and the window scripts
        EXPECT_EQ(stats.audioPacks, 2);
        EXPECT_EQ(stats.effectPacks, 1);
        EXPECT_FALSE(stats.errorCode);
        EXPECT_TRUE(Main::isReady());
        EXPECT_TRUE(EffectManager::instance()->IsExisted("fx_glow"));
        for (const auto& pack : world.built().packs)
            EXPECT_EQ(world.server().requestCount(PackPath(pack.name)), IsBuiltin(pack.name) ? 0 : 1)
                << pack.name;

        // The main script got the hand-over values and runs.
        auto main = LuaManager::instance()->DoString(
            "local m = require('Main') return m.started, m.mainVersion, "
            "m.buildVersion, m.resourceVersion, m.projectFolder, m.resourceHost",
            "check");
        ASSERT_EQ(main.size(), 6u);
        EXPECT_TRUE(main[0].Get<bool>());
        EXPECT_EQ(main[1].Get<int>(), 172);
        EXPECT_EQ(main[2].Get<int>(), 2);
        EXPECT_EQ(main[3].Get<std::string>(), "1700000000.1");
        EXPECT_EQ(main[4].Get<std::string>(), "Ombrel");
        EXPECT_EQ(main[5].Get<std::string>(), world.host());
    }
    ExpectEveryPackCurrent();

    world.server().ResetCounters();
    BootedClient again(world);
    ASSERT_TRUE(again.RunUntil([&] { return again.handedOver() || UIManager::IsShow("UIMsgbox"); }));
    EXPECT_TRUE(again.handedOver()) << UIMsgbox::strContent;
    EXPECT_EQ(StartupStats::Current().packsDownloaded, 0);
    EXPECT_EQ(StartupStats::Current().packsUnpacked, 0);
    EXPECT_EQ(PackRequests(), 0);
}

TEST_F(StartupRoutineTest, DeclinedDownloadQuitsAndWritesNothing) {
    BootedClient client(world);
    ASSERT_TRUE(client.WaitForBox("本次更新需要下载"));
    client.ClickBox(false);
    EXPECT_TRUE(client.quit());
    EXPECT_FALSE(client.handedOver());
    EXPECT_FALSE(fs::exists(world.persistent() + "/assets/res_persistent_hash"));
    for (const auto& pack : world.built().packs)
        EXPECT_FALSE(fs::exists(world.persistent() + "/" + pack.name));
    EXPECT_EQ(PackRequests(), 0);
}

TEST_F(StartupRoutineTest, DownloadOnDemandAsksNothingStillUnpacksAndFetchesScriptsThroughThePackManager) {
    Publication onDemand;
    onDemand.downloadOnDemand = true;
    world.Publish(onDemand);
    BootedClient client(world);
    ASSERT_TRUE(client.RunUntil([&] { return client.handedOver() || UIManager::IsShow("UIMsgbox"); }));
    ASSERT_TRUE(client.handedOver()) << UIMsgbox::strContent;
    EXPECT_EQ(StartupStats::Current().packsDownloaded, 0);
    EXPECT_GT(StartupStats::Current().packsUnpacked, 0);
    for (const auto& pack : world.built().packs) {
        if (pack.name.starts_with("assets/script/")) {
            EXPECT_EQ(world.server().requestCount(PackPath(pack.name)), 1) << pack.name;
        }
    }
}

TEST_F(StartupRoutineTest, ForcedUpgradeOpensTheDownloadAddressAndQuits) {
    struct Case {
        int32_t minVersion;
        bool box;
    };
    for (const Case& c : {Case{172, false}, Case{173, true}}) {
        Publication upgrade;
        upgrade.upgrades = {{"Android_paskin_drevo", c.minVersion, "https://example.com/kestro.apk"}};
        world.Publish(upgrade);
        BootedClient client(world);
        std::vector<std::string> opened;
        Application::SetUrlOpener([&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        ASSERT_TRUE(client.WaitForBox()) << c.minVersion;
        if (!c.box) {
            EXPECT_NE(UIMsgbox::strContent.find("本次更新需要下载"), std::string::npos);
            continue;
        }
        EXPECT_EQ(UIMsgbox::strContent, std::string(Main::DownloadNewVersionMsg));
        EXPECT_FLOAT_EQ(UIMsgbox::countdown, 10.0f);
        client.ClickBox(true);
        EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/kestro.apk"});
        EXPECT_TRUE(client.quit());
        EXPECT_EQ(PackRequests(), 0);
        Application::SetUrlOpener({});
    }
}

TEST_F(StartupRoutineTest, MaintenanceBoxCountsDownOnceASecondAndStartUpBeginsAgainWhenItEnds) {
    const uint32_t now = 1800000000u;
    Publication maintenance;
    maintenance.maintenance = {{Main::MainVersion, now + 3}};
    world.Publish(maintenance);
    BootedClient client(
        world, [&] { TimeSync::SetClock([&client, now] { return now + client.harness().clock().Now(); }); });
    ASSERT_TRUE(client.WaitForBox("游戏维护中"));
    EXPECT_EQ(UIMsgbox::strBtnOK, "退出");
    EXPECT_FALSE(UIMsgbox::needTweenAni);
    const std::string first = UIMsgbox::strContent;
    ASSERT_TRUE(client.RunUntil([&] { return UIMsgbox::strContent != first; }));
    EXPECT_NE(UIMsgbox::strContent.find("<color=#ff0000>"), std::string::npos);
    // When the time is reached the whole start-up runs again and goes on to patching.
    ASSERT_TRUE(client.WaitForBox("本次更新需要下载"));
    EXPECT_EQ(StartupStats::Current().runs, 2);
}

TEST_F(StartupRoutineTest, TappingTheSkipCodeEndsTheMaintenanceWaitAndItsButtonQuits) {
    const uint32_t now = 1800000000u;
    Publication maintenance;
    maintenance.maintenance = {{Main::MainVersion, now + 3600}};
    world.Publish(maintenance);
    {
        BootedClient client(world, [&] {
            TimeSync::SetClock([&client, now] { return now + client.harness().clock().Now(); });
        });
        ASSERT_TRUE(client.WaitForBox("游戏维护中"));
        ASSERT_TRUE(Main::MaintenanceSkipCode().has_value());
        // Tap the code's cells on the 1280 x 720 keypad.
        for (char digit : std::to_string(*Main::MaintenanceSkipCode())) {
            const int d = digit - '1';
            const Vector2 at(1280.0f / 6.0f * (2 * (d % 3) + 1), 720.0f - 720.0f / 6.0f * (2 * (d / 3) + 1));
            Input::InjectTouch(0, TouchPhase::Began, at);
            client.harness().Step();
            Input::InjectTouch(0, TouchPhase::Ended, at);
            client.harness().Step(3);
        }
        ASSERT_TRUE(client.WaitForBox("本次更新需要下载"));
        EXPECT_TRUE(client.log().Contains("##### Match PIN success for skip maintenance waitting #####"));
        EXPECT_EQ(StartupStats::Current().runs, 1);
    }
    BootedClient client(
        world, [&] { TimeSync::SetClock([&client, now] { return now + client.harness().clock().Now(); }); });
    ASSERT_TRUE(client.WaitForBox("游戏维护中"));
    client.ClickBox(true);
    EXPECT_TRUE(client.quit());
}

TEST_F(StartupRoutineTest, AConnectionCutMidPackShowsItsCodeStoresNothingAndTheNextBootRepairs) {
    const std::string victim = "assets/effects/common.kestro3d";
    world.server().AddFault({KestroDevtools::ServerFault::Kind::DropAfter, "*/" + victim, 40, 1});
    {
        BootedClient client(world);
        ASSERT_TRUE(client.WaitForBox("本次更新需要下载"));
        client.ClickBox(true);
        ASSERT_TRUE(client.WaitForBox("错误码："));
        EXPECT_EQ(UIMsgbox::strContent, std::string(Main::LoadingFailedMsg) + "\n错误码：501");
        EXPECT_EQ(StartupStats::Current().errorCode, 501);
        EXPECT_FALSE(client.handedOver());
        EXPECT_FALSE(fs::exists(world.persistent() + "/" + victim));
        EXPECT_EQ(PersistentHashes(world).count(victim), 0u);
        // Unanswered, the error box quits by itself after its countdown.
        ASSERT_TRUE(client.RunUntil([&] { return client.quit(); }));
    }
    InstallFully();
    ExpectEveryPackCurrent();
}

TEST_F(StartupRoutineTest, APackWithAWrongHashIsRefusedAndNeverStored) {
    const std::string victim = "assets/script/demo.kestro3d";
    const std::string file = world.packFolder() + "/" + victim;
    const std::string good = ReadAll(file);
    std::string bad = good;
    bad[bad.size() - 1] ^= 0x5a;  // the signature stays, the content is not the manifest's
    KestroTest::WriteFile(file, bad);
    {
        BootedClient client(world);
        ASSERT_TRUE(client.WaitForBox("本次更新需要下载"));
        client.ClickBox(true);
        ASSERT_TRUE(client.WaitForBox("错误码："));
        EXPECT_EQ(UIMsgbox::strContent, std::string(Main::LoadingFailedMsg) + "\n错误码：502");
        EXPECT_FALSE(fs::exists(world.persistent() + "/" + victim));
        EXPECT_EQ(PersistentHashes(world).count(victim), 0u);
    }
    KestroTest::WriteFile(file, good);
    InstallFully();
    ExpectEveryPackCurrent();
}

TEST_F(StartupRoutineTest, AKilledRunLeavesAHashFileTheNextBootTrustsOnlyForWhatItLists) {
    {
        BootedClient client(world);
        ASSERT_TRUE(client.WaitForBox("本次更新需要下载"));
        client.ClickBox(true);
        ASSERT_TRUE(client.RunUntil([] { return StartupStats::Current().packsDownloaded >= 2; }));
    }  // the process dies here, mid-loop
    // A write cut short leaves its partial file beside the target, never a torn hash file.
    KestroTest::WriteFile(world.persistent() + "/assets/.res_persistent_hash.partial",
                          "assets/script/root.kes");
    const auto listed = PersistentHashes(world);
    world.server().ResetCounters();
    InstallFully();
    ExpectEveryPackCurrent();
    for (const auto& [name, hash] : listed) EXPECT_EQ(world.server().requestCount(PackPath(name)), 0) << name;
}

TEST_F(StartupRoutineTest, ABrokenHashFileOffersTheRepairWhichClearsItAndAsksForARestart) {
    InstallFully();
    KestroTest::WriteFile(world.persistent() + "/assets/res_persistent_hash",
                          "assets/script/root.kestro3d\n");
    {
        BootedClient client(world);
        ASSERT_TRUE(client.WaitForBox(std::string(Main::LoadingFileCorruptionMsg)));
        EXPECT_EQ(UIMsgbox::style, UIMsgbox::Style::ChooseOK);
        client.ClickBox(true);
        ASSERT_TRUE(client.WaitForBox("缓存清理完成，请重新启动游戏"));
        EXPECT_FALSE(fs::exists(world.persistent() + "/assets/res_persistent_hash"));
        client.ClickBox(true);
        EXPECT_TRUE(client.quit());
    }
    InstallFully();
    ExpectEveryPackCurrent();
}

TEST_F(StartupRoutineTest, DefinesWithQuotesAndLineBreaksReachLuaUnchanged) {
    Publication odd;
    odd.define = "a'b\\c\r\nd]]\"e";
    odd.downloadOnDemand = true;
    world.Publish(odd);
    BootedClient client(world);
    ASSERT_TRUE(client.RunUntil([&] { return client.handedOver(); }));
    auto result = LuaManager::instance()->DoString("return require('Main').startupDefines", "check");
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].Get<std::string>(), *odd.define);
}

TEST_F(StartupRoutineTest, AnExceptionInAStepEndsStartUpWithItsBox) {
    // A second effect pack with a name the first one has: the effect manager refuses it.
    Publication clash;
    clash.extraContent = {{"assets/effects/more.kestro3d/fx_glow.prefab.json",
                           R"({"name": "fx_glow", "components": [{"type": "Transform"}]})"}};
    clash.downloadOnDemand = true;
    world.Publish(clash);
    BootedClient client(world);
    ASSERT_TRUE(client.WaitForBox("错误码："));
    EXPECT_NE(UIMsgbox::strContent.find("错误码：1201"), std::string::npos);
    EXPECT_FALSE(client.handedOver());
}
