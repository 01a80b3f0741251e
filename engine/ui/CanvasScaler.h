#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace KestroEngine {

class Canvas;

// Sets its root canvas's scale factor from the screen: constant, scaled against a reference resolution,
// or from the screen's physical density. Applied at once when enabled and again before each frame's
// canvas rebuild, so a screen change takes effect within the frame.
class CanvasScaler : public UIBehaviour {
    KESTRO_COMPONENT(CanvasScaler)

public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    CanvasScaler() = default;

    ScaleMode uiScaleMode() const noexcept { return m_UiScaleMode; }
    void setUiScaleMode(ScaleMode m);
    float scaleFactor() const noexcept { return m_ScaleFactor; }
    void setScaleFactor(float f);
    float referencePixelsPerUnit() const noexcept { return m_ReferencePixelsPerUnit; }
    void setReferencePixelsPerUnit(float v);
    const Vector2& referenceResolution() const noexcept { return m_ReferenceResolution; }
    void setReferenceResolution(const Vector2& r);
    ScreenMatchMode screenMatchMode() const noexcept { return m_ScreenMatchMode; }
    void setScreenMatchMode(ScreenMatchMode m);
    float matchWidthOrHeight() const noexcept { return m_MatchWidthOrHeight; }
    void setMatchWidthOrHeight(float v);
    Unit physicalUnit() const noexcept { return m_PhysicalUnit; }
    void setPhysicalUnit(Unit u);
    float fallbackScreenDPI() const noexcept { return m_FallbackScreenDPI; }
    void setFallbackScreenDPI(float v);
    float defaultSpriteDPI() const noexcept { return m_DefaultSpriteDPI; }
    void setDefaultSpriteDPI(float v);

    // The factor this scaler gives for a screen of that size, whatever its canvas.
    float ComputeScaleFactor(float screenWidth, float screenHeight, float screenDpi) const;
    // Applies the factor to the canvas on this object when it is a root screen-space canvas.
    void Handle();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ScaleMode m_UiScaleMode = ScaleMode::ConstantPixelSize;
    float m_ScaleFactor = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
    Vector2 m_ReferenceResolution{1280.0f, 720.0f};
    ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_MatchWidthOrHeight = 0.0f;
    Unit m_PhysicalUnit = Unit::Points;
    float m_FallbackScreenDPI = 96.0f;
    float m_DefaultSpriteDPI = 96.0f;
};

}  // namespace KestroEngine
