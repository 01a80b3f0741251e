#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/Bridge.h"
#include "bridge/engine/EngineWraps.h"
#include "bridge/engine/ui/UiWraps.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TypedInput.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/UiScene.h"
#include "tests/tools/LogRecorder.h"

namespace {

using namespace KestroEngine;
using KestroTest::UiScene;

// The UI scene of the test support with a Lua state holding the engine core and the UI toolkit in
// "KestroEngine", laid out as the host lays them out.
class UiWrapsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiTypes();
        KestroLua::StackGuard::SetChecking(true);
        KestroLua::StackGuard::SetFailureHandler([](const std::string& text) { ADD_FAILURE() << text; });
        KestroLua::BridgeLog::SetSink(
            [this](KestroLua::LogLevel, const std::string& text) { logged.push_back(text); });
        state = std::make_unique<KestroLua::LuaState>(
            KestroLua::LuaStateOptions{.reader = std::make_shared<KestroLua::ScriptReader>()});
        {
            KestroLua::Registrar reg(*state);
            KestroLua::RegisterEngineCore(reg);
            // The host registers the text early, as the base of a global class; the module's own
            // registration later must reopen it, not replace it.
            reg.BeginModule("KestroEngine.UI");
            KestroLua::GraphicWrap::Register(reg);
            KestroLua::TextWrap::Register(reg);
            reg.EndModule();
            reg.BeginModule("KestroEngine");
            KestroLua::RectTransformWrap::Register(reg);
            KestroLua::CanvasGroupWrap::Register(reg);
            KestroLua::CanvasWrap::Register(reg);
            KestroLua::RegisterUiModule(reg);
            KestroLua::RegisterUiEventsModule(reg);
            reg.BeginModule("RectTransform");
            KestroLua::RectTransform_ReapplyDrivenPropertiesWrap::Register(reg);
            reg.EndModule();
            reg.BeginModule("Canvas");
            KestroLua::Canvas_WillRenderCanvasesWrap::Register(reg);
            reg.EndModule();
            reg.EndModule();
        }
        state->Start();
        Run(R"(
            UI = KestroEngine.UI
            out = {}
            function log(...)
                local parts = {}
                for i = 1, select('#', ...) do parts[#parts + 1] = tostring(select(i, ...)) end
                out[#out + 1] = table.concat(parts, ' ')
            end
            function logged() local text = table.concat(out, ',') out = {} return text end
        )");
    }
    void TearDown() override {
        EXPECT_EQ(lua_gettop(state->L()), 0) << "test left values on the Lua stack";
        state.reset();
        KestroLua::BridgeLog::SetSink(nullptr);
        KestroLua::StackGuard::SetFailureHandler(nullptr);
    }

    template <class T>
    void Set(const char* name, T* object) {
        KestroLua::Push(state->L(), object);
        lua_setglobal(state->L(), name);
    }
    void Run(const std::string& chunk) { state->DoString(chunk, "test"); }
    std::string Eval(const std::string& expression) {
        return state->DoString("return tostring(" + expression + ")", "eval")[0].Get<std::string>();
    }
    std::string ErrorOf(const std::string& chunk) {
        try {
            Run(chunk);
        } catch (const KestroLua::LuaError& e) {
            return e.message();
        }
        return "<no error>";
    }
    RectTransform& RectOf(SceneObject& o) { return static_cast<RectTransform&>(o.transform()); }
    bool Logged(const std::string& part) const {
        for (const auto& line : logged)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    UiScene ui;
    std::vector<std::string> logged;
    std::unique_ptr<KestroLua::LuaState> state;
};

TEST_F(UiWrapsTest, ClassesAndDelegateConstructorsSitInTheirModules) {
    Ref<SceneObject> o = ui.AddImage("panel", nullptr, {0, 0}, {100, 100});
    auto* button = o->AddComponent<Button>();
    Set("o", o.get());
    Set("button", button);
    Set("label", ui.Add("label", nullptr, {0, 0}, {10, 10})->AddComponent<Text>());
    const char* truths[] = {
        "(function() label.text = 'hi' label.fontSize = 20 return label.text == 'hi' and label.fontSize == "
        "20 "
        "and label.color == Color(1, 1, 1, 1) and getmetatable(label).class == UI.Text end)()",
        "getmetatable(o.transform).class == KestroEngine.RectTransform",
        "getmetatable(button).class == UI.Button",
        "getmetatable(o:GetComponent('Image')).class == UI.Image",
        "o:GetComponent('Button') == button",
        "tostring(button):find('(Button)', 1, true) ~= nil",
        "getmetatable(UI.Dropdown) ~= nil and type(UI.Dropdown.OptionData) == 'table'",
        "type(UI.InputField.OnValidateInput) == 'function'",
        "type(KestroEngine.Events.UIAction) == 'function'",
        "type(KestroEngine.RectTransform.ReapplyDrivenProperties) == 'function'",
        "type(KestroEngine.Canvas.WillRenderCanvases) == 'function'",
        "KestroEngine.RectTransform.Axis.Vertical == 1 and KestroEngine.RectTransform.Edge.Bottom == 3",
        "KestroEngine.Canvas.RenderMode.ScreenSpaceCamera == 1",
        "UI.Image.Type.Filled == 3 and UI.InputField.ContentType.Pin == 8",
        "UI.ScrollRect.MovementType.Clamped == 2 and UI.Slider.Direction.TopToBottom == 3",
    };
    for (const char* truth : truths) EXPECT_EQ(Eval(truth), "true") << truth;
}

TEST_F(UiWrapsTest, ScriptsPlaceAndMeasureRectangles) {
    Ref<SceneObject> o = ui.Add("panel", nullptr, {0, 0}, {100, 100});
    Set("rt", &o->transform());
    Run(R"(
        rt.pivot = Vector2(0, 0)
        rt.anchoredPosition = Vector2(30, -20)
        rt.sizeDelta = Vector2(200, 50)
        rt:SetSizeWithCurrentAnchors(KestroEngine.RectTransform.Axis.Vertical, 80)
        corners = rt:GetWorldCorners()
    )");
    RectTransform& rt = RectOf(*o);
    EXPECT_TRUE(ApproxEqual(rt.anchoredPosition(), Vector2(30, -20)));
    EXPECT_TRUE(ApproxEqual(rt.sizeDelta(), Vector2(200, 80)));
    EXPECT_EQ(Eval("rt.rect.width .. 'x' .. rt.rect.height"), "200x80");
    EXPECT_EQ(Eval("#corners"), "4");
    const auto world = rt.GetWorldCorners();
    EXPECT_EQ(Eval("corners[3] == Vector3(" + std::to_string(world[2].x) + ", " + std::to_string(world[2].y) +
                   ", " + std::to_string(world[2].z) + ")"),
              "true");
    Run("rt:SetInsetAndSizeFromParentEdge(KestroEngine.RectTransform.Edge.Left, 10, 40)");
    EXPECT_EQ(rt.anchorMin().x, 0.0f);
    EXPECT_EQ(rt.anchorMax().x, 0.0f);
    EXPECT_EQ(rt.sizeDelta().x, 40.0f);
}

TEST_F(UiWrapsTest, MisuseIsALuaErrorWithTheStandardText) {
    Ref<SceneObject> o = ui.AddImage("panel", nullptr, {0, 0}, {100, 100});
    Set("rt", &o->transform());
    Set("image", o->GetComponent<Image>());
    Set("canvas", &ui.canvas());
    struct Case {
        const char* chunk;
        const char* error;
    };
    const Case cases[] = {
        {"rt.anchoredPosition = 5", "bad value for property 'anchoredPosition' of RectTransform"},
        {"rt:SetSizeWithCurrentAnchors(2, 10)",
         "bad argument #1 to 'SetSizeWithCurrentAnchors' (axis must be 0 to 1"},
        {"rt:SetSizeWithCurrentAnchors(0)",
         "bad argument #2 to 'SetSizeWithCurrentAnchors' (number expected, got no value)"},
        {"rt.rect = Rect(0, 0, 1, 1)", "property 'rect' of RectTransform is read-only"},
        {"image.type = 9", "image type must be 0 to 3, got 9"},
        {"image.sprite = rt", "expected, got RectTransform"},
        {"canvas.renderMode = -1", "render mode must be 0 to 2"},
        {"KestroEngine.Events.UIAction(5)", "bad argument #1 to 'UIAction' (function expected, got number)"},
        {"KestroEngine.Events.UIAction(print, 5)",
         "bad argument #2 to 'UIAction' (table expected, got number)"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(c.chunk).find(c.error), std::string::npos) << c.chunk << ": " << ErrorOf(c.chunk);
    EXPECT_EQ(ui.canvas().renderMode(), RenderMode::ScreenSpaceOverlay);
}

TEST_F(UiWrapsTest, LuaListenersHearClicksThroughTheEventSystem) {
    Ref<SceneObject> o = ui.AddImage("ok", nullptr, {0, 0}, {100, 100});
    Set("button", o->AddComponent<Button>());
    Run(R"(
        owner = {name = 'owner'}
        function onClick(self) log(self.name) end
        button.onClick:AddListener(onClick, owner)
        button.onClick:AddListener(function() log('second') end)
        button.onClick:AddListener(function() error('boom') end)
    )");
    KestroTest::LogRecorder dispatch;
    ui.Click(UiScene::Screen({0, 0}));
    // A failing listener's error reaches the event dispatch, which logs it and goes on.
    EXPECT_EQ(Eval("logged()"), "owner,second");
    EXPECT_TRUE(dispatch.Contains("boom"));
    EXPECT_EQ(Eval("button.onClick:RemoveListener(onClick, owner)"), "true");
    EXPECT_EQ(Eval("button.onClick:RemoveListener(onClick, owner)"), "false");
    EXPECT_EQ(Eval("button.onClick:RemoveListener(onClick)"), "false");
    EXPECT_EQ(Eval("button.onClick:GetListenerCount()"), "2");
    ui.Click(UiScene::Screen({0, 0}));
    ui.Click(UiScene::Screen({300, 0}));  // beside the button
    EXPECT_EQ(Eval("logged()"), "second");
    Run("button.onClick:RemoveAllListeners()");
    EXPECT_EQ(o->GetComponent<Button>()->onClick().GetListenerCount(), 0);

    EXPECT_NE(ErrorOf("button.onClick.AddListener(5, print)").find("UIEvent expected"), std::string::npos);
    EXPECT_NE(ErrorOf("button.onClick:AddListener()").find("function expected"), std::string::npos);
    Run("event = button.onClick");
    DestroyImmediate(o.get());
    EXPECT_NE(ErrorOf("event:AddListener(print)").find("destroyed"), std::string::npos);
}

TEST_F(UiWrapsTest, ControlsReportValuesToLuaListeners) {
    Set("toggle", ui.AddImage("toggle", nullptr, {-300, 0}, {50, 50})->AddComponent<Toggle>());
    Set("slider", ui.AddImage("slider", nullptr, {0, 200}, {200, 20})->AddComponent<Slider>());
    Ref<SceneObject> dd = ui.AddImage("dropdown", nullptr, {0, -200}, {200, 40});
    auto* dropdown = dd->AddComponent<Dropdown>();
    auto* caption = ui.Add("caption", &dd->transform(), {0, 0}, {200, 40})->AddComponent<Text>();
    dropdown->setCaptionText(Ref<Text>(caption));
    Set("dropdown", dropdown);
    Set("field", ui.AddImage("field", nullptr, {300, 0}, {200, 40})->AddComponent<InputField>());
    ui.harness().Step();
    struct Case {
        const char* chunk;
        const char* log;
    };
    const Case cases[] = {
        {"toggle.onValueChanged:AddListener(log) toggle.isOn = true toggle:SetIsOnWithoutNotify(false) "
         "toggle.isOn = true",
         "true,true"},
        {"slider.maxValue = 10 slider.wholeNumbers = true slider.onValueChanged:AddListener(log) "
         "slider.value = 3.6",
         "4"},
        {"dropdown:AddOptions({'a', UI.Dropdown.OptionData('b'), {text = 'c'}}) "
         "dropdown.onValueChanged:AddListener(function(i) log(i, dropdown.options[i + 1].text) end) "
         "dropdown.value = 2 dropdown.value = 7",
         "2 c"},
        {"field.onValueChanged:AddListener(log) field.text = 'hi' field:SetTextWithoutNotify('quiet')", "hi"},
    };
    for (const Case& c : cases) {
        Run(c.chunk);
        EXPECT_EQ(Eval("logged()"), c.log) << c.chunk;
    }
    ui.Click(UiScene::Screen({-300, 0}));
    EXPECT_EQ(Eval("logged()"), "false");
    EXPECT_EQ(Eval("toggle.isOn"), "false");
    EXPECT_EQ(caption->text(), "c");
    EXPECT_EQ(Eval("#dropdown.options .. ' ' .. tostring(dropdown.options[2])"), "3 OptionData: b");
    EXPECT_NE(ErrorOf("dropdown:AddOptions({{text = {}}})").find("field 'text' of OptionData"),
              std::string::npos);
}

TEST_F(UiWrapsTest, InputFieldRunsTheLuaValidator) {
    Ref<SceneObject> o = ui.AddImage("field", nullptr, {0, 0}, {300, 40});
    auto* field = o->AddComponent<InputField>();
    Set("field", field);
    // Digits refused, letters upper-cased.
    Run(R"(
        field.onValidateInput = UI.InputField.OnValidateInput(function(text, index, ch)
            if ch >= 48 and ch <= 57 then return 0 end
            return string.byte(string.upper(string.char(ch)))
        end)
    )");
    ui.Click(UiScene::Screen({0, 0}));
    ASSERT_TRUE(field->isFocused());
    TypedInput::Inject("a1b");
    ui.harness().Step();
    EXPECT_EQ(field->text(), "AB");
    EXPECT_EQ(Eval("field.onValidateInput ~= nil"), "true");
    // No validator again: what is typed goes in as it is.
    Run("field.onValidateInput = nil");
    EXPECT_EQ(Eval("field.onValidateInput"), "nil");
    TypedInput::Inject("c2");
    ui.harness().Step();
    EXPECT_EQ(field->text(), "ABc2");
}

TEST_F(UiWrapsTest, CanvasAndGroupSettingsFromLua) {
    Ref<SceneObject> o = ui.AddImage("panel", nullptr, {0, 0}, {100, 100});
    Set("group", o->AddComponent<CanvasGroup>());
    Set("canvas", &ui.canvas());
    Set("image", o->GetComponent<Image>());
    Run("group.alpha = 0.5 group.interactable = false canvas.sortingOrder = 7");
    EXPECT_FLOAT_EQ(CanvasGroup::InheritedAlpha(o->transform()), 0.5f);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(o->transform()));
    EXPECT_EQ(ui.canvas().sortingOrder(), 7);
    EXPECT_EQ(Eval("image.canvas == canvas and canvas.isRootCanvas and canvas.rootCanvas == canvas"), "true");
    Run("image.color = Color(1, 0, 0, 1) image.raycastTarget = false");
    EXPECT_EQ(o->GetComponent<Image>()->color(), Color(1, 0, 0, 1));
    EXPECT_FALSE(o->GetComponent<Image>()->raycastTarget());
}

}  // namespace
