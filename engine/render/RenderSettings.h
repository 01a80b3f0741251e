#pragma once

#include "engine/assets/Material.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace KestroEngine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// The scene's lighting environment as the renderer keeps it: ambient light, fog and the skybox
// material. Nothing is lit or fogged; cameras that clear to the skybox take the skybox's tint. Main
// thread; a scene load keeps what is set.
class RenderSettings {
public:
    static const Color& ambientLight();
    static void setAmbientLight(const Color& color);
    static float ambientIntensity();
    static void setAmbientIntensity(float intensity);

    static bool fog();
    static void setFog(bool enabled);
    static const Color& fogColor();
    static void setFogColor(const Color& color);
    static FogMode fogMode();
    static void setFogMode(FogMode mode);
    // Negative densities and distances read as 0.
    static float fogDensity();
    static void setFogDensity(float density);
    static float fogStartDistance();
    static void setFogStartDistance(float distance);
    static float fogEndDistance();
    static void setFogEndDistance(float distance);

    // Null: no skybox; skybox-clearing cameras clear to their background colour.
    static Material* skybox();
    static void setSkybox(Ref<Material> material);
    // The colour a skybox-clearing camera with this background clears to: the skybox's "_Tint" when
    // the material has one, else the background.
    static Color SkyboxClearColor(const Color& background);

    // Tests: the defaults again.
    static void Reset();
};

}  // namespace KestroEngine
