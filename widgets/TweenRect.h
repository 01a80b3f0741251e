#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "widgets/Tweener.h"

// Resizes the size delta of its object's rectangle. Without a rectangle it only keeps the value (and
// says so once).
class TweenRect : public Tweener {
    KESTRO_COMPONENT(TweenRect)

public:
    TweenRect() = default;

    KestroEngine::Vector2 from;
    KestroEngine::Vector2 to;

    // The last value written.
    const KestroEngine::Vector2& value() const noexcept { return mValue; }
    void setValue(const KestroEngine::Vector2& v);

    void SetStartToCurrentValue() override { from = mValue; }
    void SetEndToCurrentValue() override { to = mValue; }
    void SetCurrentValueToStart() override { setValue(from); }
    void SetCurrentValueToEnd() override { setValue(to); }

    // The rectangle's object is the one tweened.
    static TweenRect* Begin(KestroEngine::RectTransform* rectTransform, const KestroEngine::Vector2& from,
                            const KestroEngine::Vector2& to, float duration, float delay);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    KestroEngine::Vector2 mValue;
    KestroEngine::Ref<KestroEngine::RectTransform> mRectTransform;
    bool mReportedMissing = false;
};
