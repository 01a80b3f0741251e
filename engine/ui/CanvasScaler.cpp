/*
 * Turns the screen's size and density into a scale factor and a pixels-per-unit value, and writes
 * both to the canvas on the same object. Every setter stores its value and then runs Handle, so an
 * edit reaches the canvas at once while the scaler is enabled. Handle reads the screen and leaves
 * the arithmetic to ComputeScaleFactor, which depends only on its arguments and the scaler's
 * settings. Enabling also enlists the scaler in the shared UiSystem list, and disabling takes it
 * out and resets the canvas.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(CanvasScaler, &UIBehaviour::StaticType(), [](auto& t) {
    t.Property("uiScaleMode", &CanvasScaler::uiScaleMode, &CanvasScaler::setUiScaleMode);
    t.Property("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::setScaleFactor);
    t.Property("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit,
               &CanvasScaler::setReferencePixelsPerUnit);
    t.Property("referenceResolution", &CanvasScaler::referenceResolution,
               &CanvasScaler::setReferenceResolution);
    t.Property("screenMatchMode", &CanvasScaler::screenMatchMode, &CanvasScaler::setScreenMatchMode);
    t.Property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, &CanvasScaler::setMatchWidthOrHeight);
    t.Property("physicalUnit", &CanvasScaler::physicalUnit, &CanvasScaler::setPhysicalUnit);
    t.Property("fallbackScreenDPI", &CanvasScaler::fallbackScreenDPI, &CanvasScaler::setFallbackScreenDPI);
    t.Property("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI, &CanvasScaler::setDefaultSpriteDPI);
})

void CanvasScaler::setUiScaleMode(ScaleMode m) {
    m_UiScaleMode = m, Handle();
}
void CanvasScaler::setScaleFactor(float f) {
    // The floor keeps the factor above zero, since screen pixels are divided by it to size the
    // canvas. A NaN fails the comparison and also becomes 0.01.
    m_ScaleFactor = f > 0.01f ? f : 0.01f, Handle();
}
void CanvasScaler::setReferencePixelsPerUnit(float v) {
    m_ReferencePixelsPerUnit = v, Handle();
}
void CanvasScaler::setReferenceResolution(const Vector2& r) {
    m_ReferenceResolution = r, Handle();
}
void CanvasScaler::setScreenMatchMode(ScreenMatchMode m) {
    m_ScreenMatchMode = m, Handle();
}
void CanvasScaler::setMatchWidthOrHeight(float v) {
    m_MatchWidthOrHeight = Mathf::Clamp01(v), Handle();
}
void CanvasScaler::setPhysicalUnit(Unit u) {
    m_PhysicalUnit = u, Handle();
}
void CanvasScaler::setFallbackScreenDPI(float v) {
    m_FallbackScreenDPI = v, Handle();
}
void CanvasScaler::setDefaultSpriteDPI(float v) {
    // At least 1, because Handle divides by this value.
    m_DefaultSpriteDPI = v > 1.0f ? v : 1.0f, Handle();
}

namespace {
// How many of the unit make one inch; dividing the screen's dots per inch by it gives pixels per
// unit.
float TargetDpi(CanvasScaler::Unit unit) {
    switch (unit) {
        case CanvasScaler::Unit::Centimeters:
            return 2.54f;
        case CanvasScaler::Unit::Millimeters:
            return 25.4f;
        case CanvasScaler::Unit::Inches:
            return 1.0f;
        case CanvasScaler::Unit::Points:
            return 72.0f;
        case CanvasScaler::Unit::Picas:
            return 6.0f;
    }
    return 72.0f;
}
}  // namespace

float CanvasScaler::ComputeScaleFactor(float w, float h, float dpi) const {
    switch (m_UiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return m_ScaleFactor;
        case ScaleMode::ScaleWithScreenSize: {
            const Vector2 ref = m_ReferenceResolution;
            // A broken reference or an empty screen keeps the canvas at one unit per pixel.
            if (!(ref.x > 0 && ref.y > 0 && w > 0 && h > 0)) return 1.0f;
            // Example for the cases below: a 1280x1440 screen against a 1280x720 reference gives
            // sx = 1 and sy = 2.
            const float sx = w / ref.x, sy = h / ref.y;
            switch (m_ScreenMatchMode) {
                case ScreenMatchMode::Expand:
                    // The smaller ratio, 1 in the example, makes the canvas 1280x1440 units: never
                    // smaller than the reference on either axis.
                    return std::min(sx, sy);
                case ScreenMatchMode::Shrink:
                    // The larger ratio, 2 in the example, makes the canvas 640x720 units: never
                    // larger than the reference on either axis.
                    return std::max(sx, sy);
                case ScreenMatchMode::MatchWidthOrHeight:
                default: {
                    // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5
                    // at a match of 0.5 give 1, where a plain average would give 1.25. The ratios
                    // are positive here thanks to the check above, so the logarithms are defined.
                    const float logAverage =
                        Mathf::LerpUnclamped(std::log2(sx), std::log2(sy), m_MatchWidthOrHeight);
                    return std::pow(2.0f, logAverage);
                }
            }
        }
        case ScaleMode::ConstantPhysicalSize: {
            // A screen that reports no density uses the fallback. At 192 dpi with points the
            // factor is 192 / 72, about 2.67 pixels per unit; if the fallback is not positive
            // either, it is 1.
            const float screenDpi = dpi > 0 ? dpi : m_FallbackScreenDPI;
            return screenDpi > 0 ? screenDpi / TargetDpi(m_PhysicalUnit) : 1.0f;
        }
    }
    return 1.0f;
}

void CanvasScaler::Handle() {
    if (!isActiveAndEnabled()) return;
    Canvas* canvas = sceneObject()->GetComponent<Canvas>();
    // Nested canvases take their scale from the root, and world-space ones are not sized by the
    // screen, so both are left untouched.
    if (!canvas || !canvas->isRootCanvas() || canvas->renderMode() == RenderMode::WorldSpace) return;
    const float f = ComputeScaleFactor(static_cast<float>(Screen::width()),
                                       static_cast<float>(Screen::height()), Screen::dpi());
    float ppu = m_ReferencePixelsPerUnit;
    if (m_UiScaleMode == ScaleMode::ConstantPhysicalSize) {
        // Adapts the sprite density to the chosen unit: 100 pixels per unit with points and a
        // sprite DPI of 96 becomes 100 * 72 / 96 = 75.
        ppu = m_ReferencePixelsPerUnit * TargetDpi(m_PhysicalUnit) / m_DefaultSpriteDPI;
    }
    canvas->setReferencePixelsPerUnit(ppu);
    canvas->setScaleFactor(f);
}

void CanvasScaler::OnEnable() {
    UiSystem::Enlist(UiSystem::Get().scalers, this);
    Handle();
}

void CanvasScaler::OnDisable() {
    UiSystem::Delist(UiSystem::Get().scalers, this);
    // Puts back the defaults a new Canvas starts with, not the values it held before this scaler
    // was enabled.
    if (Canvas* canvas = sceneObject()->GetComponent<Canvas>()) {
        canvas->setScaleFactor(1.0f);
        canvas->setReferencePixelsPerUnit(100.0f);
    }
}

}  // namespace KestroEngine
