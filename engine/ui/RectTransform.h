#pragma once

#include <array>
#include <functional>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIEvent.h"

namespace KestroEngine {

// A transform with a layout rectangle inside its parent's rectangle. The anchors are fractions of the
// parent's rectangle; the pivot is a fraction of this one. The anchored position is the pivot's offset
// from the anchor reference point, and the local position is kept in step with it: changing the parent's
// rectangle moves the local position so that the anchored position stays, and setting the local position
// moves the anchored position. Without a rectangle parent, the parent rectangle is empty at the origin.
class RectTransform : public Transform {
    KESTRO_COMPONENT(RectTransform)

public:
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;

    const Vector2& anchorMin() const noexcept { return m_anchorMin; }
    void setAnchorMin(const Vector2& v);
    const Vector2& anchorMax() const noexcept { return m_anchorMax; }
    void setAnchorMax(const Vector2& v);
    const Vector2& pivot() const noexcept { return m_pivot; }
    void setPivot(const Vector2& v);
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(const Vector2& v);
    Vector3 anchoredPosition3D() const;
    void setAnchoredPosition3D(const Vector3& v);
    const Vector2& sizeDelta() const noexcept { return m_sizeDelta; }
    void setSizeDelta(const Vector2& v);
    // Corners relative to the anchors: lower-left and upper-right.
    Vector2 offsetMin() const;
    void setOffsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void setOffsetMax(const Vector2& v);

    // The rectangle in local space, its origin at the pivot.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // Sizes along one axis, keeping the current anchors (the size delta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, then places the rectangle `inset` from it with `size`.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    void ForceUpdateRectTransforms();

    // Raised after the rectangle's size or pivot changed.
    UIEvent<>& sizeChanged() noexcept { return m_sizeChanged; }

    // The rectangle of the parent, empty when the parent has none.
    Rect parentRect() const;

protected:
    // Runs after the rectangle's size or pivot changed, before the event and the components hear of it.
    virtual void OnSizeChanged() {}
    void OnLocalChanged() override;
    void OnTransformParentChanged() override;

private:
    // Anchor reference point in the parent's local space.
    Vector2 AnchorReference(const Rect& parent) const;
    // Local position moved behind our back (a re-parent keeping the world placement, a transform swap).
    void SyncFromLocal() const;
    void ApplyPosition();
    // Runs `change`, then tells everyone who depends on the rectangle.
    template <class F>
    void ChangeRect(F&& change);
    void AfterRectChange(const Rect& before);
    void ParentRectChanged();
    void NotifyDimensions();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    void EnsureSynced() const;

    mutable Vector2 m_anchoredPosition;
    mutable Vector3 m_knownLocal;  // the local position last in step with m_anchoredPosition
    mutable bool m_synced = true;  // a new rectangle sits at its anchors
    Transform* m_knownParent = nullptr;
    Rect m_lastRect;  // the rectangle as last notified, to tell whether a parent's change changed it
    bool m_hasLastRect = false;
    bool m_applying = false;
    UIEvent<> m_sizeChanged;
};

// A new scene object with a rectangle transform, under `parent` (keeping local values) or in the scene.
Ref<SceneObject> CreateUiObject(std::string name, Transform* parent = nullptr);

}  // namespace KestroEngine
