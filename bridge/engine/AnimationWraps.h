#pragma once

#include "bridge/Registrar.h"

// The legacy animation classes, registered lazily (on first require of "KestroEngine.<class>" or first
// push of such an object) through OpenInEngine (LazyWraps.h); each registers into the module currently
// open.
namespace KestroLua {

struct AnimationWrap {
    static void Register(Registrar& reg);
};
struct AnimationClipWrap {
    static void Register(Registrar& reg);
};
struct AnimationStateWrap {
    static void Register(Registrar& reg);
};

}  // namespace KestroLua
