#pragma once

#include <functional>
#include <string>

struct lua_State;

namespace KestroLua {

// Checks on scope exit that the Lua stack grew by exactly the expected number of values. Checked in
// debug builds by default and whenever a test switches checking on; otherwise it costs one branch.
class StackGuard {
public:
    explicit StackGuard(lua_State* L, int expectedDelta = 0) noexcept;
    ~StackGuard();
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;

    static void SetChecking(bool on) noexcept;
    static bool checking() noexcept;
    // Called with a description of each imbalance; the default logs it and aborts.
    static void SetFailureHandler(std::function<void(const std::string&)> handler);

private:
    lua_State* m_L;
    int m_expectedTop;
};

}  // namespace KestroLua
