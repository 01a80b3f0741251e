// Every start-up failure code through the real boot: each row a server fault or local damage, and the
// code, message, box and repair offer it must end with.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devtools/lib/PackBuilder.h"
#include "devtools/lib/ServerFault.h"
#include "engine/io/PackCache.h"
#include "startup/Main.h"
#include "startup/PersistentFileWriter.h"
#include "startup/StartupManifest.h"
#include "startup/StartupStats.h"
#include "tests/startup/StartupWorld.h"
#include "ui/UIManager.h"
#include "ui/UIMsgbox.h"

namespace fs = std::filesystem;
using namespace KestroEngine;
using namespace StartupTest;
using Fault = KestroDevtools::ServerFault;

namespace {

// Binary mode keeps pack bytes unchanged. A file that can't be opened reads as an empty string,
// which the callers' checks or parsing must catch.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void FlipLastByte(const std::string& path) {
    std::string bytes = ReadAll(path);
    ASSERT_FALSE(bytes.empty()) << path;
    // XOR with a non-zero value is certain to change the byte, for example 0x00 to 0x5a, while the
    // length stays the same. The file therefore fails on its content, not on its size.
    bytes.back() ^= 0x5a;
    KestroTest::WriteFile(path, bytes);
}

std::string FirstPack(const StartupWorld& world, const std::string& prefix) {
    for (const auto& pack : world.built().packs)
        if (pack.name.starts_with(prefix)) return pack.name;
    // No match gives an empty name. Appended to a folder path, that reads as empty, and the ASSERT
    // in FlipLastByte reports it.
    return {};
}

// Replaces one line (0-based) of the published version file.
void SetVersionLine(const StartupWorld& world, size_t index, const std::string& text) {
    const std::string path = world.packFolder() + "/res_version";
    std::vector<std::string> lines;
    std::istringstream in(ReadAll(path));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 5u);
    lines[index] = text;
    std::string joined;
    // Lines are joined without a newline at the end, so five lines stay five lines.
    for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    KestroTest::WriteFile(path, joined);
}

// Publishes a size pack holding `text` and names its CRC in the version file, so only its content is wrong.
void PublishSizeText(const StartupWorld& world, const std::string& text) {
    KestroTest::TempDir dir;
    // The folder with the pack extension becomes one pack and the text file its content, which is
    // why exactly one built pack is expected.
    KestroTest::WriteFile(dir / "content/res_sizecfg.kestro3d/res_sizecfg.txt", text);
    KestroDevtools::PackBuildOptions options;
    options.contentDir = dir / "content";
    options.outputDir = dir / "out";
    KestroDevtools::PackBuildResult built;
    std::string error;
    ASSERT_TRUE(KestroDevtools::PackBuilder(options).Build(built, error)) << error;
    ASSERT_EQ(built.packs.size(), 1u);
    const std::string bytes = ReadAll(built.packs[0].path);
    // The pack and its CRC have to change together. With the old CRC left in place, the boot would
    // stop at the checksum and never read the text this row is about.
    KestroTest::WriteFile(world.packFolder() + "/res_sizecfg", bytes);
    SetVersionLine(world, 4,
                   std::to_string(PackCache::Crc32(
                       std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))));
}

// Makes every persistent write of a file whose path holds `piece` fail before it lands.
void FailWritesOf(std::string piece) {
    // The hook receives the path of the partial file just before it is renamed into place; with
    // that file gone, the rename has nothing to move. The text is captured by value because the
    // hook outlives this call.
    PersistentFileWriter::SetBeforeRenameHook([piece](const std::string& partial) {
        if (partial.find(piece) != std::string::npos) fs::remove(partial);
    });
}

// One failure case: what to publish, what to break and how start-up must end. The steps default to
// doing nothing, so a row fills in only what it needs.
struct Row {
    const char* name;
    int code;
    // A view, not a copy: it must refer to text that outlives the table, as the message constants
    // of Main do.
    std::string_view msg;
    // Selects the expected box. True means the bare message with a choice to repair; false means
    // the message combined with its code and only an OK button.
    bool fixPatch;
    // Changes the publication before it is built, unlike damage, which works on the published
    // world.
    std::function<void(Publication&)> publish = {};
    bool installFirst = false;  // a full install runs before the damage
    std::function<void(StartupWorld&)> damage = {};
};

// A row shows as its name in test output.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class StartupCodesTest : public ::testing::TestWithParam<Row> {
protected:
    // The hook is global and would make writes fail in the rows that follow, so it is cleared even
    // after a failed test.
    void TearDown() override { PersistentFileWriter::SetBeforeRenameHook({}); }

    void InstallFully(StartupWorld& world) {
        // The client lives only inside this helper, so it has shut down before a row damages the
        // stored files.
        BootedClient client(world);
        ASSERT_TRUE(client.WaitForBox("本次更新需要下载"));
        client.ClickBox(true);
        ASSERT_TRUE(client.RunUntil([&] { return client.handedOver(); }))
            << testing::PrintToString(client.log().Errors());
    }

    // Boots, agrees to a download when asked, and runs until start-up ends in an error.
    void ExpectEnding(StartupWorld& world, const Row& row) {
        BootedClient client(world);
        // Allows a single click on the download question, so a box that stays up for several
        // frames isn't clicked again.
        bool consented = false;
        ASSERT_TRUE(client.RunUntil([&] {
            // Reaching the hand-over also stops the loop. A row that wrongly succeeds then fails
            // at the check below instead of using up the time limit.
            if (StartupStats::Current().errorCode || client.handedOver()) return true;
            if (!consented && UIManager::IsShow("UIMsgbox") &&
                UIMsgbox::strContent.find("本次更新需要下载") != std::string::npos) {
                consented = true;
                client.ClickBox(true);
            }
            return false;
        })) << testing::PrintToString(client.log().Errors());
        ASSERT_FALSE(client.handedOver());
        EXPECT_EQ(StartupStats::Current().errorCode, row.code)
            << testing::PrintToString(client.log().Errors());
        // The expected text depends on the repair offer. Rows that offer repair show the message
        // as it is, and the others have ErrorMsgboxContent add the code.
        const std::string content =
            row.fixPatch ? std::string(row.msg) : Main::ErrorMsgboxContent(std::string(row.msg), row.code);
        // The code can be recorded before its box appears, so the box gets a few more seconds.
        ASSERT_TRUE(client.WaitForBox(content, 5.0)) << UIMsgbox::strContent;
        EXPECT_EQ(UIMsgbox::strContent, content);
        EXPECT_EQ(UIMsgbox::style, row.fixPatch ? UIMsgbox::Style::ChooseOK : UIMsgbox::Style::TipOK);
        EXPECT_TRUE(client.log().Contains(", errorCode: " + std::to_string(row.code)));
        if (row.code == Main::HandOverErrorCode) {
            // The start-up manifest stays, so nothing about the server's answer is forgotten.
            EXPECT_EQ(StartupManifest::GetResourceVersion("Android_paskin_drevo", Main::MainVersion, true),
                      1);
        }
    }
};

// The table: one row per way start-up can end in an error.
std::vector<Row> Rows() {
    // In the rows below, the repair offer goes with the cache message and with no other. Damage
    // inside the app package uses the internal message and offers none.
    const std::string_view check = Main::VersionCheckFailedMsg, loading = Main::LoadingFailedMsg,
                           internal = Main::InternalFileCorruptionMsg, cache = Main::LoadingFileCorruptionMsg,
                           io = Main::IOErrorMsg, failed = Main::StartupFailedMsg;
    auto onDemand = [](Publication& p) { p.downloadOnDemand = true; };
    auto fault = [](Fault::Kind kind, std::string pattern, int64_t value) {
        // Captured by value, since the returned function runs long after Rows has returned. The
        // value depends on the kind: an HTTP status for Status, or 40 for the pack that DropAfter
        // cuts short.
        return [=](StartupWorld& w) { w.server().AddFault({kind, pattern, value, -1}); };
    };
    auto hook = [](std::string piece) { return [piece](StartupWorld&) { FailWritesOf(piece); }; };
    return {
        {"malformed settings",
         Main::SettingsErrorCode,
         internal,
         false,
         {},
         false,
         [](StartupWorld& w) {
             auto settings = nlohmann::json::parse(ReadAll(w.appPackage() + "/settings.json"));
             // The file stays valid JSON and only this one value is bad, so the failure comes from
             // checking the settings and not from parsing them.
             settings["scriptKey"] = "not a key";
             KestroTest::WriteFile(w.appPackage() + "/settings.json", settings.dump());
         }},
        {"start-up manifest request fails",
         91,
         check,
         false,
         {},
         false,
         fault(Fault::Kind::Status, "*/startup_manifest", 500)},
        {"start-up manifest is no JSON object",
         92,
         check,
         false,
         {},
         false,
         [](StartupWorld& w) {
             // An array that also breaks off, so it can't be read as a JSON object. The request
             // itself succeeds, which separates this row from code 91.
             KestroTest::WriteFile(w.serverRoot() + "/Ombrel/startup_manifest", "[1, 2");
         }},
        {"local hash file has a bad line", 101, internal, false, [](Publication& p) { p.packKey.clear(); },
         false,
         [](StartupWorld& w) {
             KestroTest::WriteFile(w.appPackage() + "/assets/assets/res_local_hash", "no comma\n");
         }},
        {"persistent hash file has a bad line",
         102,
         cache,
         true,
         {},
         false,
         [](StartupWorld& w) {
             // This line does have its comma; what is wrong is the part after it. The file lies in
             // persistent storage, so this row offers a repair where the packaged file above
             // doesn't.
             KestroTest::WriteFile(w.persistent() + "/assets/res_persistent_hash", "assets/x.kestro3d,zz\n");
         }},
        {"version file request fails",
         103,
         check,
         false,
         {},
         false,
         fault(Fault::Kind::Status, "*/res_version", 404)},
        {"version file of two lines",
         201,
         check,
         false,
         {},
         false,
         [](StartupWorld& w) { KestroTest::WriteFile(w.packFolder() + "/res_version", "a\nb"); }},
        {"version file without a hash",
         202,
         check,
         false,
         {},
         false,
         [](StartupWorld& w) { SetVersionLine(w, 0, "not a hash"); }},
        {"version file with a bad manifest CRC",
         203,
         check,
         false,
         {},
         false,
         [](StartupWorld& w) { SetVersionLine(w, 3, "-1"); }},
        {"version file with a bad size-file CRC",
         204,
         check,
         false,
         {},
         false,
         [](StartupWorld& w) { SetVersionLine(w, 4, "x"); }},
        {"manifest pack missing",
         301,
         loading,
         false,
         {},
         false,
         fault(Fault::Kind::Status, "*/Android/Android", 404)},
        {"size pack missing",
         401,
         loading,
         false,
         {},
         false,
         fault(Fault::Kind::Status, "*/res_sizecfg", 404)},
        {"size file with a bad line",
         402,
         cache,
         true,
         {},
         false,
         [](StartupWorld& w) { PublishSizeText(w, "no comma here\n"); }},
        {"size file without a manifest pack",
         500,
         cache,
         true,
         {},
         false,
         [](StartupWorld& w) { PublishSizeText(w, "assets/script/root.kestro3d,10\n"); }},
        {"a pack cut mid-body",
         501,
         loading,
         false,
         {},
         false,
         fault(Fault::Kind::DropAfter, "*/assets/effects/common.kestro3d", 40)},
        {"a pack with a wrong hash",
         502,
         loading,
         false,
         {},
         false,
         [](StartupWorld& w) { FlipLastByte(w.packFolder() + "/assets/script/demo.kestro3d"); }},
        {"writing a downloaded pack fails", 503, io, false, {}, false, hook("assets/script/")},
        {"writing the hash file while downloading fails",
         504,
         io,
         false,
         {},
         false,
         hook("res_persistent_hash")},
        {"built-in pack missing", 601, internal, false, onDemand, false,
         [](StartupWorld& w) {
             // The files go after publishing, so the published data still counts on packs that are
             // no longer there.
             for (const std::string& file : w.built().builtinFiles) fs::remove(file);
         }},
        {"built-in pack damaged", 602, internal, false, onDemand, false,
         [](StartupWorld& w) {
             // The files exist but hold the wrong bytes, which must end in 602 and not in the 601
             // of a missing pack.
             for (const std::string& file : w.built().builtinFiles) KestroTest::WriteFile(file, "garbage");
         }},
        {"writing an unpacked pack fails", 603, io, false, onDemand, false, hook("assets/audios/")},
        {"writing the hash file while unpacking fails", 604, io, false, onDemand, false,
         hook("res_persistent_hash")},
        {"a damaged stored script pack",
         1001,
         cache,
         true,
         {},
         true,
         [](StartupWorld& w) { FlipLastByte(w.persistent() + "/" + FirstPack(w, "assets/script/")); }},
        {"a damaged stored sound pack",
         1101,
         cache,
         true,
         {},
         true,
         [](StartupWorld& w) { FlipLastByte(w.persistent() + "/" + FirstPack(w, "assets/audios/")); }},
        {"a damaged stored effect pack",
         1201,
         cache,
         true,
         {},
         true,
         [](StartupWorld& w) { FlipLastByte(w.persistent() + "/" + FirstPack(w, "assets/effects/")); }},
        {"an effect pack the server cannot give", 1201, loading, false, onDemand, false,
         fault(Fault::Kind::Status, "*/assets/effects/*", 404)},
        {"a Lua error in the hand-over", Main::HandOverErrorCode, failed, false,
         [](Publication& p) {
             p.downloadOnDemand = true;
             // The script raises its error as it runs, so start-up has already got through its
             // packs and fails only when it hands over to Lua.
             p.extraContent = {{"assets/script/root.kestro3d/main.lua", "error('main script is broken')"}};
         }},
    };
}

// Each row boots its own world, so the rows run as separate tests.
TEST_P(StartupCodesTest, EndsWithItsCodeMessageAndBox) {
    const Row& row = GetParam();
    StartupWorld world;
    Publication publication;
    // The order is fixed: the publication is changed before it is built, and the server runs
    // before the damage step because faults are added to it. A full install comes before the
    // damage, so there are stored packs to break.
    if (row.publish) row.publish(publication);
    world.Publish(publication);
    world.StartServer();
    if (row.installFirst) InstallFully(world);
    if (row.damage) row.damage(world);
    ExpectEnding(world, row);
}

// ValuesIn copies the rows, so the temporary vector that Rows returns need not outlive this
// statement.
INSTANTIATE_TEST_SUITE_P(EveryCode, StartupCodesTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             // Test names must be unique, and 1201 has two rows, so the code alone
                             // wouldn't do. A name reads like 1201_a_damaged_stored_effect_pack.
                             std::string name = std::to_string(info.param.code) + "_";
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so spaces and hyphens become underscores. The cast matters
                             // because isalnum is undefined for negative char values.
                             for (char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
