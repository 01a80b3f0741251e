#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace KestroEngine {
class Camera;
}

// Finds scene objects and components by name, name prefix or path, reads and writes found objects
// safely, prints object paths, restarts animators and sets layers. A component type is given by its
// registered type (scripts pass a type; C++ callers may use the typed forms).
//
// Object paths ("goPath"): the first name is an active scene object anywhere in the loaded scenes, the
// rest a relative path below it, whose objects may be inactive.
class ComponentTool {
public:
    // One transform's local placement and parent, captured so it can be put back.
    struct TransformInfo {
        KestroEngine::Vector3 pos;
        KestroEngine::Quaternion rotation;
        KestroEngine::Vector3 scale;
        KestroEngine::Ref<KestroEngine::Transform> trans;
        KestroEngine::Ref<KestroEngine::Transform> parent;
        // Putting an object back under its parent must not change the draw and layout order.
        int siblingIndex;

        explicit TransformInfo(KestroEngine::Transform& transform);
    };

    using TypeInfo = KestroEngine::TypeInfo;
    using Component = KestroEngine::Component;
    using SceneObject = KestroEngine::SceneObject;
    using Transform = KestroEngine::Transform;
    using Vector3 = KestroEngine::Vector3;

    // First comType component on an object named comName: rootTrans itself, then its descendants
    // depth first in child order, inactive ones included.
    static Component* FindFromName(Transform* rootTrans, std::string_view comName, const TypeInfo* comType);
    static Component* FindFromNameStart(Transform* rootTrans, std::string_view comNameStart,
                                        const TypeInfo* comType);
    // The comType component of the descendant at the relative path comPath.
    static Component* FindFromPath(Transform* rootTrans, std::string_view comPath, const TypeInfo* comType);

    static SceneObject* SafeFindGo(std::string_view goPath, bool showLog);
    // True only when found and its own active flag changed to `active`.
    static bool SafeSetActive(std::string_view goPath, bool active);
    static bool SafeGetActive(std::string_view goPath);
    // The found object's world position in the top window layer's centre canvas units (z 0); zero when
    // not found. A point behind the camera keeps the culled marker, offset like any other point.
    static Vector3 SafeGoScreenPos(std::string_view goPath, const KestroEngine::Camera* camera);
    static Vector3 SafeGetPos(std::string_view goPath, bool local);
    static bool SafeSetPos(std::string_view goPath, const Vector3& pos, bool local);
    static Component* SafeGetComponent(std::string_view goPath, const TypeInfo* comType);
    static Component* SafeAddComponent(std::string_view goPath, const TypeInfo* comType);

    // "root/.../go"; empty for a null object.
    static std::string GetGoPath(const SceneObject* go);

    // Restarts every animator of root's object and of its active descendants by deactivating and
    // re-activating each one's object, and activates root's object. Placement and order are kept.
    static void SetActiveForAnimatorTree(Component* root);
    // Enables or disables those animators, except the ones on root's own object.
    static void SetAllChildAnimatorEnable(Component* root, bool enable);
    // The same two for any component type in place of the engine's "Animator".
    static void SetActiveForAnimatorTree(Component* root, const TypeInfo* animatorType);
    static void SetAllChildAnimatorEnable(Component* root, bool enable, const TypeInfo* animatorType);

    static void SetAllLayer(Transform* root, int layer);

    template <class T>
    static T* FindFromName(Transform* rootTrans, std::string_view comName) {
        return static_cast<T*>(FindFromName(rootTrans, comName, &T::StaticType()));
    }
    template <class T>
    static T* FindFromNameStart(Transform* rootTrans, std::string_view comNameStart) {
        return static_cast<T*>(FindFromNameStart(rootTrans, comNameStart, &T::StaticType()));
    }
    template <class T>
    static T* FindFromPath(Transform* rootTrans, std::string_view comPath) {
        return static_cast<T*>(FindFromPath(rootTrans, comPath, &T::StaticType()));
    }
    template <class T>
    static T* SafeGetComponent(std::string_view goPath) {
        return static_cast<T*>(SafeGetComponent(goPath, &T::StaticType()));
    }

    // The first live component of `type` (or derived) on the object; nullptr when none.
    static Component* ComponentOf(const SceneObject& object, const TypeInfo& type);

private:
    class ScratchLease;

    // Shared by the two animator operations; a lease hands them to one call at a time.
    static std::vector<KestroEngine::Ref<Component>> cacheAnimators;
    static std::vector<TransformInfo> cacheTransInfos;
};
