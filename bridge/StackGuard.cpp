#include "bridge/StackGuard.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <lua.hpp>

namespace KestroLua {

namespace {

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

void StackGuard::Check() const {
    const int top = lua_gettop(m_L);
    if (top != m_expectedTop)
        Report("Lua stack unbalanced: expected top " + std::to_string(m_expectedTop) + ", found " +
               std::to_string(top));
}

void StackGuard::SetChecking(bool on) noexcept {
    s_checking.store(on, std::memory_order_relaxed);
}
bool StackGuard::checking() noexcept {
    return s_checking.load(std::memory_order_relaxed);
}

void StackGuard::SetFailureHandler(std::function<void(const std::string&)> handler) {
    std::lock_guard lock(g_handlerMutex);
    g_handler = std::move(handler);
}

}  // namespace KestroLua
