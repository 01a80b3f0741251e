#pragma once

namespace KestroLua {
class Registrar;
}

// The script-visible delegate constructors: each takes a function (or nil) and an optional self table and
// returns one host delegate. Each registers into the module currently open.
class DelegateFactoryWrap {
public:
    // Module "System": "Action", "Predicate_int", "Action_int", "Comparison_int", the font action and the
    // scene-object action.
    static void RegisterSystem(KestroLua::Registrar& reg);
    // Module "SDKBase": "SDKCallback", "CallBackNativeCamera", "VoiceEvent".
    static void RegisterSDKBase(KestroLua::Registrar& reg);
};
