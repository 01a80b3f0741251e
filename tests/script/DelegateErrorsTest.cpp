#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/engine/ui/UiWraps.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScriptComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "script/DelegateFactory.h"
#include "script/SystemDelegates.h"
#include "tests/script/LuaHostFixture.h"
#include "ui/UIMsgbox.h"
#include "widgets/UIAction.h"

using KestroEngine::Ref;
using KestroEngine::SceneObject;
using KestroLua::LuaError;
using ScriptTest::LuaHostFixture;
using ::testing::HasSubstr;

namespace {

// Raises a script's action each frame, as host components raise their callbacks.
class ActionRaiser : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(ActionRaiser)

public:
    System::Action action;

protected:
    void Update() override { action(); }
};

struct Entry {
    std::string text, stack;
};

class DelegateErrorsTest : public LuaHostFixture {
protected:
    void SetUp() override {
        LuaHostFixture::SetUp();
        Start();
        m_log = KestroEngine::Log::Subscribe(
            [this](const std::string& text, const std::string& stack, KestroEngine::LogType type) {
                if (type == KestroEngine::LogType::Exception) exceptions.push_back({text, stack});
            });
    }
    void TearDown() override {
        KestroEngine::Log::Unsubscribe(m_log);
        LuaHostFixture::TearDown();
    }
    std::vector<Entry> exceptions;
    std::vector<Ref<SceneObject>> objects;

private:
    int m_log = 0;
};

}  // namespace

KESTRO_DEFINE_TYPE(ActionRaiser, &KestroEngine::ScriptComponent::StaticType(), [](auto&) {})

// Whoever raises a delegate gets its error: a script through pcall, host code as a LuaError; a result of
// the wrong type is an error too, never a default answer.
TEST_F(DelegateErrorsTest, ErrorsReachTheRaiser) {
    Run(R"(
        ok, err = pcall(System.Action(function() error('action failed') end))
        okP, errP = pcall(System.Predicate_int(function(n) return n end), 3)
        okC, errC = pcall(System.Comparison_int(function() error('compare failed') end), 1, 2)
    )");
    EXPECT_EQ(Eval("ok"), "false");
    EXPECT_THAT(Eval("err"), HasSubstr("action failed"));
    EXPECT_EQ(Eval("okP"), "false");
    EXPECT_THAT(Eval("errP"), HasSubstr("boolean expected, got number"));
    EXPECT_EQ(Eval("okC"), "false");
    EXPECT_THAT(Eval("errC"), HasSubstr("compare failed"));

    const struct {
        const char* function;
        const char* error;
    } cases[] = {
        {"function(n) error('predicate failed') end", "predicate failed"},
        {"function(n) return nil end", "boolean expected, got nil"},
        {"function(n) return 'yes' end", "boolean expected, got string"},
    };
    for (const auto& c : cases) {
        Run(std::string("f = ") + c.function);
        const auto predicate = DelegateFactory::CreateDelegate<System::Predicate_int>(host->GetFunction("f"));
        try {
            predicate(1);
            ADD_FAILURE() << c.function << " answered instead of failing";
        } catch (const LuaError& e) {
            EXPECT_THAT(e.message(), HasSubstr(c.error)) << c.function;
        }
    }
    EXPECT_EQ(lua_gettop(L()), 0);
}

// A constructor given a nil self keeps the self slot: the function gets nil first.
TEST_F(DelegateErrorsTest, ANilSelfKeepsTheSelfSlot) {
    Run(R"(
        function capture(...) got = {n = select('#', ...), ...} end
        System.Action_int(capture, nil)(5)
        withNil = got
        System.Action_int(capture)(5)
        without = got
    )");
    EXPECT_EQ(Eval("withNil.n"), "2");
    EXPECT_EQ(Eval("withNil[1]"), "nil");
    EXPECT_EQ(Eval("withNil[2]"), "5");
    EXPECT_EQ(Eval("without.n"), "1");
    EXPECT_EQ(Eval("without[1]"), "5");
    // Two different targets: removing the one without self leaves the one with the nil self.
    Run("both = System.Action_int(capture, nil) + System.Action_int(capture) "
        "rest = both - System.Action_int(capture) rest(7)");
    EXPECT_EQ(Eval("got.n"), "2");
}

// The message box keeps any Lua value as its callback parameter and hands it back unchanged.
TEST_F(DelegateErrorsTest, TheMessageBoxParameterIsAnyLuaValue) {
    Run(R"(
        go = KestroEngine.SceneObject('param')
        values = {{k = 1}, 'text', 42.5, true, go}
        cb = UIMsgbox.MsgboxCallback(function(ok, param) got = param end)
    )");
    for (int i = 1; i <= 5; ++i) {
        const std::string v = "values[" + std::to_string(i) + "]";
        Run("UIMsgbox.callbackParam = " + v);
        EXPECT_EQ(Eval("rawequal(UIMsgbox.callbackParam, " + v + ")"), "true") << i;
        Run("got = nil cb(true, UIMsgbox.callbackParam)");
        EXPECT_EQ(Eval("rawequal(got, " + v + ")"), "true") << i;
    }
    Run("UIMsgbox.callbackParam = nil");
    EXPECT_EQ(Eval("UIMsgbox.callbackParam"), "nil");
    // An object from a script is still the object for host code.
    Run("UIMsgbox.callbackParam = go");
    ASSERT_TRUE(UIMsgbox::callbackParam.object());
    EXPECT_EQ(UIMsgbox::callbackParam.object()->name(), "param");
    UIMsgbox::callbackParam = nullptr;
}

// A validator's number is a 16-bit character code: truncated toward zero, then taken modulo 2^16.
TEST_F(DelegateErrorsTest, TheValidatorResultIsASixteenBitCharacterCode) {
    const struct {
        const char* result;
        char32_t code;
    } cases[] = {{"65", U'A'}, {"66.9", U'B'}, {"65 + 65536", U'A'}, {"-1", 0xFFFF}, {"0", 0}};
    for (const auto& c : cases) {
        Run(std::string("v = KestroEngine.UI.InputField.OnValidateInput(function(text, i, ch) return ") +
            c.result + " end)");
        lua_getglobal(L(), "v");
        const auto validator = KestroLua::Check<KestroLua::OnValidateInput>(L(), -1);
        lua_pop(L(), 1);
        EXPECT_EQ(static_cast<char32_t>(validator("abc", 3, U'x')), c.code) << c.result;
    }
}

// Raised from an engine hook, a failing callback is logged with its traceback on the stack line, and the
// frame goes on: the next component's callback still runs.
TEST_F(DelegateErrorsTest, EngineHooksLogAFailingCallbackAndGoOn) {
    Run("ran = 0 function bad() error('hook callback failed') end function good() ran = ran + 1 end");
    for (const char* name : {"bad", "good"}) {
        Ref<SceneObject> go = SceneObject::Create(name);
        go->AddComponent<ActionRaiser>()->action =
            DelegateFactory::CreateDelegate<System::Action>(host->GetFunction(name));
        objects.push_back(go);
    }
    harness->Step();
    harness->Step();
    EXPECT_EQ(Eval("ran"), "2");
    ASSERT_FALSE(exceptions.empty());
    EXPECT_THAT(exceptions[0].text, HasSubstr("hook callback failed"));
    EXPECT_THAT(exceptions[0].text, ::testing::Not(HasSubstr("stack traceback:")));
    EXPECT_THAT(exceptions[0].stack, HasSubstr("stack traceback:"));
}

// The UI event dispatch runs each handler on its own: a listener's error reaches it through the control,
// is logged with its traceback, and the next handler still gets the event.
TEST_F(DelegateErrorsTest, UiEventDispatchLogsAFailingHandlerAndGoesOn) {
    Ref<SceneObject> go = KestroEngine::CreateUiObject("ok");
    objects.push_back(go);
    auto* failing = go->AddComponent<KestroEngine::Button>();
    auto* counting = go->AddComponent<KestroEngine::Button>();
    Run("clicks = 0 function fail() error('listener failed') end function count() clicks = clicks + 1 end");
    const auto fail = DelegateFactory::CreateDelegate<UIAction>(host->GetFunction("fail"));
    const auto count = DelegateFactory::CreateDelegate<UIAction>(host->GetFunction("count"));
    failing->onClick().AddListener([fail] { fail(); });
    counting->onClick().AddListener([count] { count(); });
    KestroEngine::PointerEventData data(nullptr);
    KestroEngine::ExecuteEvents::Execute(go, data, &KestroEngine::IPointerClickHandler::OnPointerClick);
    EXPECT_EQ(Eval("clicks"), "1");
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_THAT(exceptions[0].text, HasSubstr("listener failed"));
    EXPECT_THAT(exceptions[0].stack, HasSubstr("stack traceback:"));
}
