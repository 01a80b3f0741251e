#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <lua.hpp>

#include "bridge/ClassInfo.h"
#include "engine/core/Object.h"

namespace KestroLua {

class ClassRegistry;

// Maps host objects to the userdata that stand for them in Lua. A userdata holds only a slot id and
// the slot's generation; the slot holds a Ref for as long as Lua holds a value, so a collected,
// swept or destroyed object can never be reached through a stale userdata.
class ObjectTable {
public:
    static constexpr uint64_t kHandleMagic = 0x314C4448'4A424F4BULL;  // "KOBJHDL1"

    struct Handle {
        uint64_t magic;
        ObjectTable* table;
        uint32_t slot;
        uint32_t generation;
    };
    struct Id {
        uint32_t slot = 0;
        uint32_t generation = 0;
        bool operator==(const Id&) const = default;
    };
    struct Stats {
        size_t capacity = 0;
        size_t slots = 0;  // including the reserved first slot and free ones
        size_t free = 0;
        size_t objects = 0;
        size_t alive = 0;
    };

    explicit ObjectTable(ClassRegistry& classes) : m_classes(classes) {}
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    void Init(lua_State* L);

    // Pushes the one Lua value of obj, nil for null or destroyed objects.
    void Push(lua_State* L, KestroEngine::Object* obj);

    static Handle* ToHandle(lua_State* L, int index) noexcept {
        void* p = lua_touserdata(L, index);
        if (!p || lua_objlen(L, index) != sizeof(Handle)) return nullptr;
        auto* h = static_cast<Handle*>(p);
        return h->magic == kHandleMagic ? h : nullptr;
    }
    // The live object behind a handle and its class; null when stale or destroyed.
    KestroEngine::Object* Resolve(const Handle& h, const ClassInfo** cls) const noexcept {
        if (h.slot >= m_slots.size()) return nullptr;
        const Slot& s = m_slots[h.slot];
        if (!s.used || s.generation != h.generation) return nullptr;
        KestroEngine::Object* o = s.ref.get();
        if (o->IsDestroyed()) return nullptr;
        *cls = s.cls;
        return o;
    }

    // __gc of one userdata.
    void OnCollected(const Handle& h);
    // Drops every destroyed object; their userdata turn stale. Returns the number dropped.
    size_t Sweep(lua_State* L);
    bool Remove(lua_State* L, Id id);
    std::optional<Id> IdOf(const KestroEngine::Object* obj) const;
    static Id IdOf(const Handle& h) noexcept { return {h.slot, h.generation}; }

    size_t count() const noexcept { return m_index.size(); }
    Stats stats() const;
    std::string Dump() const;
    // Releases every held object; the userdata left behind turn stale.
    void Clear(lua_State* L);

private:
    struct Slot {
        KestroEngine::Ref<KestroEngine::Object> ref;
        const ClassInfo* cls = nullptr;
        uint32_t generation = 1;
        uint32_t luaValues = 0;
        bool used = false;
    };

    void PushNew(lua_State* L, KestroEngine::Object* obj, int cacheIndex);
    uint32_t Allocate();
    void Free(uint32_t slot);
    void Uncache(lua_State* L, KestroEngine::Object* obj);

    ClassRegistry& m_classes;
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
    std::unordered_map<const KestroEngine::Object*, uint32_t> m_index;
    int m_cacheRef = LUA_NOREF;
};

}  // namespace KestroLua
