#pragma once

namespace KestroLua {
class Registrar;
}

// The grid list and the paged list for scripts; the callback constructor "UILoopCallBack" goes into the
// module "UILoop" with the other callback constructors.
struct UILoopWrap {
    static void Register(KestroLua::Registrar& reg);
    static void RegisterCallbacks(KestroLua::Registrar& reg);
};

struct UILoopPageWrap {
    static void Register(KestroLua::Registrar& reg);
};
