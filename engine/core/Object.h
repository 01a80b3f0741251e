#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace KestroEngine {

class TypeInfo;

// Base of every engine object: scene objects, components and assets. Counted intrusively; the
// count may be touched from any thread, everything else belongs to the main thread.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Components answer with their scene object's name, as the engine's components do.
    virtual const std::string& name() const noexcept { return m_name; }
    virtual void setName(std::string name) { m_name = std::move(name); }

    // Unique for the process, never reused.
    uint64_t instanceId() const noexcept { return m_instanceId; }

    bool IsDestroyed() const noexcept { return m_destroyed; }

    // The registered type (component types, asset types); nullptr for unregistered ones.
    virtual const TypeInfo* typeInfo() const noexcept { return nullptr; }
    // Short type name for logs and `__tostring`.
    virtual std::string_view typeName() const noexcept { return "Object"; }

    void AddRef() const noexcept { m_refs.fetch_add(1, std::memory_order_relaxed); }
    void Release() const noexcept {
        if (m_refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    uint32_t refCount() const noexcept { return m_refs.load(std::memory_order_relaxed); }

protected:
    // Marks the object destroyed; subclasses release what they hold in OnDestroyed.
    void MarkDestroyed() noexcept { m_destroyed = true; }
    // Runs once when the engine destroys the object (after the lifecycle hooks of components).
    virtual void OnDestroyed() {}

private:
    mutable std::atomic<uint32_t> m_refs{0};
    uint64_t m_instanceId;
    bool m_destroyed = false;
    std::string m_name;

    friend class Engine;
};

}  // namespace KestroEngine
