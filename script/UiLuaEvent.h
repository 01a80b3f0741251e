#pragma once

#include "bridge/LuaRef.h"
#include "engine/math/Vector4.h"

namespace KestroEngine {
class Component;
class RectTransform;
class SceneObject;
}  // namespace KestroEngine

// Binds window scripts to the controls of a window. Each binder makes a Lua function the control's only
// script handler for one event: binding again replaces the earlier handler. When the control fires, the
// function is called with the self table (only when one was given), the scene object, then the control's
// value. A nil scene object, or a missing control where the binder needs one, is an error and binds
// nothing. A Lua error in a handler reaches the code that raised the event. Main thread only.
class UiLuaEvent {
public:
    using LuaTable = KestroLua::LuaTable;
    using LuaFunction = KestroLua::LuaFunction;

    // The press-scale button's onClick when go has one (the button's click is then left alone); otherwise
    // the button's click, a button being added when go has none.
    static void ButtonClick(KestroEngine::SceneObject* go, const LuaTable& self, const LuaFunction& func);
    // Every press-scale button on go and below it (inactive ones too) gets one shared handler; with
    // pureButton every plain button gets its own. Either way each reports its own object.
    static void ButtonClicksInChildren(KestroEngine::SceneObject* go, const LuaTable& self,
                                       const LuaFunction& func, bool pureButton);
    // (go, isOn).
    static void ToggleClick(KestroEngine::SceneObject* go, const LuaTable& self, const LuaFunction& func);
    // (go, index of the selected option).
    static void DropdownClick(KestroEngine::SceneObject* go, const LuaTable& self, const LuaFunction& func);
    // (go, text) on every change, and at the end of an edit.
    static void InputFieldChange(KestroEngine::SceneObject* go, const LuaTable& self,
                                 const LuaFunction& func);
    static void InputFieldEndEdit(KestroEngine::SceneObject* go, const LuaTable& self,
                                  const LuaFunction& func);
    // (go, normalized scroll position).
    static void ScrollRectValueChange(KestroEngine::SceneObject* go, const LuaTable& self,
                                      const LuaFunction& func);
    // (go, the loop scroll list's normalized position).
    static void LoopScrollRectValueChange(KestroEngine::SceneObject* go, const LuaTable& self,
                                          const LuaFunction& func);
    // (go, value).
    static void SliderValueChange(KestroEngine::SceneObject* go, const LuaTable& self,
                                  const LuaFunction& func);
    // Through the object's UIEventTrigger: (go, movement since the last drag event), (go), (go).
    static void EventTriggerDrag(KestroEngine::SceneObject* go, const LuaTable& self,
                                 const LuaFunction& func);
    static void EventTriggerDown(KestroEngine::SceneObject* go, const LuaTable& self,
                                 const LuaFunction& func);
    static void EventTriggerUp(KestroEngine::SceneObject* go, const LuaTable& self, const LuaFunction& func);
    // The onDown of go's ImageExternalEvent, one being added when go has none: (go) on a tap outside.
    static void ExternalOnDown(KestroEngine::SceneObject* go, const LuaTable& self, const LuaFunction& func);
    // Adds invalidRect to the areas of go's ImageExternalEvent (added when missing), unless it is there.
    static void ExternalAddInvalidRect(KestroEngine::SceneObject* go, KestroEngine::RectTransform* invalidRect);

    // Rebuilds the layout of trans and its children at once.
    static void ForceRebuildLayout(KestroEngine::RectTransform* trans);
    // The hole of go's MaskHollow: the screen area of hollowRectTrans in centre-origin canvas units, or
    // (x, y, width z, height w). Without a MaskHollow on go nothing happens.
    static void SetMaskHollowRectTrans(KestroEngine::SceneObject* go,
                                       KestroEngine::RectTransform* hollowRectTrans);
    static void SetMaskHollowRect(KestroEngine::SceneObject* go, const KestroEngine::Vector4& hollowRect);
    // The onHollowDown / onHollowUp of go's MaskHollow: (go). Without a MaskHollow nothing happens.
    static void MaskHollowDown(KestroEngine::SceneObject* go, const LuaTable& self, const LuaFunction& func);
    static void MaskHollowUp(KestroEngine::SceneObject* go, const LuaTable& self, const LuaFunction& func);
    // Sets the interactable flag of a live selectable control; anything else is left alone.
    static void SetInteractable(KestroEngine::Component* com, bool interactable);
};
