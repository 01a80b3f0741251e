/*
 * Boots the client's whole start-up against packs built for the test and a local server, then
 * checks what the player sees, what is fetched and what stays on disk. A test publishes content,
 * creates a BootedClient, steps it with WaitForBox or RunUntil and answers boxes with ClickBox.
 * Stored files and the server belong to StartupWorld, so a later client finds what an earlier one
 * left, as after a restart. Where a test boots more than once, one client is destroyed before the
 * next is made. Results come from static state such as UIMsgbox and StartupStats, from the
 * persistent folder and from the server's request counters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devtools/lib/ServerFault.h"
#include "engine/assets/PackHash.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/native/AndroidActivity.h"
#include "engine/native/CrashReporter.h"
#include "engine/native/DesktopActivity.h"
#include "engine/native/SystemBrowser.h"
#include "scene/EffectManager.h"
#include "script/LuaManager.h"
#include "startup/Main.h"
#include "startup/StartupStats.h"
#include "startup/UILoading.h"
#include "tests/startup/StartupWorld.h"
#include "tools/TimeSync.h"
#include "tools/Utility.h"
#include "ui/UIManager.h"
#include "ui/UIMsgbox.h"

namespace fs = std::filesystem;
using namespace KestroEngine;
using namespace StartupTest;

namespace {

// A missing file gives an empty string, not an exception, so a hash comparison on it simply fails.
// Binary mode keeps the bytes of a pack unchanged on every platform.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// name -> hash of the persistent hash file; empty when there is none.
std::map<std::string, std::string> PersistentHashes(const StartupWorld& world) {
    std::map<std::string, std::string> hashes;
    std::istringstream lines(ReadAll(world.persistent() + "/assets/res_persistent_hash"));
    for (std::string line; std::getline(lines, line);) {
        // A line is a name, a comma and a hash, split at the first comma. Lines without a comma
        // are skipped here, although start-up itself treats such a file as corrupt.
        const size_t comma = line.find(',');
        if (comma != std::string::npos) hashes[line.substr(0, comma)] = line.substr(comma + 1);
    }
    return hashes;
}

// Packs in this folder are expected to be unpacked from the app and not requested from the server,
// so download counts leave them out.
bool IsBuiltin(const std::string& name) {
    return name.starts_with("assets/audios/");
}

// The 1 is the resource version of the publications used here, which leave it at its default. With
// a wrong number the counters would read 0, and checks for no requests would pass without testing
// anything.
std::string PackPath(const std::string& name) {
    return "/Ombrel/1/Android/" + name;
}

// Gives each test a default publication and a running server. Tests that need other content
// publish again on top of it before they boot.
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
            // The test for presence comes first because at() throws on an unknown name, which
            // would end the loop before the other packs are looked at.
            if (hashes.count(pack.name)) {
                EXPECT_EQ(hashes.at(pack.name), pack.hash.ToString()) << pack.name;
            }
            const std::string bytes = ReadAll(world.persistent() + "/" + pack.name);
            // Hashing the stored bytes as well catches a pack whose line in the hash file is right
            // while its content is not.
            EXPECT_EQ(
                PackHash::OfBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())),
                pack.hash)
                << pack.name;
        }
    }

    // Counts pack files only. The manifest and other files that start-up reads first are left out,
    // which is why a test can expect 0 after a boot.
    int PackRequests() {
        int count = 0;
        for (const auto& pack : world.built().packs)
            count += world.server().requestCount(PackPath(pack.name));
        return count;
    }

    // Boots, agrees to the download and runs to the hand-over.
    void InstallFully() {
        // The client is local to this helper, so it is gone on return and the caller can boot
        // another. A failed ASSERT in here leaves only the helper; the calling test carries on.
        BootedClient client(world);
        ASSERT_TRUE(client.WaitForBox("本次更新需要下载"));
        client.ClickBox(true);
        ASSERT_TRUE(client.RunUntil([&] { return client.handedOver(); }))
            << testing::PrintToString(client.log().Errors());
    }

    // Boots, agrees to the download and runs until start-up ends with its error box.
    void InstallFullyExpectingFailure() {
        BootedClient client(world);
        ASSERT_TRUE(client.WaitForBox("本次更新需要下载"));
        client.ClickBox(true);
        ASSERT_TRUE(client.WaitForBox("错误码："));
        // The full text with the hand-over's code is compared, so a failure in an earlier step,
        // which has another code, does not pass for this one.
        EXPECT_EQ(UIMsgbox::strContent,
                  Main::ErrorMsgboxContent(std::string(Main::StartupFailedMsg), Main::HandOverErrorCode));
        EXPECT_FALSE(client.handedOver());
    }

    // Outlives the clients made in a test body, and so carries the stored packs and the server
    // from one boot to the next.
    StartupWorld world;
};

}  // namespace

TEST_F(StartupRoutineTest, FreshInstallDownloadsAfterConsentUnpacksAndHandsOverThenNothingIsLeftToDownload) {
    int downloaded = 0, builtin = 0;
    for (const auto& pack : world.built().packs) (IsBuiltin(pack.name) ? builtin : downloaded)++;
    // Both kinds of pack must exist, or the checks on downloading and unpacking below would hold
    // without proving anything.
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
        // Exactly one request for a downloaded pack means that loading the scripts, sounds and
        // effects afterwards did not fetch it again.
        for (const auto& pack : world.built().packs)
            EXPECT_EQ(world.server().requestCount(PackPath(pack.name)), IsBuiltin(pack.name) ? 0 : 1)
                << pack.name;

        // The main script got the hand-over values and runs.
        auto main = LuaManager::instance()->DoString(
            "local m = require('Main') return m.started, m.mainVersion, "
            "m.buildVersion, m.resourceVersion, m.projectFolder, m.resourceHost",
            "check");
        // Must be an ASSERT, since the lines below index the vector.
        ASSERT_EQ(main.size(), 6u);
        EXPECT_TRUE(main[0].Get<bool>());
        EXPECT_EQ(main[1].Get<int>(), 172);
        EXPECT_EQ(main[2].Get<int>(), 2);
        EXPECT_EQ(main[3].Get<std::string>(), "1700000000.1");
        EXPECT_EQ(main[4].Get<std::string>(), "Ombrel");
        EXPECT_EQ(main[5].Get<std::string>(), world.host());
    }
    ExpectEveryPackCurrent();

    // From here on the counters show the second boot alone.
    world.server().ResetCounters();
    BootedClient again(world);
    // Stopping at a box too makes an unexpected one fail with its own text, instead of waiting for
    // a hand-over that will not come.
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
    // The built-in packs are part of this check: unpacking must not begin before the player has
    // answered either.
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
    // This statistic covers start-up's own download step. The script packs are still fetched, once
    // each, when they are loaded, and only the server's counters show that.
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
    // The app's own version is 172. A minimum of 172 is therefore met and start-up goes on to the
    // ordinary download box, while 173 is one too high and forces the upgrade.
    for (const Case& c : {Case{172, false}, Case{173, true}}) {
        Publication upgrade;
        upgrade.upgrades = {{"Android_paskin_drevo", c.minVersion, "https://example.com/kestro.apk"}};
        world.Publish(upgrade);
        BootedClient client(world);
        // Addresses are recorded instead of opened, so the test can read them back. The mode is
        // static and outlasts the client, hence the Launch call at the end of the case.
        SystemBrowser::RecordOnly();
        ASSERT_TRUE(client.WaitForBox()) << c.minVersion;
        if (!c.box) {
            EXPECT_NE(UIMsgbox::strContent.find("本次更新需要下载"), std::string::npos);
            continue;
        }
        EXPECT_EQ(UIMsgbox::strContent, std::string(Main::DownloadNewVersionMsg));
        EXPECT_FLOAT_EQ(UIMsgbox::countdown, 10.0f);
        client.ClickBox(true);
        EXPECT_EQ(SystemBrowser::opened(), std::vector<std::string>{"https://example.com/kestro.apk"});
        EXPECT_TRUE(client.quit());
        EXPECT_EQ(PackRequests(), 0);
        SystemBrowser::Launch();
    }
}

TEST_F(StartupRoutineTest, MaintenanceBoxCountsDownOnceASecondAndStartUpBeginsAgainWhenItEnds) {
    // The server clock moves only when the test says, so frames spent waiting on the network cannot
    // run the maintenance out before the box is seen.
    uint32_t serverNow = 1800000000u;
    const uint32_t end = serverNow + 3;
    Publication maintenance;
    maintenance.maintenance = {{Main::MainVersion, end}};
    world.Publish(maintenance);
    // The clock holds a reference to serverNow, so changing the variable below moves the server
    // time for the running client.
    BootedClient client(world, [&] { TimeSync::SetClock([&serverNow] { return double(serverNow); }); });
    // Builds the same coloured text as the box. Searching for it with its tags cannot match some
    // other number in the message.
    const auto remaining = [](int64_t seconds) {
        return "<color=#ff0000>" + Utility::FormatSimpleTime(seconds) + "</color>";
    };
    ASSERT_TRUE(client.WaitForBox("游戏维护中"));
    EXPECT_EQ(UIMsgbox::strBtnOK, "退出");
    EXPECT_FALSE(UIMsgbox::needTweenAni);
    EXPECT_NE(UIMsgbox::strContent.find(remaining(3)), std::string::npos) << UIMsgbox::strContent;
    // Each second of the box's wait reads the clock again and shows what is left.
    serverNow += 1;
    ASSERT_TRUE(client.WaitForBox(remaining(2)));
    // Frames pass for 2.5 seconds while the server clock stands still. The text must stay at 2,
    // which shows that the rest is worked out from the clock and not by counting ticks.
    client.harness().StepSeconds(2.5);
    EXPECT_NE(UIMsgbox::strContent.find(remaining(2)), std::string::npos)
        << "refreshed without a clock change";
    // Refreshing the text happens within one run of start-up; only the end of the maintenance
    // begins another.
    EXPECT_EQ(StartupStats::Current().runs, 1);
    // When the time is reached the whole start-up runs again and goes on to patching.
    serverNow = end;
    ASSERT_TRUE(client.WaitForBox("本次更新需要下载"));
    EXPECT_EQ(StartupStats::Current().runs, 2);
}

TEST_F(StartupRoutineTest, TappingTheSkipCodeEndsTheMaintenanceWaitAndItsButtonQuits) {
    const uint32_t now = 1800000000u;
    Publication maintenance;
    maintenance.maintenance = {{Main::MainVersion, now + 3600}};
    world.Publish(maintenance);
    {
        // The clock is fixed an hour before the end, so the wait cannot run out by itself and only
        // the code can end it.
        BootedClient client(world, [&] { TimeSync::SetClock([now] { return double(now); }); });
        ASSERT_TRUE(client.WaitForBox("游戏维护中"));
        ASSERT_TRUE(Main::MaintenanceSkipCode().has_value());
        // Tap the code's cells on the 1280 x 720 keypad.
        for (char digit : std::to_string(*Main::MaintenanceSkipCode())) {
            // The digits 1 to 9 fill a 3 by 3 grid from the top left, and y counts from the bottom
            // of the screen. For digit 5, d is 4, so column and row are both 1: x = 1280 / 6 * 3 =
            // 640 and y = 720 - 720 / 6 * 3 = 360, the centre. A 0 would fall outside the grid.
            const int d = digit - '1';
            const Vector2 at(1280.0f / 6.0f * (2 * (d % 3) + 1), 720.0f - 720.0f / 6.0f * (2 * (d / 3) + 1));
            Input::InjectTouch(0, TouchPhase::Began, at);
            // Press and release are put in separate frames, so that each one is seen as its own
            // event.
            client.harness().Step();
            Input::InjectTouch(0, TouchPhase::Ended, at);
            client.harness().Step(3);
        }
        ASSERT_TRUE(client.WaitForBox("本次更新需要下载"));
        EXPECT_TRUE(client.log().Contains("##### Match PIN success for skip maintenance waitting #####"));
        // Skipping goes on within the same run, unlike a maintenance that ends, which starts the
        // routine again.
        EXPECT_EQ(StartupStats::Current().runs, 1);
    }
    // The box is back at the next boot: the skip is not remembered.
    BootedClient client(world, [&] { TimeSync::SetClock([now] { return double(now); }); });
    ASSERT_TRUE(client.WaitForBox("游戏维护中"));
    client.ClickBox(true);
    EXPECT_TRUE(client.quit());
}

TEST_F(StartupRoutineTest, AConnectionCutMidPackShowsItsCodeStoresNothingAndTheNextBootRepairs) {
    const std::string victim = "assets/effects/common.kestro3d";
    // The pattern matches the pack by the end of its path. The fault is used up by the first boot,
    // since the install below succeeds against the same server.
    world.server().AddFault({KestroDevtools::ServerFault::Kind::DropAfter, "*/" + victim, 40, 1});
    {
        BootedClient client(world);
        ASSERT_TRUE(client.WaitForBox("本次更新需要下载"));
        client.ClickBox(true);
        ASSERT_TRUE(client.WaitForBox("错误码："));
        EXPECT_EQ(UIMsgbox::strContent, std::string(Main::LoadingFailedMsg) + "\n错误码：501");
        EXPECT_EQ(StartupStats::Current().errorCode, 501);
        EXPECT_FALSE(client.handedOver());
        // Neither the pack nor its line in the hash file may be left. A line without a complete
        // pack would make the next boot take it as current.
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
    // XOR with a value other than 0 is sure to change the byte, and the length stays the same, so
    // the size alone does not give the pack away.
    bad[bad.size() - 1] ^= 0x5a;  // the signature stays, the content is not the manifest's
    KestroTest::WriteFile(file, bad);
    {
        BootedClient client(world);
        ASSERT_TRUE(client.WaitForBox("本次更新需要下载"));
        client.ClickBox(true);
        ASSERT_TRUE(client.WaitForBox("错误码："));
        // The code is 502 and not the 501 of a broken connection: the transfer was complete, but
        // its content was refused.
        EXPECT_EQ(UIMsgbox::strContent, std::string(Main::LoadingFailedMsg) + "\n错误码：502");
        EXPECT_FALSE(fs::exists(world.persistent() + "/" + victim));
        EXPECT_EQ(PersistentHashes(world).count(victim), 0u);
    }
    // With the good bytes back on the server, the next boot asks for the pack again because it was
    // not listed as stored.
    KestroTest::WriteFile(file, good);
    InstallFully();
    ExpectEveryPackCurrent();
}

TEST_F(StartupRoutineTest, AKilledRunLeavesAHashFileTheNextBootTrustsOnlyForWhatItLists) {
    {
        BootedClient client(world);
        ASSERT_TRUE(client.WaitForBox("本次更新需要下载"));
        client.ClickBox(true);
        // At least two, not exactly two: the condition is looked at between steps, and the count
        // may rise by more than one in a step.
        ASSERT_TRUE(client.RunUntil([] { return StartupStats::Current().packsDownloaded >= 2; }));
    }  // the process dies here, mid-loop
    // A write cut short leaves its partial file beside the target, never a torn hash file.
    KestroTest::WriteFile(world.persistent() + "/assets/.res_persistent_hash.partial",
                          "assets/script/root.kes");
    // Read before the next boot adds to the file. Packs in this list must not be requested again;
    // packs outside it may be fetched a second time.
    const auto listed = PersistentHashes(world);
    world.server().ResetCounters();
    InstallFully();
    ExpectEveryPackCurrent();
    for (const auto& [name, hash] : listed) EXPECT_EQ(world.server().requestCount(PackPath(name)), 0) << name;
}

TEST_F(StartupRoutineTest, ABrokenHashFileOffersTheRepairWhichClearsItAndAsksForARestart) {
    InstallFully();
    // The line has a name but no comma and no hash, which is what start-up takes as a corrupt
    // file.
    KestroTest::WriteFile(world.persistent() + "/assets/res_persistent_hash",
                          "assets/script/root.kestro3d\n");
    {
        BootedClient client(world);
        ASSERT_TRUE(client.WaitForBox(std::string(Main::LoadingFileCorruptionMsg)));
        EXPECT_EQ(UIMsgbox::style, UIMsgbox::Style::ChooseOK);
        client.ClickBox(true);
        ASSERT_TRUE(client.WaitForBox("缓存清理完成，请重新启动游戏"));
        // The file is already gone when the second box appears, so the repair does not depend on
        // how that box is answered.
        EXPECT_FALSE(fs::exists(world.persistent() + "/assets/res_persistent_hash"));
        client.ClickBox(true);
        EXPECT_TRUE(client.quit());
    }
    InstallFully();
    ExpectEveryPackCurrent();
}

TEST_F(StartupRoutineTest, DefinesWithQuotesAndLineBreaksReachLuaUnchanged) {
    Publication odd;
    // Each piece could end or alter some form of Lua string: quotes close a short string, a
    // backslash starts an escape, ]] closes a long one, and Lua turns a raw CR LF in source text
    // into a single line break.
    odd.define = "a'b\\c\r\nd]]\"e";
    // Without a download box there is nothing to click, so one RunUntil reaches the hand-over.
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
    // The exception has become an ordinary error box with a code of its own, and the client is
    // still running to show it.
    EXPECT_NE(UIMsgbox::strContent.find("错误码：1201"), std::string::npos);
    EXPECT_FALSE(client.handedOver());
}

TEST_F(StartupRoutineTest,
       ANonEmptyChannelIdWinsOverThePlatformNameAndTheUnansweredUpgradeBoxOpensItsAddress) {
    // The manifest has an upgrade for the channel only: the box shows when the channel id is the key.
    Publication upgrade;
    // The versions make the key decide: the channel's 173 is above the app's 172 and asks for an
    // upgrade, the platform's 172 does not.
    upgrade.upgrades = {{"huawei", 173, "https://example.com/huawei.apk"},
                        {"Android_paskin_drevo", 172, "https://example.com/kestro.apk"}};
    world.Publish(upgrade);
    {
        // The activity is installed through the boot hook so that its answer to GetChannelID is
        // there when start-up asks for it.
        BootedClient client(world, [] {
            auto desktop = std::make_shared<DesktopActivity>(Application::identifier() + ".MainActivity");
            desktop->SetAnswer("GetChannelID", std::string("huawei"));
            AndroidActivity::Install(desktop);
        });
        SystemBrowser::RecordOnly();
        ASSERT_TRUE(client.WaitForBox(std::string(Main::DownloadNewVersionMsg)));
        EXPECT_EQ(CrashReporter::channel(), "huawei");
        // Left alone, the box presses OK itself after its 10 s countdown: the address opens, the app quits.
        const double shown = Time::realtimeSinceStartupAsDouble();
        ASSERT_TRUE(client.RunUntil([&] { return client.quit(); }));
        // Slightly under 10 because the box was already up for a moment when the time was taken.
        EXPECT_GE(Time::realtimeSinceStartupAsDouble() - shown, 9.9);
        EXPECT_EQ(SystemBrowser::opened(), std::vector<std::string>{"https://example.com/huawei.apk"});
        SystemBrowser::Launch();
    }
    // The installed activity is static and outlasts the client; without the reset the next boot
    // would get the same channel id.
    AndroidActivity::Reset();
    // Without a channel id the platform name is the key: no upgrade for it, so patching goes on.
    BootedClient client(world);
    // Waits for whichever box comes first, so a wrongly shown upgrade box is caught by the text
    // check below.
    ASSERT_TRUE(client.WaitForBox());
    EXPECT_NE(UIMsgbox::strContent.find("本次更新需要下载"), std::string::npos) << UIMsgbox::strContent;
    EXPECT_EQ(CrashReporter::channel(), "Android_paskin_drevo");
}

TEST_F(StartupRoutineTest, TheLoadingBarReachesItsShareAtTheHandOverThroughThePartsSubWeights) {
    Publication onDemand;
    onDemand.downloadOnDemand = true;
    world.Publish(onDemand);
    BootedClient client(world);
    std::vector<float> weights;
    ASSERT_TRUE(client.RunUntil([&] {
        if (UILoading* loading = UIManager::Find<UILoading>()) {
            // A weight is stored only when it changes, so the list holds the steps of the bar and
            // not one entry per frame.
            if (weights.empty() || weights.back() != loading->mainWeight())
                weights.push_back(loading->mainWeight());
        }
        return client.handedOver() || StartupStats::Current().errorCode;
    }));
    ASSERT_TRUE(client.handedOver());
    UILoading* loading = UIManager::Find<UILoading>();
    ASSERT_TRUE(loading);
    EXPECT_NEAR(loading->simulateProgress(), 0.7f, 1e-5f);
    // The script packs (3) share 0.2 above 0.1, the sound packs (2) 0.3 above 0.3, the effect pack 0.4
    // above 0.6; each is a fraction of start-up's 0.7 of the bar.
    std::vector<float> expected = {0.7f * 0.02f, 0.7f * 0.08f};
    // After the first script pack this is 0.7 * (0.0667 + 0.1), about 0.117, and after the third
    // 0.7 * 0.3 = 0.21. The sound packs then give 0.315 and 0.42, and the effect pack ends at the
    // full 0.7.
    for (int i = 1; i <= 3; ++i) expected.push_back(0.7f * (0.2f / 3 * float(i) + 0.099999994f));
    for (int i = 1; i <= 2; ++i) expected.push_back(0.7f * (0.3f / 2 * float(i) + 0.3f));
    expected.push_back(0.7f * (0.39999998f + 0.6f));
    size_t at = 0;
    // Moves on only when a weight equals the next expected one. Other weights may lie in between,
    // but the expected ones must all appear in this order for the index to reach the end.
    for (float weight : weights)
        if (at < expected.size() && std::abs(weight - expected[at]) < 1e-5f) ++at;
    EXPECT_EQ(at, expected.size()) << testing::PrintToString(weights);
}

TEST_F(StartupRoutineTest, ADamagedStoredPackIsOfferedTheRepairAndFetchedAgain) {
    InstallFully();
    const std::string victim = "assets/script/demo.kestro3d";
    std::string bytes = ReadAll(world.persistent() + "/" + victim);
    // This time the copy on disk is changed, not the one on the server, so the hash file still
    // lists the right hash for wrong bytes.
    bytes.back() ^= 0x5a;
    KestroTest::WriteFile(world.persistent() + "/" + victim, bytes);
    {
        BootedClient client(world);
        ASSERT_TRUE(client.WaitForBox(std::string(Main::LoadingFileCorruptionMsg)));
        // Damage in a stored pack has its own code, apart from the 501 and 502 of a download, and
        // leads to the repair instead of a plain error box.
        EXPECT_EQ(StartupStats::Current().errorCode, 1001);
        EXPECT_FALSE(LuaManager::instance());  // no script ran from the damaged pack
        // Even unrepaired, the damaged copy no longer counts as stored.
        EXPECT_EQ(PersistentHashes(world).count(victim), 0u);
        client.ClickBox(true);
        ASSERT_TRUE(client.WaitForBox("缓存清理完成，请重新启动游戏"));
    }
    world.server().ResetCounters();
    InstallFully();
    ExpectEveryPackCurrent();
    // The request of the first install was wiped by the reset, so this one is the new download
    // after the repair.
    EXPECT_EQ(world.server().requestCount(PackPath(victim)), 1);
}

TEST_F(StartupRoutineTest, AStoredPackWhoseAssetFailsItsCrcInTheGameIsFetchedAtTheNextStart) {
    InstallFully();
    // Start-up does not check window packs; the game finds the damage when it opens the window.
    const std::string victim = "assets/ui/prefabs/uidemo.kestro3d";
    std::string bytes = ReadAll(world.persistent() + "/" + victim);
    bytes.back() ^= 0x5a;
    KestroTest::WriteFile(world.persistent() + "/" + victim, bytes);
    {
        BootedClient client(world);
        // The hash file is read again at each step until the running game has removed the pack's
        // line, which is the mark for the next start.
        ASSERT_TRUE(client.RunUntil([&] { return PersistentHashes(world).count(victim) == 0; }))
            << testing::PrintToString(client.log().Errors());
        // The damage is found only after a normal hand-over, so it does not count as a failed
        // start-up.
        EXPECT_TRUE(client.handedOver());
        EXPECT_TRUE(client.log().Contains("stored pack " + victim + " is damaged"));
    }
    world.server().ResetCounters();
    BootedClient client(world);
    // The one pack without a line is enough to bring the download question back.
    ASSERT_TRUE(client.WaitForBox("本次更新需要下载"));
    client.ClickBox(true);
    ASSERT_TRUE(client.RunUntil([&] { return client.handedOver(); }));
    EXPECT_EQ(world.server().requestCount(PackPath(victim)), 1);
    EXPECT_EQ(PersistentHashes(world).count(victim), 1u);
}

TEST_F(StartupRoutineTest, AFaultyMainScriptOnTheServerKeepsTheCacheAndSaysTheGameCouldNotStart) {
    Publication broken;
    // The faulty script is part of the published pack, so the pack's hash is right and the
    // download accepts it. The failure comes only when the script runs.
    broken.extraContent = {{"assets/script/root.kestro3d/main.lua", "error('main script is broken')"}};
    world.Publish(broken);
    InstallFullyExpectingFailure();
    // The stored packs and their hash file stay: a fixed script on the server needs no repair here.
    EXPECT_EQ(PersistentHashes(world).size(), world.built().packs.size());
}

TEST_F(StartupRoutineTest, AStoredScriptFoundDamagedInTheHandOverOffersTheRepair) {
    InstallFully();
    // Damaged after start-up checked it (bytes changed in place, under the open pack), so the main
    // script's asset fails its CRC when the hand-over reads it.
    const std::string victim = world.persistent() + "/assets/script/root.kestro3d";
    BootedClient client(world);
    // Start-up is ready before the main script is handed over, and the damage has to be done in
    // that gap. The ASSERT below makes sure the client has not already passed it.
    ASSERT_TRUE(client.RunUntil([] { return Main::isReady(); }));
    ASSERT_FALSE(client.handedOver());
    {
        // Opening for reading and writing together keeps the existing content; writing alone would
        // empty the file.
        std::fstream file(victim, std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(-1, std::ios::end);
        const char last = static_cast<char>(file.get());
        // Reading the byte moved the position past it, so it has to go back before the write. A
        // file stream also needs a seek between reading and writing.
        file.seekp(-1, std::ios::end);
        file.put(static_cast<char>(last ^ 0x5a));
    }
    ASSERT_TRUE(client.WaitForBox(std::string(Main::LoadingFileCorruptionMsg)));
    EXPECT_EQ(UIMsgbox::style, UIMsgbox::Style::ChooseOK);
    // The code is the same as for a faulty main script, but here the stored pack itself is
    // damaged, so the box offers the repair instead of only reporting the failure.
    EXPECT_EQ(StartupStats::Current().errorCode, Main::HandOverErrorCode);
    EXPECT_FALSE(client.handedOver());
    // With its line gone, the damaged pack no longer counts as stored, even though the repair has
    // not been accepted yet.
    EXPECT_EQ(PersistentHashes(world).count("assets/script/root.kestro3d"), 0u);
}
