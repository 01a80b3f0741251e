/*
 * Lists an object's properties as text by running each registered getter and converting its result
 * with Lua's tostring. A failing getter or conversion becomes text for that one entry, and the
 * listing goes on.
 */
#include "bridge/ObjectProperties.h"

#include <exception>
#include <unordered_set>

#include "bridge/ClassInfo.h"
#include "bridge/ObjectTable.h"
#include "bridge/StackGuard.h"

namespace KestroLua {

namespace {

// The index must be absolute, because the pushes below move the top. A tostring that fails or
// returns no string gives the value's type name instead.
std::string ValueText(lua_State* L, int index) {
    if (lua_isnil(L, index)) return "null";
    lua_getglobal(L, "tostring");
    lua_pushvalue(L, index);
    if (lua_pcall(L, 1, 1, 0) != 0 || !lua_isstring(L, -1)) {
        lua_pop(L, 1);
        return luaL_typename(L, index);
    }
    size_t len = 0;
    const char* text = lua_tolstring(L, -1, &len);
    std::string out(text, len);
    lua_pop(L, 1);
    return out;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ReadableProperties(lua_State* L, int index) {
    std::vector<std::pair<std::string, std::string>> out;
    const auto* handle = ObjectTable::ToHandle(L, index);
    if (!handle) return out;
    const ClassInfo* cls = nullptr;
    KestroEngine::Object* object = handle->table->Resolve(*handle, &cls);
    if (!object) return out;
    StackGuard guard(L);
    std::unordered_set<std::string> listed;
    // Only the lineage the object really has: a class shown on another base reads none of that base's.
    for (const ClassInfo* c = cls; c; c = c->castBase) {
        for (const PropertyInfo& p : c->properties) {
            // The first class to list a name wins, so a derived property hides its base's. Testing
            // get first keeps an unreadable property from claiming the name.
            if (!p.get || !listed.insert(p.name).second) continue;
            const int top = lua_gettop(L);
            std::string text;
            try {
                p.get(L, object, p);
                text = ValueText(L, top + 1);
            } catch (const std::exception& e) {
                text = e.what();
            }
            // Restores the top on both paths, as a getter may throw after pushing.
            lua_settop(L, top);
            out.emplace_back(p.name, std::move(text));
        }
    }
    return out;
}

}  // namespace KestroLua
