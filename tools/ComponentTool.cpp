/*
 * Finds objects and components from two starting points. The FindFrom functions begin at a given
 * transform and walk its hierarchy or follow a relative path; the Safe functions begin with a text
 * path that SafeFindGo resolves through the current engine. Picking an existing component by type
 * goes through ComponentOf. Failures come back as null, false, zero or empty values, and the Safe
 * functions that read or change an object also log a warning when its path is not found.
 */
#include "tools/ComponentTool.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "scene/Layer.h"

using namespace KestroEngine;

namespace {

// Pre-order over a hierarchy, inactive objects included; stops at the first object `match` accepts.
Component* SearchHierarchy(Transform& at, const std::function<Component*(SceneObject&)>& match) {
    // A destroyed object hides its whole subtree. A null from `match` means go on, so an object
    // with the right name but no fitting component does not end the search.
    SceneObject* object = at.sceneObject();
    if (!object || object->IsDestroyed()) return nullptr;
    if (Component* found = match(*object)) return found;
    for (const auto& child : at.childObjects())
        if (child && !child->IsDestroyed())
            if (Component* found = SearchHierarchy(child->transform(), match)) return found;
    return nullptr;
}

}  // namespace

// With several matches, the order of the object's component list decides.
Component* ComponentTool::ComponentOf(const SceneObject& object, const TypeInfo& type) {
    for (const auto& component : object.components()) {
        if (!component || component->IsDestroyed()) continue;
        const TypeInfo* info = component->typeInfo();
        if (info && info->IsA(type)) return component.get();
    }
    return nullptr;
}

Component* ComponentTool::FindFromName(Transform* rootTrans, std::string_view comName,
                                       const TypeInfo* comType) {
    if (!rootTrans || !comType) return nullptr;
    return SearchHierarchy(*rootTrans, [&](SceneObject& o) -> Component* {
        return o.name() == comName ? ComponentOf(o, *comType) : nullptr;
    });
}

// An empty prefix fits every name, so it yields the first comType component in the hierarchy.
Component* ComponentTool::FindFromNameStart(Transform* rootTrans, std::string_view comNameStart,
                                            const TypeInfo* comType) {
    if (!rootTrans || !comType) return nullptr;
    return SearchHierarchy(*rootTrans, [&](SceneObject& o) -> Component* {
        return std::string_view(o.name()).starts_with(comNameStart) ? ComponentOf(o, *comType) : nullptr;
    });
}

// Looks at the one object the path leads to; unlike the name searches, it does not go on when that
// object lacks the type.
Component* ComponentTool::FindFromPath(Transform* rootTrans, std::string_view comPath,
                                       const TypeInfo* comType) {
    if (!rootTrans || !comType) return nullptr;
    Transform* found = rootTrans->Find(comPath);
    if (!found || !found->sceneObject()) return nullptr;
    return ComponentOf(*found->sceneObject(), *comType);
}

SceneObject* ComponentTool::SafeFindGo(std::string_view goPath, bool showLog) {
    SceneObject* found = nullptr;
    if (Engine* engine = Engine::currentOrNull()) {
        // "UI/Panel/Btn" looks up "UI", then "Panel/Btn" below it. Without a slash, substr(0,
        // npos) is the whole path and the object found is the answer.
        const size_t slash = goPath.find('/');
        found = engine->FindObject(goPath.substr(0, slash));
        if (found && slash != std::string_view::npos) {
            Transform* below = found->transform().Find(goPath.substr(slash + 1));
            found = below ? below->sceneObject() : nullptr;
        }
    }
    if (!found && showLog) Log::Warning("safeFindGo failed: " + std::string(goPath));
    return found;
}

bool ComponentTool::SafeSetActive(std::string_view goPath, bool active) {
    SceneObject* go = SafeFindGo(goPath, true);
    // An object already in the wanted state counts as unchanged, so the result is false.
    if (!go || go->activeSelf() == active) return false;
    go->SetActive(active);
    // Read back, because hooks run by the activation may have switched the flag again.
    return go->activeSelf() == active;
}

// False means either not found or switched off; the flags of parent objects are not looked at.
bool ComponentTool::SafeGetActive(std::string_view goPath) {
    SceneObject* go = SafeFindGo(goPath, true);
    return go && go->activeSelf();
}

Vector3 ComponentTool::SafeGetPos(std::string_view goPath, bool local) {
    SceneObject* go = SafeFindGo(goPath, true);
    // Zero is also a real position, so callers cannot tell a failed lookup by the value.
    if (!go) return Vector3::zero();
    return local ? go->transform().localPosition() : go->transform().position();
}

bool ComponentTool::SafeSetPos(std::string_view goPath, const Vector3& pos, bool local) {
    SceneObject* go = SafeFindGo(goPath, true);
    if (!go) return false;
    if (local)
        go->transform().setLocalPosition(pos);
    else
        go->transform().setPosition(pos);
    return true;
}

Component* ComponentTool::SafeGetComponent(std::string_view goPath, const TypeInfo* comType) {
    SceneObject* go = SafeFindGo(goPath, true);
    // A null type returns null without a warning of its own.
    if (!go || !comType) return nullptr;
    Component* component = ComponentOf(*go, *comType);
    if (!component)
        Log::Warning("safeGetComponent failed: " + std::string(goPath) + " com: " + comType->name());
    return component;
}

// Does not look for an existing component of the type before adding.
Component* ComponentTool::SafeAddComponent(std::string_view goPath, const TypeInfo* comType) {
    SceneObject* go = SafeFindGo(goPath, true);
    if (!go || !comType) return nullptr;
    return go->AddComponent(comType->name());
}

std::string ComponentTool::GetGoPath(const SceneObject* go) {
    if (!go || go->IsDestroyed()) return {};
    return go->transform().HierarchyPath();
}

void ComponentTool::SetAllLayer(Transform* root, int layer) {
    Layer::SetAllLayer(root, layer);
}
