#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

// The components of type T on an effect's object and below it, objects switched off left out with what
// is under them. Judged by the objects' own flags, so it also holds during the creation hooks of an
// effect whose children have not been activated yet.
template <class T>
void CollectActiveComponents(const KestroEngine::SceneObject& object, std::vector<T*>& out) {
    if (!object.activeSelf() || object.IsDestroyed()) return;
    for (T* component : object.GetComponents<T>()) out.push_back(component);
    for (const auto& child : object.transform().childObjects()) CollectActiveComponents(*child, out);
}

template <class T>
std::vector<T*> ActiveComponentsUnder(const KestroEngine::SceneObject& root) {
    std::vector<T*> out;
    CollectActiveComponents(root, out);
    return out;
}
