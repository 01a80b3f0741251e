#pragma once

#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/core/Serialization.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace KestroEngine {

class Graphic;
class Image;

// Tints of a selectable's target graphic per state.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    bool operator==(const ColorBlock&) const = default;
};

struct SpriteState {
    Ref<Sprite> highlightedSprite;
    Ref<Sprite> pressedSprite;
    Ref<Sprite> selectedSprite;
    Ref<Sprite> disabledSprite;
};

class Selectable;

// Keyboard and pad navigation between selectables: none (the client's default), the nearest selectable in
// the horizontal or vertical directions or in all four, or the explicit neighbours.
struct Navigation {
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
    Mode mode = Mode::None;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;
};

// Base of the controls: interactable (also through the canvas groups above it), a selection state from the
// pointer and the selection, and a transition of its target graphic per state (instant: nothing animates).
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    KESTRO_COMPONENT(Selectable)

public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    Selectable() = default;

    bool interactable() const noexcept { return m_Interactable; }
    void setInteractable(bool v);
    Transition transition() const noexcept { return m_Transition; }
    void setTransition(Transition t);
    const ColorBlock& colors() const noexcept { return m_Colors; }
    void setColors(const ColorBlock& c);
    const SpriteState& spriteState() const noexcept { return m_SpriteState; }
    void setSpriteState(const SpriteState& s);
    Graphic* targetGraphic() const;
    const Ref<Graphic>& targetGraphicRef() const noexcept { return m_TargetGraphic; }
    void setTargetGraphic(Ref<Graphic> g);
    const Navigation& navigation() const noexcept { return m_Navigation; }
    void setNavigation(const Navigation& n) noexcept { m_Navigation = n; }
    Navigation::Mode navigationMode() const noexcept { return m_Navigation.mode; }
    void setNavigationMode(Navigation::Mode m) noexcept { m_Navigation.mode = m; }
    // The explicit neighbours (used in Explicit mode).
    Ref<Selectable> selectOnUp() const { return m_Navigation.selectOnUp; }
    void setSelectOnUp(Ref<Selectable> s) { m_Navigation.selectOnUp = std::move(s); }
    Ref<Selectable> selectOnDown() const { return m_Navigation.selectOnDown; }
    void setSelectOnDown(Ref<Selectable> s) { m_Navigation.selectOnDown = std::move(s); }
    Ref<Selectable> selectOnLeft() const { return m_Navigation.selectOnLeft; }
    void setSelectOnLeft(Ref<Selectable> s) { m_Navigation.selectOnLeft = std::move(s); }
    Ref<Selectable> selectOnRight() const { return m_Navigation.selectOnRight; }
    void setSelectOnRight(Ref<Selectable> s) { m_Navigation.selectOnRight = std::move(s); }
    // The target graphic as an image, or null.
    Image* image() const;

    // Interactable, and every canvas group above allows interaction.
    virtual bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool IsPressed() const;
    bool IsHighlighted() const;
    // Makes this the event system's selected object.
    virtual void Select();

    // The navigation neighbour in that direction, or null.
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    // Among the enabled, interactable, navigable selectables ahead of this one's edge in the world
    // direction, the one with the best ratio of distance along it to squared distance; null when none.
    Selectable* FindSelectable(Vector3 direction) const;
    // Enabled selectables, in the order they were enabled.
    static const std::vector<Selectable*>& allSelectables();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Drops the explicit neighbours, which may point back at this one.
    void OnDestroy() override;
    void OnCanvasGroupChanged() override { EvaluateAndTransition(true); }
    void OnTransformParentChanged() override { EvaluateAndTransition(true); }

    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant = false);
    void InstantClearState();

    bool m_Interactable = true;
    Transition m_Transition = Transition::ColorTint;
    ColorBlock m_Colors;
    SpriteState m_SpriteState;
    Ref<Graphic> m_TargetGraphic;
    Navigation m_Navigation;
    bool isPointerInside = false;
    bool isPointerDown = false;
    bool hasSelection = false;
};

template <>
struct FieldCodec<ColorBlock> {
    static nlohmann::json Save(const ColorBlock& c, SaveContext& ctx);
    static void Load(const nlohmann::json& j, LoadContext& ctx,
                     const std::function<void(ColorBlock)>& assign);
};

}  // namespace KestroEngine
