#include "bridge/Bridge.h"
#include "bridge/engine/EngineWraps.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace KestroLua {

using namespace KestroEngine;

namespace {
// Space.World / Space.Self, or a boolean "relative to self".
struct SpaceArg {
    Space value = Space::Self;
};
}  // namespace

template <>
struct Stack<SpaceArg> {
    static SpaceArg Check(lua_State* L, int i) {
        if (lua_isboolean(L, i)) return {lua_toboolean(L, i) ? Space::Self : Space::World};
        const int v = Stack<int>::Check(L, i);
        if (v != 0 && v != 1) throw ArgError(i, "Space expected, got " + std::to_string(v));
        return {static_cast<Space>(v)};
    }
};

void TransformWrap::Register(Registrar& reg) {
    reg.Class<Transform, Component>("Transform")
        .Property("parent", &Transform::parent, [](Transform& t, Transform* p) { t.SetParent(p); })
        .Property("root", [](Transform& t) -> Transform* { return &t.root(); })
        .Property("childCount", &Transform::childCount)
        .Property("position", &Transform::position, &Transform::setPosition)
        .Property("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
        .Property("rotation", &Transform::rotation, &Transform::setRotation)
        .Property("localRotation", &Transform::localRotation, &Transform::setLocalRotation)
        .Property("eulerAngles", &Transform::eulerAngles, &Transform::setEulerAngles)
        .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles)
        .Property("localScale", &Transform::localScale, &Transform::setLocalScale)
        .Property("lossyScale", &Transform::lossyScale)
        .Property("forward", &Transform::forward)
        .Property("right", &Transform::right)
        .Property("up", &Transform::up)
        .Method("SetParent",
                [](Transform& t, Transform* parent, std::optional<bool> worldPositionStays) {
                    t.SetParent(parent, worldPositionStays.value_or(true));
                })
        .Method("GetChild",
                [](const Transform& t, int index) {
                    if (index < 0 || index >= t.childCount()) throw ArgError(2, "child index out of range");
                    return t.GetChild(index);
                })
        .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
        .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
        .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
        .Method("IsChildOf",
                [](const Transform& t, Transform* other) { return other && t.IsChildOf(*other); })
        .Method("Find", &Transform::Find)
        .Method("TransformPoint", &Transform::TransformPoint)
        .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
        .Method("TransformDirection", &Transform::TransformDirection)
        .Method("InverseTransformDirection", &Transform::InverseTransformDirection)
        .Method("TransformVector", &Transform::TransformVector)
        .Method("InverseTransformVector", &Transform::InverseTransformVector)
        .Method("Translate",
                [](Transform& t, const Vector3& delta, std::optional<SpaceArg> relativeTo) {
                    t.Translate(delta, relativeTo.value_or(SpaceArg{}).value);
                })
        .Method("Rotate",
                [](Transform& t, const Vector3& eulers, std::optional<SpaceArg> relativeTo) {
                    t.Rotate(eulers, relativeTo.value_or(SpaceArg{}).value);
                })
        .Method("LookAt", [](Transform& t, const Vector3& target, std::optional<Vector3> worldUp) {
            t.LookAt(target, worldUp.value_or(Vector3::up()));
        });
}

}  // namespace KestroLua
