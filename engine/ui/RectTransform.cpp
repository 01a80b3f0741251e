/*
 * Derives a rectangle from its parent's rectangle, the anchors, the pivot and the size delta, and
 * keeps the anchored and local positions in step. Setters that can alter the rectangle go through
 * ChangeRect, which applies the position and notifies if the rectangle differs. NotifyDimensions
 * tells this object's components first, then the child rectangles, which may notify further down.
 * Local moves made elsewhere run the other way: SyncFromLocal recomputes the anchored position
 * from them.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/ui/UIBehaviour.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(RectTransform, &Transform::StaticType(), [](auto& t) {
    t.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin);
    t.Property("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax);
    t.Property("pivot", &RectTransform::pivot, &RectTransform::setPivot);
    t.Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta);
    t.Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition);
})

namespace {
Vector2 XY(const Vector3& v) {
    return {v.x, v.y};
}
}  // namespace

Rect RectTransform::parentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return {};
}

Rect RectTransform::rect() const {
    const Rect p = parentRect();
    // The anchors' span takes a share of the parent and the size delta is added. With a parent 800
    // wide, anchors 0 and 1 and a delta of -20, the width is 780; a pivot of 0.5 then puts xMin at
    // -390.
    const Vector2 size = Vector2::Scale(p.size(), m_anchorMax - m_anchorMin) + m_sizeDelta;
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const Rect& p) const {
    // The pivot picks the point between the anchors: anchors 0.25 and 0.75 with pivot 0.5 give
    // 0.5. Unclamped, so a pivot outside 0 to 1 keeps its meaning.
    const Vector2 at{Mathf::LerpUnclamped(m_anchorMin.x, m_anchorMax.x, m_pivot.x),
                     Mathf::LerpUnclamped(m_anchorMin.y, m_anchorMax.y, m_pivot.y)};
    return p.min() + Vector2::Scale(p.size(), at);
}

void RectTransform::SyncFromLocal() const {
    m_anchoredPosition = XY(localPosition()) - AnchorReference(parentRect());
    m_knownLocal = localPosition();
    m_synced = true;
}

void RectTransform::EnsureSynced() const {
    // The comparison catches a local position that changed since the last sync, even if
    // OnLocalChanged did not report it.
    if (!m_synced || !(localPosition() == m_knownLocal)) SyncFromLocal();
}

void RectTransform::ApplyPosition() {
    EnsureSynced();
    const Vector2 ref = AnchorReference(parentRect());
    const Vector3 lp = localPosition();
    const Vector3 target{ref.x + m_anchoredPosition.x, ref.y + m_anchoredPosition.y, lp.z};
    if (!(target == lp)) {
        // The flag makes OnLocalChanged ignore this write; only moves from elsewhere may rewrite
        // the anchored position.
        m_applying = true;
        setLocalPosition(target);
        m_applying = false;
    }
    m_knownLocal = localPosition();
    m_synced = true;
}

void RectTransform::OnLocalChanged() {
    if (!m_applying) SyncFromLocal();
}

void RectTransform::OnTransformParentChanged() {
    Transform* now = parent();
    if (now == m_knownParent) return;  // an ancestor moved; our own values stand
    m_knownParent = now;
    // Kept local values keep the anchored position; a move that kept the world placement moved the local one.
    if (m_synced && localPosition() == m_knownLocal)
        ApplyPosition();
    else
        SyncFromLocal();
    NotifyDimensions();
}

template <class F>
void RectTransform::ChangeRect(F&& change) {
    // Must run before the change: an outside move has to be converted with the old anchors and
    // pivot. Left to ApplyPosition, it would be converted with the new ones and overwrite any
    // anchored position set by the change.
    EnsureSynced();
    const Rect before = rect();
    change();
    AfterRectChange(before);
}

void RectTransform::AfterRectChange(const Rect& before) {
    ApplyPosition();
    const Rect now = rect();
    // Moving both anchors from 0 to 1 with the same size delta shifts the object but leaves its
    // rectangle equal, so nobody is notified.
    if (!(now == before))
        NotifyDimensions();
    else
        m_lastRect = now, m_hasLastRect = true;
}

void RectTransform::ParentRectChanged() {
    // The parent has already changed, so our rectangle before the change is the one last recorded.
    EnsureSynced();
    ApplyPosition();
    // When the anchors meet, the parent's size has no effect on this rectangle, so the cascade
    // ends here once the position is corrected.
    if (!m_hasLastRect || !(rect() == m_lastRect)) NotifyDimensions();
}

void RectTransform::NotifyDimensions() {
    m_lastRect = rect();
    m_hasLastRect = true;
    OnSizeChanged();
    m_sizeChanged.Invoke();
    SceneObject* owner = sceneObject();
    if (!owner) return;
    // Handlers may add components or children: walk copies.
    auto components = std::vector<Ref<Component>>(owner->components().begin(), owner->components().end());
    // The references keep components allocated during the walk; IsDestroyed skips those an earlier
    // handler destroyed.
    for (auto& c : components)
        if (auto* b = dynamic_cast<UIBehaviour*>(c.get()); b && !b->IsDestroyed())
            b->OnRectTransformDimensionsChange();
    auto children = childObjects();
    for (auto& child : children)
        if (!child->IsDestroyed())
            if (auto* rt = dynamic_cast<RectTransform*>(&child->transform())) rt->ParentRectChanged();
}

void RectTransform::setAnchorMin(const Vector2& v) {
    ChangeRect([&] { m_anchorMin = v; });
}
void RectTransform::setAnchorMax(const Vector2& v) {
    ChangeRect([&] { m_anchorMax = v; });
}
void RectTransform::setPivot(const Vector2& v) {
    ChangeRect([&] { m_pivot = v; });
}
void RectTransform::setSizeDelta(const Vector2& v) {
    ChangeRect([&] { m_sizeDelta = v; });
}

Vector2 RectTransform::anchoredPosition() const {
    EnsureSynced();
    return m_anchoredPosition;
}

void RectTransform::setAnchoredPosition(const Vector2& v) {
    EnsureSynced();
    m_anchoredPosition = v;
    ApplyPosition();
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::setAnchoredPosition3D(const Vector3& v) {
    EnsureSynced();
    m_anchoredPosition = {v.x, v.y};
    const Vector3 lp = localPosition();
    if (lp.z != v.z) {
        m_applying = true;
        setLocalPosition({lp.x, lp.y, v.z});
        m_applying = false;
        // Without this, ApplyPosition would see an unknown local position, sync from it and lose
        // the x and y just stored.
        m_knownLocal = localPosition();
    }
    ApplyPosition();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(m_sizeDelta, m_pivot);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(m_sizeDelta, Vector2::one() - m_pivot);
}

void RectTransform::setOffsetMin(const Vector2& v) {
    // Moves the lower-left corner while offsetMax stays. With delta 100, pivot 0.5 and position 0,
    // setting -30 gives an offset of 20, delta 80 and position 10; offsetMax is still 50.
    const Vector2 offset = v - offsetMin();
    ChangeRect([&] {
        m_sizeDelta -= offset;
        m_anchoredPosition += Vector2::Scale(offset, Vector2::one() - m_pivot);
    });
}

void RectTransform::setOffsetMax(const Vector2& v) {
    const Vector2 offset = v - offsetMax();
    ChangeRect([&] {
        m_sizeDelta += offset;
        m_anchoredPosition += Vector2::Scale(offset, m_pivot);
    });
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    const Matrix4x4& m = localToWorldMatrix();
    for (auto& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    auto c = GetWorldCorners();
    for (int i = 0; i < 4; ++i) corners[i] = c[i];
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect p = parentRect();
    Vector2 sd = m_sizeDelta;
    // With a parent 800 wide and anchors 0 and 1, a size of 300 needs a delta of -500.
    sd[i] = size - p.size()[i] * (m_anchorMax[i] - m_anchorMin[i]);
    setSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    ChangeRect([&] {
        const float anchor = end ? 1.0f : 0.0f;
        m_anchorMin[axis] = anchor;
        m_anchorMax[axis] = anchor;
        m_sizeDelta[axis] = size;
        // The position is that of the pivot, measured from the edge. For inset 10, size 100 and
        // pivot 0.5 it is 60 from the left, or -60 from the right or top.
        m_anchoredPosition[axis] =
            end ? -inset - size * (1.0f - m_pivot[axis]) : inset + size * m_pivot[axis];
    });
}

void RectTransform::ForceUpdateRectTransforms() {
    EnsureSynced();
    ApplyPosition();
    NotifyDimensions();
}

Ref<SceneObject> CreateUiObject(std::string name, Transform* parent) {
    Ref<SceneObject> object = SceneObject::Create(std::move(name));
    object->ReplaceTransform<RectTransform>();
    // Parented only after the transform is replaced, so the rectangle itself joins the parent.
    if (parent) object->transform().SetParent(parent, false);
    return object;
}

}  // namespace KestroEngine
