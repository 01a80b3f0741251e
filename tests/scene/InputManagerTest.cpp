/*
 * Feeds touches and mouse presses to the input manager and checks how it records them and matches
 * them against a digit code tapped on a 3 x 3 keypad that fills the screen. A record holds a frame
 * number and a position measured from the screen centre; six are kept for downs and six for ups,
 * the newest at index 5. Tap turns digits into injected touches, stepping the frames that fill
 * those records, and the password methods read them back. The keypad and conversion tests call the
 * static helpers without a placed manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "scene/InputManager.h"
#include "scene/InputTool.h"
#include "startup/Main.h"
#include "tests/support/EngineHarness.h"
#include "ui/ScreenTool.h"

using namespace KestroEngine;

namespace {

// Screen pixels (origin bottom-left) of the centre of each keypad cell on the 1280 x 720 screen.
Vector2 CellCentre(int digit) {
    // Digits run from 1 at the top left to 9 at the bottom right, while y grows upwards, hence the
    // subtraction. Digit 6 is column 2, row 1, which gives about (1066.7, 360).
    const int column = (digit - 1) % 3, row = (digit - 1) / 3;
    return Vector2(1280.0f / 6.0f * (2 * column + 1), 720.0f - 720.0f / 6.0f * (2 * row + 1));
}

class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Main::Reset();
        InputManager::ResetInstance();
        // With a factor of 1 a canvas unit is one pixel, so a recorded position is the injected
        // one less half the screen, 640 and 360.
        ScreenTool::scaleFactor = 1.0f;
        auto object = SceneObject::Create("InputManager");
        manager = object->AddComponent<InputManager>();
        harness.Step();
    }
    void TearDown() override { InputManager::ResetInstance(); }

    // A tap on a cell, then `gapFrames` frames of nothing.
    void Tap(int digit, int gapFrames = 5) {
        Input::InjectTouch(0, TouchPhase::Began, CellCentre(digit));
        harness.Step();
        Input::InjectTouch(0, TouchPhase::Ended, CellCentre(digit));
        // The first of these frames takes the release. With the default gap, two taps in a row
        // have their downs 1 + 5 = 6 frames apart.
        harness.Step(gapFrames);
    }

    KestroTest::EngineHarness harness;
    InputManager* manager = nullptr;
};

}  // namespace

TEST_F(InputManagerTest, ThePlacedManagerIsTheSingletonBeforeTheHostIsReady) {
    ASSERT_FALSE(Main::isReady());
    EXPECT_EQ(InputManager::instance(), manager);
}

TEST_F(InputManagerTest, RecordsOnePointerAFrameNewestLast) {
    // Two touches beginning together: only the first is reported and recorded.
    Input::InjectTouch(0, TouchPhase::Began, CellCentre(1));
    Input::InjectTouch(1, TouchPhase::Began, CellCentre(9));
    harness.Step();
    // Read after the step, so this is the number of the frame that handled the touches.
    const int64_t downFrame = Time::frameCount();
    // A touch ending and a mouse button released in the same frame: the touch is the pointer-up.
    Input::InjectMouseMove(CellCentre(5));
    Input::InjectMouseButton(0, true);
    harness.Step();
    Input::InjectTouch(0, TouchPhase::Ended, CellCentre(3));
    Input::InjectTouch(1, TouchPhase::Canceled, CellCentre(9));
    Input::InjectMouseButton(0, false);
    harness.Step();

    const auto& downs = manager->lastTouchDowns();
    EXPECT_EQ(downs[4].frame, downFrame);
    EXPECT_FLOAT_EQ(downs[4].pos.x, CellCentre(1).x - 640.0f);
    EXPECT_FLOAT_EQ(downs[4].pos.y, CellCentre(1).y - 360.0f);
    EXPECT_EQ(downs[5].frame, downFrame + 1);  // the mouse press
    // Frame 0 marks a record never filled: just two downs arrived, so the second touch left no
    // trace.
    EXPECT_EQ(downs[3].frame, 0);
    const auto& ups = manager->lastTouchUps();
    EXPECT_EQ(ups[5].frame, downFrame + 2);
    EXPECT_FLOAT_EQ(ups[5].pos.x, CellCentre(3).x - 640.0f);
    EXPECT_EQ(ups[4].frame, 0);  // the cancelled touch is no pointer-up
}

TEST_F(InputManagerTest, CodeMatchesTheMostRecentTapsWithinTheFrameGap) {
    Tap(7);  // before the code: does not matter
    Tap(3);
    Tap(5);
    Tap(9);
    EXPECT_TRUE(manager->MatchPasswordFromTouchDowns(359, 120));
    EXPECT_TRUE(manager->MatchPasswordFromTouchUps(359, 120));
    // A shorter code is compared with just as many of the newest records, so 59 matches after 3,
    // 5, 9.
    EXPECT_TRUE(manager->MatchPasswordFromTouchDowns(59, 120));
    EXPECT_FALSE(manager->MatchPasswordFromTouchDowns(735, 120));  // not the latest taps
    EXPECT_FALSE(manager->MatchPasswordFromTouchDowns(7359, 3));   // taps 6 frames apart
    EXPECT_TRUE(manager->MatchPasswordFromTouchDowns(7359, 6));
    // Four records set, two never: a six-digit code cannot match.
    EXPECT_FALSE(manager->MatchPasswordFromTouchDowns(117359, 1000));
    // The last tap too long before the check.
    harness.Step(130);
    EXPECT_FALSE(manager->MatchPasswordFromTouchDowns(359, 120));
}

TEST_F(InputManagerTest, AGapOfMoreThanTheFrameGapBreaksTheCode) {
    // The next down comes 1 + 130 = 131 frames later, over the limit of 120. The code 23 still
    // matches, since the gap before its first digit does not count.
    Tap(1, 130);
    Tap(2);
    Tap(3);
    EXPECT_FALSE(manager->MatchPasswordFromTouchDowns(123, 120));
    EXPECT_TRUE(manager->MatchPasswordFromTouchDowns(23, 120));
}

TEST_F(InputManagerTest, SixDigitCodeAndCodesThatNeverMatch) {
    // Six taps fill all the records, so a seventh digit has nothing to be compared with.
    for (int digit : {1, 4, 7, 3, 6, 9}) Tap(digit);
    EXPECT_TRUE(manager->MatchPasswordFromTouchDowns(147369, 120));
    EXPECT_FALSE(manager->MatchPasswordFromTouchDowns(1147369, 120));  // seven digits
    EXPECT_FALSE(manager->MatchPasswordFromTouchDowns(147360, 120));   // a zero
    EXPECT_FALSE(manager->MatchPasswordFromTouchDowns(-9, 120));
    EXPECT_FALSE(manager->MatchPasswordFromTouchDowns(0, 120));
}

TEST(InputManagerKeypadTest, CellsSplitTheScreenInThirdsAroundItsCentre) {
    struct Case {
        float x;
        int column;
    };
    // The middle third runs from about -213.33 to 213.33. A point exactly on the right edge, 1280
    // / 6, already belongs to column 3.
    for (const Case& c :
         std::vector<Case>{{-213.4f, 1}, {-213.3f, 2}, {1280.0f / 6.0f, 3}, {0.0f, 2}, {213.3f, 2}})
        EXPECT_EQ(InputManager::ConvertIndexX(1280.0f, c.x), c.column) << c.x;
    struct RowCase {
        float y;
        int row;
    };
    // The middle row lies between 120 and -120, and rows count from the top. A point exactly on an
    // edge belongs to the lower row.
    for (const RowCase& c :
         std::vector<RowCase>{{121.0f, 1}, {120.0f, 2}, {-119.0f, 2}, {-120.0f, 3}, {-300.0f, 3}})
        EXPECT_EQ(InputManager::ConvertIndexY(720.0f, c.y), c.row) << c.y;
}

TEST(InputManagerKeypadTest, PushKeepsTheNewestLastAndDumpNamesEachRecord) {
    KestroTest::EngineHarness harness;
    InputManager::TouchRecords records{};
    // Eight pushes into six places drop frames 1 and 2. The point lies left of -213.3 and above
    // 120, so it is digit 1.
    for (int i = 1; i <= 8; ++i) InputManager::PushTouchInfo(records, i, Vector2(-500.0f, 300.0f));
    EXPECT_EQ(records.front().frame, 3);
    EXPECT_EQ(records.back().frame, 8);
    // The first 32 characters end just before the second record's frame number.
    EXPECT_EQ(InputManager::DumpTouchIndexs(records, ";").substr(0, 32), "0:num=1, frame=3;1:num=1, frame=");
}

TEST(InputToolTest, ConvertsScreenPixelsToCentreCanvasUnits) {
    KestroTest::EngineHarness harness;
    Screen::SetResolution(1920, 1080);
    ScreenTool::scaleFactor = 1.0f / 1.5f;
    Input::InjectTouch(0, TouchPhase::Began, Vector2(1920.0f, 1080.0f));
    harness.Step();
    Vector2 pos;
    ASSERT_TRUE(InputTool::CheckAnyTouchDown(pos));
    // The corner is (960, 540) from the centre, and dividing by 1.5 gives (640, 360).
    EXPECT_FLOAT_EQ(pos.x, 640.0f);
    EXPECT_FLOAT_EQ(pos.y, 360.0f);
    EXPECT_FALSE(InputTool::CheckAnyTouchUp(pos));
    // A check that finds nothing still overwrites the position, with zero.
    EXPECT_FLOAT_EQ(pos.x, 0.0f);
    // The factor is static and would otherwise carry over into later tests.
    ScreenTool::scaleFactor = 1.0f;
}
