/*
 * Drives the tween classes from Lua chunks and checks what scripts see: values, enumerations,
 * callbacks and error texts. The fixture registers the bindings into a fresh Lua state; tests put
 * engine objects into Lua globals with Set, start tweens with Run, let frames pass with
 * StepSeconds and read results back through Eval or ErrorOf. Chunks pass values to later chunks
 * through globals, as a local ends with its chunk. Registration has to be complete before the
 * state starts, and the Lua stack has to be empty again when a test ends.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "bridge/Bridge.h"
#include "bridge/engine/EngineWraps.h"
#include "bridge/engine/ui/UiWraps.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "tests/tools/LogRecorder.h"
#include "tests/widgets/TweenFixture.h"
#include "widgets/EaseTool.h"
#include "widgets/EaseToolWrap.h"
#include "widgets/PlayTweenWrap.h"
#include "widgets/ToggleTweenWrap.h"
#include "widgets/TweenAlphaWrap.h"
#include "widgets/TweenBezierWrap.h"
#include "widgets/TweenColorWrap.h"
#include "widgets/TweenLayoutElementWrap.h"
#include "widgets/TweenPositionWrap.h"
#include "widgets/TweenRectWrap.h"
#include "widgets/TweenRotationWrap.h"
#include "widgets/TweenScale.h"
#include "widgets/TweenScaleWrap.h"
#include "widgets/TweenShakeWrap.h"
#include "widgets/TweenSliderWrap.h"
#include "widgets/TweenTextWrap.h"
#include "widgets/TweenerWrap.h"
#include "widgets/UIAction.h"
#include "widgets/WidgetTypes.h"

// A callback made by the engine module's constructor is the very callback the tweens take.
static_assert(std::is_same_v<KestroLua::UIAction, UIAction>);

namespace {

using namespace KestroEngine;

// The tween fixture's engine with a Lua state laid out as the host lays it out: engine classes, the
// tween classes in the global module, then the enumerations in the modules named after their classes.
class TweenWrapsTest : public WidgetTest::TweenFixture {
protected:
    void SetUp() override {
        KestroEngine::RegisterUiTypes();
        RegisterWidgetTypes();
        KestroLua::StackGuard::SetChecking(true);
        KestroLua::StackGuard::SetFailureHandler([](const std::string& text) { ADD_FAILURE() << text; });
        // The sink captures this, so it must be taken out before the fixture goes; TearDown does
        // that.
        KestroLua::BridgeLog::SetSink(
            [this](KestroLua::LogLevel, const std::string& text) { logged.push_back(text); });
        state = std::make_unique<KestroLua::LuaState>(
            KestroLua::LuaStateOptions{.reader = std::make_shared<KestroLua::ScriptReader>()});
        {
            // The registrar lives in its own block, so it is destroyed before Start runs.
            KestroLua::Registrar reg(*state);
            KestroLua::RegisterEngineCore(reg);
            // The empty name opens the global module. The named modules below nest inside it and
            // the last EndModule closes it, so each BeginModule needs its own EndModule.
            reg.BeginModule("");
            EaseToolWrap::Register(reg);
            TweenerWrap::Register(reg);
            TweenAlphaWrap::Register(reg);
            TweenColorWrap::Register(reg);
            TweenPositionWrap::Register(reg);
            TweenRotationWrap::Register(reg);
            TweenScaleWrap::Register(reg);
            TweenRectWrap::Register(reg);
            TweenShakeWrap::Register(reg);
            TweenTextWrap::Register(reg);
            TweenSliderWrap::Register(reg);
            TweenBezierWrap::Register(reg);
            TweenLayoutElementWrap::Register(reg);
            PlayTweenWrap::Register(reg);
            ToggleTweenWrap::Register(reg);
            reg.BeginModule("KestroEngine");
            KestroLua::RectTransformWrap::Register(reg);
            KestroLua::CanvasGroupWrap::Register(reg);
            KestroLua::RegisterUiModule(reg);
            KestroLua::RegisterUiEventsModule(reg);
            reg.EndModule();
            // EaseTool is already registered as a class above. Opening a module of the same name
            // adds EaseType and LoopType to that class's table, so EaseTool.easeValue and
            // EaseTool.EaseType can be read side by side.
            reg.BeginModule("EaseTool");
            EaseTool_EaseTypeWrap::Register(reg);
            EaseTool_LoopTypeWrap::Register(reg);
            reg.EndModule();
            reg.BeginModule("Tweener");
            Tweener_DirectionWrap::Register(reg);
            Tweener_TriggerWrap::Register(reg);
            Tweener_ShakeTypeWrap::Register(reg);
            reg.EndModule();
            reg.EndModule();
        }
        state->Start();
    }
    // The stack is measured while the state still exists. Sink and failure handler are cleared
    // after the state is gone, so anything reported while it closes still reaches them.
    void TearDown() override {
        EXPECT_EQ(lua_gettop(state->L()), 0) << "test left values on the Lua stack";
        state.reset();
        KestroLua::BridgeLog::SetSink(nullptr);
        KestroLua::StackGuard::SetFailureHandler(nullptr);
    }

    // Makes an engine object a Lua global. lua_setglobal pops the value that Push left, so the
    // stack is level again afterwards.
    template <class T>
    void Set(const char* name, T* object) {
        KestroLua::Push(state->L(), object);
        lua_setglobal(state->L(), name);
    }
    void Run(const std::string& chunk) { state->DoString(chunk, "test"); }
    // Evaluates one expression and returns its tostring text, so tests compare strings: a
    // condition that holds gives "true", a missing value "nil" and a counter "1". It runs as a
    // separate chunk and therefore sees globals, not the locals of an earlier Run.
    std::string Eval(const std::string& expression) {
        return state->DoString("return tostring(" + expression + ")", "eval")[0].Get<std::string>();
    }
    // Runs a chunk that should fail and returns the message. Without an error it returns a marker
    // text, which makes a search for the expected message fail. Exceptions other than LuaError
    // pass through to the test.
    std::string ErrorOf(const std::string& chunk) {
        try {
            Run(chunk);
        } catch (const KestroLua::LuaError& e) {
            return e.message();
        }
        return "<no error>";
    }

    std::vector<std::string> logged;
    std::unique_ptr<KestroLua::LuaState> state;
};

TEST_F(TweenWrapsTest, EaseValueAndEnumerationsFromLua) {
    struct Ease {
        int type;
        float start, end, value;
    };
    // Overshooting, bouncing, clamped and undispatched types alike.
    const Ease eases[] = {{21, 0, 10, 0.25f}, {21, 0, 10, 1.5f}, {27, 0, 1, 0.5f},
                          {30, 2, 5, 0.3f},   {24, 0, 1, 0.8f},  {0, -1, 1, 2.0f},
                          {-1, 0, 1, 0.5f},   {32, 0, 1, 0.5f},  {99, 0, 1, 0.5f}};
    for (const Ease& e : eases) {
        char call[128];
        // Nine significant digits are enough to carry a float through text unchanged: 0.3f is
        // written as 0.300000012 and reads back as the same float. That allows the exact
        // comparison below.
        std::snprintf(call, sizeof call, "EaseTool.easeValue(%d, %.9g, %.9g, %.9g)", e.type, e.start, e.end,
                      e.value);
        const auto results = state->DoString(std::string("return ") + call, "ease");
        EXPECT_EQ(results[0].Get<double>(),
                  EaseTool::easeValue(static_cast<EaseTool::EaseType>(e.type), e.start, e.end, e.value))
            << call;
    }
    const char* truths[] = {
        "EaseTool.EaseType.None == -1 and EaseTool.EaseType.linear == 21 and EaseTool.EaseType.punch == 32",
        "EaseTool.EaseType.easeOutBack == 27 and EaseTool.EaseType.easeOutElastic == 30",
        "EaseTool.LoopType.none == 0 and EaseTool.LoopType.pingPong == 2",
        "Tweener.Direction.eReverse == -1 and Tweener.Direction.eForward == 1",
        "Tweener.Trigger.eOnPointerClick == 2 and Tweener.Trigger.None == 5",
        "Tweener.ShakeType.eScale == 1 and Tweener.ShakeType.eRotation == 2",
        // The modules share the tables of the classes of their names.
        "type(EaseTool.easeValue) == 'function' and Tweener.current == nil",
    };
    for (const char* truth : truths) EXPECT_EQ(Eval(truth), "true") << truth;
    struct Case {
        const char* chunk;
        const char* error;
    };
    const Case cases[] = {
        {"EaseTool.easeValue(21, 0, 1)", "bad argument #4 to 'easeValue' (number expected, got no value)"},
        {"EaseTool.easeValue(21, 0, 1, 0.5, 9)", "wrong number of arguments to 'easeValue'"},
        {"EaseTool.easeValue('linear', 0, 1, 0.5)",
         "bad argument #1 to 'easeValue' (number expected, got string)"},
        {"EaseTool.EaseType.linear = 3", "read-only"},
    };
    for (const Case& c : cases) EXPECT_NE(ErrorOf(c.chunk).find(c.error), std::string::npos) << c.chunk;
}

TEST_F(TweenWrapsTest, TweenScaleBeginFromLuaCallsItsLuaCallbackOnce) {
    Set("go", NewObject());
    // The counters are globals because the later Eval chunks have to read them.
    Run(R"(
        finished, sawItself = 0, false
        tween = TweenScale.Begin(go, Vector3(1, 1, 1), Vector3(2, 2, 2), 0.2, 0)
        tween.method = EaseTool.EaseType.easeOutBack
        tween:SetOnFinished(function()
            finished = finished + 1
            sawItself = Tweener.current == tween
        end)
        startScale = go.transform.localScale
    )");
    // Scripts see the float 0.2 widened to a double, about 0.200000003, hence the tolerance.
    EXPECT_EQ(
        Eval("startScale == Vector3(1, 1, 1) and tween.enabled and math.abs(tween.duration - 0.2) < 1e-6"),
        "true");
    // Half of the 0.2 seconds: still running. The next step brings the total to 0.6, well past the
    // end.
    StepSeconds(0.1);
    EXPECT_EQ(Eval("finished"), "0");
    StepSeconds(0.5);
    EXPECT_EQ(Eval("finished"), "1");
    EXPECT_EQ(Eval("sawItself and Tweener.current == nil and not tween.enabled"), "true");
    // easeOutBack overshoots on the way, yet the run must land exactly on the end value.
    EXPECT_EQ(Eval("go.transform.localScale == Vector3(2, 2, 2) and tween.value == Vector3(2, 2, 2)"),
              "true");
    // The tween has switched itself off, so further frames must not finish it again.
    StepSeconds(0.5);
    EXPECT_EQ(Eval("finished"), "1");
    // Begin again on the same object reuses the tween and drops the old callback.
    Run("again = TweenScale.Begin(go, Vector3(2, 2, 2), Vector3(1, 1, 1), 0.1, 0)");
    EXPECT_EQ(Eval("again == tween"), "true");
    StepSeconds(0.3);
    EXPECT_EQ(Eval("finished"), "1");
}

TEST_F(TweenWrapsTest, FinishedCallbacksAreAddedAndRemovedByFunction) {
    Set("go", NewObject());
    // The function first is added and removed again, which leaves two callbacks. The one built
    // with UIAction receives owner as self and records its name; the failing one comes after it,
    // so the record is made before the error.
    Run(R"(
        calls = {}
        function first() calls[#calls + 1] = 'first' end
        local owner = {name = 'owner'}
        tween = TweenAlpha.Begin(go, 0, 1, 0.1, 0)
        tween:AddOnFinished(first)
        tween:AddOnFinished(KestroEngine.Events.UIAction(function(self) calls[#calls + 1] = self.name end, owner))
        tween:AddOnFinished(function() error('bad callback') end)
        tween:RemoveOnFinished(first)
    )");
    // Recording has to start before the frames in which the callback fails.
    KestroTest::LogRecorder engineLog;
    StepSeconds(0.3);
    EXPECT_EQ(Eval("table.concat(calls, ',')"), "owner");
    // The failing callback's error reaches the tween's frame hook, which the engine logs.
    EXPECT_TRUE(engineLog.Contains("bad callback"));
    EXPECT_EQ(Eval("go:GetComponent('CanvasGroup').alpha"), "1");
    struct Case {
        const char* chunk;
        const char* error;
    };
    // TweenRect takes a RectTransform, so the scene object itself is refused.
    const Case cases[] = {
        {"tween:SetOnFinished()", "wrong number of arguments to 'SetOnFinished' (1 expected, got 0)"},
        {"tween:AddOnFinished(5)", "bad argument #1 to 'AddOnFinished'"},
        {"tween:Play()", "bad argument #1 to 'Play' (boolean expected, got no value)"},
        {"tween.style = 3", "bad value for property 'style' of Tweener (loop style must be 0 to 2, got 3)"},
        {"TweenScale.Begin(nil, Vector3(), Vector3(), 1, 0)",
         "bad argument #1 to 'Begin' (SceneObject expected"},
        {"TweenScale.Begin(go, 1, Vector3(), 1, 0)",
         "bad argument #2 to 'Begin' (Vector3 expected, got number)"},
        {"TweenRect.Begin(go, Vector2(), Vector2(), 1, 0)", "RectTransform expected, got SceneObject"},
        {"tween.currentDirection = false", "read-only"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(c.chunk).find(c.error), std::string::npos) << c.chunk << ": " << ErrorOf(c.chunk);
    // The refused assignment of 3 must leave the old style in place.
    EXPECT_EQ(Eval("tween.style"), "0");
}

TEST_F(TweenWrapsTest, KindsExposeTheirMembersToScripts) {
    SceneObject* panel = NewUiObject("panel");
    Text* text = NewUiObject("label")->AddComponent<Text>();
    Slider* slider = NewUiObject("bar")->AddComponent<Slider>();
    Set("go", NewObject());
    Set("panel", panel);
    Set("label", text);
    Set("bar", slider);
    struct Case {
        const char* chunk;
        const char* truth;
    };
    // The cases run in order on the same objects, and the PlayTween case reads o from the rotation
    // case. A duration of 0 ends the tween inside Begin, so its end value shows without a frame.
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown as 01:02:05. A tweenDirection of (1,
    // 0, 1) keeps y, so writing (5, 5, 5) over (0, 9, 0) gives (5, 9, 5). Setting sliderValue
    // moves the bar to 0.25 while the tween's own value stays 0.5.
    const Case cases[] = {
        {"a = TweenAlpha.Begin(go, 0, 1, 0, 0)",
         "a.value == 1 and not a.enabled and go:GetComponent('CanvasGroup').alpha == 1"},
        {"r = TweenRect.Begin(panel.transform, Vector2(10, 10), Vector2(40, 20), 0, 0)",
         "r.value == Vector2(40, 20) and panel.transform.sizeDelta == Vector2(40, 20)"},
        {"t = TweenText.Begin(label, 0, 10, 1, 0) t.isTime = true t.value = 3725",
         "label.text == '01:02:05' and t.isTime and t.digits == 0"},
        {"s = TweenSlider.Begin(bar, 0, 0.5, 0, 0) s.sliderValue = 0.25",
         "s.value == 0.5 and bar.value == 0.25 and s.NeedCarry"},
        {"p = TweenPosition.Begin(go, Vector3(0, 0, 0), Vector3(4, 4, 4), 1, 0) p.tweenDirection = "
         "Vector3(1, 0, "
         "1) go.transform.localPosition = Vector3(0, 9, 0) p.value = Vector3(5, 5, 5)",
         "go.transform.localPosition == Vector3(5, 9, 5) and p.to == Vector3(4, 4, 4)"},
        {"b = TweenBezier.Begin(go, Vector3(0, 0, 0), Vector3(0, 0, 0), Vector3(8, 0, 0), Vector3(8, 0, 0), "
         "0, 0)",
         "b.target == go.transform and b.p2 == Vector3(8, 0, 0) and go.transform.localPosition == Vector3(8, "
         "0, 0)"},
        {"k = TweenShake.Begin(go, Vector3(5, 5, 0), 0, 0)",
         "k.target == go.transform and k.value == Vector3(0, 0, 0)"},
        {"l = TweenLayoutElement.Begin(go, 0, 1, 1, 0) l.to = 3", "l.from == 0 and l.to == 3"},
        {"c = TweenColor.Begin(go, Color(0, 0, 0, 0), Color(1, 1, 1, 1), 0, 0) c.includeChildren = true",
         "c.value == Color(1, 1, 1, 1) and c.includeChildren"},
        {"o = TweenRotation.Begin(go, Vector3(0, 0, 0), Vector3(0, 0, 90), 0, 0)",
         "math.abs(go.transform.localEulerAngles.z - 90) < 1e-3"},
        {"pt = PlayTween.Begin(go, Tweener.Direction.eReverse, 0)", "pt.enabled and not o.currentDirection"},
        {"tt = go:AddComponent('ToggleTween') tt.group = 2 tt:DoToggle(true)", "tt.group == 2"},
    };
    // No frame is stepped here, so the tweens with a duration of 1 cannot disturb later cases that
    // use go.
    for (const Case& c : cases) {
        Run(c.chunk);
        EXPECT_EQ(Eval(c.truth), "true") << c.chunk;
    }
    EXPECT_NE(ErrorOf("return s.sliderValue").find("property 'sliderValue' of TweenSlider is write-only"),
              std::string::npos);
}

}  // namespace
