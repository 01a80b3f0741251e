/*
 * Turns pointer input into a position between 0 and 1 and shows it by moving the handle's anchors
 * within its parent. Presses, drags and the public setters for the value meet in Set, which
 * clamps, compares what readers see before and after, redraws and then notifies. OnBeginDrag must
 * run before the drags that follow, because it records where the handle was grabbed and UpdateDrag
 * subtracts that offset. Without a handle that has a RectTransform parent, the value still works
 * but nothing is drawn or dragged.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/Serialization.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(Scrollbar, &Selectable::StaticType(), [](auto& t) {
    t.Field("handleRect", &Scrollbar::m_HandleRect);
    t.Field("direction", &Scrollbar::m_Direction);
    t.Field("value", &Scrollbar::m_Value);
    t.Field("size", &Scrollbar::m_Size);
    t.Field("numberOfSteps", &Scrollbar::m_NumberOfSteps);
    t.Field("onValueChanged", &Scrollbar::m_OnValueChanged);
})

RectTransform* Scrollbar::handleRect() const {
    return m_HandleRect ? m_HandleRect.get() : nullptr;
}
// The track is the handle's parent; the cast gives null when there is no parent or it is not a
// RectTransform.
RectTransform* Scrollbar::container() const {
    RectTransform* h = handleRect();
    return h ? dynamic_cast<RectTransform*>(h->parent()) : nullptr;
}

void Scrollbar::setHandleRect(Ref<RectTransform> r) {
    m_HandleRect = std::move(r);
    UpdateVisuals();
}

float Scrollbar::value() const {
    float v = m_Value;
    // Steps count positions, not gaps: with 5 steps, a stored 0.3 becomes Round(1.2) / 4 = 0.25.
    // Needing more than one step also keeps the divisor above zero.
    if (m_NumberOfSteps > 1)
        v = Mathf::Round(v * (m_NumberOfSteps - 1)) / static_cast<float>(m_NumberOfSteps - 1);
    return v;
}

void Scrollbar::setSize(float v) {
    v = Mathf::Clamp01(v);
    if (m_Size == v) return;
    m_Size = v;
    UpdateVisuals();
}

void Scrollbar::setNumberOfSteps(int n) {
    m_NumberOfSteps = std::max(0, n);
    Set(m_Value, true);
    // Set returns before drawing when the value reads the same, so the redraw is repeated here.
    UpdateVisuals();
}

void Scrollbar::setDirection(Direction d) {
    m_Direction = d;
    UpdateVisuals();
}

void Scrollbar::Set(float input, bool sendCallback) {
    // Compared as read, after snapping, so movement within one step stores the new raw value but
    // neither redraws nor notifies.
    const float before = value();
    m_Value = Mathf::Clamp01(input);
    if (before == value()) return;
    UpdateVisuals();
    if (sendCallback) m_OnValueChanged.Invoke(value());
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect();
    if (!h || !container()) return;
    const int a = axis();
    Vector2 mn = Vector2::zero(), mx = Vector2::one();
    // The handle can travel only the part of the track it does not cover. Value 0.25 with size 0.2
    // gives 0.25 * 0.8 = 0.2, so the anchors run from 0.2 to 0.4, or from 0.6 to 0.8 when
    // reversed.
    const float movement = Mathf::Clamp01(value()) * (1 - m_Size);
    if (reverseValue()) {
        mn[a] = 1 - movement - m_Size;
        mx[a] = 1 - movement;
    } else {
        mn[a] = movement;
        mx[a] = movement + m_Size;
    }
    h->setAnchorMin(mn);
    h->setAnchorMax(mx);
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    RectTransform* c = container();
    RectTransform* h = handleRect();
    if (!c || !h) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*c, e.position, e.pressEventCamera(),
                                                                  local))
        return;
    const int a = axis();
    const Rect cr = c->rect();
    const Vector2 handleCentre = local - m_Offset - cr.position();
    // Size less sizeDelta is the length given by the anchors, and half of it leads from centre to
    // near corner. On a 200 wide track with size 0.2 and no sizeDelta, a pointer at 120 gives
    // corner 100, and 100 / 160 = 0.625.
    const Vector2 handleCorner = handleCentre - (h->rect().size() - h->sizeDelta()) * 0.5f;
    const float remaining = cr.size()[a] * (1 - m_Size);
    // A handle as long as the track has nowhere to go, and dividing by zero is avoided.
    if (remaining <= 0) return;
    const float v = Mathf::Clamp01(handleCorner[a] / remaining);
    setValue(reverseValue() ? 1 - v : v);
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    // With a zero offset, a drag begun beside the handle centres it on the pointer; one begun on
    // it keeps the grabbed point under the pointer.
    m_Offset = Vector2::zero();
    RectTransform* h = handleRect();
    if (h && RectTransformUtility::RectangleContainsScreenPoint(*h, e.position, e.enterEventCamera())) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*h, e.position, e.pressEventCamera(),
                                                                     local))
            m_Offset = local - h->rect().center();
    }
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!IsActive() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The base has already recorded the press by now, even for a control that is not interactable.
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    RectTransform* h = handleRect();
    if (!h || RectTransformUtility::RectangleContainsScreenPoint(*h, e.position, e.enterEventCamera()))
        return;
    // A press beside the handle moves it one handle's length towards the press.
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*h, e.position, e.pressEventCamera(),
                                                                  local))
        return;
    const float along = local[axis()];
    // At value 0.5 and size 0.2, a press on the positive side asks for 0.7, or 0.3 when reversed.
    const float step = (reverseValue() ? -1.0f : 1.0f) * (along < 0 ? -m_Size : m_Size);
    setValue(value() + step);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into range without telling listeners, since enabling is not a change
    // by the user.
    Set(m_Value, false);
    UpdateVisuals();
}

}  // namespace KestroEngine
