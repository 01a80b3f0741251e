/*
 * Finds or adds the shadow and outline effects on a floating text's object, and switches them on
 * and off. The first lookup stores its result, and later calls use the stored reference while it
 * holds. All four switch methods go through these lookups, so even asking whether an effect is on
 * can add it.
 */
#include "ui/FloatText.h"

#include <typeinfo>

#include "engine/core/SceneObject.h"

namespace {

// The effect whose type is exactly T on the label's object, or a new one.
template <class T>
T* ExactEffect(KestroEngine::Text& label) {
    KestroEngine::SceneObject* object = label.sceneObject();
    for (const auto& component : object->components()) {
        if (!component) continue;
        const KestroEngine::Component& c = *component;
        // Compares the exact type, as a cast would also accept a class derived from T.
        if (typeid(c) == typeid(T)) return static_cast<T*>(component.get());
    }
    return object->AddComponent<T>();
}

}  // namespace

KestroEngine::Shadow* FloatText::shadow() {
    if (!_shadow && label) _shadow = KestroEngine::Ref(ExactEffect<KestroEngine::Shadow>(*label));
    return _shadow.get();
}

KestroEngine::Outline* FloatText::outline() {
    if (!_outline && label) _outline = KestroEngine::Ref(ExactEffect<KestroEngine::Outline>(*label));
    return _outline.get();
}

bool FloatText::shadowEnable() {
    KestroEngine::Shadow* effect = shadow();
    // Without a label or a stored effect the answer is false.
    return effect && effect->enabled();
}

void FloatText::setShadowEnable(bool on) {
    KestroEngine::Shadow* effect = shadow();
    if (effect && effect->enabled() != on) effect->setEnabled(on);
}

bool FloatText::outlineEnable() {
    KestroEngine::Outline* effect = outline();
    return effect && effect->enabled();
}

void FloatText::setOutlineEnable(bool on) {
    KestroEngine::Outline* effect = outline();
    if (effect && effect->enabled() != on) effect->setEnabled(on);
}
