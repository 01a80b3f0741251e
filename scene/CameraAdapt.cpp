/*
 * Chooses a camera's view rectangle from the screen size, and turns pointer drags into rotation.
 * Start runs Adapt once, which picks the full view, fixed notch margins, side bars or top and
 * bottom bars. The black camera that fills the uncovered area is static, so the CameraAdapt
 * instances share one. The two spin components work on their own and act only on drag events.
 */
#include "scene/CameraAdapt.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Serialization.h"
#include "engine/core/SystemInfo.h"
#include "engine/ui/EventData.h"
#include "scene/CameraManager.h"

using KestroEngine::Rect;

KESTRO_DEFINE_TYPE(CameraAdapt, &KestroEngine::ScriptComponent::StaticType(),
                   [](auto& t) { t.Field("enableBlackEdge", &CameraAdapt::enableBlackEdge); })
KESTRO_DEFINE_TYPE(SpinWithMouseCamera, &KestroEngine::ScriptComponent::StaticType(),
                   [](auto& t) { t.Field("speed", &SpinWithMouseCamera::speed); })
KESTRO_DEFINE_TYPE(SpinWithMouse, &KestroEngine::ScriptComponent::StaticType(), [](auto& t) {
    t.Field("speed", &SpinWithMouse::speed);
    t.Field("target", &SpinWithMouse::target);
})

KestroEngine::Camera* CameraAdapt::cacheCamera() {
    if (!m_camera) m_camera = KestroEngine::Ref(sceneObject()->GetComponent<KestroEngine::Camera>());
    return m_camera.get();
}

float CameraAdapt::realAspect() const {
    const int h = KestroEngine::Screen::height();
    // A height of zero gives 1 instead of a division by zero.
    return h > 0 ? static_cast<float>(KestroEngine::Screen::width()) / static_cast<float>(h) : 1.0f;
}

bool CameraAdapt::IsIPhoneX() const {
    const std::string& model = KestroEngine::SystemInfo::deviceModel();
    return model.find("iPhone10,3") != std::string::npos || model.find("iPhone10,6") != std::string::npos;
}

void CameraAdapt::Start() {
    Adapt();
    setEnabled(false);
}

void CameraAdapt::Adapt() {
    KestroEngine::Camera* camera = cacheCamera();
    if (!camera) return;
    if (!enableBlackEdge) {
        camera->setRect({0, 0, 1, 1});
        DestoryBlackCamera();
        return;
    }
    if (IsIPhoneX()) {
        camera->setRect({0.03f, 0.06f, 0.94f, 0.94f});
        BuildBlackCamera();
        return;
    }
    const float r = realAspect();
    // Small differences keep the full view: 1.85 is 0.07 away from 1.78 and gets no bars, while
    // 1.6 is 0.18 away and does.
    if (std::fabs(r - ExpectAspect) < DeltaAspect) {
        camera->setRect({0, 0, 1, 1});
        return;
    }
    const float w = static_cast<float>(KestroEngine::Screen::width());
    const float h = static_cast<float>(KestroEngine::Screen::height());
    if (r > ExpectAspect) {
        // Bar width on each side as a share of the screen. At 2000x1000 the picture takes 1777.8 /
        // 2000 = 0.889 of the width, so c is 0.056.
        const float c = (1 - h * ExpectAspect / w) / 2;
        camera->setRect({c, 0, 1 - 2 * c, 1});
    } else {
        // Bar height at top and bottom. At 1024x768 the picture is 576 high, 0.75 of the screen,
        // so c is 0.125.
        const float c = (1 - w / ExpectAspect / h) / 2;
        camera->setRect({0, c, 1, 1 - 2 * c});
    }
    BuildBlackCamera();
}

KestroEngine::Camera* CameraAdapt::blackCamera() {
    return _blackCamera ? _blackCamera.get() : nullptr;
}

void CameraAdapt::BuildBlackCamera() {
    if (_blackCamera) return;
    KestroEngine::Ref<KestroEngine::SceneObject> object =
        KestroEngine::SceneObject::Create("Black Camera For Adapt");
    KestroEngine::DontDestroyOnLoad(object.get());
    auto* camera = object->AddComponent<KestroEngine::Camera>();
    // The low depth draws it before cameras of higher depth, and the empty culling mask leaves
    // just the black clear.
    camera->setDepth(-100);
    camera->setCullingMask(0);
    camera->setClearFlags(KestroEngine::CameraClearFlags::SolidColor);
    camera->setBackgroundColor({0, 0, 0, 1});
    _blackCamera = KestroEngine::Ref(camera);
}

void CameraAdapt::DestoryBlackCamera() {
    if (_blackCamera) KestroEngine::Destroy(_blackCamera->sceneObject());
    _blackCamera = nullptr;
}

void SpinWithMouseCamera::OnDrag(KestroEngine::PointerEventData& eventData) {
    CameraManager* manager = CameraManager::instance();
    Unit* unit = manager ? manager->attachUnit() : nullptr;
    // With speed 1, a delta.x of 20 adds 10 to the yaw.
    if (unit) unit->cameraYaw += speed * 0.5f * eventData.delta.x;
}

void SpinWithMouse::Start() {
    if (!target) target = KestroEngine::Ref(&sceneObject()->transform());
}

void SpinWithMouse::OnDrag(KestroEngine::PointerEventData& eventData) {
    if (!target) return;
    const KestroEngine::Quaternion turn =
        KestroEngine::Quaternion::AngleAxis(-0.5f * speed * eventData.delta.x, KestroEngine::Vector3::up());
    // Multiplying from the left turns about the parent's vertical axis, even when the target
    // itself is tilted.
    target->setLocalRotation(turn * target->localRotation());
}
