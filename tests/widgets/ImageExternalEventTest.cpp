#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "tests/support/UiScene.h"
#include "widgets/ImageExternalEvent.h"

using namespace KestroEngine;
using KestroTest::UiScene;

namespace {

// Popups on an overlay canvas, each reporting taps outside itself into one shared log.
struct ImageExternalEventTest : ::testing::Test {
    ImageExternalEventTest() {
        EXPECT_TRUE(ImageExternalEvent::eventListeners().empty()) << "a listener outlived its test";
        ui.harness().Step();
    }

    // An image popup (its own area is never outside) whose onDown logs name.
    ImageExternalEvent* Popup(const std::string& name, Vector2 at, int group = 0) {
        objects.push_back(ui.AddImage(name, nullptr, at, {100, 100}));
        auto* e = objects.back()->AddComponent<ImageExternalEvent>();
        e->group = group;
        e->onDown = UIAction([this, name] { log.push_back(name); });
        return e;
    }
    RectTransform* Area(const std::string& name, Vector2 at) {
        objects.push_back(ui.Add(name, nullptr, at, {100, 100}));
        return static_cast<RectTransform*>(&objects.back()->transform());
    }
    void Tap(Vector2 at) {
        log.clear();
        ui.Click(UiScene::Screen(at));
    }

    UiScene ui;
    std::vector<Ref<SceneObject>> objects;
    std::vector<std::string> log;
};

TEST_F(ImageExternalEventTest, AloneReportsTapsOutsideItsAreasOnly) {
    ImageExternalEvent* popup = Popup("popup", {0, 0});
    ASSERT_EQ(popup->invalidRects.size(), 1u);
    RectTransform* extra = Area("extra", {300, 0});
    popup->AddInvalidRect(extra);
    popup->AddInvalidRect(extra);
    EXPECT_EQ(popup->invalidRects.size(), 2u);

    struct Case {
        Vector2 at;
        bool reported;
    };
    const Case cases[] = {{{0, 0}, false},    {{49, 49}, false}, {{51, 0}, true},
                          {{300, 20}, false}, {{-300, 0}, true}, {{0, -200}, true}};
    for (const Case& c : cases) {
        Tap(c.at);
        EXPECT_EQ(log.size(), c.reported ? 1u : 0u) << c.at.x << "," << c.at.y;
    }

    // An inactive area counts as outside; a destroyed one leaves the list.
    extra->sceneObject()->SetActive(false);
    Tap({300, 20});
    EXPECT_EQ(log.size(), 1u);
    DestroyImmediate(extra->sceneObject());
    Tap({300, 20});
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(popup->invalidRects.size(), 1u);
}

TEST_F(ImageExternalEventTest, UpIsReportedLikeDownAndOnlyWhileEnabled) {
    ImageExternalEvent* popup = Popup("popup", {0, 0});
    int ups = 0;
    popup->onUp = UIAction([&] { ++ups; });
    // Pressed inside, released outside: only the release is outside.
    ui.Press(UiScene::Screen({0, 0}));
    ui.Release(UiScene::Screen({200, 0}));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ups, 1);

    popup->setEnabled(false);
    EXPECT_TRUE(ImageExternalEvent::eventListeners().empty());
    Tap({200, 0});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ups, 1);
    popup->setEnabled(true);
    Tap({200, 0});
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(ups, 2);
}

TEST_F(ImageExternalEventTest, AGroupReportsOnlyTapsOutsideEveryMembersAreas) {
    Popup("left", {-200, 0}, 3);
    Popup("right", {200, 0}, 3);
    ImageExternalEvent* loner = Popup("loner", {0, 200}, 3);
    loner->ignoreGroup = true;
    EXPECT_FALSE(loner->useGroup());

    Tap({-200, 0});  // inside left: neither member; the loner only sees its own area
    EXPECT_EQ(log, std::vector<std::string>{"loner"});
    Tap({200, 0});
    EXPECT_EQ(log, std::vector<std::string>{"loner"});
    Tap({0, -200});  // outside every area
    EXPECT_EQ(log, (std::vector<std::string>{"left", "right", "loner"}));
    // The loner still belongs to group 3: a tap on it is not outside for the group.
    Tap({0, 200});
    EXPECT_TRUE(log.empty());
    // A disabled member's areas no longer count.
    objects[0]->GetComponent<ImageExternalEvent>()->setEnabled(false);
    Tap({-200, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"right", "loner"}));
}

TEST_F(ImageExternalEventTest, OnlyTheFirstTouchThatBeganCountsBeforeTheMouse) {
    Popup("popup", {0, 0});
    // Finger 0 inside, finger 1 outside, both beginning in one frame, and a mouse press outside.
    Input::InjectTouch(0, TouchPhase::Began, UiScene::Screen({0, 0}));
    Input::InjectTouch(1, TouchPhase::Began, UiScene::Screen({300, 0}));
    Input::InjectMouseMove(UiScene::Screen({300, 0}));
    Input::InjectMouseButton(1, true);
    ui.harness().Step();
    EXPECT_TRUE(log.empty());
    Input::InjectTouch(0, TouchPhase::Ended, UiScene::Screen({0, 0}));
    Input::InjectTouch(1, TouchPhase::Ended, UiScene::Screen({300, 0}));
    Input::InjectMouseButton(1, false);
    ui.harness().Step();
    // The mouse counts once no touch goes down.
    Input::InjectMouseButton(1, true);
    ui.harness().Step();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ImageExternalEventTest, AnObjectWithoutAGraphicStartsWithNoAreas) {
    objects.push_back(ui.Add("plain", nullptr, {0, 0}, {100, 100}));
    auto* e = objects.back()->AddComponent<ImageExternalEvent>();
    EXPECT_TRUE(e->invalidRects.empty());
    int downs = 0;
    e->onDown = UIAction([&] { ++downs; });
    ui.Click(UiScene::Screen({0, 0}));
    EXPECT_EQ(downs, 1);
}

}  // namespace
