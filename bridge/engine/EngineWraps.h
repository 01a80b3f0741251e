#pragma once

#include "bridge/Registrar.h"

// Registrations of the core engine classes. Each registers into the module currently open (the
// host opens "KestroEngine"); RegisterEngineCore does all of them there, bases first.
namespace KestroLua {

struct ObjectWrap {
    static void Register(Registrar& reg);
};
struct ComponentWrap {
    static void Register(Registrar& reg);
};
struct TransformWrap {
    static void Register(Registrar& reg);
};
struct BehaviourWrap {
    static void Register(Registrar& reg);
};
struct ScriptComponentWrap {
    static void Register(Registrar& reg);
};
struct SceneObjectWrap {
    static void Register(Registrar& reg);
};
struct ApplicationWrap {
    static void Register(Registrar& reg);
};
struct TimeWrap {
    static void Register(Registrar& reg);
};
struct ScreenWrap {
    static void Register(Registrar& reg);
};

// Opens "KestroEngine", registers the classes above, closes it.
void RegisterEngineCore(Registrar& reg);

}  // namespace KestroLua
