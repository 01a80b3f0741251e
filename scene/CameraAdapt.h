#pragma once

#include "engine/core/Ref.h"
#include "engine/core/ScriptComponent.h"
#include "engine/scene/Camera.h"
#include "engine/ui/EventHandlers.h"

// Fits its camera's view to a 16:9 picture once, on its first frame, with a black camera behind for the
// bars (or the notch margins of the phones that have them), then switches itself off. The projection's
// aspect follows the view rectangle's pixel size, so it comes out as the picture's.
class CameraAdapt : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(CameraAdapt)

public:
    static constexpr float ExpectAspect = 16.0f / 9.0f;
    static constexpr float DeltaAspect = 0.1f;

    CameraAdapt() { SetFrameHooks(0); }

    bool enableBlackEdge = true;

    void Adapt();
    static void BuildBlackCamera();
    static void DestoryBlackCamera();
    static KestroEngine::Camera* blackCamera();
    bool IsIPhoneX() const;
    float realAspect() const;
    KestroEngine::Camera* cacheCamera();
    bool isUICamera() { return cacheCamera() && cacheCamera()->orthographic(); }

protected:
    void Start() override;

private:
    KestroEngine::Ref<KestroEngine::Camera> m_camera;
    static inline KestroEngine::Ref<KestroEngine::Camera> _blackCamera;
};

// Turns the attached unit's camera yaw while the pointer drags over this element.
class SpinWithMouseCamera : public KestroEngine::ScriptComponent, public KestroEngine::IDragHandler {
    KESTRO_COMPONENT(SpinWithMouseCamera)

public:
    SpinWithMouseCamera() { SetFrameHooks(0); }
    float speed = 1;
    void OnDrag(KestroEngine::PointerEventData& eventData) override;
};

// Turns a transform about the vertical axis while the pointer drags over this element.
class SpinWithMouse : public KestroEngine::ScriptComponent, public KestroEngine::IDragHandler {
    KESTRO_COMPONENT(SpinWithMouse)

public:
    SpinWithMouse() { SetFrameHooks(0); }
    float speed = 1;
    KestroEngine::Ref<KestroEngine::Transform> target;
    void OnDrag(KestroEngine::PointerEventData& eventData) override;

protected:
    void Start() override;
};
