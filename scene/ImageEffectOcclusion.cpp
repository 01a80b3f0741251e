/*
 * Draws a depth picture of chosen layers with a hidden camera and blends it into the main camera's
 * image. OnPreRender prepares the depth map and renders it, then OnRenderImage feeds it to the
 * occlusion material. Both the map and the hidden camera are created on demand and kept between
 * frames until Clear drops them.
 */
#include "scene/ImageEffectOcclusion.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(ImageEffectOcclusion, &ScriptComponent::StaticType(), [](auto& t) {
    t.Field("occlusionMaterial", &ImageEffectOcclusion::occlusionMaterial);
    t.Field("depthOnlyShader", &ImageEffectOcclusion::depthOnlyShader);
    t.Field("cullingMask", &ImageEffectOcclusion::cullingMask);
})

ImageEffectOcclusion::ImageEffectOcclusion() {
    // Everything happens in the camera's render hooks.
    SetFrameHooks(0);
}

// A camera that is not found is not remembered, so the lookup repeats on the next call.
Camera* ImageEffectOcclusion::cacheCamera() {
    if (!m_camera && sceneObject()) m_camera = Ref<Camera>(sceneObject()->GetComponent<Camera>());
    return m_camera ? m_camera.get() : nullptr;
}

bool ImageEffectOcclusion::enableDepthTexture() {
    Camera* camera = cacheCamera();
    return camera && HasFlag(camera->depthTextureMode(), DepthTextureMode::Depth);
}

Camera* ImageEffectOcclusion::occlusionCamera() {
    if (!m_OcclusionCamera && sceneObject()) {
        Ref<SceneObject> object = SceneObject::Create("Image Occlusion Camera");
        Transform& t = object->transform();
        // As a child with an identity local pose, the hidden camera follows the main one without
        // being moved each frame.
        t.SetParent(&sceneObject()->transform(), false);
        t.setLocalPosition(Vector3::zero());
        t.setLocalRotation(Quaternion::identity());
        t.setLocalScale(Vector3::one());
        Camera* camera = object->AddComponent<Camera>();
        // It renders only when told to.
        camera->setEnabled(false);
        camera->setClearFlags(CameraClearFlags::SolidColor);
        camera->setBackgroundColor(Color(0, 0, 0, 0));
        camera->setRenderingPath(RenderingPath::VertexLit);
        camera->setAllowHDR(false);
        camera->setUseOcclusionCulling(false);
        // The shader is bound only at creation, so a different depthOnlyShader takes effect after
        // Clear has dropped this camera and a new one is made.
        camera->SetReplacementShader(depthOnlyShader, "RenderType");
        m_OcclusionCamera = Ref<Camera>(camera);
    }
    return m_OcclusionCamera ? m_OcclusionCamera.get() : nullptr;
}

// Depth mode on the main camera is the switch: once it is off, the next render frees the map and
// the hidden camera, and OnRenderImage falls back to a plain copy.
void ImageEffectOcclusion::OnPreRender() {
    Camera* camera = cacheCamera();
    if (!camera || !HasFlag(camera->depthTextureMode(), DepthTextureMode::Depth)) {
        Clear();
        return;
    }
    if (!m_depthMap) {
        m_depthMap = RenderTexture::GetTemporary(camera->pixelWidth(), camera->pixelHeight(), 16,
                                                 RenderTextureFormat::Depth);
        // An empty view has no depth picture; the final copy then stays plain.
        if (!m_depthMap) return;
    }
    Camera* hidden = occlusionCamera();
    if (!hidden) return;
    // Lens settings are copied before each render because the main camera may have changed them;
    // any difference would shift the depth picture against the image. The culling mask is this
    // component's own and picks which layers enter the map.
    hidden->setFieldOfView(camera->fieldOfView());
    hidden->setOrthographic(camera->orthographic());
    // Without the size an orthographic depth picture would not line up with the camera's.
    hidden->setOrthographicSize(camera->orthographicSize());
    hidden->setNearClipPlane(camera->nearClipPlane());
    hidden->setFarClipPlane(camera->farClipPlane());
    hidden->setCullingMask(cullingMask);
    hidden->setTargetTexture(m_depthMap.get());
    hidden->Render();
}

void ImageEffectOcclusion::OnRenderImage(RenderTexture& source, RenderTexture* destination) {
    if (!m_depthMap || !occlusionMaterial) {
        // The copy is still needed without an effect, or the destination would not receive the
        // source image.
        Graphics::Blit(&source, destination);
        return;
    }
    occlusionMaterial->SetTexture("_DepthMap", Ref<Object>(m_depthMap.get()));
    Graphics::Blit(&source, destination, occlusionMaterial.get());
}

// Can run repeatedly, as on disable and then on destroy: each part is set to null once dropped, so
// a second call finds nothing to release.
void ImageEffectOcclusion::Clear() {
    if (m_depthMap) {
        RenderTexture::ReleaseTemporary(m_depthMap.get());
        m_depthMap = nullptr;
    }
    if (m_OcclusionCamera) {
        // Deferred: Clear also runs while the hierarchy is being switched off or destroyed.
        if (SceneObject* object = m_OcclusionCamera->sceneObject(); object && Engine::currentOrNull())
            Destroy(object);
        m_OcclusionCamera = nullptr;
    }
}

void ImageEffectOcclusion::OnDisable() {
    ScriptComponent::OnDisable();
    Clear();
}

void ImageEffectOcclusion::OnDestroy() {
    ScriptComponent::OnDestroy();
    Clear();
}
