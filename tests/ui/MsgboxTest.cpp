/*
 * Opens the message box in a test scene and checks its buttons, texts, countdown, mask and
 * answers. Inputs reach the box through static members of UIMsgbox, which a test either sets
 * itself or fills through one of the Show calls. Those statics outlive a single box, so the order
 * is ResetInput, then the inputs, then Open. Frames are then stepped or a button pressed, and the
 * outcome is read from the recorded callbacks, clickRet and clickSignal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/support/WindowTestScene.h"

using namespace KestroEngine;
using KestroTest::WindowTestScene;

namespace {

// The demo's message box: frame 600 × 340 at the screen centre, buttons 60 above its bottom edge.
const Vector2 kOkAtCentre{640.0f, 360.0f - 170.0f + 60.0f};
// With Cancel beside it, OK sits 130 right of the centre, which gives the screen point (770, 250);
// alone it is at (640, 250).
const Vector2 kOkPlaced{640.0f + 130.0f, 360.0f - 170.0f + 60.0f};

// One raised callback. The Ref keeps the parameter alive, so a test can compare it after the box
// has dropped its own.
struct Answer {
    bool ok;
    Ref<Object> param;
};

// The helpers look the box up on every call instead of keeping a pointer, so they act on whichever
// box is up at that moment.
struct MsgboxTest : ::testing::Test {
    // Each call of the returned callback appends one entry, so the size of `answers` also proves
    // that a box answered exactly once.
    UIMsgbox::MsgboxCallback Recorder() {
        return UIMsgbox::MsgboxCallback([this](bool ok, Ref<Object> param) {
            answers.push_back({ok, param});
        });
    }
    UIMsgbox* Box() { return UIManager::Find<UIMsgbox>(); }
    // Needs a box that UIManager can find, as do the helpers built on it; only Shown() copes with
    // there being none.
    Transform* Frame() { return Box()->transform()->Find("Img_bg"); }
    SceneObject* Child(const char* path) { return Frame()->Find(path)->sceneObject(); }
    std::string TextOf(const char* path) { return Child(path)->GetComponent<Text>()->text(); }
    Vector2 Anchored(const char* path) {
        return dynamic_cast<RectTransform*>(Frame()->Find(path))->anchoredPosition();
    }
    bool Shown() { return Box() && Box()->isShow(); }
    // Shows the box with the static inputs as they stand. Tests read its texts straight afterwards
    // without stepping a frame, so they rely on the box being set up when this returns.
    void Open() { (void)UIManager::ShowAsync<UIMsgbox>(); }

    WindowTestScene scene;
    std::vector<Answer> answers;
};

// The cases run in table order on purpose: a hidden button keeps its place from the case before,
// and the check after the loop builds on the last row.
TEST_F(MsgboxTest, ButtonsAndPaddingByStyle) {
    struct Case {
        UIMsgbox::Style style;
        bool ok, cancel;
        Vector2 okAt, cancelAt;
        int bottom;
    };
    const Vector2 ok{130, 60}, cancel{-130, 60};
    // The position given for a hidden button is compared only for Tip. In the TipCancel row, for
    // instance, okAt is just a filler, as OK was left at {0, 60} by TipOK.
    const Case cases[] = {
        {UIMsgbox::Style::Tip, false, false, ok, cancel, 65},
        {UIMsgbox::Style::TipOK, true, false, {0, 60}, cancel, 120},
        {UIMsgbox::Style::TipCancel, false, true, ok, {0, 60}, 120},
        {UIMsgbox::Style::ChooseOK, true, true, ok, cancel, 120},
        {UIMsgbox::Style::ChooseCancel, true, true, ok, cancel, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        // Without this, inputs set for the previous case would carry over into this one.
        UIMsgbox::ResetInput();
        UIMsgbox::style = c.style;
        Open();
        EXPECT_EQ(Child("Btn_ok")->activeSelf(), c.ok);
        EXPECT_EQ(Child("Btn_cancel")->activeSelf(), c.cancel);
        // Tip puts both back; a hidden button otherwise keeps where the last box left it.
        if (c.ok || c.style == UIMsgbox::Style::Tip) {
            EXPECT_EQ(Anchored("Btn_ok"), c.okAt);
        }
        if (c.cancel || c.style == UIMsgbox::Style::Tip) {
            EXPECT_EQ(Anchored("Btn_cancel"), c.cancelAt);
        }
        EXPECT_EQ(Frame()->sceneObject()->GetComponent<VerticalLayoutGroup>()->padding().bottom, c.bottom);
        EXPECT_FALSE(Child("ToggleNotShow")->activeSelf());
    }
    // A style outside the enumeration leaves the buttons as the last box had them.
    UIMsgbox::ResetInput();
    UIMsgbox::style = static_cast<UIMsgbox::Style>(9);
    Open();
    // Both are active because ChooseCancel, the last row of the table, showed both.
    EXPECT_TRUE(Child("Btn_ok")->activeSelf() && Child("Btn_cancel")->activeSelf());
}

TEST_F(MsgboxTest, ShowTipIsAnsweredByClickingOk) {
    UIMsgbox::ShowTip("hello", "title");
    ASSERT_TRUE(Shown());
    EXPECT_EQ(TextOf("Text_content"), "hello");
    EXPECT_EQ(TextOf("ImageTitle/Text"), "title");
    EXPECT_EQ(TextOf("Btn_ok/Text"), "确 定");
    // The signal must still be open here, or the check after the click would prove nothing.
    EXPECT_FALSE(UIMsgbox::clickSignal->isDone());
    scene.Step(10);
    EXPECT_TRUE(Shown());  // no countdown
    // ShowTip uses the TipOK style, whose only button is centred in the frame.
    scene.Click(kOkAtCentre);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(UIMsgbox::clickRet);
    EXPECT_TRUE(UIMsgbox::clickSignal->isDone());
}

TEST_F(MsgboxTest, TipCountdownFillsTheContentAndAnswersOk) {
    UIMsgbox::ResetInput();
    UIMsgbox::style = UIMsgbox::Style::Tip;
    // The second pair of braces shows that only {0} is replaced and that other braces in a text do
    // no harm.
    UIMsgbox::strContent = "closing in {0} s {not a slot}";
    UIMsgbox::countdown = 3.0f;
    UIMsgbox::callbackFun = Recorder();
    Open();
    std::vector<std::string> seen;
    // The cap on distinct texts ends the loop if the text keeps changing and the box never closes.
    while (Shown() && seen.size() < 200) {
        const std::string text = TextOf("Text_content");
        // Only changes are kept, so the many frames that show the same second give one entry.
        // Reading before the step catches the text the box opened with.
        if (seen.empty() || seen.back() != text) seen.push_back(text);
        scene.Step();
    }
    // The count is rounded up and the box closes when it runs out, so "0" never appears.
    const std::vector<std::string> expected = {"closing in 3 s {not a slot}", "closing in 2 s {not a slot}",
                                               "closing in 1 s {not a slot}"};
    EXPECT_EQ(seen, expected);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].ok);
    EXPECT_TRUE(UIMsgbox::clickRet);
    // Time since startup can stand for the time the box was up because no frame is stepped before
    // Open.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 3.0f, 0.05f);
}

TEST_F(MsgboxTest, ChooseCountdownCountsOnCancelAndAnswersCancel) {
    // Any Object would do as the parameter; the test only checks that the same one comes back.
    auto marker = MakeRef<WaitForSignal>();
    UIMsgbox::ShowChooseCountDown("sure?", Recorder(), marker, 5.0f, "t");
    std::vector<std::string> seen;
    while (Shown() && seen.size() < 400) {
        const std::string text = TextOf("Btn_cancel/Text");
        if (seen.empty() || seen.back() != text) seen.push_back(text);
        scene.Step();
    }
    const std::vector<std::string> expected = {"取 消(5)", "取 消(4)", "取 消(3)", "取 消(2)", "取 消(1)"};
    EXPECT_EQ(seen, expected);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].ok);
    EXPECT_EQ(answers[0].param, marker);
    // Both are dropped once the answer is given, so a later box cannot raise this callback again.
    EXPECT_FALSE(UIMsgbox::callbackFun);
    EXPECT_FALSE(UIMsgbox::callbackParam);
}

// Each style counts on its own label, leaves the others as they are, and its expiry presses its button.
TEST_F(MsgboxTest, EveryStyleCountsDownOnItsTargetAndPressesIt) {
    struct Case {
        UIMsgbox::Style style;
        const char *content, *ok, *cancel;
        bool answer;
    };
    // Only Tip fills the slot in the content. The other styles leave "{0}" as written and put the
    // count in brackets on the button that the expiry will press.
    const Case cases[] = {
        {UIMsgbox::Style::Tip, "wait 2", "确 定", "取 消", true},
        {UIMsgbox::Style::TipOK, "wait {0}", "确 定(2)", "取 消", true},
        {UIMsgbox::Style::TipCancel, "wait {0}", "确 定", "取 消(2)", false},
        {UIMsgbox::Style::ChooseOK, "wait {0}", "确 定(2)", "取 消", true},
        {UIMsgbox::Style::ChooseCancel, "wait {0}", "确 定", "取 消(2)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        answers.clear();
        UIMsgbox::ResetInput();
        UIMsgbox::style = c.style;
        UIMsgbox::strContent = "wait {0}";
        UIMsgbox::countdown = 2.0f;
        UIMsgbox::callbackFun = Recorder();
        Open();
        EXPECT_EQ(TextOf("Text_content"), c.content);
        EXPECT_EQ(TextOf("Btn_ok/Text"), c.ok);
        EXPECT_EQ(TextOf("Btn_cancel/Text"), c.cancel);
        // The two steps bracket the 2 second limit: still open at 1.9, closed at 2.1.
        scene.harness().StepSeconds(1.9);
        EXPECT_TRUE(Shown());
        EXPECT_TRUE(answers.empty());
        scene.harness().StepSeconds(0.2);
        EXPECT_FALSE(Shown());
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].ok, c.answer);
        EXPECT_EQ(UIMsgbox::clickRet, c.answer);
    }
}

TEST_F(MsgboxTest, NoCountdownForZeroOrLess) {
    for (float countdown : {0.0f, -1.0f}) {
        SCOPED_TRACE(countdown);
        UIMsgbox::ResetInput();
        UIMsgbox::style = UIMsgbox::Style::ChooseOK;
        UIMsgbox::countdown = countdown;
        Open();
        // Long enough that a countdown started by mistake would show on the label or close the
        // box.
        scene.harness().StepSeconds(4.0);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(TextOf("Btn_ok/Text"), "确 定");
    }
}

TEST_F(MsgboxTest, DotsCycleEveryHalfSecondAndGiveWayToATipCountdown) {
    // The phase formula below divides by 30, so the target rate is fixed to match it.
    Application::setTargetFrameRate(30);
    UIMsgbox::ResetInput();
    UIMsgbox::style = UIMsgbox::Style::ChooseOK;
    UIMsgbox::strContent = "loading...";
    Open();
    // Written in the frames where twice the frame count is a multiple of 30, phase (2 × count / 30) mod 3.
    const char* const suffixes[3] = {".  ", ".. ", "..."};
    int checked = 0;
    for (int i = 0; i < 60; ++i) {
        scene.Step();
        const int64_t twice = 2 * Time::frameCount();
        // True at each multiple of 15 frames. Frame 15 gives 30 / 30 = 1, so ".. "; frame 30 gives
        // 2, so "..."; frame 45 gives 3 mod 3 = 0, so ".  ".
        if (twice % 30 != 0) continue;
        EXPECT_EQ(TextOf("Text_content"), std::string("loading") + suffixes[(twice / 30) % 3]);
        ++checked;
    }
    // Any 60 consecutive frames hold exactly four multiples of 15, whatever the count was at the
    // start. This also proves that the loop did not skip every check.
    EXPECT_EQ(checked, 4);
    // Exactly three dots: the suffixes alone.
    UIMsgbox::ResetInput();
    UIMsgbox::style = UIMsgbox::Style::ChooseOK;
    UIMsgbox::strContent = "...";
    Open();
    // Sixteen frames are sure to include a multiple of 15, so the dots have been written at least
    // once. Which phase shows depends on the frame count, hence the three accepted texts.
    scene.Step(16);
    const std::string alone = TextOf("Text_content");
    EXPECT_TRUE(alone == ".  " || alone == ".. " || alone == "...") << alone;

    // A Tip with a countdown shows only the count.
    UIMsgbox::ResetInput();
    UIMsgbox::style = UIMsgbox::Style::Tip;
    UIMsgbox::strContent = "{0}...";
    UIMsgbox::countdown = 10.0f;
    Open();
    // At 30 frames a second this leaves just under 9 seconds, shown as 9. It also passes two
    // frames in which the dots would have been rewritten, so the three intact dots show that they
    // were not.
    scene.Step(31);
    EXPECT_EQ(TextOf("Text_content"), "9...");
}

TEST_F(MsgboxTest, NotShowToggleSuppressesLaterBoxesOfItsKey) {
    UIMsgbox::ShowChooseWithNotShow("again?", Recorder(), nullptr, "t", "daily");
    ASSERT_TRUE(Child("ToggleNotShow")->activeSelf());
    Child("ToggleNotShow")->GetComponent<Toggle>()->setIsOn(true);
    Box()->OnOK();
    EXPECT_FALSE(UIMsgbox::IsNeedShow("daily"));

    UIMsgbox::ShowTip("other", "t");
    // Held here because the static would point to another signal if the next call reset the
    // inputs.
    const auto signal = UIMsgbox::clickSignal;
    UIMsgbox::ShowChooseWithNotShow("again?", Recorder(), nullptr, "t2", "daily");
    // Nothing shown, nothing reset: the tip on screen keeps its inputs.
    EXPECT_EQ(UIMsgbox::strContent, "other");
    EXPECT_EQ(UIMsgbox::style, UIMsgbox::Style::TipOK);
    EXPECT_FALSE(signal->isDone());
    // The first answer came from OnOK, the second from the suppressed box, which answers OK at
    // once without being shown.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1].ok);

    UIMsgbox::Clear();
    EXPECT_TRUE(UIMsgbox::IsNeedShow("daily"));

    // Stored on Cancel only, when asked.
    UIMsgbox::ShowChooseWithNotShow("again?", Recorder(), nullptr, "t", "weekly");
    // Set after the Show call, as that call resets the inputs; the box reads it only when it is
    // answered.
    UIMsgbox::withNotShowCancel = true;
    Child("ToggleNotShow")->GetComponent<Toggle>()->setIsOn(true);
    Box()->OnOK();
    EXPECT_TRUE(UIMsgbox::IsNeedShow("weekly"));
    UIMsgbox::ShowChooseWithNotShow("again?", Recorder(), nullptr, "t", "weekly");
    UIMsgbox::withNotShowCancel = true;
    Child("ToggleNotShow")->GetComponent<Toggle>()->setIsOn(true);
    Box()->OnCancel();
    EXPECT_FALSE(UIMsgbox::IsNeedShow("weekly"));
}

TEST_F(MsgboxTest, DelayHideKeepsTheBoxForTheRestOfTheFrame) {
    UIMsgbox::ShowTip("x", "t");
    // Like the other inputs set after a Show call, this takes effect because it is read at the
    // answer, not at opening.
    UIMsgbox::delayHide = true;
    scene.harness().StepSeconds(0.3);  // the opening animation has the button in place
    scene.Click(kOkAtCentre);
    // Answered in the release frame, still up until the next one.
    EXPECT_TRUE(UIMsgbox::clickSignal->isDone());
    EXPECT_TRUE(Shown());
    scene.Step();
    EXPECT_FALSE(Shown());
}

TEST_F(MsgboxTest, HiddenWhileTheLoadingWindowIsUpAndBackWhenItGoes) {
    (void)UIManager::ShowAsync("UILoading");
    ASSERT_TRUE(UILoading::IsShowStatic());
    UIMsgbox::ResetInput();
    UIMsgbox::style = UIMsgbox::Style::ChooseOK;
    UIMsgbox::countdown = 1.0f;
    UIMsgbox::callbackFun = Recorder();
    Open();
    // The box is open and counting, but invisible and out of reach of clicks.
    EXPECT_FLOAT_EQ(Box()->cacheCanvasGroup()->alpha(), 0.0f);
    EXPECT_FALSE(Box()->cacheGraphicRaycaster()->enabled());
    // The countdown runs out behind the loading window, and answers once it goes.
    scene.harness().StepSeconds(2.0);
    EXPECT_TRUE(answers.empty());
    UIManager::Hide("UILoading");
    scene.Step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].ok);

    // A fresh box, opened with no loading window up, must not inherit the hidden state.
    UIMsgbox::ResetInput();
    UIMsgbox::style = UIMsgbox::Style::ChooseOK;
    Open();
    EXPECT_FLOAT_EQ(Box()->cacheCanvasGroup()->alpha(), 1.0f);
    EXPECT_TRUE(Box()->cacheGraphicRaycaster()->enabled());
}

TEST_F(MsgboxTest, ANewRequestReplacesTheBoxAndOnlyItsCallbackIsRaised) {
    std::vector<int> calls;
    UIMsgbox::ShowTipCallback(
        "first", UIMsgbox::MsgboxCallback([&](bool, Ref<Object>) { calls.push_back(1); }), nullptr, "t");
    const auto signal = UIMsgbox::clickSignal;
    UIMsgbox::ShowChoose("second", UIMsgbox::MsgboxCallback([&](bool ok, Ref<Object>) {
                             calls.push_back(ok ? 2 : -2);
                             // The next box opened from the callback keeps its own inputs.
                             UIMsgbox::ShowTipCallback("third", Recorder(), nullptr, "t");
                         }),
                         nullptr, "t");
    // Being replaced is not an answer: the first box's signal stays open and its callback is not
    // raised.
    EXPECT_FALSE(signal->isDone());
    EXPECT_EQ(TextOf("Text_content"), "second");
    scene.harness().StepSeconds(0.3);
    scene.Click(kOkPlaced);
    // A single 2 means one OK from the second box; a 1 would come from the replaced box and a -2
    // from Cancel.
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_TRUE(Shown());
    EXPECT_EQ(TextOf("Text_content"), "third");
    // Holds only if the second box clears its callback before raising it; clearing afterwards
    // would wipe the one just set for the third.
    EXPECT_TRUE(UIMsgbox::callbackFun);
}

TEST_F(MsgboxTest, MaskAndOpeningAnimation) {
    UIMsgbox::ResetInput();
    UIMsgbox::showMask = false;
    UIMsgbox::maskClickIgnore = true;
    UIMsgbox::maskClickClose = true;
    UIMsgbox::contentLeft = true;
    UIMsgbox::contentFontSize = 30;
    Open();
    auto* mask = Box()->transform()->Find("Img_mask")->sceneObject()->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(mask->alpha(), 0.0f);
    EXPECT_TRUE(mask->interactable());
    EXPECT_FALSE(mask->blocksRaycasts());
    Text* content = Child("Text_content")->GetComponent<Text>();
    EXPECT_EQ(content->alignment(), TextAnchor::MiddleLeft);
    EXPECT_EQ(content->fontSize(), 30);
    // Read before any frame is stepped, so this is the first pose of the opening animation, which
    // has reached full height 0.3 seconds later.
    EXPECT_FLOAT_EQ(Frame()->localScale().y, 0.3f);
    scene.harness().StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Frame()->localScale().y, 1.0f);
}

}  // namespace
