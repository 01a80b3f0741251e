/*
 * Keeps host objects and their Lua userdata matched. Push looks in a weak registry table for an
 * existing userdata and otherwise makes one whose handle names a slot and its generation. The slot
 * holds the Ref, and m_index leads from the object's address back to the slot. A slot is released
 * when its last userdata is collected, or early by Sweep, Remove or Clear; either way its
 * generation moves on, so older handles stop matching. Init has to run before the first Push,
 * since it creates the weak table and reserves slot 0.
 */
#include "bridge/ObjectTable.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>

#include "bridge/ClassRegistry.h"
#include "bridge/StackGuard.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace KestroLua {

using KestroEngine::Object;

void ObjectTable::Init(lua_State* L) {
    StackGuard guard(L);
    // Weak values: the cache never keeps a userdata alive, and Lua clears an entry before the
    // value's __gc runs.
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    m_cacheRef = luaL_ref(L, LUA_REGISTRYINDEX);
    m_slots.resize(1);  // slot 0 is never handed out
}

void ObjectTable::Push(lua_State* L, Object* obj) {
    if (!obj || obj->IsDestroyed()) {
        lua_pushnil(L);
        return;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_cacheRef);
    lua_pushlightuserdata(L, obj);
    lua_rawget(L, -2);
    if (lua_type(L, -1) == LUA_TUSERDATA) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    // The weak table stays on top of the stack, and its absolute index goes to PushNew, which
    // removes it once the new userdata is stored.
    PushNew(L, obj, lua_gettop(L));
}

void ObjectTable::PushNew(lua_State* L, Object* obj, int cacheIndex) {
    const ClassInfo& cls = m_classes.ForObject(L, *obj);
    uint32_t slot;
    // The weak entry can be gone while the slot is still in use: Lua clears the entry first and
    // runs __gc later.
    if (auto it = m_index.find(obj); it != m_index.end()) {
        // The previous value is unreachable and waits for its __gc; it shares the slot.
        slot = it->second;
        ++m_slots[slot].luaValues;
    } else {
        slot = Allocate();
        Slot& s = m_slots[slot];
        s.ref = KestroEngine::Ref<Object>(obj);
        s.luaValues = 1;
        s.used = true;
        m_index.emplace(obj, slot);
    }
    m_slots[slot].cls = &cls;
    auto* h = static_cast<Handle*>(lua_newuserdata(L, sizeof(Handle)));
    *h = Handle{kHandleMagic, this, slot, m_slots[slot].generation};
    // The handle is filled in before the metatable is attached, so no metamethod meets unset
    // fields.
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.instanceMeta);
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, obj);
    lua_pushvalue(L, -2);
    lua_rawset(L, cacheIndex);
    lua_remove(L, cacheIndex);
}

uint32_t ObjectTable::Allocate() {
    if (!m_free.empty()) {
        const uint32_t slot = m_free.back();
        m_free.pop_back();
        return slot;
    }
    m_slots.emplace_back();
    return static_cast<uint32_t>(m_slots.size() - 1);
}

// The Ref moves into a local that is released on return. If that destroys the object, the slot,
// index and free list are already consistent.
void ObjectTable::Free(uint32_t slot) {
    Slot& s = m_slots[slot];
    KestroEngine::Ref<Object> dying = std::move(s.ref);
    m_index.erase(dying.get());
    s.ref = nullptr;
    s.cls = nullptr;
    s.used = false;
    s.luaValues = 0;
    // A slot whose generation would wrap is retired, so no id ever comes back.
    if (++s.generation != UINT32_MAX) m_free.push_back(slot);
}

// Counts down the userdata that share a slot. If an object is pushed again before its old
// userdata's __gc, the count is 2; the old one's __gc lowers it to 1 and the slot stays. A handle
// whose slot was already freed fails the generation test, so it cannot release the slot's next
// owner.
void ObjectTable::OnCollected(const Handle& h) {
    if (h.slot >= m_slots.size()) return;
    Slot& s = m_slots[h.slot];
    if (!s.used || s.generation != h.generation) return;
    if (--s.luaValues == 0) Free(h.slot);
}

// Must come before Free, which empties the Ref that supplies the address. A leftover entry would
// make Push return the stale userdata for that address.
void ObjectTable::Uncache(lua_State* L, Object* obj) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_cacheRef);
    lua_pushlightuserdata(L, obj);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

size_t ObjectTable::Sweep(lua_State* L) {
    StackGuard guard(L);
    // Slots are gathered first because Free erases from m_index, which must not change during the
    // loop over it.
    std::vector<uint32_t> dead;
    for (const auto& [obj, slot] : m_index)
        if (obj->IsDestroyed()) dead.push_back(slot);
    for (uint32_t slot : dead) {
        Uncache(L, m_slots[slot].ref.get());
        Free(slot);
    }
    return dead.size();
}

bool ObjectTable::Remove(lua_State* L, Id id) {
    // Slot 0 is what a default Id carries, so an unset Id removes nothing.
    if (id.slot == 0 || id.slot >= m_slots.size()) return false;
    Slot& s = m_slots[id.slot];
    if (!s.used || s.generation != id.generation) return false;
    StackGuard guard(L);
    Uncache(L, s.ref.get());
    Free(id.slot);
    return true;
}

std::optional<ObjectTable::Id> ObjectTable::IdOf(const Object* obj) const {
    auto it = m_index.find(obj);
    if (it == m_index.end()) return std::nullopt;
    return Id{it->second, m_slots[it->second].generation};
}

// With a null L the slots are released but the weak table is left untouched.
void ObjectTable::Clear(lua_State* L) {
    std::vector<uint32_t> all;
    for (const auto& entry : m_index) all.push_back(entry.second);
    for (uint32_t slot : all) {
        if (L) Uncache(L, m_slots[slot].ref.get());
        Free(slot);
    }
}

ObjectTable::Stats ObjectTable::stats() const {
    Stats st;
    st.capacity = m_slots.capacity();
    st.slots = m_slots.size();
    st.free = m_free.size();
    for (const Slot& s : m_slots) {
        if (!s.used) continue;
        ++st.objects;
        if (!s.ref->IsDestroyed()) ++st.alive;
    }
    return st;
}

namespace {

std::string Demangle(const std::type_info& t) {
    int status = 0;
    // __cxa_demangle returns malloc'ed memory, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(t.name());
}

std::string Title(std::string_view type) {
    const std::string bar(15, '=');
    return bar + std::string(type) + " Dump" + bar;
}

// Orders names without regard to case, so "apple" comes before "Banana". Names that differ only in
// case fall back to byte order; were they equal, the map in Dump would merge their counts.
bool CultureLess(const std::string& a, const std::string& b) {
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                   [&](char x, char y) { return lower(x) < lower(y); });
    if (less) return true;
    const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                      [&](char x, char y) { return lower(x) < lower(y); });
    return !greater && a < b;
}

}  // namespace

std::string ObjectTable::Dump() const {
    size_t engine = 0, engineAlive = 0;
    std::map<std::string, size_t, decltype(&CultureLess)> others(&CultureLess);
    size_t free = m_free.size();
    for (const Slot& s : m_slots) {
        if (!s.used) continue;
        // Engine objects are those of the engine's namespace and every component or scene object (the
        // host's components too); the host's plain objects are counted by class name.
        const KestroEngine::Object& object = *s.ref.get();
        const std::string full = Demangle(typeid(object));
        if (full.rfind("KestroEngine::", 0) == 0 || dynamic_cast<const KestroEngine::Component*>(&object) ||
            dynamic_cast<const KestroEngine::SceneObject*>(&object)) {
            ++engine;
            if (!s.ref->IsDestroyed()) ++engineAlive;
        } else {
            const size_t colon = full.rfind("::");
            // Keeps the part after the last "::", so "Game::Panel" counts as "Panel", together
            // with a Panel from another namespace.
            ++others[colon == std::string::npos ? full : full.substr(colon + 2)];
        }
    }
    std::string out = Title("ObjectTable");
    out += "\n BackMap Object Count: " + std::to_string(m_index.size());
    out += "\n" + Title("ObjectPool");
    out += "\n Capacity: " + std::to_string(m_slots.capacity());
    out += "\n Total Count: " + std::to_string(m_slots.size());
    // The reserved first slot is neither in use nor free.
    out += "\n Free Count: " + std::to_string(free);
    out += "\n Kestro Object Count: " + std::to_string(engine);
    out += "\n Kestro AliveObject Count: " + std::to_string(engineAlive);
    out += "\n Null Object Count: 0";
    for (const auto& [name, n] : others) out += "\n " + name + " Count: " + std::to_string(n);
    return out;
}

}  // namespace KestroLua
