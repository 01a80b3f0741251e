#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "widgets/Tweener.h"

// Shakes its own transform: each sample adds a random offset, within ±`limit` shrinking to 0 as the
// run ends, to the position, scale or Euler angles the transform had when the shake first looked at it.
class TweenShake : public Tweener {
    KESTRO_COMPONENT(TweenShake)

public:
    TweenShake() = default;

    bool is3D = true;
    // Amplitude per axis.
    KestroEngine::Vector3 limit;
    bool isLocal = true;
    ShakeType shakeType = ShakeType::ePosition;

    // The own transform; the first look notes whether it is a rectangle and caches its rest values.
    KestroEngine::Transform* target();
    // The current offset; writing it applies it at once.
    const KestroEngine::Vector3& value() const noexcept { return mValue; }
    void setValue(const KestroEngine::Vector3& offset);

    // Takes the target's placement now as the rest values.
    void CacheTargetInfo();
    // Places the target at its rest value plus the current offset.
    void Shake();

    static TweenShake* Begin(KestroEngine::SceneObject* go, const KestroEngine::Vector3& amplitude,
                             float duration, float delay);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    KestroEngine::Ref<KestroEngine::RectTransform> mRectTransform;
    KestroEngine::Ref<KestroEngine::Transform> mTarget;
    // Rest values.
    KestroEngine::Vector3 localPosition;
    KestroEngine::Vector3 position;
    KestroEngine::Vector3 localScale;
    KestroEngine::Vector3 localEulerAngles;
    KestroEngine::Vector3 eulerAngles;
    // A rectangle shakes about its anchored place, which its local position need not equal.
    KestroEngine::Vector3 anchoredPosition3D;
    KestroEngine::Vector3 mValue;
};
