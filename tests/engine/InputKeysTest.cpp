/*
 * Checks the key code table against its lookups, and the input axes against injected keys, mouse
 * moves and scrolling. Injected input is read back after an engine step. Input is static state
 * shared by the tests, so the fixture resets it after each one.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/KeyCode.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

struct InputKeysTest : ::testing::Test {
    void TearDown() override { Input::Reset(); }
    KestroTest::EngineHarness harness;
};

}  // namespace

// Key codes look their names up by value, so the table must stay in value order with one entry each.
TEST(KeyCodes, TableIsOrderedAndNamesAreUnique) {
    std::set<std::string_view> enumNames, keyNames;
    // Starts below zero so that a first code of 0 still passes the strict comparison.
    int last = -1;
    for (const KeyCodeName& k : AllKeyCodes()) {
        EXPECT_GT(int(k.code), last) << k.enumName;
        last = int(k.code);
        EXPECT_TRUE(enumNames.insert(k.enumName).second) << k.enumName;
        // An entry may have no key name, so only the names that exist must be unique.
        if (!k.keyName.empty()) {
            EXPECT_TRUE(keyNames.insert(k.keyName).second) << k.keyName;
        }
        EXPECT_EQ(KeyNameOf(k.code), k.keyName);
    }
    EXPECT_EQ(KeyNameOf(KeyCode::LeftShift), "left shift");
    // A value outside the table gives an empty name and does not fail.
    EXPECT_EQ(KeyNameOf(static_cast<KeyCode>(1000)), "");
    EXPECT_EQ(MouseButtonOf(KeyCode::Mouse2), 2);
    EXPECT_EQ(MouseButtonOf(KeyCode::A), -1);
}

TEST_F(InputKeysTest, AxesFollowKeysAndTheMouse) {
    const struct {
        const char* keys[2];
        float horizontal, vertical;
    } cases[] = {
        {{"right", nullptr}, 1, 0}, {{"a", nullptr}, -1, 0}, {{"left", "d"}, 0, 0},  // opposite keys cancel
        {{"w", "down"}, 0, 0},      {{"up", nullptr}, 0, 1}, {{nullptr, nullptr}, 0, 0},
    };
    for (const auto& c : cases) {
        for (const char* key : c.keys)
            if (key) Input::InjectKey(key, true);
        harness.Step();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal) << (c.keys[0] ? c.keys[0] : "none");
        // The smoothed axis is already at its full value after one step, just like the raw one.
        EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical) << (c.keys[0] ? c.keys[0] : "none");
        // Keys stay down until released, so without this and the step below they would leak into
        // the next case.
        for (const char* key : c.keys)
            if (key) Input::InjectKey(key, false);
        harness.Step();
    }
    // Sets a starting point: the next move is then (30, -10), which the axes report at a tenth, 3
    // and -1.
    Input::InjectMouseMove({100, 50});
    harness.Step();
    Input::InjectMouseMove({130, 40});
    Input::InjectScroll({0, 2});
    harness.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    harness.Step();  // no movement this frame
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    // An unknown axis name throws instead of reading as 0.
    EXPECT_THROW(Input::GetAxis("Fire1"), std::invalid_argument);
}
