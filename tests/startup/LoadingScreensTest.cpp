/*
 * Drives the loading window, the splash and the small busy indicator frame by frame through a
 * WindowTestScene and compares bars, texts, alpha and signals with worked values.
 * ProgressProcessor is tested alone first, since it turns a number, an operation, a download or an
 * asset load into one progress figure. The loading window is steered through static calls and
 * static inputs on UILoading, so the fixture resets those inputs before it opens the window.
 * Values that ease or run on a timer need stepped frames before they are checked, while texts and
 * group switches are checked straight after the call.
 */
#include <gtest/gtest.h>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Time.h"
#include "engine/io/LegacyDownload.h"
#include "engine/ui/Text.h"
#include "resources/AssetBundleLoadAssetOperation.h"
#include "startup/ProgressProcessor.h"
#include "startup/UISplash.h"
#include "tests/support/WindowTestScene.h"
#include "tests/tools/LogRecorder.h"

using namespace KestroEngine;
using KestroTest::LogRecorder;
using KestroTest::WindowSpec;
using KestroTest::WindowTestScene;

namespace {

// Makes the inherited SetProgress callable, so a test can hold an operation at a chosen progress
// and move it later.
class SteppedOperation : public AsyncOperation {
public:
    void Set(float progress) { SetProgress(progress); }
};

TEST(ProgressProcessorTest, ReadsEachKindOfSource) {
    WindowTestScene scene;
    LogRecorder log;
    ProgressProcessor p;
    p.SetProcessor(0.25f);
    EXPECT_FLOAT_EQ(p.progress(), 0.25f);
    // An int and a double literal must each reach a numeric overload: 1 reads as full and 0.5 as
    // half, the same as the float above.
    p.SetProcessor(1);
    EXPECT_FLOAT_EQ(p.progress(), 1.0f);
    p.SetProcessor(0.5);
    EXPECT_FLOAT_EQ(p.progress(), 0.5f);

    auto op = MakeRef<SteppedOperation>();
    op->Set(0.4f);
    p.SetProcessor(op);
    EXPECT_EQ(p.m_asyncOpProcessor, op);
    // Taking an operation drops the number set before it. Progress is now 0.4 from the operation
    // alone, with nothing left over from the earlier 0.5.
    EXPECT_FLOAT_EQ(p.m_floatProcessor, 0.0f);
    EXPECT_FLOAT_EQ(p.progress(), 0.4f);

    p.SetProcessor(MakeRef<LegacyDownload>("file:///nowhere"));
    EXPECT_TRUE(p.m_wwwProcessor);
    EXPECT_FALSE(p.m_asyncOpProcessor);

    // Each new source replaces the one before, so the download reference must be empty afterwards.
    // The asset load reports 0 here.
    p.SetProcessor(AssetBundleLoadAssetOperation::New("assets/none.kestro3d", "x", ""));
    EXPECT_TRUE(p.m_assetBundleProcessor);
    EXPECT_FALSE(p.m_wwwProcessor);
    EXPECT_FLOAT_EQ(p.progress(), 0.0f);

    // An object of an unsupported kind is named in a warning and counts as zero progress.
    p.SetProcessor(MakeRef<WaitForSignal>());
    EXPECT_TRUE(log.Has("Unknown processor: WaitForSignal", LogType::Warning));
    EXPECT_FLOAT_EQ(p.progress(), 0.0f);
    p.SetProcessor(Ref<Object>());
    EXPECT_TRUE(log.Has("Unknown processor: ", LogType::Warning));
    // Progress was already 0, so a non-zero value goes in first; otherwise the check after Clear
    // would pass even if Clear did nothing.
    p.SetProcessor(0.9f);
    p.Clear();
    EXPECT_FLOAT_EQ(p.progress(), 0.0f);
}

struct LoadingTest : ::testing::Test {
    LoadingTest() {
        // The inputs are static and outlive a window, so a tip or a reset flag left by an earlier
        // test would otherwise shape this one.
        UILoading::ResetInput();
        (void)UIManager::ShowAsync("UILoading");
        // A borrowed pointer: the fixture doesn't own the window. It is taken only after
        // ShowAsync, which is what creates the instance.
        ui = UILoading::s_instance.get();
    }
    // The bar is drawn by horizontal scale, 0 for empty and 1 for full.
    float Bar() { return ui->m_barMain->localScale().x; }
    // Two seconds of frames, enough for an eased bar to come within the 1e-3 the checks allow.
    void Settle() { scene.harness().StepSeconds(2.0); }

    WindowTestScene scene;
    UILoading* ui = nullptr;
};

TEST_F(LoadingTest, MainBarFollowsWeightedSourcesAndNeverGoesBack) {
    ASSERT_TRUE(ui && UILoading::IsShowStatic());
    Time::setTimeScale(0.0f);  // the bars run on unscaled time
    // The range begins at 0 and spans 0.7. A source then adds its progress times its weight times
    // that span, so 0.5 at weight 0.5 gives 0.7 * 0.5 * 0.5 = 0.175.
    UILoading::StartProcessor(0.0f, 0.7f);
    UILoading::SetProcessor(0.5f, 0.5f);
    Settle();
    EXPECT_NEAR(ui->simulateProgress(), 0.175f, 1e-6f);
    EXPECT_NEAR(Bar(), 0.175f, 1e-3f);
    EXPECT_EQ(ui->m_barMain->localScale().y, 1.0f);
    // The running effect sits at the bar's end.
    EXPECT_TRUE(ui->m_effectRun->sceneObject()->activeSelf());
    // The bar's track runs 1000 units from x = -500, so a bar at 0.175 puts the effect at -325.
    EXPECT_NEAR(ui->m_effectRun->localPosition().x, -500.0f + 0.175f * 1000.0f, 1.0f);
    EXPECT_FLOAT_EQ(ui->m_effectRun->localPosition().y, -10.0f);

    // This source works out to 0.7 * 0.1 * 0.5 = 0.035, below what the bar shows, so the bar must
    // stay at 0.175.
    UILoading::SetProcessor(0.1f, 0.5f);
    Settle();
    EXPECT_NEAR(Bar(), 0.175f, 1e-3f);

    auto op = MakeRef<SteppedOperation>();
    UILoading::SetProcessor(op, 1.0f);
    // Progress moves after the operation was handed over, which shows that the window keeps
    // reading it instead of copying one value. The target becomes 0.7 * 1.0 * 0.5 = 0.35.
    op->Set(0.5f);
    Settle();
    EXPECT_NEAR(Bar(), 0.35f, 1e-3f);

    // Only a reset that asks for it empties the bar; the effect hides until the next update.
    UILoading::ResetProcessor();
    EXPECT_EQ(Bar(), 0.0f);
    EXPECT_FALSE(ui->m_effectRun->sceneObject()->activeSelf());
    scene.Step();
    EXPECT_TRUE(ui->m_effectRun->sceneObject()->activeSelf());
    // Time scale is global, so it goes back to normal before the next test. The checks since it
    // was set to zero are all EXPECTs, which carry on after a failure, so this line is still
    // reached.
    Time::setTimeScale(1.0f);
}

TEST_F(LoadingTest, StartingAgainWithoutResetKeepsTheBarAndChangesTheTip) {
    UILoading::StartProcessor(0.0f, 1.0f);
    UILoading::SetProcessor(0.6f, 1.0f);
    Settle();
    // Both inputs must be set before StartProcessor, which picks them up. With the reset turned
    // off, the bar keeps its 0.6 although the new range begins at 0.2.
    UILoading::inputResetProcess = false;
    UILoading::inputTip = "almost there";
    UILoading::StartProcessor(0.2f, 0.5f);
    EXPECT_NEAR(Bar(), 0.6f, 1e-3f);
    EXPECT_EQ(ui->m_textTip->text(), "almost there");
    UILoading::SetTip("patching");
    EXPECT_EQ(ui->m_textTip->text(), "patching");
    // An absent tip clears the text instead of leaving "patching" on screen.
    UILoading::SetTip(std::nullopt);
    EXPECT_EQ(ui->m_textTip->text(), "");
}

TEST_F(LoadingTest, TwoBarGroupForFilesAndTotal) {
    UILoading::StartProcessor(0.0f, 1.0f);
    auto file = MakeRef<SteppedOperation>();
    file->Set(0.4f);
    // The first bar follows the file itself, 0.4. The total bar starts at 0.3 and gives this file
    // a share of 0.2, so it settles at 0.3 + 0.2 * 0.4 = 0.38.
    UILoading::SetSubProcessor(file, 0.3f, 0.2f, "file 2/5", "total");
    EXPECT_FALSE(ui->m_groupMain->activeSelf());
    EXPECT_TRUE(ui->m_groupSub->activeSelf());
    EXPECT_EQ(ui->m_textSubCurrent->text(), "file 2/5");
    EXPECT_EQ(ui->m_textSubTotal->text(), "total");
    // The current-file bar starts full and eases down to its source.
    EXPECT_EQ(ui->m_barSubCurrent->localScale(), Vector3(1, 1, 1));
    scene.Step(2);  // the engine's first frame has no time
    EXPECT_LT(ui->m_barSubCurrent->localScale().x, 1.0f);
    Settle();
    EXPECT_NEAR(ui->m_barSubCurrent->localScale().x, 0.4f, 1e-3f);
    EXPECT_NEAR(ui->m_barSubTotal->localScale().x, 0.38f, 1e-3f);

    // Going back to a single source swaps the two groups again, so just one of them is visible.
    UILoading::SetProcessor(1.0f, 1.0f);
    EXPECT_TRUE(ui->m_groupMain->activeSelf());
    EXPECT_FALSE(ui->m_groupSub->activeSelf());
}

TEST_F(LoadingTest, TheEndSequenceFillsTheBarThenHidesAfterTheDelay) {
    UILoading::StartProcessor(0.0f, 1.0f);
    UILoading::SetProcessor(0.3f, 1.0f);
    Settle();
    Ref<WaitForSignal> signal = UILoading::WaitForEndAsync(0.5f);
    EXPECT_EQ(signal, ui->signal());
    EXPECT_FALSE(signal->isDone());
    // The closing delay counts from the moment the bar is nearly full, not from the call, so the
    // clock is read only once the bar has passed 0.95.
    ASSERT_TRUE(scene.StepUntil([&] { return Bar() >= 0.95f; }));
    const float reached = Time::time();
    ASSERT_TRUE(scene.StepUntil([&] { return signal->isDone(); }));
    EXPECT_NEAR(Time::time() - reached, 0.5f, 0.05f);
    EXPECT_FALSE(UILoading::IsShowStatic());

    // Hidden: nothing to wait for.
    EXPECT_EQ(UILoading::WaitForEndAsync(0.5f), WaitForSignal::done());
}

TEST_F(LoadingTest, ShowingAgainStopsTheEndSequence) {
    UILoading::StartProcessor(0.0f, 1.0f);
    Ref<WaitForSignal> signal = UILoading::WaitForEndAsync(0.1f);
    // A few frames let the end sequence get going without reaching its end.
    scene.Step(3);
    (void)UIManager::ShowAsync("UILoading");
    EXPECT_FALSE(signal->isDone());
    EXPECT_FALSE(signal->Current());
    // Far longer than the 0.1 second delay: an end sequence still running would have hidden the
    // window by now.
    scene.harness().StepSeconds(3.0);
    EXPECT_TRUE(UILoading::IsShowStatic());
    EXPECT_FALSE(signal->isDone());
    // The pending signal isn't lost when the sequence stops; hiding the window completes it, so a
    // waiter is still released.
    UIManager::Hide("UILoading");
    EXPECT_TRUE(signal->isDone());
}

TEST_F(LoadingTest, AloneLoadingWindowSurvivesClearing) {
    // Must come before Clear, which would otherwise take this window down with the others. Find
    // has to return the very same window afterwards, not a new one.
    UILoading::MakeAloneFromManager();
    UIManager::Clear(false);
    scene.Step();
    EXPECT_TRUE(UILoading::IsShowStatic());
    EXPECT_EQ(UIManager::Find("UILoading"), ui);
}

TEST(SplashTest, HoldsThenFadesOverGameTimeThenHides) {
    WindowTestScene scene(0.05);
    EXPECT_TRUE(UISplash::WaitDone()->isDone());  // no splash yet
    (void)UIManager::ShowAsync("UISplash");
    UISplash* splash = UIManager::Find<UISplash>();
    ASSERT_TRUE(splash);
    EXPECT_FLOAT_EQ(splash->duration, 1.5f);
    EXPECT_FLOAT_EQ(splash->fadeOutTime, 0.5f);
    Ref<WaitForSignal> signal = UISplash::WaitDone();
    CanvasGroup* group = splash->cacheCanvasGroup();
    // Still inside the 1.5 second hold, so the splash is fully opaque.
    scene.harness().StepSeconds(1.4);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    // About 1.75 seconds in, which is 0.25 into the 0.5 second fade, so alpha is near 0.5. One
    // frame of 0.05 seconds moves alpha by 0.1, hence the tolerance of 0.11.
    scene.harness().StepSeconds(0.35);
    EXPECT_NEAR(group->alpha(), 0.5f, 0.11f);
    EXPECT_LT(group->alpha(), 1.0f);
    EXPECT_FALSE(signal->isDone());
    // About 2.25 seconds in, past the 2.0 at which hold and fade are both over.
    scene.harness().StepSeconds(0.5);
    EXPECT_TRUE(signal->isDone());
    EXPECT_FALSE(splash->isShow());
    // A hidden splash has nothing to fade: its waiter goes on at once.
    EXPECT_TRUE(UISplash::WaitDone()->isDone());
}

struct SmallLoadingTest : ::testing::Test {
    SmallLoadingTest() {
        // The window's template has to be written before the first Begin. Its m_rotateTarget field
        // refers to the child by the name "Spinner", so the two names must match.
        scene.WriteBuiltinWindow(
            "UISmallLoading",
            {.type = "UISmallLoading",
             .extraFields = {{"m_rotateTarget", {{"ref", "Spinner"}, {"component", "RectTransform"}}}},
             .children = nlohmann::json::array(
                 {{{"name", "Spinner"},
                   {"components", nlohmann::json::array({{{"type", "RectTransform"}}})}}})});
    }
    UISmallLoading* Indicator() { return UIManager::Find<UISmallLoading>(); }
    float Alpha() { return Indicator()->cacheCanvasGroup()->alpha(); }

    WindowTestScene scene{0.1};
    int finished = 0;
    UIAction Count() {
        return UIAction([this] { ++finished; });
    }
};

TEST_F(SmallLoadingTest, InvisibleForASecondThenSpinsUntilItsTimeout) {
    UISmallLoading::Begin();
    ASSERT_TRUE(Indicator() && Indicator()->isShow());
    // Frames last 0.1 seconds: nine stay under the one second of invisibility and two more pass
    // it.
    scene.Step(9);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    scene.Step(2);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    const float z = Indicator()->m_rotateTarget->localEulerAngles().z;
    scene.Step();
    EXPECT_NE(Indicator()->m_rotateTarget->localEulerAngles().z, z);
    // Brings the total to about 25.7 seconds, beyond the timeout that Begin uses when given none.
    scene.harness().StepSeconds(24.5);
    EXPECT_FALSE(Indicator()->isShow());
}

TEST_F(SmallLoadingTest, EndHidesAtOnceAndCallsTheStoredAction) {
    UISmallLoading::BeginWithAction(Count(), 3.0f);
    scene.Step(5);
    UISmallLoading::End();
    EXPECT_FALSE(Indicator()->isShow());
    EXPECT_EQ(finished, 1);

    // Begun again while shown: only the action and the timeout change; the time keeps running.
    UISmallLoading::BeginWithAction(Count(), 3.0f);
    scene.Step(10);
    const float elapsed = Indicator()->elapsedTime();
    // About one second has already run, so six more frames pass the new 1.5 second limit although
    // only 0.6 seconds follow this call. The count ends at 2, not 3, because the replaced action
    // is never called.
    UISmallLoading::BeginWithAction(Count(), 1.5f);
    EXPECT_FLOAT_EQ(Indicator()->elapsedTime(), elapsed);
    scene.Step(6);
    EXPECT_FALSE(Indicator()->isShow());
    EXPECT_EQ(finished, 2);
}

// The demo's app package carries the indicator's template, so scripts can open it in the demo.
TEST(DemoSmallLoadingTest, TheDemoPackageHoldsTheIndicatorTemplate) {
    WindowTestScene scene{0.1};
    // No template is written in this test, so the window can only come from the package itself.
    UISmallLoading::Begin();
    UISmallLoading* indicator = UIManager::Find<UISmallLoading>();
    ASSERT_TRUE(indicator && indicator->isShow());
    ASSERT_TRUE(indicator->m_rotateTarget);
    const float z = indicator->m_rotateTarget->localEulerAngles().z;
    scene.Step(12);
    EXPECT_FLOAT_EQ(indicator->cacheCanvasGroup()->alpha(), 1.0f);
    EXPECT_NE(indicator->m_rotateTarget->localEulerAngles().z, z);
    UISmallLoading::End();
    EXPECT_FALSE(indicator->isShow());
}

}  // namespace
