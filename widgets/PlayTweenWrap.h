#pragma once

namespace KestroLua {
class Registrar;
}

// "PlayTween": PlayDirection and Begin.
struct PlayTweenWrap {
    static void Register(KestroLua::Registrar& reg);
};
