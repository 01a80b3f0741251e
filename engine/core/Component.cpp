/*
 * Answers a component's questions about name, transform and activity through its owning scene
 * object, with fallbacks once the owner is gone. Switching a behaviour on or off goes to the
 * engine, which runs the hooks and keeps the frame lists.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(Component, nullptr, [](auto&) {})
KESTRO_DEFINE_TYPE(Behaviour, &Component::StaticType(), [](auto& t) { t.Property("enabled", &Behaviour::enabled, &Behaviour::setEnabled); })

Component::~Component() = default;

Transform* Component::transform() const noexcept { return m_owner ? &m_owner->transform() : nullptr; }

const std::string& Component::objectName() const noexcept {
    // Static because the caller gets a reference.
    static const std::string empty;
    return m_owner ? m_owner->name() : empty;
}

bool Component::isActiveAndEnabled() const noexcept {
    return m_owner && m_owner->activeInHierarchy() && enabled() && !IsDestroyed();
}

std::string Component::Path() const {
    std::string path = m_owner ? m_owner->transform().HierarchyPath() : std::string("<detached>");
    return path + " (" + std::string(typeName()) + ")";
}

void Behaviour::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    SceneObject* owner = sceneObject();
    // The new flag is already stored, so a change made on an inactive object or before Awake
    // raises no hook here but still counts in isActiveAndEnabled.
    if (!owner || !owner->activeInHierarchy() || !awakened() || IsDestroyed()) return;
    Engine* engine = Engine::currentOrNull();
    if (!engine) return;
    if (enabled)
        engine->OnComponentEnabled(*this);
    else
        engine->OnComponentDisabled(*this);
}

}  // namespace KestroEngine
