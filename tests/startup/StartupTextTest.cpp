/*
 * Checks the text and JSON helpers of start-up: the five-line remote version file, placeholder
 * formatting, the time query, script pack keys and the settings readers. Parse returns a variant,
 * so a good file is read through ParseOk while a faulty one is matched by its int code. Inputs are
 * built in memory and the tests share nothing but a constant hash and ParseOk, so they need no
 * engine, server or order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "startup/RemoteVersionFile.h"
#include "startup/StartupSettings.h"
#include "startup/StartupText.h"

namespace {

constexpr const char* kHash = "0123456789abcdef0123456789abcdef";

// Reports a failed parse without ending the test and falls back to a default file, so std::get
// cannot throw here and the caller's own checks still run.
RemoteVersionFile ParseOk(const std::string& text) {
    auto parsed = RemoteVersionFile::Parse(text);
    EXPECT_TRUE(std::holds_alternative<RemoteVersionFile>(parsed)) << text;
    return std::holds_alternative<RemoteVersionFile>(parsed) ? std::get<RemoteVersionFile>(parsed)
                                                             : RemoteVersionFile{};
}

}  // namespace

TEST(RemoteVersionFileTest, FiveLinesGiveHashModePatchAndCrcs) {
    // 4294967295 is the largest uint32, so the CRC fields must take the full unsigned range. The
    // timestamp is the patch version up to its dot, and UrlVersion uses that timestamp, not the
    // whole patch version.
    const RemoteVersionFile file = ParseOk(std::string(kHash) + "\n1\n1700000000.3\n4294967295\n17");
    EXPECT_EQ(file.remoteHash128.ToString(), kHash);
    EXPECT_TRUE(file.downloadWhenNeed);
    EXPECT_EQ(file.resPatchVersion, "1700000000.3");
    EXPECT_EQ(file.resPatchTimestamp, "1700000000");
    EXPECT_EQ(file.manifestCRC, 4294967295u);
    EXPECT_EQ(file.sizecfgCRC, 17u);
    EXPECT_EQ(file.UrlVersion("Android"), "?v=1700000000_Android");

    // Only exactly "1" asks for download on demand; a patch version without "." is its own timestamp.
    for (const char* flag : {"true", "1 ", "0", ""})
        EXPECT_FALSE(ParseOk(std::string(kHash) + "\n" + flag + "\n42\n1\n2").downloadWhenNeed) << flag;
    EXPECT_EQ(ParseOk(std::string(kHash) + "\n0\n42\n1\n2").resPatchTimestamp, "42");
}

TEST(RemoteVersionFileTest, EachFaultHasItsCode) {
    const std::string h = kHash;
    struct Case {
        std::string text;
        int code;
    };
    // The code names the check that failed: 201 for a part count other than five, 202 for the
    // hash, 203 for the fourth line and 204 for the fifth. 4294967296 is one past uint32, and a
    // sign, a leading space or a trailing carriage return is refused, not skipped.
    const std::vector<Case> cases = {
        {h + "\n1\n5.1\n1\n2\n", 201},  // a line feed after line 5: six parts
        {h + "\n1\n5.1\n1", 201},
        {"", 201},
        {"00000000000000000000000000000000\n1\n5\n1\n2", 202},
        {"not-a-hash\n1\n5\n1\n2", 202},
        {h + "\n1\n5\n-1\n2", 203},
        {h + "\n1\n5\n4294967296\n2", 203},
        {h + "\n1\n5\n 7\n2", 203},
        {h + "\n1\n5\n7\n2\r", 204},
        {h + "\n1\n5\n7\nx", 204},
    };
    for (const Case& c : cases) {
        auto parsed = RemoteVersionFile::Parse(c.text);
        // ASSERT rather than EXPECT, because std::get<int> on a text that parsed would throw.
        ASSERT_TRUE(std::holds_alternative<int>(parsed)) << c.text;
        EXPECT_EQ(std::get<int>(parsed), c.code) << c.text;
    }
}

TEST(StartupTextTest, FormatFillsPlaceholdersAndKeepsTheRest) {
    EXPECT_EQ(StartupText::Format("http://{0}/{1}/{2}{3}", {"h:1", "Ombrel", "startup_manifest", "?t=5"}),
              "http://h:1/Ombrel/startup_manifest?t=5");
    EXPECT_EQ(StartupText::Format("{1}-{0}-{1}", {"a", "b"}), "b-a-b");
    // Doubled braces come out single and are not filled. An index past the arguments, a name that
    // is no number and a lone brace stay as written.
    EXPECT_EQ(StartupText::Format("{{0}} {2} {x} {", {"a"}), "{0} {2} {x} {");
    EXPECT_EQ(StartupText::Format("预计<color=#ff0000>{0}</color>后开放", {"1分钟"}),
              "预计<color=#ff0000>1分钟</color>后开放");
}

TEST(StartupTextTest, UrlDateTimeCountsLocalSecondsSinceYearOne) {
    const auto epoch = std::chrono::system_clock::from_time_t(0);
    std::time_t zero = 0;
    std::tm local{};
    localtime_r(&zero, &local);
    // 62135596800 is 719162 days of 86400 seconds, from 0001-01-01 to 1970-01-01. Adding the local
    // offset keeps the check valid in any time zone: at UTC+1 it expects 62135600400.
    EXPECT_EQ(StartupText::UrlDateTime(epoch), "?t=" + std::to_string(62135596800LL + local.tm_gmtoff));
}

TEST(StartupTextTest, ScriptPackKeysAreDottedPaths) {
    EXPECT_EQ(StartupText::ScriptPackKey("assets/script/a/b.kestro3d"), "a.b");
    EXPECT_EQ(StartupText::ScriptPackKey("assets/script/b.kestro3d"), "b");
    // The assets/script/ part is dropped wherever it occurs, not just in front, so
    // ui/assets/script/x becomes ui.x.
    EXPECT_EQ(StartupText::ScriptPackKey("assets/script/ui/assets/script/x.kestro3d"), "ui.x");
}

TEST(StartupSettingsTest, SkipCodeIsSixKeypadDigits) {
    using nlohmann::json;
    EXPECT_EQ(StartupSettings::MaintenanceSkipCode(json{{"maintenanceSkipCode", "147369"}}), 147369);
    EXPECT_EQ(StartupSettings::MaintenanceSkipCode(json{{"maintenanceSkipCode", 258369}}), 258369);
    EXPECT_EQ(StartupSettings::MaintenanceSkipCode(json::object()), std::nullopt);
    // In turn: five digits, seven digits, a 0 (the keypad digits are 1 to 9), a negative number, a
    // fraction and letters.
    for (const json& bad :
         {json("14736"), json("1473690"), json("147309"), json(-147369), json(1.5), json("abcdef")}) {
        try {
            StartupSettings::MaintenanceSkipCode(json{{"maintenanceSkipCode", bad}});
            ADD_FAILURE() << bad.dump();
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("maintenanceSkipCode"), std::string::npos);
            // The message must name the setting but not repeat a refused string, which would
            // otherwise show up wherever the message is printed.
            if (bad.is_string()) {
                EXPECT_EQ(std::string(e.what()).find(bad.get<std::string>()), std::string::npos);
            }
        }
    }
    EXPECT_EQ(StartupSettings::ResourceHost(json{{"resourceHost", "127.0.0.1:8080"}}), "127.0.0.1:8080");
    // A missing host is an empty string, where a missing skip code is nullopt; a value of the
    // wrong type throws in both.
    EXPECT_EQ(StartupSettings::ResourceHost(json::object()), "");
    EXPECT_THROW(StartupSettings::ResourceHost(json{{"resourceHost", 5}}), std::invalid_argument);
}
