#pragma once

#include <string>
#include <string_view>

#include "bridge/LuaRef.h"
#include "ui/UIBase.h"

// The window whose behaviour is a Lua module. Its creation loads the module named after the window
// (m_scriptPath + "." + the window object's name), asks it for an instance table with New, hands the table
// the window's main objects and calls its "Awake"; from then on Show, Hide and the destruction reach the
// table's "Show", "Hide" and "OnDestroy". Window templates carrying it are stored inactive, so the creation
// sees the name the window manager gave the clone. Main thread only.
class UIScriptGeneric : public UIBase {
    KESTRO_COMPONENT(UIScriptGeneric)

public:
    // The key under which the instance table holds this component.
    static constexpr const char* kComponentField = "component";

    UIScriptGeneric() = default;

    // The module folder.
    std::string m_scriptPath = "UI";

    // The module name, also the chunk name: "UI.LoginPanel" for a window object named LoginPanel.
    std::string scriptFullPath() const;
    // The instance table; empty before a successful creation and after destruction.
    const KestroLua::LuaTable& luaTable() const noexcept { return m_luaTable; }

    // Calls the instance table's method name with the table as its only argument. A table without such a
    // function logs an error; a Lua error in the method leaves as a KestroLua::LuaError.
    void CallLuaFunction(std::string_view name);

    void Show() override;
    void Hide() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    KestroLua::LuaTable m_luaTable;
};
