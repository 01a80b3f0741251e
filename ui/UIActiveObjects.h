#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScriptComponent.h"
#include "engine/ui/Button.h"
#include "ui/ListenerHandle.h"

// A button that shows one list of objects and hides another when clicked.
class UIActiveObjects : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(UIActiveObjects)

public:
    UIActiveObjects() { SetFrameHooks(0); }

    std::vector<KestroEngine::Ref<KestroEngine::SceneObject>> active;
    std::vector<KestroEngine::Ref<KestroEngine::SceneObject>> deactive;

    void OnClick() { OnClick(true); }
    // Shows `active` and hides `deactive` for true, the other way round for false.
    void OnClick(bool state);
    static void Set(KestroEngine::SceneObject* object, bool state);

protected:
    void Start() override;
    void OnDestroy() override { mClick.Reset(); }

private:
    KestroEngine::Ref<KestroEngine::Button> mButton;
    ListenerHandle mClick;
};
