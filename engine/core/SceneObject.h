#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace KestroEngine {

class Scene;
class Transform;

// A node of a scene: a name, tag, layer, active flag, a transform (always its first component) and
// further components. Owns its components; its transform owns its children.
class SceneObject final : public Object {
public:
    // Created in the active scene, active, with a plain transform.
    static Ref<SceneObject> Create(std::string name = "GameObject");
    // Created outside any scene (templates and their pieces); never receives lifecycle hooks.
    static Ref<SceneObject> CreateDetached(std::string name = "GameObject");
    ~SceneObject() override;

    std::string_view typeName() const noexcept override { return "SceneObject"; }

    Transform& transform() const noexcept { return *m_transform; }
    Scene* scene() const noexcept { return m_scene; }
    // The scene object at the top of this one's hierarchy.
    SceneObject& root() const noexcept;

    bool activeSelf() const noexcept { return m_activeSelf; }
    bool activeInHierarchy() const noexcept { return m_activeInHierarchy; }
    void SetActive(bool active);

    const std::string& tag() const noexcept { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const noexcept { return m_tag == tag; }
    int layer() const noexcept { return m_layer; }
    void setLayer(int layer) noexcept { m_layer = layer; }

    std::span<const Ref<Component>> components() const noexcept { return m_components; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    // By registered type name, including derived types.
    Component* GetComponent(std::string_view typeName) const;

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&](const SceneObject& o) {
            for (auto* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->parentObject())
            if (includeInactive || o->activeInHierarchy())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    Component* GetComponentInChildren(std::string_view typeName, bool includeInactive = false) const;
    Component* GetComponentInParent(std::string_view typeName, bool includeInactive = false) const;

    template <class T>
    T* AddComponent() {
        auto component = MakeRef<T>();
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // By registered type name; nullptr when the type is unknown or abstract.
    Component* AddComponent(std::string_view typeName);
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    // Swaps the plain transform for a derived one (a rectangle transform), keeping hierarchy and placement.
    template <class T>
    T* ReplaceTransform() {
        auto replacement = MakeRef<T>();
        T* raw = replacement.get();
        SwapTransform(std::move(replacement));
        return raw;
    }
    void SwapTransform(Ref<Transform> replacement);

    // Delivers a named message to every component; false when none took it.
    bool SendMessage(const std::string& method, const std::string& argument = {});

    // Visits this object and its descendants depth first; the visitor returns false to stop.
    void VisitHierarchy(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const;

    SceneObject* parentObject() const noexcept;

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    friend class Behaviour;

    SceneObject();
    void Attach(Ref<Component> component);
    void RemoveComponent(Component* component);
    // Recomputes activeInHierarchy below a change and runs the hooks it implies.
    void RefreshActive(bool parentActive);
    void SetScene(Scene* scene);
    void SetDetached(bool detached);
    friend class TemplateBuilder;

    std::vector<Ref<Component>> m_components;
    Transform* m_transform = nullptr;  // m_components[0]
    Scene* m_scene = nullptr;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_detached = false;  // template piece: never activated
};

}  // namespace KestroEngine
