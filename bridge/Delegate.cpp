#include "bridge/Delegate.h"

#include <mutex>

#include "bridge/BridgeLog.h"
#include "bridge/LuaState.h"
#include "engine/core/Log.h"

namespace KestroLua {

namespace Detail {

void LogRaiseError(std::string_view context, const std::exception& e) {
    KestroEngine::Log::Exception(context, e);
}

void ThrowCallError(lua_State* L, LuaState& state) {
    size_t len = 0;
    const char* text = lua_tolstring(L, -1, &len);
    const std::string_view message =
        text ? std::string_view(text, len) : std::string_view("(error object is not a string)");
    throw LuaError::FromHandlerText(message, state.TakeHostExceptionFor(message));
}

DelegateCache& DelegatesOf(lua_State* L) {
    return LuaState::From(L).delegates();
}
LuaState& StateOf(lua_State* L) {
    return LuaState::From(L);
}

int DelegateMeta(lua_State* L, const void* type, void (*build)(lua_State* L, int meta)) {
    return LuaState::From(L).DelegateMeta(type, build);
}

}  // namespace Detail

size_t DelegateCache::KeyHash::operator()(const Key& k) const noexcept {
    const auto h = [](const void* p) { return std::hash<const void*>()(p); };
    return h(k.type) ^ (h(k.function) * 31) ^ (h(k.self) * 1000003) ^ (k.withSelf ? 0x9e3779b9u : 0u);
}

std::shared_ptr<const LuaTargetBase> DelegateCache::Find(const void* type, const LuaFunction& fn,
                                                         const LuaTable& self, bool withSelf) {
    auto it = m_map.find(Key{type, fn.identity(), self.identity(), withSelf});
    if (it == m_map.end()) return nullptr;
    auto target = it->second.lock();
    if (!target) m_map.erase(it);
    return target;
}

void DelegateCache::Store(const void* type, const LuaFunction& fn, const LuaTable& self, bool withSelf,
                          const std::shared_ptr<const LuaTargetBase>& target) {
    m_map[Key{type, fn.identity(), self.identity(), withSelf}] = target;
}

size_t DelegateCache::Sweep() {
    return std::erase_if(m_map, [](const auto& entry) { return entry.second.expired(); });
}

size_t DelegateCache::alive() const {
    size_t n = 0;
    for (const auto& entry : m_map)
        if (!entry.second.expired()) ++n;
    return n;
}

namespace {

struct TypeTable {
    std::mutex mutex;
    std::unordered_map<std::string, std::pair<const void*, DelegateTypes::Maker>> byName;
    std::unordered_map<const void*, std::string> names;
};

TypeTable& Types() {
    static TypeTable t;
    return t;
}

}  // namespace

void DelegateTypes::Add(const void* type, std::string name, Maker maker) {
    TypeTable& t = Types();
    std::lock_guard lock(t.mutex);
    t.names[type] = name;
    t.byName[std::move(name)] = {type, maker};
}

void DelegateTypes::PushByName(lua_State* L, std::string_view name, const LuaFunction& fn,
                               const LuaTable& self) {
    Maker maker = nullptr;
    {
        TypeTable& t = Types();
        std::lock_guard lock(t.mutex);
        if (auto it = t.byName.find(std::string(name)); it != t.byName.end()) maker = it->second.second;
    }
    if (!maker) throw LuaError("Delegate " + std::string(name) + " not register");
    maker(L, fn, self);
}

bool DelegateTypes::Known(std::string_view name) {
    TypeTable& t = Types();
    std::lock_guard lock(t.mutex);
    return t.byName.contains(std::string(name));
}

std::string DelegateTypes::NameOf(const void* type) {
    TypeTable& t = Types();
    std::lock_guard lock(t.mutex);
    auto it = t.names.find(type);
    return it == t.names.end() ? std::string("Delegate") : it->second;
}

}  // namespace KestroLua
