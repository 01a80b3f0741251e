#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace KestroEngine {

class SceneObject;
class Transform;
class Engine;

// Something attached to a scene object. Engine components and host components alike get the lifecycle
// hooks; which per-frame hooks a type takes part in is set with SetFrameHooks so idle types cost nothing.
class Component : public Object {
    KESTRO_COMPONENT(Component)

public:
    enum FrameHook : unsigned { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kAllFrameHooks = 7 };

    ~Component() override;

    // Null once the component or its scene object is destroyed.
    SceneObject* sceneObject() const noexcept { return m_owner; }
    Transform* transform() const noexcept;
    // A component shares its scene object's name.
    const std::string& objectName() const noexcept;
    const std::string& name() const noexcept override { return objectName(); }

    bool isActiveAndEnabled() const noexcept;
    // Behaviours can be switched off; plain components are always enabled.
    virtual bool enabled() const noexcept { return true; }
    bool awakened() const noexcept { return m_awakened; }
    bool started() const noexcept { return m_started; }

    // "root/child/this" for logs.
    std::string Path() const;

protected:
    Component() = default;
    void SetFrameHooks(unsigned hooks) noexcept { m_frameHooks = hooks; }

    // Lifecycle hooks; overrides call the base first.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}
    // A renderer on this object came into the view of some enabled camera, or left the view of all.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    // Message delivered by name with one string argument; true when this component took it.
    virtual bool OnMessage(const std::string& /*method*/, const std::string& /*argument*/) { return false; }

private:
    friend class SceneObject;
    friend class Engine;
    friend class Behaviour;
    friend class Transform;
    friend class TemplateBuilder;
    friend class RendererVisibility;

    SceneObject* m_owner = nullptr;  // not owning: the scene object owns its components
    unsigned m_frameHooks = 0;
    bool m_awakened = false;
    bool m_started = false;
    bool m_enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool m_startQueued = false;
    int m_updateSlot = -1;
    int m_lateSlot = -1;
    int m_fixedSlot = -1;
};

// A component that can be enabled and disabled.
class Behaviour : public Component {
    KESTRO_COMPONENT(Behaviour)

public:
    bool enabled() const noexcept override { return m_enabled; }
    void setEnabled(bool enabled);

protected:
    Behaviour() = default;

private:
    bool m_enabled = true;
};

}  // namespace KestroEngine
