#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "widgets/Tweener.h"

// Tints the UI graphics on its object (and its active descendants with `includeChildren`), found once on
// first use. The factor is clamped, so overshooting eases stay between the two colours.
class TweenColor : public Tweener {
    KESTRO_COMPONENT(TweenColor)

public:
    TweenColor() = default;

    KestroEngine::Color from{0.0f, 0.0f, 0.0f, 0.0f};
    KestroEngine::Color to{0.0f, 0.0f, 0.0f, 0.0f};
    bool includeChildren = false;

    // The last value written.
    const KestroEngine::Color& value() const noexcept { return mColor; }
    void setValue(const KestroEngine::Color& c);

    void SetStartToCurrentValue() override { from = mColor; }
    void SetEndToCurrentValue() override { to = mColor; }
    void SetCurrentValueToStart() override { setValue(from); }
    void SetCurrentValueToEnd() override { setValue(to); }

    static TweenColor* Begin(KestroEngine::SceneObject* go, const KestroEngine::Color& from,
                             const KestroEngine::Color& to, float duration, float delay);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    const std::vector<KestroEngine::Ref<KestroEngine::Graphic>>& CachedGraphics();

    std::vector<KestroEngine::Ref<KestroEngine::Graphic>> mGraphics;
    bool mGraphicsCollected = false;
    KestroEngine::Color mColor = KestroEngine::Color::white();
};
