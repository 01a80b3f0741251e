/*
 * Sends simulated mouse input through a UI scene and checks which trigger callbacks run, in what
 * order and at what position. The handlers append their name and the x position, cut to a whole
 * number, to one shared list, so the order of the entries is the order of delivery.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventData.h"
#include "script/UIEventTrigger.h"
#include "tests/support/UiScene.h"

using KestroEngine::PointerEventData;
using KestroEngine::Vector2;

// The relay takes the event system's real pointer and drag notifications, one field each.
TEST(UIEventTrigger, RelaysThePointerAndDragEventsOfItsObject) {
    KestroTest::UiScene ui;
    auto pad = ui.AddImage("pad", nullptr, {0, 0}, {200, 200});
    UIEventTrigger* trigger = UIEventTrigger::Get(pad.get());
    EXPECT_EQ(UIEventTrigger::Get(pad.get()), trigger);  // one per object
    std::vector<std::string> seen;
    const auto note = [&seen](const char* name) {
        return [&seen, name](PointerEventData& data) {
            seen.push_back(std::string(name) + " " + std::to_string(static_cast<int>(data.position.x)));
        };
    };
    trigger->onDown = note("down");
    trigger->onUp = note("up");
    trigger->onClick = note("click");
    trigger->onBeginDrag = note("begin");
    trigger->onDrag = note("drag");
    trigger->onEndDrag = note("end");
    ui.harness().Step();

    // The scene centre lies at screen x 640, so a move of 40 scene units gives the 680 expected
    // below.
    const Vector2 centre = KestroTest::UiScene::Screen({0, 0});
    ui.Click(centre);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 640", "up 640", "click 640"}));

    seen.clear();
    ui.Press(centre);
    ui.MoveMouse(KestroTest::UiScene::Screen({40, 0}));
    ui.Release(KestroTest::UiScene::Screen({40, 0}));
    // More than one drag may arrive before the end, so the count is a lower bound and the end is
    // looked for in last place.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.front(), "down 640");
    EXPECT_EQ(seen[1], "begin 680");
    EXPECT_EQ(seen[2], "drag 680");
    EXPECT_EQ(seen.back(), "end 680");

    EXPECT_THROW(UIEventTrigger::Get(nullptr), std::invalid_argument);
}
