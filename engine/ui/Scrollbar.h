/*
 * Declares a bar whose stored value stays raw while readers get the snapped one, and whose
 * position is expressed entirely through the handle's anchors. Selectable supplies press,
 * selection and interactability, and the drag interfaces add steering on top.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace KestroEngine {

class RectTransform;

// A handle of relative `size` moving along its parent; `value` (0..1, snapped to `numberOfSteps` when more
// than one) is its position. Dragging the handle or pressing beside it changes the value.
class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
    KESTRO_COMPONENT(Scrollbar)

public:
    // The first side named is where value 0 lies.
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Scrollbar() = default;

    float value() const;
    void setValue(float v) { Set(v, true); }
    // Lets code mirror a value into the bar without triggering its listeners.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const noexcept { return m_Size; }
    void setSize(float v);
    // With 0 or 1 the value is continuous.
    int numberOfSteps() const noexcept { return m_NumberOfSteps; }
    void setNumberOfSteps(int n);
    Direction direction() const noexcept { return m_Direction; }
    void setDirection(Direction d);
    RectTransform* handleRect() const;
    void setHandleRect(Ref<RectTransform> r);
    UIEvent<float>& onValueChanged() noexcept { return m_OnValueChanged; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override { UpdateVisuals(); }
    // The callback fires only if value() reads differently afterwards, even when sendCallback is
    // true.
    void Set(float input, bool sendCallback);
    void UpdateVisuals();

private:
    // Used as an index into Vector2: 0 is x, 1 is y.
    int axis() const {
        return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1;
    }
    // Anchors grow rightwards and upwards, so these two directions have to be mirrored.
    bool reverseValue() const {
        return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    }
    RectTransform* container() const;
    void UpdateDrag(const PointerEventData& eventData);

    Ref<RectTransform> m_HandleRect;
    Direction m_Direction = Direction::LeftToRight;
    // Unsnapped; read it through value() wherever steps matter.
    float m_Value = 0;
    float m_Size = 0.2f;
    int m_NumberOfSteps = 0;
    UIEvent<float> m_OnValueChanged;
    // Pointer position relative to the handle's centre, taken when a drag begins and kept until
    // the next one.
    Vector2 m_Offset;
};

}  // namespace KestroEngine
