#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"

namespace KestroEngine {

class Component;
class LoadContext;
class SaveContext;

// One serialized field of a component type: saved to and loaded from template JSON.
struct FieldInfo {
    std::string name;
    std::function<nlohmann::json(const Component&, SaveContext&)> save;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> load;
};

// A registered component type: name, base, factory and serialized fields.
class TypeInfo {
public:
    TypeInfo(std::string name, const TypeInfo* base, std::type_index cppType)
        : m_name(std::move(name)), m_base(base), m_cppType(cppType) {}

    const std::string& name() const noexcept { return m_name; }
    const TypeInfo* base() const noexcept { return m_base; }
    std::type_index cppType() const noexcept { return m_cppType; }
    bool IsA(const TypeInfo& other) const noexcept;
    bool creatable() const noexcept { return static_cast<bool>(m_factory); }
    Ref<Component> Create() const;

    // Own fields only; ForEachField walks the base chain first.
    const std::vector<FieldInfo>& fields() const noexcept { return m_fields; }
    void ForEachField(const std::function<void(const FieldInfo&)>& visit) const;
    const FieldInfo* FindField(std::string_view name) const;

    void SetFactory(std::function<Ref<Component>()> factory) { m_factory = std::move(factory); }
    void AddField(FieldInfo field) { m_fields.push_back(std::move(field)); }

private:
    std::string m_name;
    const TypeInfo* m_base;
    std::type_index m_cppType;
    std::function<Ref<Component>()> m_factory;
    std::vector<FieldInfo> m_fields;
};

// Types are defined lazily by their StaticType(); each subsystem lists its types in one registration
// function so that templates can name them before any code touched them.
class TypeRegistry {
public:
    static TypeInfo& Add(std::string name, const TypeInfo* base, std::type_index cppType);
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index cppType);
    static std::vector<const TypeInfo*> All();
};

// Registers the engine's own component types.
void RegisterEngineTypes();

}  // namespace KestroEngine

// In a component class body: its registered type and name.
#define KESTRO_COMPONENT(Class)                                                                  \
public:                                                                                          \
    static const ::KestroEngine::TypeInfo& StaticType();                                         \
    const ::KestroEngine::TypeInfo* typeInfo() const noexcept override { return &StaticType(); } \
    std::string_view typeName() const noexcept override { return #Class; }                       \
                                                                                                 \
private:
