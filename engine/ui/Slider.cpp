/*
 * Maps a pointer position along a track to a number between two limits, and shows it through a
 * fill area, a handle or both. Input is first turned into a fraction of the track, then
 * interpolated into the range, and Set clamps, rounds, stores, redraws and notifies. Drawing goes
 * the other way, from the value back to a fraction. OnPointerDown has to come before OnDrag, as it
 * sets the grab offset that UpdateDrag subtracts.
 */
#include "engine/ui/Slider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(Slider, &Selectable::StaticType(), [](auto& t) {
    t.Field("fillRect", &Slider::m_FillRect);
    t.Field("handleRect", &Slider::m_HandleRect);
    t.Field("direction", &Slider::m_Direction);
    t.Field("minValue", &Slider::m_MinValue);
    t.Field("maxValue", &Slider::m_MaxValue);
    t.Field("wholeNumbers", &Slider::m_WholeNumbers);
    t.Field("value", &Slider::m_Value);
    t.Field("onValueChanged", &Slider::m_OnValueChanged);
})

RectTransform* Slider::fillRect() const {
    return m_FillRect ? m_FillRect.get() : nullptr;
}
RectTransform* Slider::handleRect() const {
    return m_HandleRect ? m_HandleRect.get() : nullptr;
}

void Slider::setFillRect(Ref<RectTransform> r) {
    m_FillRect = std::move(r);
    UpdateVisuals();
}
void Slider::setHandleRect(Ref<RectTransform> r) {
    m_HandleRect = std::move(r);
    UpdateVisuals();
}

float Slider::ClampValue(float input) const {
    // Sorting the limits first lets a slider run with its minimum above its maximum.
    float v = Mathf::Clamp(input, std::min(m_MinValue, m_MaxValue), std::max(m_MinValue, m_MaxValue));
    if (m_WholeNumbers) v = Mathf::Round(v);
    return v;
}

float Slider::value() const {
    // Rounds on reading too, for a stored value that has not yet passed through Set.
    return m_WholeNumbers ? Mathf::Round(m_Value) : m_Value;
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, so it reads as 0.
    if (Mathf::Approximately(m_MinValue, m_MaxValue)) return 0;
    return Mathf::InverseLerp(m_MinValue, m_MaxValue, value());
}

void Slider::setNormalizedValue(float v) {
    setValue(Mathf::Lerp(m_MinValue, m_MaxValue, v));
}

void Slider::setMinValue(float v) {
    m_MinValue = v;
    // Pulls the value into the new range, notifying if that moves it.
    Set(m_Value, true);
    // Needed even if the value stayed put, because its fraction of the range has changed: 5 is
    // half of 0 to 10 but a quarter of 0 to 20.
    UpdateVisuals();
}
void Slider::setMaxValue(float v) {
    m_MaxValue = v;
    Set(m_Value, true);
    UpdateVisuals();
}
void Slider::setWholeNumbers(bool v) {
    m_WholeNumbers = v;
    Set(m_Value, true);
    UpdateVisuals();
}
void Slider::setDirection(Direction d) {
    m_Direction = d;
    UpdateVisuals();
}

void Slider::Set(float input, bool sendCallback) {
    const float v = ClampValue(input);
    if (m_Value == v) return;
    m_Value = v;
    UpdateVisuals();
    if (sendCallback) m_OnValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float nv = normalizedValue();
    if (RectTransform* fill = fillRect(); fill && fill->parent()) {
        Vector2 mn = Vector2::zero(), mx = Vector2::one();
        Image* fillImage = fill->sceneObject() ? fill->sceneObject()->GetComponent<Image>() : nullptr;
        // A Filled image shows the fraction itself and keeps its anchors across the whole parent.
        // Others are stretched by the anchors: a fraction of 0.3 covers 0 to 0.3, or 0.7 to 1 when
        // reversed.
        if (fillImage && fillImage->type() == Image::Type::Filled)
            fillImage->setFillAmount(nv);
        else if (reverseValue())
            mn[a] = 1 - nv;
        else
            mx[a] = nv;
        fill->setAnchorMin(mn);
        fill->setAnchorMax(mx);
    }
    if (RectTransform* handle = handleRect(); handle && handle->parent()) {
        Vector2 mn = Vector2::zero(), mx = Vector2::one();
        // Both anchors meet at one point along the axis, so the handle moves without being
        // stretched.
        mn[a] = mx[a] = reverseValue() ? 1 - nv : nv;
        handle->setAnchorMin(mn);
        handle->setAnchorMax(mx);
    }
}

bool Slider::MayDrag(const PointerEventData& e) const {
    return IsActive() && IsInteractable() && e.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& e, const Camera* cam) {
    RectTransform* handle = handleRect();
    RectTransform* fill = fillRect();
    // The handle's parent serves as the track if there is a handle, otherwise the fill's parent.
    auto* container = dynamic_cast<RectTransform*>(handle ? handle->parent()
                                                   : fill ? fill->parent()
                                                          : nullptr);
    if (!container) return;
    const int a = axis();
    const Rect r = container->rect();
    // Written as a negation so that NaN is rejected along with zero and negative lengths.
    if (!(r.size()[a] > 0)) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, e.position, cam, local)) return;
    local -= r.position();
    // On a 200 long track, a pointer 50 from the start with no offset gives 0.25, which in a range
    // of 0 to 8 sets 2.
    const float v = Mathf::Clamp01((local - m_Offset)[a] / r.size()[a]);
    setNormalizedValue(reverseValue() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // Checked before the base call, so a press that may not drag neither selects the slider nor
    // marks it pressed.
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    m_Offset = Vector2::zero();
    RectTransform* handle = handleRect();
    // A press on the handle only records the offset and leaves the value alone; a press elsewhere
    // moves the value to the pointer at once.
    if (handle &&
        RectTransformUtility::RectangleContainsScreenPoint(*handle, e.position, e.enterEventCamera())) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.position,
                                                                     e.pressEventCamera(), local))
            m_Offset = local;
    } else {
        UpdateDrag(e, e.pressEventCamera());
    }
}

void Slider::OnDrag(PointerEventData& e) {
    // Checked again for each event, so a slider that stops being interactable in mid-drag stops
    // following the pointer.
    if (!MayDrag(e)) return;
    UpdateDrag(e, e.pressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Clamps and rounds the stored value silently. The redraw after it covers the case where
    // nothing changed and Set returned early.
    Set(m_Value, false);
    UpdateVisuals();
}

}  // namespace KestroEngine
