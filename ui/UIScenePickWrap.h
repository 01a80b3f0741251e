#pragma once

namespace KestroLua {
class Registrar;
}

// The scene-pick inputs as the static table "UIScenePick"; its callback constructor goes into the module
// of the same name with the other callback constructors.
struct UIScenePickWrap {
    static void Register(KestroLua::Registrar& reg);
    static void RegisterCallbacks(KestroLua::Registrar& reg);
};
