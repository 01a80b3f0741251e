#pragma once

#include "engine/ui/RaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace KestroEngine {

class Transform;

// Alpha, interaction and raycast blocking for a whole subtree. Groups combine with the groups above them
// unless `ignoreParentGroups` is set, which makes this group the last one counted.
class CanvasGroup : public UIBehaviour, public ICanvasRaycastFilter {
    KESTRO_COMPONENT(CanvasGroup)

public:
    CanvasGroup() = default;

    float alpha() const noexcept { return m_Alpha; }
    void setAlpha(float v);
    bool interactable() const noexcept { return m_Interactable; }
    void setInteractable(bool v);
    bool blocksRaycasts() const noexcept { return m_BlocksRaycasts; }
    void setBlocksRaycasts(bool v);
    bool ignoreParentGroups() const noexcept { return m_IgnoreParentGroups; }
    void setIgnoreParentGroups(bool v);

    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;

    // What the enabled groups on `t` and above it allow.
    static float InheritedAlpha(const Transform& t);
    static bool AllowsInteraction(const Transform& t);
    static bool BlocksRaycasts(const Transform& t);

protected:
    void OnEnable() override { NotifyChanged(); }
    void OnDisable() override { NotifyChanged(); }
    void OnTransformParentChanged() override { NotifyChanged(); }

private:
    // Tells the UI components of this subtree.
    void NotifyChanged();

    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

}  // namespace KestroEngine
