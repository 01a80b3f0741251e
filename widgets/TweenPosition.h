#pragma once

#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "widgets/Tweener.h"

// Moves the anchored position of a rectangle (x, y) or the local position of a plain transform, each
// axis only where `tweenDirection` is not 0 on it.
class TweenPosition : public Tweener {
    KESTRO_COMPONENT(TweenPosition)

public:
    TweenPosition() = default;

    KestroEngine::Vector3 from;
    KestroEngine::Vector3 to;
    KestroEngine::Vector3 tweenDirection = KestroEngine::Vector3::one();

    // The live position: the anchored position (z 0) of a rectangle, else the local position.
    KestroEngine::Vector3 value();
    void setValue(const KestroEngine::Vector3& v);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() override { setValue(from); }
    void SetCurrentValueToEnd() override { setValue(to); }

    static TweenPosition* Begin(KestroEngine::SceneObject* go, const KestroEngine::Vector3& from,
                                const KestroEngine::Vector3& to, float duration, float delay);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    // Whether the object has a rectangle is decided on first use; a swapped transform is looked up again.
    void CacheTransform();

    KestroEngine::Ref<KestroEngine::RectTransform> mRectTransform;
    KestroEngine::Ref<KestroEngine::Transform> mTransform;
    bool mIs3D = true;
};
