/*
 * Drives each kind of tween against a real object and checks the property it writes. Tests either
 * call a kind's Begin and step the engine through the duration, or call Sample or setValue
 * directly to check a single value without waiting. Begin reuses a tween component already on the
 * object, so options that must hold from the first value are set on an added component before
 * Begin is called. Frames are a thirtieth of a second long, so 40 steps are enough to finish a
 * tween of one second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/math/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/widgets/TweenFixture.h"
#include "widgets/TweenAlpha.h"
#include "widgets/TweenBezier.h"
#include "widgets/TweenColor.h"
#include "widgets/TweenLayoutElement.h"
#include "widgets/TweenPosition.h"
#include "widgets/TweenRect.h"
#include "widgets/TweenRotation.h"
#include "widgets/TweenScale.h"
#include "widgets/TweenShake.h"
#include "widgets/TweenSlider.h"
#include "widgets/TweenText.h"

namespace {

using namespace KestroEngine;
using WidgetTest::LogLines;
using WidgetTest::TweenFixture;

class TweenKindsTest : public TweenFixture {};

// Compares axis by axis, so a tolerance of 0 asks for exact equality.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Every kind's Begin shows `from` at once, reaches `to` after the duration, and with no duration shows
// `to` at once and is switched off on return.
TEST_F(TweenKindsTest, BeginStartsAtFromEndsAtToAndJumpsWithoutDuration) {
    // Hides the differences between the kinds: begin starts the tween, and shown scales the
    // written property so that the start reads 0 and the end reads 1.
    struct Kind {
        const char* name;
        std::function<Tweener*(SceneObject*, float duration)> begin;
        std::function<float(SceneObject*)> shown;  // the property, where from is 0 and to is 1
    };
    const Kind kinds[] = {
        {"alpha", [](SceneObject* go, float d) { return TweenAlpha::Begin(go, 0, 1, d, 0); },
         [](SceneObject* go) { return go->GetComponent<CanvasGroup>()->alpha(); }},
        {"color",
         [](SceneObject* go, float d) {
             return TweenColor::Begin(go, Color(0, 0, 0, 0), Color(1, 1, 1, 1), d, 0);
         },
         [](SceneObject* go) { return go->GetComponent<Image>()->color().g; }},
        {"layout", [](SceneObject* go, float d) { return TweenLayoutElement::Begin(go, 0, 1, d, 0); },
         [](SceneObject* go) { return go->GetComponent<LayoutElement>()->preferredHeight(); }},
        {"position",
         [](SceneObject* go, float d) {
             return TweenPosition::Begin(go, Vector3::zero(), Vector3::one(), d, 0);
         },
         [](SceneObject* go) { return dynamic_cast<RectTransform&>(go->transform()).anchoredPosition().y; }},
        {"rect",
         [](SceneObject* go, float d) {
             return TweenRect::Begin(dynamic_cast<RectTransform*>(&go->transform()), Vector2(0, 0),
                                     Vector2(1, 1), d, 0);
         },
         [](SceneObject* go) { return dynamic_cast<RectTransform&>(go->transform()).sizeDelta().x; }},
        {"rotation",
         [](SceneObject* go, float d) {
             return TweenRotation::Begin(go, Vector3::zero(), Vector3(0, 0, 90), d, 0);
         },
         [](SceneObject* go) { return go->transform().localEulerAngles().z / 90.0f; }},
        {"scale",
         [](SceneObject* go, float d) {
             return TweenScale::Begin(go, Vector3::zero(), Vector3::one(), d, 0);
         },
         [](SceneObject* go) { return go->transform().localScale().z; }},
        {"slider",
         [](SceneObject* go, float d) {
             // Ends at 0.5 and is doubled when read, because a slider that carries would show 0 on
             // reaching 1.
             return TweenSlider::Begin(go->GetComponent<Slider>(), 0, 0.5f, d, 0);
         },
         [](SceneObject* go) { return go->GetComponent<Slider>()->value() * 2.0f; }},
        {"text",
         [](SceneObject* go, float d) {
             // Decimals are needed because a value on the way from 1 to 2 would otherwise round to
             // one of the ends. The range starts at 1 since a first value of 0 writes no text at
             // all, and there would be no number to read back.
             go->AddComponent<TweenText>()->digits = 3;
             return TweenText::Begin(go->GetComponent<Text>(), 1, 2, d, 0);
         },
         [](SceneObject* go) { return std::stof(go->GetComponent<Text>()->text()) - 1.0f; }},
        {"bezier",
         [](SceneObject* go, float d) {
             // With the control points at even thirds, z equals the curve's parameter: halfway it
             // is 0.375 / 3 + 0.375 * 2 / 3 + 0.125 = 0.5.
             return TweenBezier::Begin(go, Vector3::zero(), Vector3(0, 0, 1.0f / 3), Vector3(0, 0, 2.0f / 3),
                                       Vector3(0, 0, 1), d, 0);
         },
         [](SceneObject* go) { return go->transform().localPosition().z; }},
    };
    for (const float duration : {0.2f, 0.0f}) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(kind.name) + " over " + std::to_string(duration));
            SceneObject* go = NewUiObject(kind.name);
            go->AddComponent<Image>();
            go->AddComponent<LayoutElement>();
            go->AddComponent<Slider>();
            Text* text = NewUiObject("label")->AddComponent<Text>();
            // Begin for this kind takes the Text itself, so the property has to be read from the
            // label's object.
            if (std::string(kind.name) == "text") go = text->sceneObject();

            Tweener* tween = kind.begin(go, duration);
            ASSERT_NE(tween, nullptr);
            // No frame is stepped here: the end value and the switched-off tween must both be
            // there when Begin returns.
            if (duration == 0.0f) {
                EXPECT_NEAR(kind.shown(go), 1.0f, 1e-5f);
                EXPECT_FALSE(tween->enabled());
                continue;
            }
            // The bezier kind is left out of the check at once and is first read after a frame.
            if (std::string(kind.name) != "bezier") {
                EXPECT_NEAR(kind.shown(go), 0.0f, 1e-5f);  // at once
            }
            // One frame is a sixth of the 0.2 s, so the tween must have left its start without
            // reaching its end.
            Step();
            const float early = kind.shown(go);
            EXPECT_GT(early, 0.0f);
            EXPECT_LT(early, 1.0f);
            // Runs past the end, so the last write must land on the end value and the tween must
            // switch itself off.
            StepSeconds(0.25);
            EXPECT_NEAR(kind.shown(go), 1.0f, 1e-5f);
            EXPECT_FALSE(tween->enabled());
        }
    }
}

TEST_F(TweenKindsTest, AlphaAddsACanvasGroupOnlyWhenMissing) {
    SceneObject* go = NewUiObject();
    CanvasGroup* group = go->AddComponent<CanvasGroup>();
    // The group already there takes the start value at once, and no second one is added.
    TweenAlpha::Begin(go, 0.5f, 1, 1, 0);
    EXPECT_EQ(go->GetComponents<CanvasGroup>().size(), 1u);
    EXPECT_EQ(group->alpha(), 0.5f);
}

TEST_F(TweenKindsTest, ColorStaysBetweenItsEndsAndReachesActiveChildrenOnRequest) {
    SceneObject* go = NewUiObject();
    Image* own = go->AddComponent<Image>();
    Image* child = CreateUiObject("child", &go->transform())->AddComponent<Image>();
    Ref<SceneObject> hidden = CreateUiObject("hidden", &go->transform());
    hidden->SetActive(false);
    Image* inactive = hidden->AddComponent<Image>();
    inactive->setColor(Color::red());

    TweenColor* tween = go->AddComponent<TweenColor>();
    // Set before Begin, so the first colour it writes already reaches the child.
    tween->includeChildren = true;
    tween = TweenColor::Begin(go, Color(0, 0, 0, 1), Color(1, 1, 1, 1), 1, 0);
    // This easing passes 1 before it settles. The colour must be held at its end instead, so the
    // highest red seen is exactly 1.
    tween->method = EaseTool::EaseType::easeOutBack;
    float highest = 0;
    for (int i = 0; i < 40; ++i) {
        Step();
        highest = std::max(highest, own->color().r);
        EXPECT_EQ(child->color(), own->color());
    }
    EXPECT_EQ(highest, 1.0f);
    // The inactive child is skipped and keeps its red.
    EXPECT_EQ(inactive->color(), Color::red());
}

// Unlike a colour, a scale may leave its range. The easing overshoots by about a tenth of the way
// from 1 to 2, so the peak is near 2.1, and the last frame still lands on exactly 2.
TEST_F(TweenKindsTest, ScaleOvershootsWithBack) {
    SceneObject* go = NewObject();
    TweenScale* tween = TweenScale::Begin(go, Vector3::one(), Vector3(2, 2, 2), 1, 0);
    tween->method = EaseTool::EaseType::easeOutBack;
    float highest = 0;
    for (int i = 0; i < 40; ++i) {
        Step();
        highest = std::max(highest, go->transform().localScale().x);
    }
    EXPECT_NEAR(highest, 2.1f, 0.01f);
    EXPECT_EQ(go->transform().localScale().x, 2.0f);
}

TEST_F(TweenKindsTest, PositionLeavesMaskedAxesToOthers) {
    SceneObject* go = NewObject();
    TweenPosition* tween = go->AddComponent<TweenPosition>();
    // A 0 masks an axis: the tween writes x and z and leaves y alone.
    tween->tweenDirection = Vector3(1, 0, 1);
    tween = TweenPosition::Begin(go, Vector3::zero(), Vector3(10, 10, 10), 1, 0);
    for (int i = 0; i < 40; ++i) {
        // Plays the part of other code that owns y, writing it before every frame. A tween that
        // wrote y as well would replace the -7.
        go->transform().setLocalPosition(
            Vector3(go->transform().localPosition().x, -7.0f, go->transform().localPosition().z));
        Step();
        EXPECT_EQ(go->transform().localPosition().y, -7.0f);
    }
    ExpectNear(go->transform().localPosition(), Vector3(10, -7, 10));
    // The value is read from the object, so the masked axis shows the -7 put there by others and
    // not the tween's own 10.
    ExpectNear(tween->value(), Vector3(10, -7, 10));
}

TEST_F(TweenKindsTest, PositionOfARectangleIsItsAnchoredPosition) {
    SceneObject* parent = NewUiObject("parent");
    auto& parentRect = dynamic_cast<RectTransform&>(parent->transform());
    parentRect.setSizeDelta(Vector2(200, 100));
    SceneObject* go = CreateUiObject("child", &parent->transform()).get();
    auto& rect = dynamic_cast<RectTransform&>(go->transform());
    // With its anchor in the parent's corner, the child's anchored position differs from its local
    // position, so the test can tell which of the two was written.
    rect.setAnchorMin(Vector2(0, 0));
    rect.setAnchorMax(Vector2(0, 0));
    TweenPosition* tween = TweenPosition::Begin(go, Vector3(5, 6, 99), Vector3(5, 6, 99), 0, 0);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(5, 6));
    // The z of 99 is dropped, since an anchored position has only x and y.
    ExpectNear(tween->value(), Vector3(5, 6, 0));
    EXPECT_EQ(rect.anchoredPosition3D().z, 0.0f);
}

// The angles are interpolated as plain numbers, so halfway between 350 and 10 is 180. The short
// way through 0 is never taken.
TEST_F(TweenKindsTest, RotationGoesTheLongWayRound) {
    SceneObject* go = NewObject();
    TweenRotation* tween = TweenRotation::Begin(go, Vector3(0, 0, 350), Vector3(0, 0, 10), 1, 0);
    tween->Sample(0.5f, false);
    EXPECT_NEAR(tween->value().z, 180.0f, 1e-3f);
    EXPECT_NEAR(go->transform().localEulerAngles().z, 180.0f, 1e-3f);
    // The stored angles are only stored.
    tween->setValue(Vector3(0, 0, 45));
    EXPECT_NEAR(go->transform().localEulerAngles().z, 180.0f, 1e-3f);
}

TEST_F(TweenKindsTest, ShakeStaysWithinItsShrinkingLimitAndComesToRest) {
    // A fixed seed makes the shake the same on every run.
    Random::InitState(7);
    SceneObject* go = NewObject();
    go->transform().setLocalPosition(Vector3(1, 2, 3));
    TweenShake* tween = TweenShake::Begin(go, Vector3(5, 5, 0), 0.5f, 0);
    bool moved = false;
    // Fifteen frames of a thirtieth of a second are exactly the 0.5 s of the shake, so the object
    // must be at rest when the loop ends.
    for (int i = 0; i < 15; ++i) {
        Step();
        const Vector3 p = go->transform().localPosition();
        // The limit shrinks as the tween goes on: at factor 0.5 the object may be at most 2.5 from
        // its rest. The small addition allows for float rounding.
        const float reach = 5.0f * (1.0f - tween->factor()) + 1e-4f;
        EXPECT_LE(std::fabs(p.x - 1), reach);
        EXPECT_LE(std::fabs(p.y - 2), reach);
        EXPECT_EQ(p.z, 3.0f);
        // Without this, a shake that never moved the object would pass every limit above.
        moved |= p.x != 1.0f;
    }
    EXPECT_TRUE(moved);
    // The rest must be restored exactly, with no drift left from the random offsets.
    ExpectNear(go->transform().localPosition(), Vector3(1, 2, 3), 0.0f);
    EXPECT_FALSE(tween->enabled());
}

TEST_F(TweenKindsTest, ShakeOfAnOffCentreRectangleRestsWhereItWas) {
    SceneObject* parent = NewUiObject("parent");
    dynamic_cast<RectTransform&>(parent->transform()).setSizeDelta(Vector2(400, 200));
    SceneObject* go = CreateUiObject("corner", &parent->transform()).get();
    auto& rect = dynamic_cast<RectTransform&>(go->transform());
    rect.setAnchorMin(Vector2(1, 1));
    rect.setAnchorMax(Vector2(1, 1));
    rect.setAnchoredPosition(Vector2(-20, -10));
    // Taken before the shake, as the rest that the world-space part below must come back to.
    const Vector3 worldBefore = rect.position();

    TweenShake* tween = TweenShake::Begin(go, Vector3(3, 3, 0), 0.2f, 0);
    StepSeconds(0.3);
    EXPECT_FALSE(tween->is3D);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(-20, -10));

    // Shaking in world space keeps the world place as the rest.
    tween->isLocal = false;
    // The value is an offset from the rest and does not add up from call to call: (1, 0, 0) moves
    // the object by one, and zero brings it back.
    tween->setValue(Vector3(1, 0, 0));
    ExpectNear(rect.position(), worldBefore + Vector3(1, 0, 0));
    tween->setValue(Vector3::zero());
    ExpectNear(rect.position(), worldBefore);
}

TEST_F(TweenKindsTest, ShakeScaleAndRotation) {
    SceneObject* go = NewObject();
    TweenShake* tween = go->AddComponent<TweenShake>();
    tween->shakeType = Tweener::ShakeType::eScale;
    // For a scale the value is added, so 1 + 0.5 gives 1.5 on x.
    tween->setValue(Vector3(0.5f, 0, 0));
    ExpectNear(go->transform().localScale(), Vector3(1.5f, 1, 1));
    tween->shakeType = Tweener::ShakeType::eRotation;
    tween->setValue(Vector3(0, 0, 30));
    EXPECT_NEAR(go->transform().localEulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(TweenKindsTest, TextCountsDownAsAClock) {
    Text* text = NewUiObject()->AddComponent<Text>();
    TweenText* tween = text->sceneObject()->AddComponent<TweenText>();
    tween->isTime = true;
    tween = TweenText::Begin(text, 3725, 0, 3725, 0);
    // 3725 s is 1 * 3600 + 2 * 60 + 5.
    EXPECT_EQ(text->text(), "01:02:05");
    // Counting down from 3725, this factor leaves 3599.5 s. The fraction is cut off and not
    // rounded up to a full hour, and below an hour the hours are left out. The half second also
    // keeps float error away from a whole second.
    tween->Sample(1.0f - 3599.5f / 3725.0f, false);
    EXPECT_EQ(text->text(), "59:59");
    tween->Sample(1.0f, true);
    EXPECT_EQ(text->text(), "00:00");

    struct Clock {
        float seconds;
        const char* text;
    };
    // The hours may grow past two digits, 360000 s being 100 hours, and a negative time shows as
    // zero.
    for (const Clock& c :
         {Clock{59.9f, "00:59"}, Clock{3600, "01:00:00"}, Clock{360000, "100:00:00"}, Clock{-5, "00:00"}}) {
        TweenText* fresh = NewUiObject()->AddComponent<TweenText>();
        fresh->isTime = true;
        fresh->setValue(c.seconds);
        EXPECT_EQ(fresh->GetTime(), c.text) << c.seconds;
    }
}

TEST_F(TweenKindsTest, TextRoundsHalvesToEvenAndFormatsAsData) {
    struct Case {
        float value;
        int digits;
        const char* format;
        const char* shown;
    };
    // Exact halves go to the even digit: 0.25 gives 0.2 but 0.75 gives 0.8. Trailing zeros and the
    // sign of a rounded zero are dropped, and negative digits act like none. In a format only {0}
    // is replaced: doubled braces become single ones, while percent signs and {1} stay as they
    // are.
    const Case cases[] = {
        {0.25f, 1, "", "0.2"},
        {0.75f, 1, "", "0.8"},
        {3.0f, 1, "", "3"},
        {2.5f, 0, "", "2"},
        {-0.04f, 1, "", "0"},
        {12.345f, 2, "{0} s", "12.35 s"},  // the float is just above 12.345
        {7, 0, "%s%n%d {0} {{0}} {1}", "%s%n%d 7 {0} {1}"},
        {1.5f, 99, "", "1.5"},
        {1.5f, -3, "", "2"},
    };
    for (const Case& c : cases) {
        Text* text = NewUiObject()->AddComponent<Text>();
        TweenText* tween = text->sceneObject()->AddComponent<TweenText>();
        tween->digits = c.digits;
        tween->format = c.format;
        tween->setValue(c.value);
        EXPECT_EQ(text->text(), c.shown) << c.value << " to " << c.digits << " digits";
    }
}

// Writing the value a tween already holds does not touch the Text. A new tween acts as if it held
// 0, so a first 0 leaves the old text standing.
TEST_F(TweenKindsTest, TextShowsNothingForAFirstZeroAndRepeatsNothing) {
    Text* text = NewUiObject()->AddComponent<Text>();
    text->setText("before");
    TweenText* tween = text->sceneObject()->AddComponent<TweenText>();
    tween->setValue(0);
    EXPECT_EQ(text->text(), "before");
    tween->setValue(4);
    text->setText("changed");
    tween->setValue(4);
    EXPECT_EQ(text->text(), "changed");
}

TEST_F(TweenKindsTest, SliderCarriesPastOne) {
    struct Case {
        bool carry;
        float to;
        float shown;
    };
    // The slider shows the part after the whole number, so 2.25 gives 0.25. Exactly 1 is the case
    // the flag decides: with carry it turns over to 0, without it the slider stays full.
    for (const Case& c : {Case{true, 2.0f, 0.0f}, Case{false, 1.0f, 1.0f}, Case{true, 1.0f, 0.0f},
                          Case{false, 2.25f, 0.25f}}) {
        Slider* slider = NewUiObject()->AddComponent<Slider>();
        TweenSlider* tween = slider->sceneObject()->AddComponent<TweenSlider>();
        tween->NeedCarry = c.carry;
        TweenSlider::Begin(slider, 0.5f, c.to, 0.2f, 0);
        StepSeconds(0.3);
        EXPECT_FLOAT_EQ(slider->value(), c.shown) << c.carry << " to " << c.to;
        // The tween keeps the full number; only the slider shows the wrapped one.
        EXPECT_EQ(tween->value(), c.to);
    }
}

TEST_F(TweenKindsTest, SliderWithoutASliderSaysSoOnEveryWrite) {
    LogLines log;
    TweenSlider* tween = NewUiObject()->AddComponent<TweenSlider>();
    tween->setValue(0.5f);
    tween->setValue(0.6f);
    // One line per write, unlike the kinds that warn only once. The value is kept even though
    // nothing could show it.
    EXPECT_EQ(log.Count("'uTweenSlider' can't find 'Slider'"), 2);
    EXPECT_EQ(tween->value(), 0.6f);
}

TEST_F(TweenKindsTest, LayoutElementWritesTheChosenSize) {
    SceneObject* go = NewUiObject();
    LayoutElement* element = go->AddComponent<LayoutElement>();
    TweenLayoutElement* tween = go->AddComponent<TweenLayoutElement>();
    tween->tweenType = TweenLayoutElement::Element::FlexibleWidth;
    tween->setValue(3);
    EXPECT_EQ(element->flexibleWidth(), 3.0f);
    // Still at its unset value of -1, so the chosen size was the only one written.
    EXPECT_EQ(element->preferredHeight(), -1.0f);
    // A number outside the enum is accepted: the value is stored and the element stays unchanged.
    tween->tweenType = static_cast<TweenLayoutElement::Element>(9);
    tween->setValue(4);
    EXPECT_EQ(tween->value(), 4.0f);
    EXPECT_EQ(element->flexibleWidth(), 3.0f);
}

TEST_F(TweenKindsTest, MissingTargetsKeepTheValueAndWarnOnce) {
    // Subscribed before the tweens are added, so that no warning is missed.
    LogLines log;
    SceneObject* go = NewObject();  // a plain transform: no rectangle, layout element or text
    TweenRect* rect = go->AddComponent<TweenRect>();
    TweenLayoutElement* layout = go->AddComponent<TweenLayoutElement>();
    TweenText* text = go->AddComponent<TweenText>();
    for (int i = 1; i <= 3; ++i) {
        rect->setValue(Vector2(i, i));
        layout->setValue(i);
        text->setValue(i);
    }
    EXPECT_EQ(rect->value(), Vector2(3, 3));
    EXPECT_EQ(layout->value(), 3.0f);
    EXPECT_EQ(text->value(), 3.0f);
    // Nine writes give three lines, one from each tween.
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(TweenKindsTest, BezierFollowsTheCurveInItsParameterRange) {
    const Vector3 p0(0, 0, 0), p1(0, 4, 0), p2(4, 4, 0), p3(4, 0, 0);
    // At 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so x is 4 * 3/8 + 4 * 1/8 = 2 and y is 4 * 3/8
    // + 4 * 3/8 = 3.
    ExpectNear(TweenBezier::GetBezierPoint(0.5f, p0, p1, p2, p3), Vector3(2, 3, 0));
    ExpectNear(TweenBezier::GetBezierPoint(0.25f, p0, p1, p2, p3), Vector3(0.625f, 2.25f, 0));

    SceneObject* parent = NewObject("parent");
    // The parent is moved away from the origin to tell world from local space: taken as local, the
    // curve's end would put the mover at x 14 instead of 4.
    parent->transform().setPosition(Vector3(10, 0, 0));
    SceneObject* mover = SceneObject::Create("mover").get();
    mover->transform().SetParent(&parent->transform(), false);
    TweenBezier* tween = parent->AddComponent<TweenBezier>();
    tween->setTarget(&mover->transform());
    tween->isWorld = true;
    // For this kind, from and to are the part of the curve to run through, not positions. The
    // mover therefore starts halfway along.
    tween->from = 0.5f;
    tween->to = 2.0f;  // clamped to 1
    tween = TweenBezier::Begin(parent, p0, p1, p2, p3, 0.3f, 0);
    Step();
    EXPECT_GE(tween->tValue(), 0.5f);
    StepSeconds(0.4);
    EXPECT_EQ(tween->tValue(), 1.0f);
    ExpectNear(mover->transform().position(), p3);

    DestroyImmediate(mover);
    tween->setTValue(0.5f);  // the target is gone: nothing moves, nothing breaks
    EXPECT_EQ(tween->target(), nullptr);
}

}  // namespace
