#include "bridge/StackGuard.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <lua.hpp>

namespace KestroLua {

namespace {

#ifdef NDEBUG
std::atomic<bool> g_checking{false};
#else
std::atomic<bool> g_checking{true};
#endif

std::mutex g_handlerMutex;
std::function<void(const std::string&)> g_handler;

void Report(const std::string& text) {
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard lock(g_handlerMutex);
        handler = g_handler;
    }
    if (handler) return handler(text);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::abort();
}

}  // namespace

StackGuard::StackGuard(lua_State* L, int expectedDelta) noexcept
    : m_L(L),
      m_expectedTop(g_checking.load(std::memory_order_relaxed) ? lua_gettop(L) + expectedDelta : -1) {}

StackGuard::~StackGuard() {
    if (m_expectedTop < 0) return;
    const int top = lua_gettop(m_L);
    if (top != m_expectedTop)
        Report("Lua stack unbalanced: expected top " + std::to_string(m_expectedTop) + ", found " +
               std::to_string(top));
}

void StackGuard::SetChecking(bool on) noexcept {
    g_checking.store(on, std::memory_order_relaxed);
}
bool StackGuard::checking() noexcept {
    return g_checking.load(std::memory_order_relaxed);
}

void StackGuard::SetFailureHandler(std::function<void(const std::string&)> handler) {
    std::lock_guard lock(g_handlerMutex);
    g_handler = std::move(handler);
}

}  // namespace KestroLua
