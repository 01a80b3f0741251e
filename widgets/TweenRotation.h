#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "widgets/Tweener.h"

// Turns the local rotation through Euler angles mixed per component from `from` to `to` (degrees, no
// shortest-path turn: 350 to 10 goes 340 degrees the long way).
class TweenRotation : public Tweener {
    KESTRO_COMPONENT(TweenRotation)

public:
    TweenRotation() = default;

    KestroEngine::Vector3 from;
    KestroEngine::Vector3 to;

    // The stored angles only; writing them rotates nothing.
    const KestroEngine::Vector3& value() const noexcept { return mValue; }
    void setValue(const KestroEngine::Vector3& v) { mValue = v; }
    // The live local rotation.
    KestroEngine::Quaternion QuaternionValue();
    void setQuaternionValue(const KestroEngine::Quaternion& q);

    void SetStartToCurrentValue() override { from = mValue; }
    void SetEndToCurrentValue() override { to = mValue; }
    void SetCurrentValueToStart() override { mValue = from; }
    void SetCurrentValueToEnd() override { mValue = to; }

    static TweenRotation* Begin(KestroEngine::SceneObject* go, const KestroEngine::Vector3& from,
                                const KestroEngine::Vector3& to, float duration, float delay);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    KestroEngine::Transform* CachedTransform();

    KestroEngine::Vector3 mValue;
    KestroEngine::Ref<KestroEngine::Transform> mTransform;
};
