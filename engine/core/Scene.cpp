/*
 * Keeps a scene's ordered root list and stamps the scene pointer on objects that enter it.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace KestroEngine {

void Scene::AddRoot(Ref<SceneObject> object, int index) {
    object->SetScene(this);
    // With three roots, index 1 inserts before the second, while -1 or 3 appends.
    if (index < 0 || index >= static_cast<int>(m_roots.size()))
        m_roots.push_back(std::move(object));
    else
        m_roots.insert(m_roots.begin() + index, std::move(object));
}

Ref<SceneObject> Scene::RemoveRoot(SceneObject* object) {
    auto it = std::find_if(m_roots.begin(), m_roots.end(), [object](auto& r) { return r.get() == object; });
    if (it == m_roots.end()) return {};
    // Moved out before the erase so the caller receives the list's reference. The object's scene
    // pointer is left unchanged.
    Ref<SceneObject> removed = std::move(*it);
    m_roots.erase(it);
    return removed;
}

int Scene::RootIndex(const SceneObject* object) const {
    for (size_t i = 0; i < m_roots.size(); ++i)
        if (m_roots[i].get() == object) return static_cast<int>(i);
    return -1;
}

}  // namespace KestroEngine
