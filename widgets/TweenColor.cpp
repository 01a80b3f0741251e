#include "widgets/TweenColor.h"

#include "engine/core/Serialization.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(TweenColor, &Tweener::StaticType(), [](auto& t) {
    t.Field("from", &TweenColor::from)
        .Field("to", &TweenColor::to)
        .Field("includeChildren", &TweenColor::includeChildren);
})

const std::vector<Ref<Graphic>>& TweenColor::CachedGraphics() {
    if (mGraphicsCollected) return mGraphics;
    SceneObject* owner = sceneObject();
    if (!owner) return mGraphics;
    mGraphicsCollected = true;
    const std::vector<Graphic*> found =
        includeChildren ? owner->GetComponentsInChildren<Graphic>(false) : owner->GetComponents<Graphic>();
    for (Graphic* g : found) mGraphics.emplace_back(g);
    return mGraphics;
}

void TweenColor::setValue(const Color& c) {
    mColor = c;
    for (const Ref<Graphic>& g : CachedGraphics())
        if (g) g->setColor(c);
}

void TweenColor::OnUpdate(float factor, bool) {
    setValue(Color::Lerp(from, to, factor));
}

TweenColor* TweenColor::Begin(SceneObject* go, const Color& from, const Color& to, float duration,
                              float delay) {
    TweenColor* tween = Tweener::Begin<TweenColor>(go, duration);
    if (!tween) return nullptr;
    tween->setValue(from);
    tween->from = from;
    tween->to = to;
    tween->delay = delay;
    tween->CompleteWithoutDuration();
    return tween;
}
