#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/UiScene.h"
#include "ui/ScreenTool.h"
#include "ui/UIPlaySound.h"
#include "widgets/ButtonScale.h"
#include "widgets/WidgetTypes.h"

using namespace KestroEngine;

namespace {

// A 100 × 100 press-scale button at the centre of an overlay canvas; drags never start, so a release
// away from the button is judged by the button's own hit test.
struct ButtonScaleTest : ::testing::Test {
    ButtonScaleTest() {
        ScreenTool::Reset();
        UIPlaySound::ResetStatics();
        ui.eventSystem().setPixelDragThreshold(100000);
        object = ui.AddImage("Btn", nullptr, {0, 0}, {100, 100});
        button = object->AddComponent<ButtonScale>();
        button->m_audioClip = AudioClip::Create("click", 4410, 1, 44100);
        button->onClick =
            System::Action_SceneObject([this](SceneObject* clicked) { clicks.push_back(clicked); });
        ui.harness().Step();
    }
    ~ButtonScaleTest() override { UIPlaySound::ResetStatics(); }

    Vector3 Scale() const { return object->transform().localScale(); }
    int Sounds() { return UIPlaySound::audioSource()->playCount(); }
    void Settle() { ui.harness().StepSeconds(0.4); }

    KestroTest::UiScene ui;
    Ref<SceneObject> object;
    ButtonScale* button = nullptr;
    std::vector<SceneObject*> clicks;
};

TEST_F(ButtonScaleTest, ShrinksWhilePressedAndClicksOnlyWhenReleasedOverIt) {
    ui.Press(KestroTest::UiScene::Screen({10, 10}));
    Settle();
    EXPECT_TRUE(button->alreadyDown());
    EXPECT_NEAR(Scale().x, 0.85f, 1e-4f);

    // Outside the button: springs back, no click, no sound.
    ui.Release(KestroTest::UiScene::Screen({80, 0}));
    Settle();
    EXPECT_NEAR(Scale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(Sounds(), 0);
    EXPECT_FALSE(button->alreadyDown());

    // Released just inside the unpressed edge, which the pressed button no longer covers.
    ui.Press(KestroTest::UiScene::Screen({0, 0}));
    Settle();
    ui.Release(KestroTest::UiScene::Screen({48, 0}));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], object.get());
    EXPECT_EQ(Sounds(), 1);
    Settle();
    EXPECT_NEAR(Scale().x, 1.0f, 1e-4f);
}

// In a scroll view a press that moves past the drag threshold becomes the view's drag: the button springs
// back and clicks nothing, though the pointer is still over it.
TEST_F(ButtonScaleTest, APressThatTurnsIntoADragIsNoClick) {
    Ref<SceneObject> view = ui.AddImage("View", nullptr, {0, 0}, {400, 400});
    view->AddComponent<ScrollRect>();
    object->transform().SetParent(&view->transform(), true);
    ui.eventSystem().setPixelDragThreshold(10);
    ui.Press(KestroTest::UiScene::Screen({0, 0}));
    ui.MoveMouse(KestroTest::UiScene::Screen({0, 30}));
    ui.Release(KestroTest::UiScene::Screen({0, 30}));
    Settle();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(Sounds(), 0);
    EXPECT_FALSE(button->alreadyDown());
    EXPECT_NEAR(Scale().x, 1.0f, 1e-4f);
    // Pressed and released in place, it clicks.
    ui.Click(KestroTest::UiScene::Screen({0, 0}));
    EXPECT_EQ(clicks.size(), 1u);
}

// The hit test compares the pointer and the button's area in canvas units, whatever the UI scale factor.
TEST_F(ButtonScaleTest, TheHitTestHoldsAtAnotherScaleFactor) {
    for (const float factor : {2.0f, 0.5f}) {
        SCOPED_TRACE(factor);
        ScreenTool::scaleFactor = factor;
        clicks.clear();
        ui.Press(KestroTest::UiScene::Screen({0, 0}));
        ui.Release(KestroTest::UiScene::Screen({48, 0}));
        EXPECT_EQ(clicks.size(), 1u);
        ui.Press(KestroTest::UiScene::Screen({0, 0}));
        ui.Release(KestroTest::UiScene::Screen({52, 0}));
        EXPECT_EQ(clicks.size(), 1u);
    }
    ScreenTool::Reset();
}

TEST_F(ButtonScaleTest, TheRestScaleIsTheOneAtTheFirstFrame) {
    Ref<SceneObject> big = ui.AddImage("Big", nullptr, {0, 0}, {100, 100});
    big->transform().setLocalScale({2, 2, 2});
    auto* scaled = big->AddComponent<ButtonScale>();
    std::vector<SceneObject*> bigClicks;
    scaled->onClick = System::Action_SceneObject([&](SceneObject* o) { bigClicks.push_back(o); });
    ui.harness().Step();
    EXPECT_EQ(scaled->restScale(), Vector3(2, 2, 2));

    ui.Press(KestroTest::UiScene::Screen({0, 0}));
    Settle();
    EXPECT_NEAR(big->transform().localScale().x, 0.85f, 1e-4f);  // absolute, not 2 × 0.85
    // The hit test uses the size at scale 2: 200 × 200.
    ui.Release(KestroTest::UiScene::Screen({95, 95}));
    EXPECT_EQ(bigClicks.size(), 1u);
}

TEST_F(ButtonScaleTest, DisablingPutsTheRestScaleBackAtOnce) {
    ui.Press(KestroTest::UiScene::Screen({0, 0}));
    ui.harness().Step(2);
    button->setEnabled(false);
    EXPECT_EQ(Scale(), Vector3(1, 1, 1));
    EXPECT_FALSE(button->alreadyDown());
    ui.harness().Step(10);
    EXPECT_EQ(Scale(), Vector3(1, 1, 1));
}

TEST_F(ButtonScaleTest, WithoutAHandlerThereIsNoClick) {
    button->onClick = {};
    ui.Click(KestroTest::UiScene::Screen({0, 0}));
    EXPECT_EQ(Sounds(), 0);
    EXPECT_FALSE(button->alreadyDown());
}

}  // namespace
