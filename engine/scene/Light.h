#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace KestroEngine {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };

enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

// A scene light. Nothing is lit: a light is its settings, and it decides, by being enabled, whether
// shadows are cast.
class Light : public Behaviour {
    KESTRO_COMPONENT(Light)

public:
    enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

    Light() = default;

    LightType type() const noexcept { return m_type; }
    void setType(LightType type) noexcept { m_type = type; }
    const Color& color() const noexcept { return m_color; }
    void setColor(const Color& color) noexcept { m_color = color; }
    // Negative values read as 0.
    float intensity() const noexcept { return m_intensity; }
    void setIntensity(float v) noexcept { m_intensity = v > 0.0f ? v : 0.0f; }
    float range() const noexcept { return m_range; }
    void setRange(float v) noexcept { m_range = v > 0.0f ? v : 0.0f; }
    // Degrees, kept within 1..179.
    float spotAngle() const noexcept { return m_spotAngle; }
    void setSpotAngle(float degrees) noexcept {
        m_spotAngle = degrees < 1.0f ? 1.0f : degrees > 179.0f ? 179.0f : degrees;
    }
    LightShadows shadows() const noexcept { return m_shadows; }
    void setShadows(LightShadows shadows) noexcept { m_shadows = shadows; }
    int cullingMask() const noexcept { return m_cullingMask; }
    void setCullingMask(int mask) noexcept { m_cullingMask = mask; }

    // The quality setting for shadows of every light; Disable switches cast shadows off.
    static inline ShadowQuality shadowQuality = ShadowQuality::All;

private:
    LightType m_type = LightType::Point;
    Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    float m_intensity = 1.0f;
    float m_range = 10.0f;
    float m_spotAngle = 30.0f;
    LightShadows m_shadows = LightShadows::None;
    int m_cullingMask = -1;
};

}  // namespace KestroEngine
