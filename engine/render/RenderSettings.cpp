/*
 * Stores the lighting environment in one static object that the getters and setters share.
 * Intensity, density and distances are clamped on the way in, so readers need no check of their
 * own. SkyboxClearColor derives its result from the stored skybox on each call.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace KestroEngine {

namespace {

// These initial values are also what Reset goes back to.
struct Environment {
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    float ambientIntensity = 1.0f;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Ref<Material> skybox;
};

Environment& Env() {
    static Environment env;
    return env;
}

// NaN gives 0 as well, because its comparison with 0 is false.
float NotNegative(float v) {
    return v > 0.0f ? v : 0.0f;
}

}  // namespace

// The reference is to the live value, so a later set or Reset shows through it; copy it to keep
// the old colour.
const Color& RenderSettings::ambientLight() {
    return Env().ambientLight;
}
void RenderSettings::setAmbientLight(const Color& color) {
    Env().ambientLight = color;
}
float RenderSettings::ambientIntensity() {
    return Env().ambientIntensity;
}
void RenderSettings::setAmbientIntensity(float intensity) {
    Env().ambientIntensity = NotNegative(intensity);
}
bool RenderSettings::fog() {
    return Env().fog;
}
void RenderSettings::setFog(bool enabled) {
    Env().fog = enabled;
}
const Color& RenderSettings::fogColor() {
    return Env().fogColor;
}
void RenderSettings::setFogColor(const Color& color) {
    Env().fogColor = color;
}
FogMode RenderSettings::fogMode() {
    return Env().fogMode;
}
void RenderSettings::setFogMode(FogMode mode) {
    Env().fogMode = mode;
}
float RenderSettings::fogDensity() {
    return Env().fogDensity;
}
void RenderSettings::setFogDensity(float density) {
    Env().fogDensity = NotNegative(density);
}
float RenderSettings::fogStartDistance() {
    return Env().fogStartDistance;
}
// Start and end are clamped separately and not compared, so a start beyond the end is kept.
void RenderSettings::setFogStartDistance(float distance) {
    Env().fogStartDistance = NotNegative(distance);
}
float RenderSettings::fogEndDistance() {
    return Env().fogEndDistance;
}
void RenderSettings::setFogEndDistance(float distance) {
    Env().fogEndDistance = NotNegative(distance);
}

Material* RenderSettings::skybox() {
    return Env().skybox ? Env().skybox.get() : nullptr;
}
void RenderSettings::setSkybox(Ref<Material> material) {
    Env().skybox = std::move(material);
}

Color RenderSettings::SkyboxClearColor(const Color& background) {
    const Material* sky = skybox();
    return sky && sky->HasProperty("_Tint") ? sky->GetColor("_Tint") : background;
}

// Assigning a fresh Environment also drops the reference to the skybox material.
void RenderSettings::Reset() {
    Env() = Environment{};
}

}  // namespace KestroEngine
