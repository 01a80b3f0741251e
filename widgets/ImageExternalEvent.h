#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/ScriptComponent.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "widgets/UIAction.h"

// Reports a touch or click that lands outside a set of screen areas (to close a popup when the player taps
// elsewhere), alone or for a group: a listener of group g reports only taps outside the areas of every
// enabled listener of group g. Counts only while enabled. Main thread only.
class ImageExternalEvent : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(ImageExternalEvent)

public:
    ImageExternalEvent();

    // Every enabled listener, in the order they were enabled.
    static const std::vector<ImageExternalEvent*>& eventListeners() noexcept;

    UIAction onDown;
    UIAction onUp;
    // The areas that do not count as outside.
    std::vector<KestroEngine::Ref<KestroEngine::RectTransform>> invalidRects;
    int group = 0;
    bool ignoreGroup = false;

    bool useGroup() const noexcept { return group > 0 && !ignoreGroup; }
    // Appends rt unless the list holds it already.
    void AddInvalidRect(KestroEngine::RectTransform* rt);

    // Outside every active entry of e's invalidRects (centre-origin canvas units). Entries whose object is
    // gone are dropped on the way; inactive ones are skipped.
    static bool IsExternalPos(ImageExternalEvent& e, KestroEngine::Vector2 pos);
    // Outside for every listener of that group.
    static bool IsExternalPos(int group, KestroEngine::Vector2 pos);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // True when this listener should report a pointer at pos.
    bool IsOutside(KestroEngine::Vector2 pos);

    KestroEngine::Ref<KestroEngine::RectTransform> m_cacheRectTransform;
};
