/*
 * Keeps one process-wide table of component types and answers questions about a type by walking
 * its chain of base pointers. Registration stores each TypeInfo once and indexes it by name and by
 * C++ type, and every lookup in the registry reads those indexes under the same mutex. The
 * TypeInfo methods take no lock, since they touch only the type itself and its bases.
 */
#include "engine/core/TypeRegistry.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Component.h"

namespace KestroEngine {

namespace {

// The unique_ptrs keep each TypeInfo at a fixed address, so the raw pointers in both maps survive
// growth of `owned`. The transparent std::less<> lets byName be searched with a string_view
// without building a string.
struct Types {
    std::mutex mutex;
    std::vector<std::unique_ptr<TypeInfo>> owned;
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byCpp;
};

// Built on the first call, so static initializers in other files can register types whatever order
// they run in.
Types& types() {
    static Types t;
    return t;
}

}  // namespace

// Types are compared by address, and a type counts as being itself.
bool TypeInfo::IsA(const TypeInfo& other) const noexcept {
    for (const TypeInfo* t = this; t; t = t->m_base)
        if (t == &other) return true;
    return false;
}

Ref<Component> TypeInfo::Create() const {
    if (!m_factory) throw std::logic_error("component type '" + m_name + "' cannot be created");
    return m_factory();
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& visit) const {
    if (m_base) m_base->ForEachField(visit);
    for (auto& f : m_fields) visit(f);
}

// Goes from the derived type towards the root, so a derived field hides a base field of the same
// name. The result points into that type's field vector, and a later AddField on it can invalidate
// the pointer.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->m_base)
        for (auto& f : t->m_fields)
            if (f.name == name) return &f;
    return nullptr;
}

TypeInfo& TypeRegistry::Add(std::string name, const TypeInfo* base, std::type_index cppType) {
    auto& t = types();
    std::lock_guard lock(t.mutex);
    if (t.byName.count(name)) throw std::logic_error("component type '" + name + "' registered twice");
    // The name is copied here because the map insertion below moves it away.
    auto info = std::make_unique<TypeInfo>(name, base, cppType);
    TypeInfo* raw = info.get();
    t.owned.push_back(std::move(info));
    t.byName.emplace(std::move(name), raw);
    t.byCpp.emplace(cppType, raw);
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& t = types();
    std::lock_guard lock(t.mutex);
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index cppType) {
    auto& t = types();
    std::lock_guard lock(t.mutex);
    auto it = t.byCpp.find(cppType);
    return it == t.byCpp.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    auto& t = types();
    std::lock_guard lock(t.mutex);
    std::vector<const TypeInfo*> all;
    for (auto& [name, info] : t.byName) all.push_back(info);
    return all;
}

}  // namespace KestroEngine
