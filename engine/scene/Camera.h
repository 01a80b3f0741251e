#pragma once

#include <string>
#include <vector>

#include "engine/assets/Shader.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"

namespace KestroEngine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Extra textures a camera makes while it renders; flags.
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
    return DepthTextureMode(int(a) | int(b));
}
constexpr bool HasFlag(DepthTextureMode mode, DepthTextureMode flag) {
    return (int(mode) & int(flag)) != 0;
}

enum class RenderingPath {
    UsePlayerSettings = -1,
    VertexLit = 0,
    Forward = 1,
    DeferredLighting = 2,
    DeferredShading = 3
};

// A view into the scene. Nothing is drawn: a camera is its projection and the conversions between world,
// viewport (0..1 across its rectangle) and screen pixels. It looks down its transform's forward (+Z);
// the transform's scale is ignored. Screen z values are distances in world units along the forward axis.
// With a target texture, "screen" pixels are the target's.
//
// Rendering clears the target to the background colour and runs the render hooks (IRenderHandler,
// IImageEffect) of the components on the camera's object. Enabled cameras render once a frame, in depth
// order, after the frame's updates and layout, but only those with a target texture or a render hook.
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

    // Null: the screen.
    RenderTexture* targetTexture() const noexcept {
        return m_targetTexture ? m_targetTexture.get() : nullptr;
    }
    void setTargetTexture(RenderTexture* texture) noexcept { m_targetTexture = Ref<RenderTexture>(texture); }
    DepthTextureMode depthTextureMode() const noexcept { return m_depthTextureMode; }
    void setDepthTextureMode(DepthTextureMode mode) noexcept { m_depthTextureMode = mode; }
    RenderingPath renderingPath() const noexcept { return m_renderingPath; }
    void setRenderingPath(RenderingPath path) noexcept { m_renderingPath = path; }
    bool allowHDR() const noexcept { return m_allowHDR; }
    void setAllowHDR(bool v) noexcept { m_allowHDR = v; }
    bool useOcclusionCulling() const noexcept { return m_useOcclusionCulling; }
    void setUseOcclusionCulling(bool v) noexcept { m_useOcclusionCulling = v; }

    // Draws with `shader` in place of each material's, matched by the shader tag `tag` (empty: all).
    void SetReplacementShader(const Ref<Shader>& shader, std::string tag);
    void ResetReplacementShader();
    Shader* replacementShader() const noexcept {
        return m_replacementShader ? m_replacementShader.get() : nullptr;
    }
    const std::string& replacementTag() const noexcept { return m_replacementTag; }

    // Renders now, enabled or not: pre-render hooks, the clear, post-render hooks, then the image effects.
    // A render asked for from inside this camera's own render is refused with a warning.
    void Render();
    // Renders done so far.
    int64_t renderCount() const noexcept { return m_renderCount; }
    // Whether the per-frame pass renders this camera: it has a target texture or a render hook.
    bool WantsFrameRender() const;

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
    Ref<RenderTexture> m_targetTexture;
    DepthTextureMode m_depthTextureMode = DepthTextureMode::None;
    RenderingPath m_renderingPath = RenderingPath::UsePlayerSettings;
    bool m_allowHDR = true;
    bool m_useOcclusionCulling = true;
    Ref<Shader> m_replacementShader;
    std::string m_replacementTag;
    int64_t m_renderCount = 0;
    bool m_rendering = false;
};

}  // namespace KestroEngine
