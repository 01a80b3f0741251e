#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "widgets/Tweener.h"

// Scales the local scale from `from` to `to`; overshooting eases carry it past the ends.
class TweenScale : public Tweener {
    KESTRO_COMPONENT(TweenScale)

public:
    TweenScale() = default;

    KestroEngine::Vector3 from;
    KestroEngine::Vector3 to;

    // The last value written.
    const KestroEngine::Vector3& value() const noexcept { return mValue; }
    void setValue(const KestroEngine::Vector3& v);

    void SetStartToCurrentValue() override { from = mValue; }
    void SetEndToCurrentValue() override { to = mValue; }
    void SetCurrentValueToStart() override { setValue(from); }
    void SetCurrentValueToEnd() override { setValue(to); }

    static TweenScale* Begin(KestroEngine::SceneObject* go, const KestroEngine::Vector3& from,
                             const KestroEngine::Vector3& to, float duration, float delay);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    KestroEngine::Vector3 mValue;
    KestroEngine::Ref<KestroEngine::Transform> mTransform;
};
