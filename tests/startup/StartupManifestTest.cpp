/*
 * Drives the static StartupManifest class through its public calls: parsing, lookups with their
 * fallbacks, edits and writing back to JSON. The manifest is shared static state, so a test first
 * fills it with Deserialize or CreateEmpty, then reads or edits it, and the fixture empties it
 * afterwards. Resource and define entries have keys made of a name and a number, such as P$172. A
 * lookup may fall back from there to number 0 of the same name and then to all$0, while
 * maintenance and upgrade entries are matched exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/StartupManifest.h"

namespace {

using Names = std::vector<std::string>;

class StartupManifestTest : public ::testing::Test {
protected:
    // Runs even when a failed ASSERT has left the test body early, so no maps leak into the next
    // test of the same process.
    void TearDown() override { StartupManifest::Clear(); }
};

// Enough for Deserialize to succeed: the four keys are there and each holds an object, even if an
// empty one.
constexpr const char* kEmptyMaps =
    R"({"maintenance_dict": {}, "upgrade_dict": {}, "resource_dict": {}, "define_dict": {}})";

// The argument is pasted in as raw JSON, so it must be a complete object itself; the brace added
// at the end closes the root.
std::string WithResources(const std::string& resources) {
    return R"({"maintenance_dict": {}, "upgrade_dict": {}, "define_dict": {}, "resource_dict": )" +
           resources + "}";
}

TEST_F(StartupManifestTest, DeserializeNeedsAnObjectWithTheFourMaps) {
    // The two results are separate: {} makes Deserialize return false for want of the maps, yet
    // IsValid is true because the root was an object.
    struct Case {
        std::string text;
        bool ok;
        bool root;  // a JSON object was read
    };
    // A map that is a number or an array fails like a missing one, while an extra key does no
    // harm. The text that lacks its last brace is a parse error, so it leaves no root either. In
    // the last row the brackets are inside a string and do not count as nesting.
    const std::vector<Case> cases = {
        {kEmptyMaps, true, true},
        {R"({"maintenance_dict": {}, "upgrade_dict": {}, "resource_dict": {}, "define_dict": {}, "x": [1]})",
         true, true},
        {"{}", false, true},
        {"", false, false},
        {"not json", false, false},
        {"[1, 2]", false, false},
        {"null", false, false},
        {R"({"maintenance_dict": 5, "upgrade_dict": {}, "resource_dict": {}, "define_dict": {}})", false,
         true},
        {R"({"maintenance_dict": {}, "upgrade_dict": [], "resource_dict": {}, "define_dict": {}})", false,
         true},
        {R"({"maintenance_dict": {}, "upgrade_dict": {}, "resource_dict": {}})", false, true},
        {R"({"maintenance_dict": {}, "upgrade_dict": {}, "resource_dict": {}, "define_dict": {})", false,
         false},
        // Nesting is bounded before anything is parsed.
        {std::string(10000, '[') + std::string(10000, ']'), false, false},
        {WithResources(R"({"all$0": )" + std::string(100, '[') + std::string(100, ']') + "}"), false, false},
        {WithResources(
             R"({"all$0": "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})"),
         true, true},
    };
    // Nothing is cleared between rows, so a failed parse must drop the old root by itself: the
    // empty text comes right after {}, which left a valid root. The messages are cut to 120
    // characters because one row is 20,000 brackets long.
    for (const Case& c : cases) {
        EXPECT_EQ(StartupManifest::Deserialize(c.text), c.ok) << c.text.substr(0, 120);
        EXPECT_EQ(StartupManifest::IsValid(), c.root) << c.text.substr(0, 120);
    }
}

TEST_F(StartupManifestTest, AFailedReadLeavesNoMapOfAnEarlierManifest) {
    ASSERT_TRUE(StartupManifest::Deserialize(WithResources(R"({"all$0": 7})")));
    EXPECT_EQ(StartupManifest::GetResourceVersion("Android", 172, true), 7);
    // The root is an object, the upgrade map is missing: later maps are not those of the first manifest.
    EXPECT_FALSE(StartupManifest::Deserialize(R"({"maintenance_dict": {"172": 99}, "resource_dict": {}})"));
    // Reading stops at the missing upgrade map. The maintenance map before it is already in place,
    // while the resource map stays null although this text contains one.
    EXPECT_NE(StartupManifest::maintenanceDict(), nullptr);
    EXPECT_EQ(StartupManifest::GetMaintenance(172), 99u);
    EXPECT_EQ(StartupManifest::upgradeDict(), nullptr);
    EXPECT_EQ(StartupManifest::resourceDict(), nullptr);
    // A lookup on a null map reports a miss, not the 7 of the earlier manifest.
    EXPECT_EQ(StartupManifest::GetResourceVersion("Android", 172, true), 0);
    StartupManifest::Clear();
    EXPECT_FALSE(StartupManifest::IsValid());
    EXPECT_EQ(StartupManifest::maintenanceDict(), nullptr);
}

TEST_F(StartupManifestTest, EmptyMapsReadAsMissing) {
    ASSERT_TRUE(StartupManifest::Deserialize(kEmptyMaps));
    // A miss is 0 for numbers and an empty string for text, so a caller cannot tell it from a
    // stored 0 or a stored empty string.
    EXPECT_EQ(StartupManifest::GetResourceVersion("P", 172, true), 0);
    EXPECT_EQ(StartupManifest::GetDefine("P", 172, true), "");
    EXPECT_EQ(StartupManifest::GetMaintenance(172), 0u);
    EXPECT_EQ(StartupManifest::GetUpgradeMinVersion("P"), 0);
    EXPECT_EQ(StartupManifest::GetUpgradeUrl("P"), "");
    // Without any maps at all, reads and edits are harmless.
    StartupManifest::Clear();
    EXPECT_EQ(StartupManifest::GetResourceVersion("P", 172, true), 0);
    StartupManifest::AddResource("P", 1, 2);
    StartupManifest::AddUpgrade("P", 1, "u");
    EXPECT_TRUE(StartupManifest::GetResourceEnumerator().empty());
    // The word null shows that the two adds above did not create a root. Deserialize would refuse
    // this text.
    EXPECT_EQ(StartupManifest::Serialize(), "null");
}

TEST_F(StartupManifestTest, ResourceVersionFallsBackToPlatformThenAll) {
    struct Case {
        const char* resources;
        int32_t expected;
    };
    // The lookup tries P$172, then P$0, then all$0, and takes the first value that is not 0, so -4
    // counts as found. 4294967297 is 2^32 + 1, whose low 32 bits are 1.
    const Case cases[] = {
        {R"({"all$0": 7})", 7},
        {R"({"all$0": 7, "P$0": 5})", 5},
        {R"({"all$0": 7, "P$172": 0})", 7},  // a stored 0 is a miss
        {R"({"all$0": 7, "P$172": 3})", 3},
        {R"({"all$0": "7"})", 7},  // digits as a string
        {R"({"all$0": " 8 "})", 8},
        {R"({"all$0": 7.5})", 0},  // not a whole number
        {R"({"all$0": "x"})", 0},
        {R"({"all$0": null, "P$0": true})", 0},
        {R"({"all$0": 4294967297})", 1},  // cut to 32 bits
        {R"({"P$172": -4})", -4},
        {R"({})", 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(StartupManifest::Deserialize(WithResources(c.resources))) << c.resources;
        EXPECT_EQ(StartupManifest::GetResourceVersion("P", 172, true), c.expected) << c.resources;
    }
    ASSERT_TRUE(StartupManifest::Deserialize(WithResources(R"({"all$0": 7, "P$0": 5})")));
    // With the fallback off only the exact key counts: P$172 is absent and gives 0, while P$0 can
    // still be asked for directly.
    EXPECT_EQ(StartupManifest::GetResourceVersion("P", 172, false), 0);
    EXPECT_EQ(StartupManifest::GetResourceVersion("P", 0, false), 5);
    EXPECT_EQ(StartupManifest::GetResourceVersion("Q", -3, true), 7);
}

TEST_F(StartupManifestTest, DefineFallsBackWhenEmpty) {
    ASSERT_TRUE(StartupManifest::Deserialize(
        R"({"maintenance_dict": {}, "upgrade_dict": {}, "resource_dict": {},
            "define_dict": {"all$0": "base", "P$0": "", "P$172": "", "Q$172": "q's", "R$0": 12}})"));
    // An empty string is a miss, as 0 is for resources: P$172 and P$0 are both empty, so the
    // search ends at all$0.
    EXPECT_EQ(StartupManifest::GetDefine("P", 172, true), "base");
    EXPECT_EQ(StartupManifest::GetDefine("P", 172, false), "");
    EXPECT_EQ(StartupManifest::GetDefine("Q", 172, true), "q's");
    // Found through R$0, where the number 12 is returned as text.
    EXPECT_EQ(StartupManifest::GetDefine("R", 172, true), "12");
    EXPECT_EQ(StartupManifest::GetDefine("Z", 1, true), "base");
}

TEST_F(StartupManifestTest, MaintenanceAndUpgradeHaveNoFallback) {
    ASSERT_TRUE(StartupManifest::Deserialize(
        R"({"maintenance_dict": {"172": 1700000000, "173": "1800000000", "0": 5, "174": 6000000000},
            "upgrade_dict": {"P": {"minVer": "173", "url": "http://get"}, "all": {"minVer": 999},
                             "Q": {"url": 5}, "R": "not an object"},
            "resource_dict": {}, "define_dict": {}})"));
    EXPECT_EQ(StartupManifest::GetMaintenance(172), 1700000000u);
    EXPECT_EQ(StartupManifest::GetMaintenance(173), 1800000000u);
    // The entry with key 0 does not stand in for a version that has none.
    EXPECT_EQ(StartupManifest::GetMaintenance(171), 0u);
    // The value is cut to 32 bits: 6000000000 - 4294967296 = 1705032704.
    EXPECT_EQ(StartupManifest::GetMaintenance(174), static_cast<uint32_t>(6000000000LL));
    EXPECT_EQ(StartupManifest::GetUpgradeMinVersion("P"), 173);
    EXPECT_EQ(StartupManifest::GetUpgradeUrl("P"), "http://get");
    // The entry named all, with its 999, is no fallback for an unknown name.
    EXPECT_EQ(StartupManifest::GetUpgradeMinVersion("S"), 0);
    EXPECT_EQ(StartupManifest::GetUpgradeUrl("all"), "");
    EXPECT_EQ(StartupManifest::GetUpgradeUrl("Q"), "5");
    EXPECT_EQ(StartupManifest::GetUpgradeMinVersion("R"), 0);
}

TEST_F(StartupManifestTest, CreateEmptySerializesTheFourMapsWithTheAllEntries) {
    StartupManifest::CreateEmpty();
    EXPECT_TRUE(StartupManifest::IsValid());
    // The whole text is compared, so the order of the maps and the lack of spaces are fixed here
    // too.
    EXPECT_EQ(
        StartupManifest::Serialize(),
        R"({"maintenance_dict":{},"upgrade_dict":{},"resource_dict":{"all$0":0},"define_dict":{"all$0":""}})");
    EXPECT_TRUE(StartupManifest::Deserialize(StartupManifest::Serialize()));
}

TEST_F(StartupManifestTest, EditsReplaceRemoveAndKeepOrder) {
    StartupManifest::CreateEmpty();
    StartupManifest::AddResource("Android_paskin_drevo", 172, 3);
    StartupManifest::AddResource("Android_paskin_drevo", 172, 4);
    StartupManifest::AddResource("iOS", 171, 2);
    StartupManifest::AddDefine("iOS", 171, "DEBUG;GM");
    // Above 2147483647, so a signed 32-bit value anywhere on the way to the text and back would
    // show.
    StartupManifest::AddMaintenance(172, 4000000000u);
    StartupManifest::AddMaintenance(171, 1);
    StartupManifest::RemoveMaintenance(171);
    StartupManifest::AddUpgrade("iOS", 170, "old");
    StartupManifest::AddUpgrade("iOS", 173, "https://store");
    StartupManifest::AddUpgrade("Win", 1, "x");
    StartupManifest::RemoveUpgrade("Win");
    // Removes the entry that CreateEmpty put in; the next line removes a key that does not exist,
    // which must change nothing.
    StartupManifest::RemoveResource("all", 0);
    StartupManifest::RemoveDefine("nobody", 1);

    // Names come in the order they were added, and replacing a value does not add its key twice.
    // Only the define map still starts with all$0.
    EXPECT_EQ(StartupManifest::GetResourceEnumerator(), (Names{"Android_paskin_drevo$172", "iOS$171"}));
    EXPECT_EQ(StartupManifest::GetDefineEnumerator(), (Names{"all$0", "iOS$171"}));
    EXPECT_EQ(StartupManifest::GetMaintenanceEnumerator(), Names{"172"});
    EXPECT_EQ(StartupManifest::GetUpgradeEnumerator(), Names{"iOS"});

    const std::string text = StartupManifest::Serialize();
    StartupManifest::Clear();
    ASSERT_TRUE(StartupManifest::Deserialize(text));
    EXPECT_EQ(StartupManifest::GetResourceVersion("Android_paskin_drevo", 172, true), 4);
    EXPECT_EQ(StartupManifest::GetResourceVersion("Other", 172, true), 0);
    EXPECT_EQ(StartupManifest::GetDefine("iOS", 171, true), "DEBUG;GM");
    EXPECT_EQ(StartupManifest::GetMaintenance(172), 4000000000u);
    // The second AddUpgrade for the same name replaced both the version and the address.
    EXPECT_EQ(StartupManifest::GetUpgradeMinVersion("iOS"), 173);
    EXPECT_EQ(StartupManifest::GetUpgradeUrl("iOS"), "https://store");
}

TEST_F(StartupManifestTest, AddUpgradeReplacesAValueThatIsNoObject) {
    ASSERT_TRUE(StartupManifest::Deserialize(
        R"({"maintenance_dict": {}, "upgrade_dict": {"P": 3}, "resource_dict": {}, "define_dict": {}})"));
    // The stored 3 cannot hold a version and an address, so the whole value has to give way to an
    // object.
    StartupManifest::AddUpgrade("P", 200, "u");
    EXPECT_EQ(StartupManifest::GetUpgradeMinVersion("P"), 200);
    // Text that is no UTF-8 is written, not thrown.
    StartupManifest::AddDefine("P", 1, std::string("\xff\xfe", 2));
    // These three bytes are U+FFFD, the Unicode replacement character, in UTF-8.
    EXPECT_NE(StartupManifest::Serialize().find("\xEF\xBF\xBD"), std::string::npos);
}

}  // namespace
