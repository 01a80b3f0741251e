/*
 * Keeps three flags (pointer inside, pointer down, selected) and derives from them and from
 * interactability one state that tints or swaps the sprite of a target graphic. Event handlers and
 * setters change their data first and then call EvaluateAndTransition, which picks the state and
 * hands it to DoStateTransition. Enabled instances also sit in a shared list, which directional
 * navigation searches for the best neighbour. OnEnable and OnDisable must stay paired, as they add
 * to and remove from that list.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(Selectable, &UIBehaviour::StaticType(), [](auto& t) {
    t.Field("interactable", &Selectable::m_Interactable);
    t.Field("transition", &Selectable::m_Transition);
    t.Field("colors", &Selectable::m_Colors);
    t.Field("targetGraphic", &Selectable::m_TargetGraphic);
    // These go through accessors because the values live inside m_Navigation, not in members of
    // their own.
    t.Property("navigation", &Selectable::navigationMode, &Selectable::setNavigationMode);
    t.Property("selectOnUp", &Selectable::selectOnUp, &Selectable::setSelectOnUp);
    t.Property("selectOnDown", &Selectable::selectOnDown, &Selectable::setSelectOnDown);
    t.Property("selectOnLeft", &Selectable::selectOnLeft, &Selectable::setSelectOnLeft);
    t.Property("selectOnRight", &Selectable::selectOnRight, &Selectable::setSelectOnRight);
})

nlohmann::json FieldCodec<ColorBlock>::Save(const ColorBlock& c, SaveContext& ctx) {
    // The keys must match those read in Load, which silently keeps a default for a key it does not
    // find.
    return {{"normalColor", FieldCodec<Color>::Save(c.normalColor, ctx)},
            {"highlightedColor", FieldCodec<Color>::Save(c.highlightedColor, ctx)},
            {"pressedColor", FieldCodec<Color>::Save(c.pressedColor, ctx)},
            {"selectedColor", FieldCodec<Color>::Save(c.selectedColor, ctx)},
            {"disabledColor", FieldCodec<Color>::Save(c.disabledColor, ctx)},
            {"colorMultiplier", c.colorMultiplier},
            {"fadeDuration", c.fadeDuration}};
}

// Starts from a default block and overwrites only the keys present, then hands over the whole
// block once.
void FieldCodec<ColorBlock>::Load(const nlohmann::json& j, LoadContext& ctx,
                                  const std::function<void(ColorBlock)>& assign) {
    if (!j.is_object()) ctx.Fail("colour block object expected");
    ColorBlock c;
    // The inner callback writes through a reference to the local block, so it has to run before
    // this function returns.
    auto color = [&](const char* key, Color& out) {
        if (!j.contains(key)) return;
        LoadContext::Scope s(ctx, key);
        FieldCodec<Color>::Load(j[key], ctx, [&](Color v) { out = v; });
    };
    auto number = [&](const char* key, float& out) {
        if (!j.contains(key)) return;
        LoadContext::Scope s(ctx, key);
        FieldCodec<float>::Load(j[key], ctx, [&](float v) { out = v; });
    };
    color("normalColor", c.normalColor);
    color("highlightedColor", c.highlightedColor);
    color("pressedColor", c.pressedColor);
    color("selectedColor", c.selectedColor);
    color("disabledColor", c.disabledColor);
    number("colorMultiplier", c.colorMultiplier);
    number("fadeDuration", c.fadeDuration);
    assign(c);
}

void Selectable::setInteractable(bool v) {
    if (m_Interactable == v) return;
    // Stored before the selection is cleared, so a deselect event arriving during that call
    // already evaluates to Disabled.
    m_Interactable = v;
    if (!v) {
        EventSystem* es = EventSystem::current();
        // Gives up the selection only if this object holds it, and not while the event system is
        // in the middle of changing it.
        if (es && sceneObject() && es->currentSelectedGameObject() == sceneObject() &&
            !es->alreadySelecting())
            es->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransition(true);
}

void Selectable::setTransition(Transition t) {
    m_Transition = t;
    EvaluateAndTransition(true);
}
void Selectable::setColors(const ColorBlock& c) {
    m_Colors = c;
    EvaluateAndTransition(true);
}
void Selectable::setSpriteState(const SpriteState& s) {
    m_SpriteState = s;
    EvaluateAndTransition(true);
}

Graphic* Selectable::targetGraphic() const {
    return m_TargetGraphic ? m_TargetGraphic.get() : nullptr;
}

void Selectable::setTargetGraphic(Ref<Graphic> g) {
    m_TargetGraphic = std::move(g);
    EvaluateAndTransition(true);
}

Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic());
}

// Without a transform there are no groups to ask, so the own flag decides alone.
bool Selectable::IsInteractable() const {
    return m_Interactable && (!transform() || CanvasGroup::AllowsInteraction(*transform()));
}

// The order of the tests is the priority: a selected control under the pointer reads Selected, not
// Highlighted. Pressed holds even after the pointer leaves, as leaving clears only
// isPointerInside.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown) return SelectionState::Pressed;
    if (hasSelection) return SelectionState::Selected;
    if (isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

bool Selectable::IsPressed() const {
    return IsActive() && IsInteractable() && isPointerDown;
}
// Ignores selection, so this can be true while currentSelectionState gives Selected.
bool Selectable::IsHighlighted() const {
    return IsActive() && IsInteractable() && isPointerInside && !isPointerDown;
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // Does nothing while a selection change is under way, so a select or deselect handler cannot
    // start a nested one.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(sceneObject());
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!isActiveAndEnabled()) return;
    Color tint = m_Colors.normalColor;
    // Stays empty for Normal, so a sprite swap back to that state removes the override.
    Ref<Sprite> sprite;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = m_Colors.highlightedColor, sprite = m_SpriteState.highlightedSprite;
            break;
        case SelectionState::Pressed:
            tint = m_Colors.pressedColor, sprite = m_SpriteState.pressedSprite;
            break;
        case SelectionState::Selected:
            tint = m_Colors.selectedColor, sprite = m_SpriteState.selectedSprite;
            break;
        case SelectionState::Disabled:
            tint = m_Colors.disabledColor, sprite = m_SpriteState.disabledSprite;
            break;
    }
    Graphic* g = targetGraphic();
    if (!g) return;
    // Only these two modes touch the graphic here; None and Animation fall through without effect.
    if (m_Transition == Transition::ColorTint)
        g->CrossFadeColor(tint * m_Colors.colorMultiplier, instant ? 0.0f : m_Colors.fadeDuration, true,
                          true);
    else if (m_Transition == Transition::SpriteSwap)
        if (Image* img = image()) img->setOverrideSprite(sprite);
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!IsActive()) return;
    DoStateTransition(currentSelectionState(), instant);
}

// Works on the graphic directly rather than through DoStateTransition, whose activity check could
// stop it while the control is being disabled. White is the neutral tint.
void Selectable::InstantClearState() {
    isPointerInside = isPointerDown = hasSelection = false;
    if (Graphic* g = targetGraphic()) {
        if (m_Transition == Transition::ColorTint) g->CrossFadeColor(Color::white(), 0, true, true);
        if (m_Transition == Transition::SpriteSwap)
            if (Image* img = image()) img->setOverrideSprite(nullptr);
    }
}

namespace {

std::vector<Selectable*>& Enabled() {
    // Built on first use, so it does not depend on the order in which statics are initialised. The
    // pointers do not own their objects, which is why OnDisable has to erase them.
    static std::vector<Selectable*> list;
    return list;
}

// The point where a ray from the rectangle's centre along dir leaves it (local space).
Vector3 PointOnRectEdge(const RectTransform* rt, Vector2 dir) {
    if (!rt) return Vector3(0, 0, 0);
    const float longest = std::max(std::fabs(dir.x), std::fabs(dir.y));
    // Scales the longer component to 1 so that the point lands on a side: (0.5, 0.25) becomes (1,
    // 0.5), which on a 100 by 40 rectangle centred on the origin gives (50, 10). A zero direction
    // skips the division and yields the centre.
    if (longest > 0) dir = dir / longest;
    const Rect r = rt->rect();
    const Vector2 c = r.center();
    return Vector3(c.x + r.width * dir.x * 0.5f, c.y + r.height * dir.y * 0.5f, 0);
}

bool Navigates(Navigation::Mode mode, Navigation::Mode axis) {
    // The modes act as bits: Automatic (3) contains both Horizontal (1) and Vertical (2).
    return (static_cast<int>(mode) & static_cast<int>(axis)) != 0 && mode != Navigation::Mode::Explicit;
}

}  // namespace

const std::vector<Selectable*>& Selectable::allSelectables() {
    // This is the live list, so enabling or disabling a selectable while looping over it
    // invalidates the iteration.
    return Enabled();
}

Selectable* Selectable::FindSelectable(Vector3 direction) const {
    const Transform* own = transform();
    if (!own) return nullptr;
    direction = direction.normalized();
    // The edge point is worked out in local space, so the world direction is first turned back by
    // the own rotation.
    const Vector3 local = Quaternion::Inverse(own->rotation()) * direction;
    const Vector3 from = own->TransformPoint(PointOnRectEdge(rectTransform(), Vector2(local.x, local.y)));
    float bestScore = -std::numeric_limits<float>::infinity();
    Selectable* best = nullptr;
    for (Selectable* other : Enabled()) {
        // Candidates whose mode is None, the default, are never found, so a control has to opt in
        // to be reachable. This object's own mode is not checked here but in the callers.
        if (other == this || !other->transform() || !other->IsInteractable() ||
            other->m_Navigation.mode == Navigation::Mode::None)
            continue;
        const RectTransform* rt = other->rectTransform();
        const Vector2 centre = rt ? rt->rect().center() : Vector2(0, 0);
        const Vector3 toOther = other->transform()->TransformPoint(Vector3(centre.x, centre.y, 0)) - from;
        const float along = Vector3::Dot(direction, toOther);
        // Only what lies ahead; nearer and straighter scores higher.
        if (along <= 0) continue;
        // Straight ahead at distance 10 scores 10 / 100 = 0.1, while a target 10 ahead and 10
        // aside scores 10 / 200 = 0.05. The test above rules out a zero distance.
        const float score = along / toOther.sqrMagnitude();
        // The strict comparison lets the selectable enabled first win a tie.
        if (score > bestScore) bestScore = score, best = other;
    }
    return best;
}

Selectable* Selectable::FindSelectableOnUp() const {
    // An explicit neighbour is returned as stored, without asking whether it is enabled or
    // interactable.
    if (m_Navigation.mode == Navigation::Mode::Explicit) return m_Navigation.selectOnUp.get();
    if (!Navigates(m_Navigation.mode, Navigation::Mode::Vertical) || !transform()) return nullptr;
    // Up is taken in the control's own orientation, so a rotated control navigates along its
    // rotated axes.
    return FindSelectable(transform()->rotation() * Vector3::up());
}

Selectable* Selectable::FindSelectableOnDown() const {
    if (m_Navigation.mode == Navigation::Mode::Explicit) return m_Navigation.selectOnDown.get();
    if (!Navigates(m_Navigation.mode, Navigation::Mode::Vertical) || !transform()) return nullptr;
    return FindSelectable(transform()->rotation() * Vector3::down());
}

Selectable* Selectable::FindSelectableOnLeft() const {
    if (m_Navigation.mode == Navigation::Mode::Explicit) return m_Navigation.selectOnLeft.get();
    if (!Navigates(m_Navigation.mode, Navigation::Mode::Horizontal) || !transform()) return nullptr;
    return FindSelectable(transform()->rotation() * Vector3::left());
}

Selectable* Selectable::FindSelectableOnRight() const {
    if (m_Navigation.mode == Navigation::Mode::Explicit) return m_Navigation.selectOnRight.get();
    if (!Navigates(m_Navigation.mode, Navigation::Mode::Horizontal) || !transform()) return nullptr;
    return FindSelectable(transform()->rotation() * Vector3::right());
}

void Selectable::OnEnable() {
    Enabled().push_back(this);
    EventSystem* es = EventSystem::current();
    // Disabling cleared the flag, so it is read back from the event system before the first state
    // is evaluated.
    hasSelection = es && sceneObject() && es->currentSelectedGameObject() == sceneObject();
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    std::erase(Enabled(), this);
    InstantClearState();
}

void Selectable::OnDestroy() {
    UIBehaviour::OnDestroy();
    m_Navigation.selectOnUp = nullptr;
    m_Navigation.selectOnDown = nullptr;
    m_Navigation.selectOnLeft = nullptr;
    m_Navigation.selectOnRight = nullptr;
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // With navigation mode None, a press does not select the control.
    if (IsInteractable() && m_Navigation.mode != Navigation::Mode::None && EventSystem::current())
        EventSystem::current()->SetSelectedGameObject(sceneObject(), &e);
    // Set even when not interactable: the state stays Disabled, but turns to Pressed if
    // interaction is allowed again during the press.
    isPointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Cleared without an interactability check, so a control disabled in mid-press does not stay
    // down.
    isPointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    // The flag follows the event system's notifications; Select() itself never sets it.
    hasSelection = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection = false;
    EvaluateAndTransition();
}

}  // namespace KestroEngine
