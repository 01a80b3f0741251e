/*
 * Runs a Lua function under the error handler and turns a failure into a LuaError. The handler
 * sits at m_base + 1, with the results above it.
 */
#include "bridge/ProtectedCall.h"

#include "bridge/LuaState.h"

namespace KestroLua {

ProtectedCall::ProtectedCall(LuaState& state, const LuaRef& fn)
    : m_state(state), m_L(state.L()), m_base(lua_gettop(m_L)) {
    // Checked before anything is pushed, since a throwing constructor gets no destructor call to
    // restore the stack.
    if (!fn.valid()) throw LuaError("function has been disposed");
    m_state.PushErrorHandler();
    fn.Push(m_L);
}

ProtectedCall::~ProtectedCall() {
    lua_settop(m_L, m_base);
}

void ProtectedCall::Call(int nresults) {
    const int handler = m_base + 1;
    const int status = lua_pcall(m_L, m_args, nresults, handler);
    m_args = 0;
    if (status != 0) {
        size_t len = 0;
        const char* text = lua_tolstring(m_L, -1, &len);
        const std::string_view message =
            text ? std::string_view(text, len) : std::string_view("(error object is not a string)");
        // Built before the stack is cut, because message points into the string there.
        LuaError error = LuaError::FromHandlerText(message, m_state.TakeHostExceptionFor(message));
        lua_settop(m_L, handler);
        throw error;
    }
    m_results = lua_gettop(m_L) - handler;
}

}  // namespace KestroLua
