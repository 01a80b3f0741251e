/*
 * Tracks nested modules directly on the Lua stack while host code registers into them. The table
 * of the module at depth n sits at m_baseTop + n, and depth 0 means the globals. BeginModule and
 * EndModule must pair up, and the destructor drops whatever is still open. OpenEnum works on its
 * own, on the table at the top of the stack.
 */
#include "bridge/Registrar.h"

#include "bridge/LuaState.h"
#include "bridge/StackGuard.h"

namespace KestroLua {

Registrar::Registrar(LuaState& state) : m_state(state), m_L(state.L()), m_baseTop(lua_gettop(m_L)) {}

Registrar::~Registrar() {
    lua_settop(m_L, m_baseTop);
}

ClassRegistry& Registrar::classes() const noexcept {
    return m_state.classes();
}

void Registrar::PushModule() {
    if (m_depth == 0)
        lua_pushvalue(m_L, LUA_GLOBALSINDEX);
    else
        lua_pushvalue(m_L, m_baseTop + m_depth);
}

// A dotted name opens one level, not several: "UI.Widgets" walks or creates both tables but needs
// a single EndModule. An empty name reopens the current module as a new level, so pairing still
// holds.
Registrar& Registrar::BeginModule(std::string_view name) {
    PushModule();
    size_t start = 0;
    // The <= lets a trailing dot reach the empty-part check: for "UI.", start becomes 3, equal to
    // the size, and the name is rejected.
    while (!name.empty() && start <= name.size()) {
        const size_t dot = name.find('.', start);
        const std::string_view part =
            name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (part.empty()) throw std::invalid_argument("empty module name in '" + std::string(name) + "'");
        lua_pushlstring(m_L, part.data(), part.size());
        lua_rawget(m_L, -2);
        if (!lua_istable(m_L, -1)) {
            lua_pop(m_L, 1);
            lua_newtable(m_L);
            lua_pushlstring(m_L, part.data(), part.size());
            lua_pushvalue(m_L, -2);
            lua_rawset(m_L, -4);
        }
        lua_remove(m_L, -2);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // The module's table sits at m_baseTop + depth for as long as it is open.
    const int slot = m_baseTop + m_depth + 1;
    // Values the caller left above the enclosing module would shift the table, so it is moved down
    // to its slot and they are dropped.
    if (lua_gettop(m_L) != slot) {
        lua_replace(m_L, slot);
        lua_settop(m_L, slot);
    }
    ++m_depth;
    return *this;
}

Registrar& Registrar::EndModule() {
    if (m_depth == 0) throw std::logic_error("EndModule without an open module");
    --m_depth;
    lua_settop(m_L, m_baseTop + m_depth);
    return *this;
}

// Consumes the value on top of the stack: a copy is stored, then the module and the original are
// popped.
void Registrar::SetInModule(std::string_view name) {
    PushModule();
    lua_pushlstring(m_L, name.data(), name.size());
    lua_pushvalue(m_L, -3);
    lua_rawset(m_L, -3);
    lua_pop(m_L, 2);
}

namespace Detail {

void ThrowBaseNotRegistered(std::string_view name, const std::string& baseName) {
    throw std::logic_error("class " + std::string(name) + " needs its base class " + baseName +
                           " registered before it");
}

namespace {
int EnumNewIndex(lua_State* L) {
    return luaL_error(L, "enum %s is read-only", lua_tostring(L, lua_upvalueindex(1)));
}
}  // namespace

// Returns a registry reference to the table of values, which the caller fills. Opening a name
// again finds that same table through __index, so later values join the earlier ones.
int OpenEnum(lua_State* L, std::string_view name) {
    StackGuard guard(L);
    const int target = lua_gettop(L);
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, target);
    if (lua_istable(L, -1) && lua_getmetatable(L, -1)) {
        lua_getfield(L, -1, "__index");
        if (lua_istable(L, -1)) {
            const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
            lua_settop(L, target);
            return ref;
        }
    }
    lua_settop(L, target);
    // This table stays empty, so every ordinary assignment reaches __newindex and fails, even for
    // a name that exists among the values.
    lua_newtable(L);  // what scripts see
    lua_newtable(L);  // the values
    lua_createtable(L, 0, 2);
    lua_pushvalue(L, -2);
    lua_setfield(L, -2, "__index");
    lua_pushlstring(L, name.data(), name.size());
    lua_pushcclosure(L, &EnumNewIndex, 1);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, -3);
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushlstring(L, name.data(), name.size());
    lua_insert(L, -2);
    lua_rawset(L, target);
    return ref;
}

}  // namespace Detail

}  // namespace KestroLua
