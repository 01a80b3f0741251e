#include "script/UIScriptGeneric.h"

#include <cstdio>
#include <stdexcept>

#include "bridge/Bridge.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "script/LuaManager.h"

KESTRO_DEFINE_TYPE(UIScriptGeneric, &UIBase::StaticType(),
                   [](auto& t) { t.Field("m_scriptPath", &UIScriptGeneric::m_scriptPath); })

namespace {

// The name as a Lua string literal: a window name never becomes source text of its own.
std::string LuaQuoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03u", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Protected bodies: an ordinary index or assignment may run the table's metamethods, which may fail.
int IndexField(lua_State* L) {
    lua_gettable(L, 1);
    return 1;
}

int SetWindowFields(lua_State* L) {
    // Arguments: table, component, scene object, rect transform, canvas, canvas group.
    const char* const keys[] = {UIScriptGeneric::kComponentField, "gameObject", "rectTransform", "canvas",
                                "canvasGroup"};
    for (int i = 0; i < 5; ++i) {
        lua_pushvalue(L, 2 + i);
        lua_setfield(L, 1, keys[i]);
    }
    return 0;
}

// Runs body with the table first and the pushed arguments after it, under the bridge's traceback handler;
// leaves nresults results above top for the caller to read before the stack is restored.
template <class PushArgs>
void CallOnTable(const KestroLua::LuaTable& table, lua_CFunction body, int nresults, PushArgs&& pushArgs) {
    const KestroLua::Detail::RefLink* link = table.link();
    lua_State* L = link->L;
    const int handler = lua_gettop(L) + 1;
    lua_rawgeti(L, LUA_REGISTRYINDEX, link->errorHandlerRef);
    lua_pushcfunction(L, body);
    table.Push(L);
    const int nargs = 1 + pushArgs(L);
    if (lua_pcall(L, nargs, nresults, handler) != 0) KestroLua::Detail::ThrowCallError(L, *link->state);
}

}  // namespace

std::string UIScriptGeneric::scriptFullPath() const {
    return m_scriptPath + "." + objectName();
}

void UIScriptGeneric::Awake() {
    UIBase::Awake();
    LuaManager* lua = LuaManager::instance();
    if (!lua || !lua->luaState())
        throw std::runtime_error(scriptFullPath() + ": the Lua host is not running");
    const std::string path = scriptFullPath();
    auto results = lua->DoString("return require(" + LuaQuoted(path) + "):New()", path);
    if (results.empty() || results[0].type() != LUA_TTABLE) {
        m_luaTable = {};
        throw std::runtime_error(path + ": New did not return a table");
    }
    m_luaTable = KestroLua::LuaTable(results[0]);
    {
        lua_State* L = m_luaTable.link()->L;
        KestroLua::StackGuard guard(L);
        const KestroLua::Detail::StackRestore restore(L);
        CallOnTable(m_luaTable, &SetWindowFields, 0, [this](lua_State* s) {
            KestroLua::Push(s, static_cast<KestroEngine::Object*>(this));
            KestroLua::Push(s, static_cast<KestroEngine::Object*>(sceneObject()));
            KestroLua::Push(s, static_cast<KestroEngine::Object*>(cacheTransform()));
            KestroLua::Push(s, static_cast<KestroEngine::Object*>(cacheCanvas()));
            KestroLua::Push(s, static_cast<KestroEngine::Object*>(cacheCanvasGroup()));
            return 5;
        });
    }
    CallLuaFunction("Awake");
}

void UIScriptGeneric::CallLuaFunction(std::string_view name) {
    if (!m_luaTable.valid()) return;
    KestroLua::LuaFunction method;
    {
        lua_State* L = m_luaTable.link()->L;
        KestroLua::StackGuard guard(L);
        const KestroLua::Detail::StackRestore restore(L);
        CallOnTable(m_luaTable, &IndexField, 1, [name](lua_State* s) {
            lua_pushlstring(s, name.data(), name.size());
            return 1;
        });
        if (lua_isfunction(L, -1)) method = KestroLua::LuaFunction::FromStack(L, -1);
    }
    if (method.empty()) {
        KestroEngine::Log::Error(objectName() + " (" + std::string(typeName()) +
                                 ") CallLuaFunction falied: " + std::string(name));
        return;
    }
    method.Call(m_luaTable);
}

void UIScriptGeneric::Show() {
    UIBase::Show();
    CallLuaFunction("Show");
}

void UIScriptGeneric::Hide() {
    UIBase::Hide();
    CallLuaFunction("Hide");
}

void UIScriptGeneric::OnDestroy() {
    UIBase::OnDestroy();
    // The table goes whatever OnDestroy does; after shut-down of the Lua host no Lua runs at all.
    struct Release {
        KestroLua::LuaTable& table;
        ~Release() { table.Reset(); }
    } release{m_luaTable};
    if (LuaManager::IsValid()) CallLuaFunction("OnDestroy");
}
