#include "bridge/Stack.h"

namespace KestroLua {

void ThrowTypeError(lua_State* L, int index, std::string_view expected) {
    std::string detail(expected);
    detail += " expected, got ";
    detail += luaL_typename(L, index);
    throw ArgError(index, std::move(detail));
}

void ThrowArgError(int index, std::string detail) {
    throw ArgError(index, std::move(detail));
}

namespace Detail {

void ThrowElementError(int index, lua_Integer element, const ArgError& inner) {
    throw ArgError(index, "element " + std::to_string(element) + ": " + inner.detail());
}

int AbsIndex(lua_State* L, int i) {
    return i > 0 || i <= LUA_REGISTRYINDEX ? i : lua_gettop(L) + i + 1;
}

}  // namespace Detail

}  // namespace KestroLua
