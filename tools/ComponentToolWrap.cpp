/*
 * Exposes ComponentTool to Lua. Component types arrive as registered type names and become
 * TypeInfo pointers through a Stack specialization; a camera arrives as any component and is
 * checked by CameraArg. Arguments that fail these checks throw before ComponentTool is called.
 */
#include "tools/ComponentToolWrap.h"

#include "bridge/Bridge.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Camera.h"
#include "tools/ComponentTool.h"

using namespace KestroEngine;

namespace {

// A component type as scripts name it: its registered type name ("Transform", "Animator"), or nil.
struct ComponentType {
    // Stays null when the script passed nil or nothing; the ComponentTool calls that take it then
    // return null.
    const TypeInfo* info = nullptr;
};

// Any component may come from Lua (cameras need not be registered for scripts); it must be a camera.
const Camera* CameraArg(Component* component) {
    // Passing no camera is allowed and goes on as null.
    if (!component) return nullptr;
    const auto* camera = dynamic_cast<const Camera*>(component);
    // Position 2 is the camera's place in SafeGoScreenPos, where this check is used.
    if (!camera) throw KestroLua::ArgError(2, "Camera expected, got " + std::string(component->typeName()));
    return camera;
}

}  // namespace

// Must stand before Register, whose lambdas take a ComponentType: a specialization declared after
// its first use is ill-formed.
template <>
struct KestroLua::Stack<ComponentType> {
    static ComponentType Check(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return {};
        // lua_type is strict: a number is refused here, though lua_isstring would accept it.
        if (lua_type(L, i) != LUA_TSTRING) ThrowTypeError(L, i, "component type name");
        const std::string_view name = CheckStringView(L, i);
        const TypeInfo* info = TypeRegistry::Find(name);
        // A misspelt name throws; passed on as null, it would look like a component that was not
        // found.
        if (!info) ThrowArgError(i, "no component type named '" + std::string(name) + "'");
        return {info};
    }
};

// Lambdas wrap the functions that need a ComponentType or camera converted. The two animator
// functions have them because they are overloaded: the lambda picks the form that uses the
// engine's "Animator".
void ComponentToolWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<ComponentTool>("ComponentTool")
        .Static("FindFromName",
                [](Transform* root, std::string_view name, ComponentType type) {
                    return ComponentTool::FindFromName(root, name, type.info);
                })
        .Static("FindFromNameStart",
                [](Transform* root, std::string_view nameStart, ComponentType type) {
                    return ComponentTool::FindFromNameStart(root, nameStart, type.info);
                })
        .Static("FindFromPath",
                [](Transform* root, std::string_view path, ComponentType type) {
                    return ComponentTool::FindFromPath(root, path, type.info);
                })
        .Static<&ComponentTool::SafeFindGo>("SafeFindGo")
        .Static<&ComponentTool::SafeSetActive>("SafeSetActive")
        .Static<&ComponentTool::SafeGetActive>("SafeGetActive")
        .Static("SafeGoScreenPos",
                [](std::string_view goPath, Component* camera) {
                    return ComponentTool::SafeGoScreenPos(goPath, CameraArg(camera));
                })
        .Static<&ComponentTool::SafeGetPos>("SafeGetPos")
        .Static<&ComponentTool::SafeSetPos>("SafeSetPos")
        .Static("SafeGetComponent",
                [](std::string_view goPath, ComponentType type) {
                    return ComponentTool::SafeGetComponent(goPath, type.info);
                })
        .Static("SafeAddComponent",
                [](std::string_view goPath, ComponentType type) {
                    return ComponentTool::SafeAddComponent(goPath, type.info);
                })
        .Static<&ComponentTool::GetGoPath>("GetGoPath")
        .Static("SetActiveForAnimatorTree",
                [](Component* root) { ComponentTool::SetActiveForAnimatorTree(root); })
        .Static("SetAllChildAnimatorEnable",
                [](Component* root, bool enable) { ComponentTool::SetAllChildAnimatorEnable(root, enable); })
        .Static<&ComponentTool::SetAllLayer>("SetAllLayer");
}
