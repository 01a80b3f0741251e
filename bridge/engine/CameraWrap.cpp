#include "bridge/Bridge.h"
#include "bridge/engine/EngineDelegates.h"
#include "bridge/engine/EventSlot.h"
#include "bridge/engine/SceneWraps.h"
#include "bridge/engine/ui/ObjectArg.h"
#include "engine/scene/Camera.h"
#include "engine/scene/CameraEvents.h"

namespace KestroLua {

using namespace KestroEngine;

namespace {

// The scripts' delegates on the camera's pre-cull, pre-render and post-render events.
template <CameraEvents::Stage S>
EventSlot<CameraCallback>& Slot() {
    static EventSlot<CameraCallback> slot;
    return slot;
}

template <CameraEvents::Stage S>
std::optional<CameraCallback> GetEvent() {
    return Slot<S>().Get();
}

template <CameraEvents::Stage S>
void SetEvent(CameraCallback delegate) {
    Slot<S>().Set(
        std::move(delegate),
        [] {
            return CameraEvents::Add(S, [](Camera* c) { Slot<S>().Live(&CameraEvents::Remove).Invoke(c); });
        },
        &CameraEvents::Remove);
}

}  // namespace

void CameraWrap::Register(Registrar& reg) {
    auto cls = reg.Class<Camera, Behaviour>("Camera");
    cls.StaticProperty("main", &Camera::main)
        .StaticProperty("allCameras", &Camera::allCameras)
        .StaticProperty("allCamerasCount", [] { return static_cast<int>(Camera::allCameras().size()); })
        .Property("orthographic", &Camera::orthographic, &Camera::setOrthographic)
        .Property("orthographicSize", &Camera::orthographicSize, &Camera::setOrthographicSize)
        .Property("fieldOfView", &Camera::fieldOfView, &Camera::setFieldOfView)
        .Property("nearClipPlane", &Camera::nearClipPlane, &Camera::setNearClipPlane)
        .Property("farClipPlane", &Camera::farClipPlane, &Camera::setFarClipPlane)
        .Property("depth", &Camera::depth, &Camera::setDepth)
        .Property("cullingMask", &Camera::cullingMask, &Camera::setCullingMask)
        .Property("clearFlags", &Camera::clearFlags, &Camera::setClearFlags)
        .Property("backgroundColor", &Camera::backgroundColor, &Camera::setBackgroundColor)
        .Property("rect", &Camera::rect, &Camera::setRect)
        .Property(
            "targetTexture", &Camera::targetTexture,
            [](Camera& c, ObjectArg<RenderTexture> texture) { c.setTargetTexture(texture.value.get()); })
        .Property("depthTextureMode", &Camera::depthTextureMode, &Camera::setDepthTextureMode)
        .Property("renderingPath", &Camera::renderingPath, &Camera::setRenderingPath)
        .Property("allowHDR", &Camera::allowHDR, &Camera::setAllowHDR)
        .Property("useOcclusionCulling", &Camera::useOcclusionCulling, &Camera::setUseOcclusionCulling)
        .Property("pixelRect", &Camera::pixelRect)
        .Property("pixelWidth", &Camera::pixelWidth)
        .Property("pixelHeight", &Camera::pixelHeight)
        .Property("aspect", &Camera::aspect)
        .Method("SetReplacementShader",
                [](Camera& c, ObjectArg<Shader> shader, const std::string& tag) {
                    c.SetReplacementShader(shader.value, tag);
                })
        .Method("ResetReplacementShader", &Camera::ResetReplacementShader)
        .Method("Render", &Camera::Render)
        .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
        .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
        .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
        .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint)
        .Method("ViewportPointToRay", &Camera::ViewportPointToRay)
        .Method("ScreenPointToRay", &Camera::ScreenPointToRay)
        .StaticProperty("onPreCull", &GetEvent<CameraEvents::Stage::PreCull>,
                        &SetEvent<CameraEvents::Stage::PreCull>)
        .StaticProperty("onPreRender", &GetEvent<CameraEvents::Stage::PreRender>,
                        &SetEvent<CameraEvents::Stage::PreRender>)
        .StaticProperty("onPostRender", &GetEvent<CameraEvents::Stage::PostRender>,
                        &SetEvent<CameraEvents::Stage::PostRender>);
    cls.Enum<DepthTextureMode>("DepthTextureMode")
        .Value("None", DepthTextureMode::None)
        .Value("Depth", DepthTextureMode::Depth)
        .Value("DepthNormals", DepthTextureMode::DepthNormals)
        .Value("MotionVectors", DepthTextureMode::MotionVectors);
}
}  // namespace KestroLua
