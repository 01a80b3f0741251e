#pragma once

#include "bridge/Registrar.h"

// Registrations of the engine classes that scripts get on first need (a require of
// "KestroEngine.<Class>" or the first object of the class handed to Lua). Each registers into the module
// currently open; OpenInEngine wraps one as the opener the preload mechanism runs.
namespace KestroLua {

struct MeshRendererWrap {
    static void Register(Registrar& reg);
};
struct SkinnedMeshRendererWrap {
    static void Register(Registrar& reg);
};
struct MeshColliderWrap {
    static void Register(Registrar& reg);
};
struct SphereColliderWrap {
    static void Register(Registrar& reg);
};
struct CharacterControllerWrap {
    static void Register(Registrar& reg);
};
struct CapsuleColliderWrap {
    static void Register(Registrar& reg);
};
struct AudioClipWrap {
    static void Register(Registrar& reg);
};
struct RigidbodyWrap {
    static void Register(Registrar& reg);
};
struct ParticleSystemWrap {
    static void Register(Registrar& reg);
};
struct LightWrap {
    static void Register(Registrar& reg);
};

// Reopens "KestroEngine", registers the class, closes it.
template <void (*Register)(Registrar&)>
void OpenInEngine(Registrar& reg) {
    reg.BeginModule("KestroEngine");
    Register(reg);
    reg.EndModule();
}

}  // namespace KestroLua
