#pragma once

struct lua_State;

// The registry of everything scripts reach in the host, registered once per Lua state in a fixed order.
class LuaBinder {
public:
    // Called by the Lua host's bring-up after the native modules are open and the stack is empty.
    static void Bind(lua_State* L);
};
