/*
 * Checks the stack of full-screen windows and how its top covers the others. A full-screen window
 * deactivates a full-screen one below it but leaves its stack entry for a later return, while
 * ordinary windows stay active and are merely covered, by moving their canvas past the far plane
 * and turning off their raycaster. Sorting order, the ignore flag and share groups decide who is
 * covered or replaced. The helpers read the static lists and canvas values directly, since isShow
 * alone cannot tell a covered window from a visible one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "tests/support/WindowTestScene.h"

using namespace KestroEngine;
using KestroTest::WindowSpec;
using KestroTest::WindowTestScene;

namespace {

constexpr float kFar = 1000.0f;  // the UI camera's far plane

// Works for built-in windows, which are there when ShowAsync returns. The result is null if no
// such window could be made.
UIBase* Show(const std::string& name) {
    (void)UIManager::ShowAsync(name);
    return UIManager::Find(name);
}
// Counts entries instead of merely looking for one, so a window pushed twice would show up as 2.
int StackCount(const UIBase* ui) {
    return static_cast<int>(std::count_if(UIShare::s_stackMonopolizeUI.begin(),
                                          UIShare::s_stackMonopolizeUI.end(),
                                          [ui](const Ref<UIBase>& e) { return e.get() == ui; }));
}
// Not the exact opposite of Uncovered: a window with the plane moved but the raycaster still on
// satisfies neither, so a half-done change fails both checks.
bool Covered(const UIBase* ui) {
    return ui->cacheCanvas()->planeDistance() > kFar && !ui->cacheGraphicRaycaster()->enabled();
}
// The uncovered plane is exactly half the far distance, 1000 * 0.5 = 500. That value is exact in
// float, so == is fine.
bool Uncovered(const UIBase* ui) {
    return ui->cacheCanvas()->planeDistance() == kFar * 0.5f && ui->cacheGraphicRaycaster()->enabled();
}

struct WindowStackTest : ::testing::Test {
    WindowTestScene scene;
};

// Plain with order 10 lies under WinA and is covered but still shown. WinB then deactivates WinA,
// and the two hides unwind this in reverse: first WinA returns with Plain still covered, then
// Plain is free.
TEST_F(WindowStackTest, FullScreenOverFullScreenDeactivatesAndRestoresTheOneBelow) {
    scene.WriteBuiltinWindow("WinA", {.sortingOrder = 20, .monopolizeShow = true});
    scene.WriteBuiltinWindow("WinB", {.sortingOrder = 30, .monopolizeShow = true});
    scene.WriteBuiltinWindow("Plain", {.sortingOrder = 10});

    UIBase* plain = Show("Plain");
    UIBase* a = Show("WinA");
    ASSERT_TRUE(plain && a);
    EXPECT_TRUE(Covered(plain));
    EXPECT_TRUE(plain->isShow());
    EXPECT_FALSE(plain->IsVisable());
    EXPECT_TRUE(Uncovered(a));

    UIBase* b = Show("WinB");
    ASSERT_TRUE(b);
    EXPECT_FALSE(a->isShow());
    // Inactive, yet still on the stack: this entry is what brings WinA back when WinB is hidden.
    EXPECT_EQ(StackCount(a), 1);
    EXPECT_EQ(UIManager::GetCurrentMonopolize(), b);

    // Hiding the top pops it and activates the window below, whose own enable hook runs during
    // that step.
    b->Hide();
    EXPECT_TRUE(a->isShow());
    // A's own enable hook left the stack alone: it is there once, on top.
    EXPECT_EQ(StackCount(a), 1);
    EXPECT_EQ(UIShare::s_stackMonopolizeUI.size(), 1u);
    EXPECT_EQ(UIManager::GetCurrentMonopolize(), a);
    EXPECT_TRUE(Uncovered(a));
    EXPECT_TRUE(Covered(plain));

    a->Hide();
    EXPECT_EQ(UIManager::GetCurrentMonopolize(), nullptr);
    EXPECT_TRUE(Uncovered(plain));
    EXPECT_TRUE(plain->IsVisable());
}

TEST_F(WindowStackTest, ShareGroupReplacesItsRivalAndSilencesTheShowSound) {
    scene.WriteBuiltinWindow("GroupA", {.sortingOrder = 20, .monopolizeShow = true, .shareGroup = 2});
    scene.WriteBuiltinWindow("NoGroup", {.sortingOrder = 20, .monopolizeShow = true});
    scene.WriteBuiltinWindow("GroupC", {.sortingOrder = 20, .monopolizeShow = true, .shareGroup = 2});
    UIBase* c = Show("GroupC");
    ASSERT_TRUE(c);
    // GroupC is created and hidden first so that the clip can be put on the live window. The later
    // shows reuse that object.
    c->Hide();
    c->m_showAudioClip = AudioClip::Create("open", 4410, 1, 44100);

    UIBase* a = Show("GroupA");
    UIBase* b = Show("NoGroup");
    const int playsBefore = UIPlaySound::audioSource()->playCount();
    // The stack is GroupA, NoGroup before this show. GroupC shares group 2 with GroupA and throws
    // it out even though it is not on top, leaving NoGroup, GroupC.
    Show("GroupC");
    EXPECT_FALSE(a->isShow());
    EXPECT_EQ(StackCount(a), 0);
    EXPECT_EQ(StackCount(b), 1);
    EXPECT_TRUE(c->hideOtherShareMonopolizes());
    // Replacing a window of the same group counts as a change within it, so the show sound is left
    // out.
    EXPECT_EQ(UIPlaySound::audioSource()->playCount(), playsBefore);

    // Back down to B, then C again without a rival of its group: the sound plays.
    c->Hide();
    EXPECT_TRUE(b->isShow());
    Show("GroupC");
    // The flag is worked out anew at each show. With GroupA gone from the stack there was no rival
    // to hide, so it is false and the sound plays.
    EXPECT_FALSE(c->hideOtherShareMonopolizes());
    EXPECT_EQ(UIPlaySound::audioSource()->playCount(), playsBefore + 1);
    EXPECT_TRUE(UIPlaySound::audioSource()->isPlaying());
    EXPECT_FLOAT_EQ(UIPlaySound::audioSource()->volume(), 0.5f);
}

TEST_F(WindowStackTest, ShareGroupSweepDropsAWindowDestroyedWhileItWaitedBelow) {
    scene.WriteBuiltinWindow("Low", {.monopolizeShow = true, .shareGroup = 3});
    scene.WriteBuiltinWindow("Mid", {.monopolizeShow = true});
    scene.WriteBuiltinWindow("Top", {.monopolizeShow = true, .shareGroup = 3});
    Show("Low");
    UIBase* mid = Show("Mid");
    // Low was deactivated under Mid. Destroying it leaves its entry on the stack, which is why the
    // size is still 2.
    DestroyImmediate(UIManager::Find("Low")->sceneObject());
    ASSERT_EQ(UIShare::s_stackMonopolizeUI.size(), 2u);
    UIBase* top = Show("Top");
    // Two again, but with other contents: the dead entry was dropped and Top pushed, leaving Mid
    // and Top.
    EXPECT_EQ(UIShare::s_stackMonopolizeUI.size(), 2u);
    EXPECT_EQ(StackCount(mid), 1);
    EXPECT_EQ(StackCount(top), 1);
    // A destroyed window is no rival that was hidden, so the show is not treated as a change
    // within the group.
    EXPECT_FALSE(top->hideOtherShareMonopolizes());
}

// The covering refresh passes by an ignoring window of an order at least the top's; a single refresh on
// Show looks at the order alone.
TEST(WindowCoveringTest, IgnoreMonopolizeAgainstTheTopsSortingOrder) {
    struct Case {
        int order;
        bool ignore;
        bool coveredAfterPush;
    };
    // The top has order 20. With the ignore flag, orders 30 and 20 escape the covering and 10 does
    // not; without the flag even 30 is covered when the top is pushed.
    const Case cases[] = {{30, true, false}, {20, true, false}, {10, true, true}, {30, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "order " << c.order << " ignore " << c.ignore);
        // Each case needs its own scene, because all of them use the same window names and the
        // shared window lists.
        WindowTestScene fresh;
        fresh.WriteBuiltinWindow("Top", {.sortingOrder = 20, .monopolizeShow = true});
        fresh.WriteBuiltinWindow("Side", {.sortingOrder = c.order, .ignoreMonopolize = c.ignore});
        UIBase* side = Show("Side");
        Show("Top");
        EXPECT_EQ(Covered(side), c.coveredAfterPush);
        // Showing it again refreshes by order alone: at or above the top's order it is uncovered.
        side->Show();
        // For {30, false} this turns the result round: covered by the push, then uncovered by its
        // own Show, since 30 is not below 20.
        EXPECT_EQ(Covered(side), c.order < 20);
    }
}

// Side has order 30 and ignores full-screen windows, but not below High's 40, so High covers it.
// Low's 20 would not cover it, yet Low's refresh passes Side by and does not uncover it either.
// Side's own Show compares 30 with 20 and frees it.
TEST_F(WindowStackTest, AWindowCoveredByAnEarlierHigherTopStaysCoveredUntilItsNextShow) {
    scene.WriteBuiltinWindow("High", {.sortingOrder = 40, .monopolizeShow = true});
    scene.WriteBuiltinWindow("Low", {.sortingOrder = 20, .monopolizeShow = true});
    scene.WriteBuiltinWindow("Side", {.sortingOrder = 30, .ignoreMonopolize = true});
    UIBase* side = Show("Side");
    UIBase* high = Show("High");
    EXPECT_TRUE(Covered(side));
    // Low goes on top of High, whose covering the refresh under Low leaves as it is.
    Show("Low");
    EXPECT_FALSE(high->isShow());
    EXPECT_TRUE(Covered(side));
    side->Show();
    EXPECT_TRUE(Uncovered(side));
}

TEST_F(WindowStackTest, CloneSuffixesAreRemovedAndNewerManagedWindowsWinByName) {
    scene.WriteBuiltinWindow("Panel");
    Ref<SceneObject> templ = BuiltinResources::LoadTemplate("Panel");
    ASSERT_TRUE(templ);
    // Two nested copies give a name with the suffix twice, so removing a single one would not be
    // enough.
    Ref<SceneObject> clone = Instantiate(*Instantiate(*templ));  // "Panel(Clone)(Clone)"
    // Copies of the inactive template start inactive. The name is looked at after activation.
    clone->SetActive(true);
    EXPECT_EQ(clone->name(), "Panel");
    UIBase* first = clone->GetComponent<UIBase>();
    EXPECT_EQ(UIManager::Find("Panel"), first);

    first->MakeAlone();
    // An alone window can still be found by name as long as no managed window has the same one.
    EXPECT_EQ(UIManager::Find("Panel"), first);
    Ref<SceneObject> second = Instantiate(*templ);
    second->SetActive(true);
    // Both windows are called Panel now, and the managed one is found before the alone one.
    EXPECT_EQ(UIManager::Find("Panel"), second->GetComponent<UIBase>());
    // The lookup by name respects case, unlike the path of a pack, which is lower-cased.
    EXPECT_EQ(UIManager::Find("panel"), nullptr);

    // Destruction leaves both lists.
    DestroyImmediate(second.get());
    // With the managed window destroyed the search falls back to the alone one, so no stale entry
    // hides it.
    EXPECT_EQ(UIManager::Find("Panel"), first);
    DestroyImmediate(clone.get());
    EXPECT_EQ(UIManager::Find("Panel"), nullptr);
}

// The covering tests rest on these starting values: a camera-space canvas at plane distance 500,
// half the camera's far distance, can be hidden by moving it past 1000.
TEST_F(WindowStackTest, CreationSetsUpTheCanvasForTheUiCamera) {
    scene.WriteBuiltinWindow("Panel");
    UIBase* ui = Show("Panel");
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->cacheCanvas()->renderMode(), RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(ui->cacheCanvas()->worldCamera(), UIManager::uiCamera());
    EXPECT_FLOAT_EQ(ui->cacheCanvas()->planeDistance(), kFar * 0.5f);
    EXPECT_EQ(ui->cacheCanvasScaler()->uiScaleMode(), CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(ui->cacheCanvasScaler()->screenMatchMode(), CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_EQ(ui->cacheCanvasScaler()->referenceResolution(), Vector2(1280.0f, 720.0f));
    EXPECT_TRUE(ui->cacheTransform() && ui->cacheCanvasGroup());
    const Camera* camera = UIManager::uiCamera();
    EXPECT_EQ(camera->cullingMask(), 32);
    EXPECT_TRUE(camera->orthographic());
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::Depth);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.0f);
    EXPECT_TRUE(UIManager::fightCamera()->orthographic());
    EXPECT_TRUE(UIManager::topCameraUI());
}

// A plain TEST, because the scene must be built with false as its second argument and the fixture
// would build it with the defaults. With a UI camera, Side at order 10 would be covered by Top at
// 20; without one the canvas has no world camera and Side is left as it is.
TEST(WindowWithoutManagerTest, NoUiCameraMeansNoCovering) {
    WindowTestScene scene(1.0 / 30.0, false);
    scene.WriteBuiltinWindow("Top", {.sortingOrder = 20, .monopolizeShow = true});
    scene.WriteBuiltinWindow("Side", {.sortingOrder = 10});
    (void)UIManager::ShowAsync("Side");
    (void)UIManager::ShowAsync("Top");
    UIBase* side = UIManager::Find("Side");
    ASSERT_TRUE(side);
    EXPECT_TRUE(side->IsVisable());
    EXPECT_EQ(side->cacheCanvas()->worldCamera(), nullptr);
    EXPECT_TRUE(side->cacheGraphicRaycaster()->enabled());
}

}  // namespace
