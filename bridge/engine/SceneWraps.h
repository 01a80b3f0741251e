#pragma once

#include "bridge/Registrar.h"

// Registrations of the engine's scene, render, physics, input and settings classes and their
// enumerations. Each registers into the module currently open (the host opens "KestroEngine"); a
// class's registered base must come before it.
namespace KestroLua {

struct FontWrap {
    static void Register(Registrar& reg);
};
struct MaterialWrap {
    static void Register(Registrar& reg);
};
struct CameraWrap {
    static void Register(Registrar& reg);
};
struct AudioSourceWrap {
    static void Register(Registrar& reg);
};
struct PhysicsWrap {
    static void Register(Registrar& reg);
};
struct ColliderWrap {
    static void Register(Registrar& reg);
};
struct ShaderWrap {
    static void Register(Registrar& reg);
};
struct RendererWrap {
    static void Register(Registrar& reg);
};
struct CameraClearFlagsWrap {
    static void Register(Registrar& reg);
};
struct AnimatorWrap {
    static void Register(Registrar& reg);
};
struct InputWrap {
    static void Register(Registrar& reg);
};
struct KeyCodeWrap {
    static void Register(Registrar& reg);
};
struct SpaceWrap {
    static void Register(Registrar& reg);
};
struct SystemInfoWrap {
    static void Register(Registrar& reg);
};
struct QualitySettingsWrap {
    static void Register(Registrar& reg);
};
struct RenderSettingsWrap {
    static void Register(Registrar& reg);
};
struct RenderTextureWrap {
    static void Register(Registrar& reg);
};
struct BoxColliderWrap {
    static void Register(Registrar& reg);
};
// The animation enumerations: blend, queue and play modes, wrap mode.
struct AnimationBlendModeWrap {
    static void Register(Registrar& reg);
};
struct QueueModeWrap {
    static void Register(Registrar& reg);
};
struct PlayModeWrap {
    static void Register(Registrar& reg);
};
struct WrapModeWrap {
    static void Register(Registrar& reg);
};
struct BlendWeightsWrap {
    static void Register(Registrar& reg);
};
struct LightTypeWrap {
    static void Register(Registrar& reg);
};

}  // namespace KestroLua
