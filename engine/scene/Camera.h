#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace KestroEngine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A view into the scene. Nothing is drawn: a camera is its projection and the conversions between world,
// viewport (0..1 across its rectangle) and screen pixels. It looks down its transform's forward (+Z);
// the transform's scale is ignored. Screen z values are distances in world units along the forward axis.
class Camera : public Behaviour {
    KESTRO_COMPONENT(Camera)

public:
    Camera();

    // The first enabled camera tagged "MainCamera"; nullptr when there is none.
    static Camera* main();
    // Enabled cameras, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    bool orthographic() const noexcept { return m_orthographic; }
    void setOrthographic(bool v) noexcept { m_orthographic = v; }
    float orthographicSize() const noexcept { return m_orthographicSize; }
    void setOrthographicSize(float v) noexcept { m_orthographicSize = v; }
    float fieldOfView() const noexcept { return m_fieldOfView; }
    void setFieldOfView(float v) noexcept { m_fieldOfView = v; }
    float nearClipPlane() const noexcept { return m_near; }
    void setNearClipPlane(float v) noexcept { m_near = v; }
    float farClipPlane() const noexcept { return m_far; }
    void setFarClipPlane(float v) noexcept { m_far = v; }
    float depth() const noexcept { return m_depth; }
    void setDepth(float v) noexcept { m_depth = v; }
    int cullingMask() const noexcept { return m_cullingMask; }
    void setCullingMask(int v) noexcept { m_cullingMask = v; }
    CameraClearFlags clearFlags() const noexcept { return m_clearFlags; }
    void setClearFlags(CameraClearFlags v) noexcept { m_clearFlags = v; }
    const Color& backgroundColor() const noexcept { return m_backgroundColor; }
    void setBackgroundColor(const Color& c) noexcept { m_backgroundColor = c; }
    // Normalised viewport rectangle on the screen.
    const Rect& rect() const noexcept { return m_rect; }
    void setRect(const Rect& r) noexcept { m_rect = r; }

    // The viewport rectangle in screen pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the pixel rectangle; 1 for an empty one.
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point, for perspective from the camera's position.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Camera-local point (+Z forward) of a viewport point at distance z.
    Vector3 ViewportToLocal(const Vector3& viewport) const;

    bool m_orthographic = false;
    float m_orthographicSize = 5.0f;
    float m_fieldOfView = 60.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    float m_depth = 0.0f;
    int m_cullingMask = -1;
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    Color m_backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    Rect m_rect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace KestroEngine
