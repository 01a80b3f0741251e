/*
 * Implements the scene node: component ownership, activation down the hierarchy, lookups and
 * messages. Attach and RefreshActive share the job of running Awake once per component and
 * enabling it when its object is active. Hierarchy links live in the Transform, so parent, root
 * and subtree walks go through it. Hooks can change the object while it is being walked, so the
 * activation code re-checks its state after they run.
 */
#include "engine/core/SceneObject.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace KestroEngine {

// Puts the transform in slot 0 directly, without Attach, so that m_transform is valid before
// anything else uses the object.
SceneObject::SceneObject() {
    auto transform = MakeRef<Transform>();
    m_transform = transform.get();
    transform->m_owner = this;
    m_components.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Handles to the components may outlive this object; they must not point back at it.
    for (auto& c : m_components) c->m_owner = nullptr;
    // Children may be held elsewhere too, so their parent pointers are cleared before this
    // transform goes away.
    if (m_transform)
        for (auto& child : m_transform->m_children)
            if (child->m_transform) child->m_transform->m_parent = nullptr;
}

Ref<SceneObject> SceneObject::Create(std::string name) {
    Ref<SceneObject> object(new SceneObject());
    object->setName(std::move(name));
    Engine& engine = Engine::current();
    engine.activeScene().AddRoot(object);
    // Must follow AddRoot: RefreshActive treats an object without a scene as inactive.
    object->RefreshActive(true);
    return object;
}

Ref<SceneObject> SceneObject::CreateDetached(std::string name) {
    Ref<SceneObject> object(new SceneObject());
    object->setName(std::move(name));
    object->m_detached = true;
    return object;
}

SceneObject& SceneObject::root() const noexcept {
    const SceneObject* o = this;
    while (SceneObject* p = o->parentObject()) o = p;
    return const_cast<SceneObject&>(*o);
}

SceneObject* SceneObject::parentObject() const noexcept {
    Transform* p = m_transform->parent();
    return p ? p->sceneObject() : nullptr;
}

void SceneObject::SetActive(bool active) {
    // A destroyed object keeps its flag, and setting the same value runs no hooks.
    if (m_activeSelf == active || IsDestroyed()) return;
    m_activeSelf = active;
    SceneObject* parent = parentObject();
    // A root has no parent to restrict it, so it counts as having an active one. Below an inactive
    // parent only the flag changes, and hooks wait until the parent is activated.
    RefreshActive(parent ? parent->activeInHierarchy() : true);
}

void SceneObject::RefreshActive(bool parentActive) {
    bool active = parentActive && m_activeSelf && !m_detached && m_scene && !IsDestroyed();
    // An unchanged result ends the walk here, since the children depend only on this value and
    // their own flags.
    if (active == m_activeInHierarchy) return;
    m_activeInHierarchy = active;
    Engine* engine = Engine::currentOrNull();
    if (!engine) return;
    // Hooks may add or destroy components and children: walk by index and re-check the state.
    for (size_t i = 0; i < m_components.size(); ++i) {
        // A hook may have switched this object back or destroyed it. The nested call has then
        // handled the newer state, so this older walk must stop.
        if (m_activeInHierarchy != active || IsDestroyed()) return;
        // Holds the component through its own hooks, even if they remove it from the list.
        Ref<Component> c = m_components[i];
        if (c->IsDestroyed()) continue;
        if (active) {
            // Awake runs on first activation even for a disabled component; enabling it is decided
            // separately below.
            if (!c->m_awakened) {
                c->m_awakened = true;
                engine->RunHook(*c, &Component::Awake);
            }
            if (c->enabled() && !c->m_enabledCalled && m_activeInHierarchy && !c->IsDestroyed())
                engine->OnComponentEnabled(*c);
        } else if (c->m_enabledCalled) {
            engine->OnComponentDisabled(*c);
        }
    }
    // A copy, because hooks may add, remove or move children during the loop. The parent check
    // below skips those that have moved elsewhere.
    auto children = m_transform->m_children;
    for (auto& child : children) {
        if (m_activeInHierarchy != active || IsDestroyed()) return;
        if (child->parentObject() == this) child->RefreshActive(active);
    }
}

void SceneObject::SetDetached(bool detached) {
    m_detached = detached;
    for (auto& child : m_transform->m_children) child->SetDetached(detached);
}

void SceneObject::SetScene(Scene* scene) {
    m_scene = scene;
    for (auto& child : m_transform->m_children) child->SetScene(scene);
}

Component* SceneObject::GetComponent(std::string_view typeName) const {
    // An unregistered name gives nullptr, the same result as a missing component.
    const TypeInfo* wanted = TypeRegistry::Find(typeName);
    if (!wanted) return nullptr;
    for (auto& c : m_components) {
        const TypeInfo* t = c->typeInfo();
        if (t && t->IsA(*wanted) && !c->IsDestroyed()) return c.get();
    }
    return nullptr;
}

Component* SceneObject::GetComponentInChildren(std::string_view typeName, bool includeInactive) const {
    Component* found = nullptr;
    VisitHierarchy(includeInactive, [&](const SceneObject& o) {
        found = o.GetComponent(typeName);
        return found == nullptr;
    });
    return found;
}

Component* SceneObject::GetComponentInParent(std::string_view typeName, bool includeInactive) const {
    // Starts at this object itself, so its own component wins over an ancestor's.
    for (const SceneObject* o = this; o; o = o->parentObject())
        if (includeInactive || o->activeInHierarchy())
            if (Component* c = o->GetComponent(typeName)) return c;
    return nullptr;
}

Component* SceneObject::AddComponent(std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->creatable()) return nullptr;
    // An object has exactly one transform, in slot 0. A derived one comes in through
    // ReplaceTransform instead.
    if (type->IsA(Transform::StaticType())) return nullptr;
    Ref<Component> component = type->Create();
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

void SceneObject::Attach(Ref<Component> component) {
    if (IsDestroyed()) throw std::logic_error("AddComponent on destroyed scene object '" + name() + "'");
    Component& c = *component;
    c.m_owner = this;
    // Added before Awake so the hook can already find the component on its object.
    m_components.push_back(std::move(component));
    // On an inactive object both hooks are left to RefreshActive, which runs them at the first
    // activation.
    if (!m_activeInHierarchy) return;
    Engine& engine = Engine::current();
    c.m_awakened = true;
    engine.RunHook(c, &Component::Awake);
    if (c.enabled() && !c.m_enabledCalled && m_activeInHierarchy && !c.IsDestroyed())
        engine.OnComponentEnabled(c);
}

// Moves parent, children and local placement to the replacement, then puts it in slot 0. The old
// transform is unlinked and marked destroyed, so handles to it no longer lead to this object.
void SceneObject::SwapTransform(Ref<Transform> replacement) {
    Transform& old = *m_transform;
    replacement->m_owner = this;
    replacement->m_parent = old.m_parent;
    replacement->m_children = std::move(old.m_children);
    replacement->m_localPosition = old.m_localPosition;
    replacement->m_localRotation = old.m_localRotation;
    replacement->m_localScale = old.m_localScale;
    // The children still point at the old transform and must be redirected before it is released.
    for (auto& child : replacement->m_children) child->m_transform->m_parent = replacement.get();
    old.m_parent = nullptr;
    old.m_owner = nullptr;
    old.MarkDestroyed();
    m_transform = replacement.get();
    // Keeps the old transform alive until this method returns, past the Awake hook below.
    Ref<Component> keep = std::move(m_components[0]);
    m_components[0] = std::move(replacement);
    m_transform->MarkDirty();
    if (m_activeInHierarchy) {
        Engine& engine = Engine::current();
        m_transform->m_awakened = true;
        engine.RunHook(*m_transform, &Component::Awake);
    }
}

void SceneObject::RemoveComponent(Component* component) {
    std::erase_if(m_components, [component](const Ref<Component>& c) { return c.get() == component; });
}

bool SceneObject::SendMessage(const std::string& method, const std::string& argument) {
    bool taken = false;
    // Handlers may add or remove components, so the loop runs over a copy that also keeps them
    // alive.
    auto components = m_components;
    for (auto& c : components) {
        if (c->IsDestroyed()) continue;
        try {
            // The call is made whatever taken already holds, so one component accepting the
            // message doesn't hide it from the rest. One that throws is logged and the others
            // still get it.
            taken |= c->OnMessage(method, argument);
        } catch (const std::exception& e) {
            Log::Exception("Exception in message " + method + " of " + c->Path() + ": ", e);
        }
    }
    return taken;
}

void SceneObject::VisitHierarchy(bool includeInactive,
                                 const std::function<bool(const SceneObject&)>& visit) const {
    struct Walker {
        bool includeInactive;
        const std::function<bool(const SceneObject&)>& visit;
        bool Walk(const SceneObject& o) const {
            // Returning true skips this subtree but lets the walk go on with its siblings.
            // Detached objects are never active, so they are exempt; otherwise templates couldn't
            // be searched by default.
            if (!includeInactive && !o.activeInHierarchy() && !o.m_detached) return true;
            if (o.IsDestroyed()) return true;
            if (!visit(o)) return false;
            for (auto& child : o.transform().childObjects())
                if (!Walk(*child)) return false;
            return true;
        }
    };
    Walker{includeInactive, visit}.Walk(*this);
}

}  // namespace KestroEngine
