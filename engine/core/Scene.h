/*
 * Describes a scene by name, handle and an ordered list of roots. Readers get const access, while
 * changes to the list go through private methods open to the friend classes.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace KestroEngine {

class SceneObject;

// A loaded scene: its root scene objects, in order.
class Scene {
public:
    explicit Scene(std::string name, int handle) : m_name(std::move(name)), m_handle(handle) {}

    const std::string& name() const noexcept { return m_name; }
    int handle() const noexcept { return m_handle; }
    bool isLoaded() const noexcept { return m_loaded; }
    const std::vector<Ref<SceneObject>>& rootObjects() const noexcept { return m_roots; }
    int rootCount() const noexcept { return static_cast<int>(m_roots.size()); }

private:
    friend class SceneObject;
    friend class Transform;
    friend class Engine;
    friend class TemplateBuilder;
    friend void DontDestroyOnLoad(SceneObject* object);

    // The default index appends, as does any index outside the current list. RemoveRoot returns an
    // empty Ref and RootIndex returns -1 for an object that isn't a root.
    void AddRoot(Ref<SceneObject> object, int index = -1);
    Ref<SceneObject> RemoveRoot(SceneObject* object);
    int RootIndex(const SceneObject* object) const;

    std::string m_name;
    int m_handle;
    bool m_loaded = true;
    std::vector<Ref<SceneObject>> m_roots;
};

}  // namespace KestroEngine
