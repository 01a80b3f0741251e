/*
 * Plays a list of parsed steps into the engine as injected input, spread over frames. Attach hooks
 * Advance into the stage after the updates; Advance calls RunStep for the current step, and the
 * Outcome it gets back decides whether that step runs again, the next one starts at once, or the
 * next one waits a frame. A negative m_stepStart means the current step has not started, and
 * m_stepFrame numbers the calls made for it. A failure text stops the script for good.
 */
#include "startup/InputScript.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TypedInput.h"
#include "startup/InputKeys.h"

using namespace KestroEngine;

namespace {

// The active scene object at "root/child/..."; the root is found by name.
SceneObject* FindPath(const std::string& path) {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    // "UIMsgbox/Img_bg/Btn_ok" splits into the root "UIMsgbox" and the child path "Img_bg/Btn_ok".
    // Without a slash, substr takes the whole path as the root's name.
    const size_t slash = path.find('/');
    SceneObject* root = engine->FindObject(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    Transform* found = root->transform().Find(path.substr(slash + 1));
    // A child that exists but is inactive, itself or through a parent, counts as not found. This
    // is what makes waitfor wait until a window is really open.
    if (!found || !found->sceneObject()->activeInHierarchy()) return nullptr;
    return found->sceneObject();
}

// PATH's rectangle on screen (left, bottom, right, top).
std::optional<std::array<float, 4>> ScreenArea(const std::string& path) {
    SceneObject* target = FindPath(path);
    // Only an object with a RectTransform has a rectangle; a plain Transform gives no area, just
    // like a missing object.
    auto* rect = target ? dynamic_cast<RectTransform*>(&target->transform()) : nullptr;
    if (!rect) return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    Canvas* canvas = target->GetComponentInParent<Canvas>();
    Camera* camera = canvas && canvas->rootCanvas() ? canvas->rootCanvas()->worldCamera() : nullptr;
    // Corner 0 is the lower left and corner 2 the upper right, so these two span the rectangle.
    const Vector2 low = RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const Vector2 high = RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    return std::array<float, 4>{low.x, low.y, high.x, high.y};
}

Vector2 Centre(const std::array<float, 4>& area) {
    return {(area[0] + area[2]) * 0.5f, (area[1] + area[3]) * 0.5f};
}

// The area when PATH (or something inside it) lies on top at its centre; nothing when it is missing or
// covered.
std::optional<std::array<float, 4>> ClickArea(const std::string& path) {
    const auto area = ScreenArea(path);
    EventSystem* events = EventSystem::current();
    if (!area || !events) return std::nullopt;
    PointerEventData data(events);
    data.position = Centre(*area);
    std::vector<RaycastResult> hits;
    events->RaycastAll(data, hits);
    if (hits.empty() || !hits.front().gameObject) return std::nullopt;
    const Transform& target = FindPath(path)->transform();
    // Climbs from the topmost hit towards the root, so a label inside a button counts as the
    // button. A hit whose parents never include the target means something else covers it.
    for (Transform* t = &hits.front().gameObject->transform(); t; t = t->parent())
        if (t == &target) return area;
    return std::nullopt;
}

Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}

void PressKey(const std::string& name) {
    Input::InjectKey(name, true);
    // Shift is read from the engine's key state, so "keydown left shift" followed by "key a" types
    // "A": keydown yields, and the shift press has taken effect by the next frame.
    const std::string typed =
        InputKeys::Typed(name, Input::GetKey("left shift") || Input::GetKey("right shift"));
    if (!typed.empty()) TypedInput::Inject(typed);
}

}  // namespace

InputScript::~InputScript() {
    // The hook's lambda holds this, so it must go before the script does. When the engine is no
    // longer the current one, the stored pointer may dangle and is only compared, not followed.
    if (m_engine && Engine::currentOrNull() == m_engine) m_engine->RemoveStageHook(m_hook);
}

void InputScript::Attach(Engine& engine) {
    // Attach a script once: only the latest hook id is kept for the destructor to remove.
    m_engine = &engine;
    m_hook = engine.AddStageHook(FrameStage::AfterUpdate,
                                 [this] { Advance(Time::realtimeSinceStartupAsDouble()); });
}

void InputScript::Advance(double now) {
    // Steps that return Done chain within one call: a waitfor whose object is already active lets
    // the click after it press in the same frame.
    while (!finished() && m_failure.empty()) {
        const Step& step = m_steps[m_next];
        if (m_stepStart < 0) {
            m_stepStart = now;
            m_stepFrame = 0;
        }
        const Outcome outcome = RunStep(step, now);
        // Counted after the call, so a step sees 0 on its first run. RunClickOn sets -1 so that
        // its next run sees 0 again.
        ++m_stepFrame;
        if (outcome == Outcome::Pending) return;
        ++m_next;
        m_stepStart = -1.0;
        if (outcome == Outcome::Yield) return;
    }
}

InputScript::Outcome InputScript::Fail(const Step& step, const std::string& why) {
    m_failure = "input script line " + std::to_string(step.line) + ": " + why;
    // Pending keeps Advance from moving past the failed step, so finished() stays false and
    // callers must look at failure() as well.
    return Outcome::Pending;
}

InputScript::Outcome InputScript::RunStep(const Step& step, double now) {
    // Points are resolved once, when the step starts, so a drag follows the place it began on.
    if (m_stepFrame == 0) {
        // Steps that use one point or none leave the others at their defaults, which resolve to
        // (0, 0) and are not read.
        for (int i = 0; i < 2; ++i) {
            const Point& point = i == 0 ? step.from : step.to;
            Vector2 at(point.x, point.y);
            if (!point.path.empty()) {
                const auto area = ScreenArea(point.path);
                if (!area) return Fail(step, "nothing on screen at " + point.path);
                at = Centre(*area);
            }
            m_points[i * 2] = at.x;
            m_points[i * 2 + 1] = at.y;
        }
    }
    const Vector2 from(m_points[0], m_points[1]);
    const Vector2 to(m_points[2], m_points[3]);
    const int frame = m_stepFrame;
    switch (step.kind) {
        case Kind::Wait:
            return now - m_stepStart >= step.seconds ? Outcome::Done : Outcome::Pending;
        case Kind::WaitFor:
            // The object is looked up before the time is checked, so one that appears just as the
            // limit passes still counts.
            if (FindPath(step.text)) return Outcome::Done;
            if (now - m_stepStart > step.seconds) return Fail(step, step.text + " never showed");
            return Outcome::Pending;
        case Kind::ClickOn:
            return RunClickOn(step, now);
        case Kind::Click:
            if (frame == 0) {
                Input::InjectMouseMove(from);
                Input::InjectMouseButton(0, true);
                return Outcome::Pending;
            }
            // The release comes one frame after the press, since injected input takes effect a
            // frame later and both must be seen separately.
            Input::InjectMouseButton(0, false);
            return Outcome::Yield;
        case Kind::Tap:
            Input::InjectTouch(0, frame == 0 ? TouchPhase::Began : TouchPhase::Ended, from);
            return frame == 0 ? Outcome::Pending : Outcome::Yield;
        case Kind::Key:
            if (frame == 0) {
                PressKey(step.text);
                return Outcome::Pending;
            }
            Input::InjectKey(step.text, false);
            return Outcome::Yield;
        case Kind::KeyDown:
            PressKey(step.text);
            return Outcome::Yield;
        case Kind::KeyUp:
            Input::InjectKey(step.text, false);
            return Outcome::Yield;
        case Kind::Type:
            TypedInput::Inject(step.text);
            return Outcome::Yield;
        case Kind::Wheel:
            Input::InjectMouseMove(from);
            Input::InjectScroll(Vector2(step.a, step.b));
            return Outcome::Yield;
        case Kind::Drag:
            if (frame == 0) {
                Input::InjectMouseMove(from);
                Input::InjectMouseButton(0, true);
                return Outcome::Pending;
            }
            // With 10 frames, frames 1 to 10 each move a tenth of the way, frame 10 lands exactly
            // on the end point, and frame 11 releases there.
            if (frame <= step.frames) {
                Input::InjectMouseMove(
                    Lerp(from, to, static_cast<float>(frame) / static_cast<float>(step.frames)));
                return Outcome::Pending;
            }
            Input::InjectMouseButton(0, false);
            return Outcome::Yield;
        case Kind::Hold:
            if (frame == 0) {
                Input::InjectMouseMove(from);
                Input::InjectMouseButton(0, true);
                return Outcome::Pending;
            }
            if (now - m_stepStart < step.seconds) return Outcome::Pending;
            Input::InjectMouseButton(0, false);
            return Outcome::Yield;
        case Kind::Pinch: {
            // Going from 100 to 200 pixels over 10 frames, frame 5 has t = 0.5 and a distance of
            // 150, so each finger is 75 from the centre. On frame 11 the cap holds t at 1, and the
            // fingers lift at the final distance.
            const float t = std::min(1.0f, static_cast<float>(frame) / static_cast<float>(step.frames));
            const float half = (step.a + (step.b - step.a) * t) * 0.5f;
            const TouchPhase phase = frame == 0             ? TouchPhase::Began
                                     : frame <= step.frames ? TouchPhase::Moved
                                                            : TouchPhase::Ended;
            Input::InjectTouch(0, phase, Vector2(from.x - half, from.y));
            Input::InjectTouch(1, phase, Vector2(from.x + half, from.y));
            return phase == TouchPhase::Ended ? Outcome::Yield : Outcome::Pending;
        }
        case Kind::Pause:
        case Kind::Resume:
            if (Engine* engine = Engine::currentOrNull()) engine->SetPaused(step.kind == Kind::Pause);
            return Outcome::Yield;
    }
    return Outcome::Done;
}

// A real click through the input module, once the target has held still for a frame, so the press and
// the release land on it even while a window opens with an animation.
InputScript::Outcome InputScript::RunClickOn(const Step& step, double now) {
    // The frame number stays at 0 while the target is being watched, and the press clears
    // m_clickArea. A later frame with no area therefore means the button is down and must be
    // released.
    if (m_stepFrame > 0 && !m_clickArea) {
        Input::InjectMouseButton(0, false);
        return Outcome::Yield;
    }
    auto area = ClickArea(step.text);
    if (!area || area != m_clickArea) {
        // The four edges must equal those of the previous frame exactly. At best the first run
        // stores the area, the second presses and the third releases; a target that moves or gets
        // covered starts the wait over.
        m_clickArea = area;
        // Not pressed yet: keep the step in its first frames until the target holds still.
        m_stepFrame = -1;
        // m_stepStart is not reset with the frame number, so the ten seconds cover the whole wait,
        // including a target that is visible but keeps moving.
        if (now - m_stepStart > 10.0) return Fail(step, "nothing to click at " + step.text);
        return Outcome::Pending;
    }
    m_clickArea.reset();
    Input::InjectMouseMove(Centre(*area));
    Input::InjectMouseButton(0, true);
    return Outcome::Pending;
}
