/*
 * Declares a UI control that holds a float between two bounds and shows it through a fill and a
 * handle rectangle. The two plain value setters both go through the virtual Set and differ only in
 * the callback flag they pass. Presses and drags come in through the pointer event overrides, and
 * the direction is split into an axis and a reversed flag.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace KestroEngine {

class Image;
class RectTransform;

// A value between minValue and maxValue, shown by the fill and handle rectangles (anchored inside their
// parents) and set by pressing or dragging along the direction.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    KESTRO_COMPONENT(Slider)

public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Slider() = default;

    float value() const;
    void setValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void setNormalizedValue(float v);
    float minValue() const noexcept { return m_MinValue; }
    void setMinValue(float v);
    float maxValue() const noexcept { return m_MaxValue; }
    void setMaxValue(float v);
    bool wholeNumbers() const noexcept { return m_WholeNumbers; }
    void setWholeNumbers(bool v);
    Direction direction() const noexcept { return m_Direction; }
    void setDirection(Direction d);
    RectTransform* fillRect() const;
    void setFillRect(Ref<RectTransform> r);
    RectTransform* handleRect() const;
    void setHandleRect(Ref<RectTransform> r);
    UIEvent<float>& onValueChanged() noexcept { return m_OnValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    // A resize leaves the value alone and only brings the fill and handle up to date with it.
    void OnRectTransformDimensionsChange() override { UpdateVisuals(); }
    // Both setValue and SetValueWithoutNotify end here, so an override sees the changes made
    // through either.
    virtual void Set(float input, bool sendCallback);
    void UpdateVisuals();
    // Moves the value to the pointer's position along the slider.
    void UpdateDrag(const PointerEventData& eventData, const Camera* cam);
    bool MayDrag(const PointerEventData& eventData) const;

private:
    // 0 for the two horizontal directions, 1 for the two vertical ones; which end holds the
    // minimum is left to reverseValue.
    int axis() const {
        return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1;
    }
    // True where the value grows towards the left or the bottom. TopToBottom gives axis 1 and
    // true, BottomToTop gives axis 1 and false.
    bool reverseValue() const {
        return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    }
    float ClampValue(float input) const;

    Ref<RectTransform> m_FillRect;
    Ref<RectTransform> m_HandleRect;
    Direction m_Direction = Direction::LeftToRight;
    float m_MinValue = 0;
    float m_MaxValue = 1;
    bool m_WholeNumbers = false;
    float m_Value = 0;
    UIEvent<float> m_OnValueChanged;
    Vector2 m_Offset;
};

}  // namespace KestroEngine
