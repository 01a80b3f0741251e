/*
 * Connects UI controls to script functions. A binder checks the object, obtains the component and
 * installs a handler that holds the function, its optional self table and the object; when the
 * event fires, the handler makes a protected Lua call. Binding the same event again replaces the
 * earlier script handler. Depending on the binder, a missing component is added, refused with
 * std::invalid_argument, or, for MaskHollow, silently skipped. The other functions pass layout,
 * mask and interactable settings to components.
 */
#include "script/UiLuaEvent.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "bridge/ProtectedCall.h"
#include "bridge/StackMath.h"
#include "bridge/StackObject.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "script/SystemDelegates.h"
#include "script/UIEventTrigger.h"
#include "ui/LoopScrollRect.h"
#include "ui/ScreenTool.h"
#include "widgets/ButtonScale.h"
#include "widgets/ImageExternalEvent.h"
#include "widgets/MaskHollow.h"

using KestroEngine::Ref;
using KestroEngine::SceneObject;

namespace {

// A script function with its self table, left out of the call when there is none.
struct LuaCall {
    KestroLua::LuaFunction func;
    KestroLua::LuaTable self;

    template <class... Value>
    void operator()(SceneObject* go, const Value&... value) const {
        // A binder given no function still takes the event over; there is nothing to call. Neither is
        // there once the Lua state is gone (shut-down).
        if (!func.valid()) return;
        KestroLua::ProtectedCall call(*func.state(), func);
        // The argument order scripts see is set here. A slider moved to 0.5 calls func(self, go,
        // 0.5) with a self table and func(go, 0.5) without one.
        if (!self.empty()) call.Push(self);
        call.Push(go);
        (call.Push(value), ...);
        // No results are requested, so whatever the script function returns is dropped.
        call.Call(0);
    }
};

// One script handler of a control's event: the call and the object it reports first.
struct LuaHandler {
    LuaCall call;
    Ref<SceneObject> go;

    // The parameter pack lets one handler type serve events that carry no value, such as a button
    // click, and events that carry one, such as a slider change.
    template <class... Value>
    void operator()(const Value&... value) const {
        // The object is read through the Ref at each event instead of being kept as a raw pointer.
        call(go.get(), value...);
    }
};

// Each function here that takes a scene object passes it through this check first. binder only
// shapes the message, for example "UiLuaEvent.ToggleClick: the scene object is null".
SceneObject& Live(SceneObject* go, std::string_view binder) {
    if (!go || go->IsDestroyed())
        throw std::invalid_argument("UiLuaEvent." + std::string(binder) + ": the scene object is null");
    return *go;
}

// For controls that must already be on the object: nothing is added, and a lack is reported by
// name, such as "UiLuaEvent.SliderValueChange: Volume has no Slider" for an object named Volume.
template <class Control>
Control& Need(SceneObject* go, std::string_view binder, std::string_view control) {
    SceneObject& object = Live(go, binder);
    Control* found = object.GetComponent<Control>();
    if (!found)
        throw std::invalid_argument("UiLuaEvent." + std::string(binder) + ": " + object.name() + " has no " +
                                    std::string(control));
    return *found;
}

// Drops what code added to the event, keeping the template's listeners, and adds the script's handler.
template <class Event>
void Rebind(Event& event, LuaHandler handler) {
    // Must come before AddListener, or the new handler would be removed along with the old ones.
    event.RemoveAllListeners();
    event.AddListener(std::move(handler));
}

// A press-scale button reports its own object.
void SetOnClick(ButtonScale& button, const LuaCall& call) {
    // The call is captured by value because the argument may be a temporary, as it is in
    // ButtonClick.
    button.onClick = System::Action_SceneObject([call](SceneObject* clicked) { call(clicked); });
}

}  // namespace

void UiLuaEvent::ButtonClick(SceneObject* go, const LuaTable& self, const LuaFunction& func) {
    SceneObject& object = Live(go, "ButtonClick");
    // A press-scale button takes the click in place of the button, whose event is left alone.
    if (auto* scale = object.GetComponent<ButtonScale>()) return SetOnClick(*scale, LuaCall{func, self});
    // With no ButtonScale on the object, a Button is added if there is none, so a plain object can
    // be bound too.
    Rebind(object.GetOrAddComponent<KestroEngine::Button>()->onClick(),
           LuaHandler{{func, self}, Ref(&object)});
}

void UiLuaEvent::ButtonClicksInChildren(SceneObject* go, const LuaTable& self, const LuaFunction& func,
                                        bool pureButton) {
    SceneObject& object = Live(go, "ButtonClicksInChildren");
    // pureButton selects one component type for the whole subtree: false binds only ButtonScale,
    // true binds only Button. Components of the other type keep their handlers.
    if (!pureButton) {
        // One call object serves all the buttons, since SetOnClick copies it into each of them.
        const LuaCall shared{func, self};
        const auto scales = object.GetComponentsInChildren<ButtonScale>(true);
        for (auto it = scales.rbegin(); it != scales.rend(); ++it) SetOnClick(**it, shared);
        return;
    }
    // Each handler gets its own button's object, so the script can tell which child was clicked;
    // go itself is only the root of the search.
    const auto buttons = object.GetComponentsInChildren<KestroEngine::Button>(true);
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        Rebind((*it)->onClick(), LuaHandler{{func, self}, Ref((*it)->sceneObject())});
}

void UiLuaEvent::ToggleClick(SceneObject* go, const LuaTable& self, const LuaFunction& func) {
    auto& toggle = Need<KestroEngine::Toggle>(go, "ToggleClick", "Toggle");
    // The event's value follows the object in the script call. The same pattern serves the other
    // value-change binders below.
    Rebind(toggle.onValueChanged(), LuaHandler{{func, self}, Ref(go)});
}

void UiLuaEvent::DropdownClick(SceneObject* go, const LuaTable& self, const LuaFunction& func) {
    auto& dropdown = Need<KestroEngine::Dropdown>(go, "DropdownClick", "Dropdown");
    Rebind(dropdown.onValueChanged(), LuaHandler{{func, self}, Ref(go)});
}

void UiLuaEvent::InputFieldChange(SceneObject* go, const LuaTable& self, const LuaFunction& func) {
    auto& field = Need<KestroEngine::InputField>(go, "InputFieldChange", "InputField");
    Rebind(field.onValueChanged(), LuaHandler{{func, self}, Ref(go)});
}

void UiLuaEvent::InputFieldEndEdit(SceneObject* go, const LuaTable& self, const LuaFunction& func) {
    auto& field = Need<KestroEngine::InputField>(go, "InputFieldEndEdit", "InputField");
    // Separate from onValueChanged: binding the end of editing leaves a handler set by
    // InputFieldChange in place, and the other way round.
    Rebind(field.onEndEdit(), LuaHandler{{func, self}, Ref(go)});
}

void UiLuaEvent::ScrollRectValueChange(SceneObject* go, const LuaTable& self, const LuaFunction& func) {
    auto& scroll = Need<KestroEngine::ScrollRect>(go, "ScrollRectValueChange", "ScrollRect");
    Rebind(scroll.onValueChanged(), LuaHandler{{func, self}, Ref(go)});
}

void UiLuaEvent::LoopScrollRectValueChange(SceneObject* go, const LuaTable& self, const LuaFunction& func) {
    auto& scroll = Need<LoopScrollRect>(go, "LoopScrollRectValueChange", "LoopScrollRect");
    Rebind(scroll.onValueChanged(), LuaHandler{{func, self}, Ref(go)});
}

void UiLuaEvent::SliderValueChange(SceneObject* go, const LuaTable& self, const LuaFunction& func) {
    auto& slider = Need<KestroEngine::Slider>(go, "SliderValueChange", "Slider");
    Rebind(slider.onValueChanged(), LuaHandler{{func, self}, Ref(go)});
}

void UiLuaEvent::EventTriggerDrag(SceneObject* go, const LuaTable& self, const LuaFunction& func) {
    // Live runs before Get so that a bad object is reported under this binder's name and not under
    // UIEventTrigger.Get.
    UIEventTrigger* trigger = UIEventTrigger::Get(&Live(go, "EventTriggerDrag"));
    // Only the delta is handed on, so the script receives (self, go, delta) and not the event data
    // itself.
    trigger->onDrag = [handler = LuaHandler{{func, self}, Ref(go)}](
                          KestroEngine::PointerEventData& eventData) { handler(eventData.delta); };
}

void UiLuaEvent::EventTriggerDown(SceneObject* go, const LuaTable& self, const LuaFunction& func) {
    UIEventTrigger* trigger = UIEventTrigger::Get(&Live(go, "EventTriggerDown"));
    // The event data is dropped: the script gets just self and the object. The down, up and drag
    // binders write different fields of one shared trigger, so they can be combined on an object.
    trigger->onDown = [handler = LuaHandler{{func, self}, Ref(go)}](KestroEngine::PointerEventData&) {
        handler();
    };
}

void UiLuaEvent::EventTriggerUp(SceneObject* go, const LuaTable& self, const LuaFunction& func) {
    UIEventTrigger* trigger = UIEventTrigger::Get(&Live(go, "EventTriggerUp"));
    trigger->onUp = [handler = LuaHandler{{func, self}, Ref(go)}](KestroEngine::PointerEventData&) {
        handler();
    };
}

void UiLuaEvent::ExternalOnDown(SceneObject* go, const LuaTable& self, const LuaFunction& func) {
    auto* external = Live(go, "ExternalOnDown").GetOrAddComponent<ImageExternalEvent>();
    // UIAction carries no arguments, so the script function receives only self and the object.
    external->onDown = UIAction([handler = LuaHandler{{func, self}, Ref(go)}] { handler(); });
}

void UiLuaEvent::ExternalAddInvalidRect(SceneObject* go, KestroEngine::RectTransform* invalidRect) {
    SceneObject& object = Live(go, "ExternalAddInvalidRect");
    // Checked before GetOrAddComponent, so a bad rect transform throws without having added a
    // component to the object.
    if (!invalidRect || invalidRect->IsDestroyed())
        throw std::invalid_argument("UiLuaEvent.ExternalAddInvalidRect: the rect transform is null");
    object.GetOrAddComponent<ImageExternalEvent>()->AddInvalidRect(invalidRect);
}

void UiLuaEvent::ForceRebuildLayout(KestroEngine::RectTransform* trans) {
    // The rebuild takes a reference, so null and destroyed transforms have to be turned away
    // before the dereference.
    if (!trans || trans->IsDestroyed())
        throw std::invalid_argument("UiLuaEvent.ForceRebuildLayout: the rect transform is null");
    KestroEngine::LayoutRebuilder::ForceRebuildLayoutImmediate(*trans);
}

void UiLuaEvent::SetMaskHollowRectTrans(SceneObject* go, KestroEngine::RectTransform* hollowRectTrans) {
    auto* mask = Live(go, "SetMaskHollowRectTrans").GetComponent<MaskHollow>();
    // Without a mask the function returns before looking at the transform, so a null transform
    // throws only when the object has a MaskHollow.
    if (!mask) return;
    if (!hollowRectTrans || hollowRectTrans->IsDestroyed())
        throw std::invalid_argument("UiLuaEvent.SetMaskHollowRectTrans: the rect transform is null");
    mask->setHollowRect(ScreenTool::ToTopUiCenterRect(*hollowRectTrans));
}

// Unlike SetMaskHollowRectTrans this converts nothing: (10, 20, 300, 80) reaches the mask as those
// four values in that order. An object without a mask is ignored.
void UiLuaEvent::SetMaskHollowRect(SceneObject* go, const KestroEngine::Vector4& hollowRect) {
    if (auto* mask = Live(go, "SetMaskHollowRect").GetComponent<MaskHollow>())
        mask->setHollowRect({hollowRect.x, hollowRect.y, hollowRect.z, hollowRect.w});
}

void UiLuaEvent::MaskHollowDown(SceneObject* go, const LuaTable& self, const LuaFunction& func) {
    // A mask is not added when missing; the handler is then simply not installed and the script
    // gets no error.
    if (auto* mask = Live(go, "MaskHollowDown").GetComponent<MaskHollow>())
        mask->onHollowDown = UIAction([handler = LuaHandler{{func, self}, Ref(go)}] { handler(); });
}

void UiLuaEvent::MaskHollowUp(SceneObject* go, const LuaTable& self, const LuaFunction& func) {
    // Uses a different field from MaskHollowDown, so both handlers can be bound on one mask.
    if (auto* mask = Live(go, "MaskHollowUp").GetComponent<MaskHollow>())
        mask->onHollowUp = UIAction([handler = LuaHandler{{func, self}, Ref(go)}] { handler(); });
}

void UiLuaEvent::SetInteractable(KestroEngine::Component* com, bool interactable) {
    // dynamic_cast gives null for a null com as well as for a component that is not a Selectable,
    // so both are ignored without an error.
    auto* selectable = dynamic_cast<KestroEngine::Selectable*>(com);
    if (selectable && !selectable->IsDestroyed()) selectable->setInteractable(interactable);
}
