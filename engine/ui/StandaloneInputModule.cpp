/*
 * Turns polled touch and mouse input into UI events once per Process call. Each pointer has a
 * record in m_PointerData that lives across frames, so a press, a drag and a release seen in
 * different frames can be matched. A frame refreshes the record's position and raycast first, then
 * runs the press and release step, the hover step and the drag step, each relying on what the one
 * before left in the record. Touch records are dropped on release, while the mouse records stay
 * until the module is deactivated.
 */
#include "engine/ui/StandaloneInputModule.h"

#include "engine/core/Input.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(StandaloneInputModule, &BaseInputModule::StaticType(), [](auto&) {})

PointerEventData* StandaloneInputModule::GetPointerData(int pointerId) const {
    auto it = m_PointerData.find(pointerId);
    return it == m_PointerData.end() ? nullptr : it->second.get();
}

PointerEventData& StandaloneInputModule::GetOrCreate(int pointerId, bool& created) {
    // Indexing the map inserts an empty pointer for a new id, so an empty slot means the pointer
    // is seen for the first time. The record sits on the heap and the returned reference stays
    // valid while other ids are added, which ProcessMouseEvent relies on for the left button.
    auto& slot = m_PointerData[pointerId];
    created = !slot;
    if (created) {
        slot = std::make_unique<PointerEventData>(eventSystem());
        slot->pointerId = pointerId;
    }
    return *slot;
}

bool StandaloneInputModule::IsPointerOverGameObject(int pointerId) const {
    // An id without a record, such as a finger already lifted, counts as not being over anything.
    PointerEventData* d = GetPointerData(pointerId);
    return d && d->pointerEnter;
}

void StandaloneInputModule::UpdateModule() {}

void StandaloneInputModule::DeactivateModule() {
    // The exit events have to go out before the records are cleared, because only the records know
    // which objects the pointers are over.
    for (auto& [id, data] : m_PointerData) HandlePointerExitAndEnter(*data, nullptr);
    m_PointerData.clear();
    ClearSelection();
}

void StandaloneInputModule::ClearSelection() {
    EventSystem* es = eventSystem();
    if (es && es->currentSelectedGameObject()) es->SetSelectedGameObject(nullptr);
}

void StandaloneInputModule::RaycastFor(PointerEventData& data) {
    EventSystem* es = eventSystem();
    // Without an event system the record keeps the raycast it already had.
    if (!es) return;
    es->RaycastAll(data, m_RaycastResultCache);
    // The first hit is taken out before the shared list is emptied for the next pointer.
    data.pointerCurrentRaycast = FindFirstRaycast(m_RaycastResultCache);
    m_RaycastResultCache.clear();
}

void StandaloneInputModule::Process() {
    // A field being edited takes its keys itself; only otherwise do Enter and Escape submit and cancel.
    const bool used = SendUpdateEventToSelectedObject();
    EventSystem* es = eventSystem();
    if (!used && es && es->sendNavigationEvents()) SendSubmitEventToSelectedObject();
    // Touches win: a frame with at least one touch sends no mouse events.
    if (Input::touchCount() > 0)
        ProcessTouchEvents();
    else
        ProcessMouseEvent();
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject() {
    EventSystem* es = eventSystem();
    if (!es || !es->currentSelectedGameObject()) return false;
    BaseEventData data(es);
    ExecuteEvents::Execute<IUpdateSelectedHandler, BaseEventData>(es->currentSelectedGameObject(), data,
                                                                  &IUpdateSelectedHandler::OnUpdateSelected);
    // The handler marks the event as used to keep the keys for itself; with nothing selected the
    // result is false and Process goes on to the submit step.
    return data.used();
}

void StandaloneInputModule::SendSubmitEventToSelectedObject() {
    EventSystem* es = eventSystem();
    if (!es || !es->currentSelectedGameObject()) return;
    BaseEventData data(es);
    if (Input::GetKeyDown(kSubmitKey) || Input::GetKeyDown(kSubmitKeypadKey))
        ExecuteEvents::Execute<ISubmitHandler, BaseEventData>(es->currentSelectedGameObject(), data,
                                                              &ISubmitHandler::OnSubmit);
    // The submit handler may have changed the selection.
    if (Input::GetKeyDown(kCancelKey) && es->currentSelectedGameObject())
        ExecuteEvents::Execute<ICancelHandler, BaseEventData>(es->currentSelectedGameObject(), data,
                                                              &ICancelHandler::OnCancel);
}

void StandaloneInputModule::ProcessTouchEvents() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        bool created = false;
        PointerEventData& data = GetOrCreate(touch.fingerId, created);
        data.Reset();
        // A finger that has no record yet is treated as pressed even in a later phase, for example
        // when the records were cleared while it was down. Otherwise its release would have no
        // press to pair with.
        const bool pressed = created || touch.phase == TouchPhase::Began;
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        if (created) data.position = touch.position;
        // The delta needs the old position, so it is taken before the position is overwritten:
        // from (100, 50) to (104, 50) it is (4, 0). On a press it is zero.
        data.delta = pressed ? Vector2::zero() : touch.position - data.position;
        data.position = touch.position;
        data.button = PointerEventData::InputButton::Left;
        data.scrollDelta = Vector2::zero();
        // A cancelled touch is over nothing, so its release still sends pointer up to the pressed
        // object but cannot match it for a click.
        if (touch.phase == TouchPhase::Canceled)
            data.pointerCurrentRaycast.Clear();
        else
            RaycastFor(data);
        ProcessPress(data, pressed, released, true);
        if (!released) {
            ProcessMove(data);
            ProcessDrag(data);
        } else {
            // A lifted finger hovers over nothing, so it leaves its object before the record goes.
            // The click history goes with the record, and a later touch with the same id starts
            // afresh.
            HandlePointerExitAndEnter(data, nullptr);
            m_PointerData.erase(touch.fingerId);
        }
    }
}

void StandaloneInputModule::ProcessMouseEvent() {
    bool created = false;
    PointerEventData& left = GetOrCreate(kMouseLeftId, created);
    left.Reset();
    const Vector3 mp = Input::mousePosition();
    const Vector2 pos{mp.x, mp.y};
    // On the first frame there is no earlier position, so the delta is made zero instead of a jump
    // from the default position.
    if (created) left.position = pos;
    left.delta = pos - left.position;
    left.position = pos;
    left.scrollDelta = Input::mouseScrollDelta();
    left.button = PointerEventData::InputButton::Left;
    RaycastFor(left);

    struct ButtonState {
        int id;
        int button;
        PointerEventData::InputButton which;
    };
    const ButtonState buttons[] = {{kMouseLeftId, 0, PointerEventData::InputButton::Left},
                                   {kMouseRightId, 1, PointerEventData::InputButton::Right},
                                   {kMouseMiddleId, 2, PointerEventData::InputButton::Middle}};
    for (const auto& b : buttons) {
        bool made = false;
        PointerEventData& data = b.id == kMouseLeftId ? left : GetOrCreate(b.id, made);
        // The three buttons are one device, so the right and middle records copy the left one's
        // position and raycast instead of casting again. They keep their own press and drag state.
        if (b.id != kMouseLeftId) {
            data.Reset();
            data.position = left.position;
            data.delta = left.delta;
            data.scrollDelta = left.scrollDelta;
            data.pointerCurrentRaycast = left.pointerCurrentRaycast;
            data.button = b.which;
        }
        const bool pressed = Input::GetMouseButtonDown(b.button);
        const bool released = Input::GetMouseButtonUp(b.button);
        ProcessPress(data, pressed, released, false);
        // Hover is tracked by the left record alone; otherwise an object would be entered once per
        // button.
        if (b.id == kMouseLeftId) ProcessMove(data);
        ProcessDrag(data);
    }
    if (left.IsScrolling()) {
        SceneObject* over = left.pointerCurrentRaycast.gameObject.get();
        ExecuteEvents::ExecuteHierarchy<IScrollHandler, PointerEventData>(over, left,
                                                                          &IScrollHandler::OnScroll);
    }
}

void StandaloneInputModule::DeselectIfSelectionChanged(SceneObject* currentOverGo, PointerEventData& data) {
    EventSystem* es = eventSystem();
    if (!es) return;
    // The selection is cleared when the press lands outside the selected object, including on
    // something that cannot be selected. Nothing is selected here in its place.
    SceneObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (selectHandler != es->currentSelectedGameObject()) es->SetSelectedGameObject(nullptr, &data);
}

void StandaloneInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch) {
    Ref<SceneObject> currentOver = data.pointerCurrentRaycast.gameObject;
    SceneObject* currentOverGo = currentOver ? currentOver.get() : nullptr;
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = Vector2::zero();
        data.dragging = false;
        // Set before the potential-drag event below, so that its handler can switch the threshold
        // off and let the drag start at the first movement.
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Done before the down event, so the old selection is already gone when OnPointerDown
        // runs.
        DeselectIfSelectionChanged(currentOverGo, data);
        // A touch has no hover before it lands, and ProcessMove runs only after this step.
        // Entering here makes the enter event come before the down event.
        if (isTouch && data.pointerEnter.get() != currentOverGo)
            HandlePointerExitAndEnter(data, currentOverGo);
        SceneObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler, PointerEventData>(
            currentOverGo, data, &IPointerDownHandler::OnPointerDown);
        // An object that handles clicks but not pointer down still has to become the pressed one,
        // or the release could not click it.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        const float now = Time::unscaledTime();
        // lastPress outlives the release, unlike pointerPress, so repeated presses can be
        // recognised. The time is measured from the previous press: presses of one object at 1.0,
        // 1.2 and 1.6 seconds count 1, 2 and 1.
        if (newPressed && data.lastPress.get() == newPressed) {
            if (now - data.clickTime < kDoubleClickTime)
                ++data.clickCount;
            else
                data.clickCount = 1;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.pointerPress = Ref<SceneObject>(newPressed);
        data.lastPress = Ref<SceneObject>(newPressed);
        data.rawPointerPress = currentOver;
        data.pointerDrag = Ref<SceneObject>(ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo));
        if (data.pointerDrag)
            ExecuteEvents::Execute<IInitializePotentialDragHandler, PointerEventData>(
                data.pointerDrag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        // Up goes to the object that was pressed, wherever the pointer is now.
        ExecuteEvents::Execute<IPointerUpHandler, PointerEventData>(data.pointerPress, data,
                                                                    &IPointerUpHandler::OnPointerUp);
        SceneObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        // A click needs the press and the release on the same handler.
        if (data.pointerPress && data.pointerPress.get() == upHandler && data.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler, PointerEventData>(
                data.pointerPress, data, &IPointerClickHandler::OnPointerClick);
        else if (data.pointerDrag && data.dragging)
            ExecuteEvents::ExecuteHierarchy<IDropHandler, PointerEventData>(currentOverGo, data,
                                                                            &IDropHandler::OnDrop);
        // The press state is cleared only after the click or drop, whose handlers can still read
        // it. pointerDrag and dragging stay set until the end-drag event has gone out.
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        if (data.pointerDrag && data.dragging)
            ExecuteEvents::Execute<IEndDragHandler, PointerEventData>(data.pointerDrag, data,
                                                                      &IEndDragHandler::OnEndDrag);
        data.dragging = false;
        data.pointerDrag = nullptr;
        // When the mouse is released over an object other than the hovered one, hover is taken
        // down completely and built again for the object now under the pointer.
        if (!isTouch && data.button == PointerEventData::InputButton::Left &&
            currentOverGo != data.pointerEnter.get()) {
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, currentOverGo);
        }
    }
}

void StandaloneInputModule::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
}

void StandaloneInputModule::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging) {
        EventSystem* es = eventSystem();
        const float threshold = es ? static_cast<float>(es->pixelDragThreshold()) : 10.0f;
        // Squared lengths are compared, which avoids a square root. With a threshold of 10, a move
        // of (6, 8) gives 36 + 64 = 100 and just starts the drag.
        const bool start = !data.useDragThreshold ||
                           (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
        if (start) {
            ExecuteEvents::Execute<IBeginDragHandler, PointerEventData>(data.pointerDrag, data,
                                                                        &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
        }
    }
    // Checked again because OnBeginDrag has just run and may have cleared the drag target.
    if (data.dragging && data.pointerDrag) {
        // When the drag belongs to another object than the press, such as a list around a button,
        // the pressed object gets its up event now and loses its click.
        if (data.pointerPress != data.pointerDrag) {
            ExecuteEvents::Execute<IPointerUpHandler, PointerEventData>(data.pointerPress, data,
                                                                        &IPointerUpHandler::OnPointerUp);
            data.eligibleForClick = false;
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute<IDragHandler, PointerEventData>(data.pointerDrag, data, &IDragHandler::OnDrag);
    }
}

}  // namespace KestroEngine
