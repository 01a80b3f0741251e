#pragma once

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "widgets/Tweener.h"

// Fades the canvas group on its object, adding one when there is none.
class TweenAlpha : public Tweener {
    KESTRO_COMPONENT(TweenAlpha)

public:
    TweenAlpha() = default;

    float from = 0.0f;
    float to = 0.0f;

    // The last value written.
    float value() const noexcept { return mAlpha; }
    void setValue(float alpha);

    void SetStartToCurrentValue() override { from = mAlpha; }
    void SetEndToCurrentValue() override { to = mAlpha; }
    void SetCurrentValueToStart() override { setValue(from); }
    void SetCurrentValueToEnd() override { setValue(to); }

    static TweenAlpha* Begin(KestroEngine::SceneObject* go, float from, float to, float duration,
                             float delay);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    KestroEngine::CanvasGroup* CachedCanvasGroup();

    float mAlpha = 0.0f;
    KestroEngine::Ref<KestroEngine::Transform> mTransform;
    KestroEngine::Ref<KestroEngine::CanvasGroup> mCanvasGroup;
};
