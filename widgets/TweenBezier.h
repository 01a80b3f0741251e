#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "widgets/Tweener.h"

// Moves a target along a cubic Bezier curve; `from` and `to` are the range of the curve parameter.
class TweenBezier : public Tweener {
    KESTRO_COMPONENT(TweenBezier)

public:
    TweenBezier() = default;

    KestroEngine::Vector3 p0;
    KestroEngine::Vector3 p1;
    KestroEngine::Vector3 p2;
    KestroEngine::Vector3 p3;
    // World position of the target, else its local position.
    bool isWorld = false;
    float from = 0.0f;
    float to = 1.0f;

    // The own transform until another is set; null once a set target is gone.
    KestroEngine::Transform* target() const;
    void setTarget(KestroEngine::Transform* target) {
        mTarget = KestroEngine::Ref<KestroEngine::Transform>(target);
    }
    // The curve parameter; writing it moves the target.
    float tValue() const noexcept { return mTValue; }
    void setTValue(float t);

    KestroEngine::Vector3 GetBezierPoint(float t) const { return GetBezierPoint(t, p0, p1, p2, p3); }
    static KestroEngine::Vector3 GetBezierPoint(float t, const KestroEngine::Vector3& p0,
                                                const KestroEngine::Vector3& p1,
                                                const KestroEngine::Vector3& p2,
                                                const KestroEngine::Vector3& p3);

    static TweenBezier* Begin(KestroEngine::SceneObject* go, const KestroEngine::Vector3& p0,
                              const KestroEngine::Vector3& p1, const KestroEngine::Vector3& p2,
                              const KestroEngine::Vector3& p3, float duration, float delay);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    KestroEngine::Ref<KestroEngine::Transform> mTarget;
    float mTValue = 0.0f;
};
