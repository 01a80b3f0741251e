/*
 * Runs camera renders, both the per-frame pass and single Render() calls. Enabling a camera
 * installs a stage hook that updates renderer visibility and then renders the cameras in depth
 * order. Render() raises events and component hooks around the clear, then passes the picture
 * through the image effects to the target. Hooks are free to change the scene, so lists are
 * copied, objects are held by Ref and state is checked again between steps.
 */
#include "engine/scene/CameraRendering.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderHandlers.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Camera.h"
#include "engine/scene/CameraEvents.h"
#include "engine/scene/RendererVisibility.h"

namespace KestroEngine {

namespace {

// Scene handles are never reused across engines, so the survivor scene names an engine for good.
int& InstalledEngine() {
    static int identity = -1;
    return identity;
}

// A component that is not a Behaviour is ruled out only by being destroyed.
bool Hears(const Component& component) {
    auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    return !component.IsDestroyed() && (!behaviour || behaviour->isActiveAndEnabled());
}

// The enabled render hooks of an object, held so a hook may remove components meanwhile.
template <class Interface>
std::vector<Ref<Component>> HooksOf(const SceneObject& object) {
    std::vector<Ref<Component>> found;
    for (const Ref<Component>& component : object.components())
        if (component && dynamic_cast<Interface*>(component.get()) && Hears(*component))
            found.push_back(component);
    return found;
}

// Checks again at call time, because an earlier hook may have disabled or destroyed this
// component. The cast is dereferenced unchecked, so the component must implement Interface, as
// those from HooksOf do. A standard exception is logged and does not stop the hooks after it.
template <class Interface, class Call>
void RunHook(const Ref<Component>& component, const char* what, Call call) {
    if (!component || !Hears(*component)) return;
    try {
        call(*dynamic_cast<Interface*>(component.get()));
    } catch (const std::exception& e) {
        Log::Exception(std::string("Exception in ") + what + " of " + component->Path() + ": " + e.what());
    }
}

template <class Interface, class Call>
void RunHooks(const std::vector<Ref<Component>>& hooks, const char* what, Call call) {
    for (const Ref<Component>& component : hooks) RunHook<Interface>(component, what, call);
}

// Clears the flag on every way out of Render(), early returns included; otherwise the camera would
// refuse all later renders.
struct RenderingFlag {
    explicit RenderingFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~RenderingFlag() { m_flag = false; }
    bool& m_flag;
};

}  // namespace

void InstallCameraRendering() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return;
    const int identity = engine->survivorScene().handle();
    // Each enabled camera calls this; a second hook on the same engine would render every camera
    // twice a frame.
    if (InstalledEngine() == identity) return;
    InstalledEngine() = identity;
    engine->AddStageHook(FrameStage::Render, [] {
        RendererVisibility::Update();
        RenderCamerasOfFrame();
    });
}

// Works on a copy holding Refs, since a render may enable, disable or destroy cameras. The stable
// sort leaves equal depths in enabling order: A(1), B(0), C(0) render as B, C, A.
void RenderCamerasOfFrame() {
    std::vector<Ref<Camera>> cameras;
    for (Camera* camera : Camera::allCameras()) cameras.emplace_back(camera);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth() < b->depth(); });
    // Tested just before each render, so a camera disabled by an earlier one's hooks is skipped.
    for (const Ref<Camera>& camera : cameras)
        if (camera && camera->isActiveAndEnabled() && camera->WantsFrameRender()) camera->Render();
}

// Looks only at whether a hook exists: a disabled one still makes the camera render, though
// HooksOf will not call it.
bool Camera::WantsFrameRender() const {
    if (targetTexture()) return true;
    const SceneObject* object = sceneObject();
    if (!object) return false;
    for (const Ref<Component>& component : object->components()) {
        if (!component) continue;
        if (dynamic_cast<IRenderHandler*>(component.get()) || dynamic_cast<IImageEffect*>(component.get()))
            return true;
    }
    return false;
}

void Camera::SetReplacementShader(const Ref<Shader>& shader, std::string tag) {
    m_replacementShader = shader;
    m_replacementTag = std::move(tag);
}

void Camera::ResetReplacementShader() {
    m_replacementShader = nullptr;
    m_replacementTag.clear();
}

void Camera::Render() {
    SceneObject* object = sceneObject();
    if (!object || IsDestroyed()) return;
    if (m_rendering) {
        Log::Warning("Camera " + Path() + " cannot render from inside its own render");
        return;
    }
    // Must be declared before the flag guard: locals are destroyed in reverse, so the flag is
    // reset while the camera is still held.
    const Ref<Camera> self(this);
    RenderingFlag rendering(m_rendering);

    CameraEvents::Raise(CameraEvents::Stage::PreCull, *this);
    // A handler may have destroyed the camera; the render then ends without being counted.
    if (IsDestroyed() || !sceneObject()) return;
    RunHooks<IRenderHandler>(HooksOf<IRenderHandler>(*object), "OnPreRender",
                             [](IRenderHandler& h) { h.OnPreRender(); });
    CameraEvents::Raise(CameraEvents::Stage::PreRender, *this);
    if (IsDestroyed() || !sceneObject()) return;

    // Settings are read after the pre-render hooks, which may change them.
    const Ref<RenderTexture> target(targetTexture());
    // Collected once, because this list decides both whether a temporary picture is needed and how
    // long the chain below is.
    const std::vector<Ref<Component>> effects = HooksOf<IImageEffect>(*object);
    Ref<RenderTexture> source;
    // Effects need a source to read that is separate from the target, so the picture goes to a
    // temporary of the camera's pixel size. Without effects it goes straight to the target.
    if (!effects.empty()) {
        source = RenderTexture::GetTemporary(pixelWidth(), pixelHeight(), 24,
                                             target ? target->format() : RenderTextureFormat::Default);
    }
    // With neither effects nor a target there is no texture to clear. The Depth and Nothing flags
    // keep the old content, which needs a copy only when a temporary stands in for the target.
    if (RenderTexture* picture = source ? source.get() : target.get()) {
        if (m_clearFlags == CameraClearFlags::SolidColor)
            picture->Clear(m_backgroundColor);
        else if (m_clearFlags == CameraClearFlags::Skybox)
            picture->Clear(RenderSettings::SkyboxClearColor(m_backgroundColor));
        else if (source && target)
            source->CopyFrom(*target);  // drawing over what the target held
    }
    // Counted before the post-render hooks, so they see this render included.
    ++m_renderCount;

    RunHooks<IRenderHandler>(HooksOf<IRenderHandler>(*object), "OnPostRender",
                             [](IRenderHandler& h) { h.OnPostRender(); });
    CameraEvents::Raise(CameraEvents::Stage::PostRender, *this);

    // Each effect reads the previous one's result; the last writes to the target.
    Ref<RenderTexture> current = source;
    // With effects A and B, A reads the source and writes a temporary, then B reads that and
    // writes the target. Each input is released once its effect has run. The last effect gets null
    // when the camera has no target texture.
    for (size_t i = 0; current && i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        Ref<RenderTexture> next =
            last ? target
                 : RenderTexture::GetTemporary(current->width(), current->height(), 24, current->format());
        RunHook<IImageEffect>(effects[i], "OnRenderImage", [&](IImageEffect& e) {
            e.OnRenderImage(*current, next ? next.get() : nullptr);
        });
        RenderTexture::ReleaseTemporary(current.get());
        current = last ? nullptr : next;
    }
    if (current) RenderTexture::ReleaseTemporary(current.get());
}

}  // namespace KestroEngine
