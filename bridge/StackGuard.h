#pragma once

#include <atomic>
#include <functional>
#include <string>

#include <lua.hpp>

namespace KestroLua {

// Checks on scope exit that the Lua stack grew by exactly the expected number of values. Checked in
// debug builds by default and whenever a test switches checking on; otherwise it costs one branch.
class StackGuard {
public:
    explicit StackGuard(lua_State* L, int expectedDelta = 0) noexcept
        : m_L(L),
          m_expectedTop(s_checking.load(std::memory_order_relaxed) ? lua_gettop(L) + expectedDelta : -1) {}
    ~StackGuard() {
        if (m_expectedTop >= 0) Check();
    }
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;

    static void SetChecking(bool on) noexcept;
    static bool checking() noexcept;
    // Called with a description of each imbalance; the default logs it and aborts.
    static void SetFailureHandler(std::function<void(const std::string&)> handler);

private:
    void Check() const;

#ifdef NDEBUG
    static inline std::atomic<bool> s_checking{false};
#else
    static inline std::atomic<bool> s_checking{true};
#endif
    lua_State* m_L;
    int m_expectedTop;
};

}  // namespace KestroLua
