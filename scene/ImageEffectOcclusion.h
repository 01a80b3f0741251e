#pragma once

#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/core/ScriptComponent.h"
#include "engine/render/RenderHandlers.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Camera.h"

// Gives its camera a depth picture of chosen layers: before the camera renders, a hidden child camera
// with the same view renders those layers with a depth-only replacement shader into a temporary depth
// texture; the finished picture is then copied through `occlusionMaterial`, which receives the texture as
// "_DepthMap". Works only while the camera's depth texture mode has the depth bit.
class ImageEffectOcclusion : public KestroEngine::ScriptComponent,
                             public KestroEngine::IRenderHandler,
                             public KestroEngine::IImageEffect {
    KESTRO_COMPONENT(ImageEffectOcclusion)

public:
    ImageEffectOcclusion();

    KestroEngine::Ref<KestroEngine::Material> occlusionMaterial;
    KestroEngine::Ref<KestroEngine::Shader> depthOnlyShader;
    int cullingMask = 0;

    // The hidden camera, made on first use.
    KestroEngine::Camera* occlusionCamera();
    // The camera on the same object; null without one.
    KestroEngine::Camera* cacheCamera();
    bool enableDepthTexture();
    // The depth texture while the effect holds one.
    KestroEngine::RenderTexture* depthMap() const noexcept { return m_depthMap ? m_depthMap.get() : nullptr; }

    // Gives back the depth texture and destroys the hidden camera's object.
    void Clear();

    void OnPreRender() override;
    void OnPostRender() override {}
    void OnRenderImage(KestroEngine::RenderTexture& source,
                       KestroEngine::RenderTexture* destination) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    KestroEngine::Ref<KestroEngine::Camera> m_OcclusionCamera;
    KestroEngine::Ref<KestroEngine::Camera> m_camera;
    KestroEngine::Ref<KestroEngine::RenderTexture> m_depthMap;
};
