#pragma once

#include <memory>
#include <string>

#include "bridge/Bridge.h"
#include "script/LuaBinder.h"

namespace KestroTest {

// A Lua state laid out by the host's binder, for tests that drive host classes from scripts. Header-only:
// only test programs that link the host include it.
class BinderLuaState {
public:
    BinderLuaState() {
        KestroLua::StackGuard::SetChecking(true);
        m_state = std::make_unique<KestroLua::LuaState>(
            KestroLua::LuaStateOptions{.reader = std::make_shared<KestroLua::ScriptReader>()});
        LuaBinder::Bind(m_state->L());
        m_state->Start();
    }

    lua_State* L() const { return m_state->L(); }
    // A host object as a global of that name.
    template <class T>
    void Set(const char* name, T* object) {
        KestroLua::Push(L(), object);
        lua_setglobal(L(), name);
    }
    void Run(const std::string& chunk) { m_state->DoString(chunk, "test"); }
    // The expression's value through tostring.
    std::string Eval(const std::string& expression) {
        return m_state->DoString("return tostring(" + expression + ")", "eval")[0].Get<std::string>();
    }
    // The message of the Lua error a chunk raises.
    std::string ErrorOf(const std::string& chunk) {
        try {
            Run(chunk);
        } catch (const KestroLua::LuaError& e) {
            return e.message();
        }
        return "<no error>";
    }

private:
    std::unique_ptr<KestroLua::LuaState> m_state;
};

}  // namespace KestroTest
