#pragma once

#include "engine/core/Ref.h"
#include "engine/core/ScriptComponent.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "ui/ListenerHandle.h"

// Colours a graphic after the toggle on its object: one colour while on, another while off.
class UIToggleColor : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(UIToggleColor)

public:
    UIToggleColor() { SetFrameHooks(0); }

    KestroEngine::Ref<KestroEngine::Graphic> target;
    KestroEngine::Color activeColor{1, 1, 1, 1};
    KestroEngine::Color deactiveColor{1, 1, 1, 1};

    void OnToggle(bool state);

protected:
    void Start() override;
    void OnDestroy() override { mListener.Reset(); }

private:
    KestroEngine::Ref<KestroEngine::Toggle> toggle;
    ListenerHandle mListener;
};
