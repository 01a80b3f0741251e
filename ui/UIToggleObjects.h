#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScriptComponent.h"
#include "engine/ui/Toggle.h"
#include "ui/ListenerHandle.h"

// Shows objects after the toggle on its object: turning it on shows `active` and hides `deactive`;
// turning it off hides `active` and leaves `deactive` as they are.
class UIToggleObjects : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(UIToggleObjects)

public:
    UIToggleObjects() { SetFrameHooks(0); }

    std::vector<KestroEngine::Ref<KestroEngine::SceneObject>> active;
    std::vector<KestroEngine::Ref<KestroEngine::SceneObject>> deactive;

    void DoToggle(bool state);
    // Changes the object's own active flag only when it differs.
    static void Set(KestroEngine::SceneObject* object, bool state);

protected:
    void Start() override;
    void OnDestroy() override { mListener.Reset(); }

private:
    KestroEngine::Ref<KestroEngine::Toggle> toggle;
    ListenerHandle mListener;
};
