#pragma once

namespace KestroLua {
class Registrar;
}

// GameNet.Http for scripts: the ten request operations, and the callback constructors of its module.
struct GameNet_HttpWrap {
    // The class, into the module currently open ("GameNet").
    static void Register(KestroLua::Registrar& reg);
    // Module "Http" inside the one currently open: "CallbackHttp" and "CallbackTextureHttp".
    static void RegisterCallbacks(KestroLua::Registrar& reg);
};
