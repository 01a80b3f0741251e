/*
 * Turns input events injected from any thread into a stable picture of one frame. The inject
 * functions only append to a pending list under a mutex; `BeginFrame` takes that list, clears last
 * frame's one-frame flags and applies the events in the order they arrived. The query functions
 * then read the resulting state without locking, so they belong on the thread that runs
 * `BeginFrame`. Between two such calls their answers stay the same, whatever is injected
 * meanwhile.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

namespace KestroEngine {

namespace {

// One record serves every kind of event, so fields change meaning with `kind`: `id` is a finger
// for touches and a button index for mouse buttons, and `position` carries the scroll amount for
// `Scroll`. `phase` matters to touches alone, `key` to keys alone.
struct PendingEvent {
    enum Kind { TouchEvent, MouseMove, MouseButton, Scroll, Key } kind;
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    bool down = false;
    std::string key;
};

// The mutex is there for `pending`, the one member the inject functions write. `buttons` and
// `keys` hold what is down now and last across frames, while the Down and Up members hold changes
// of the current frame.
struct InputState {
    std::mutex mutex;
    std::vector<PendingEvent> pending;
    std::vector<Touch> touches;
    Vector2 mouse;
    Vector2 mouseDelta;
    std::array<bool, 3> buttons{}, buttonsDown{}, buttonsUp{};
    Vector2 scroll;
    std::set<std::string> keys, keysDown, keysUp;
    bool touchSupported = true;
};

InputState& input() {
    static InputState s;
    return s;
}

bool ValidButton(int b) {
    return b >= 0 && b < 3;
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(input().touches.size());
}
// An index out of range yields a default `Touch`, which reads as finger 0 in phase `Began`, so
// compare with `touchCount()` before trusting the result.
Touch Input::GetTouch(int index) {
    auto& t = input().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[index];
}
bool Input::touchSupported() {
    return input().touchSupported;
}
// Only changes what `touchSupported()` reports; injected touches are processed either way.
void Input::setTouchSupported(bool supported) {
    input().touchSupported = supported;
}

Vector3 Input::mousePosition() {
    return Vector3(input().mouse.x, input().mouse.y, 0.0f);
}
bool Input::GetMouseButton(int b) {
    return ValidButton(b) && input().buttons[b];
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && input().buttonsDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && input().buttonsUp[b];
}
Vector2 Input::mouseScrollDelta() {
    return input().scroll;
}

bool Input::GetKey(const std::string& key) {
    return input().keys.count(key) > 0;
}
bool Input::GetKeyDown(const std::string& key) {
    return input().keysDown.count(key) > 0;
}
bool Input::GetKeyUp(const std::string& key) {
    return input().keysUp.count(key) > 0;
}
// Codes that stand for mouse buttons are answered from the button state, where `MouseButtonOf`
// gives a non-negative index. Other codes go through their key name, and a code without a name
// counts as not held. The Down and Up overloads below follow the same route.
bool Input::GetKey(KeyCode key) {
    const int button = MouseButtonOf(key);
    if (button >= 0) return GetMouseButton(button);
    const std::string_view name = KeyNameOf(key);
    return !name.empty() && GetKey(std::string(name));
}
bool Input::GetKeyDown(KeyCode key) {
    const int button = MouseButtonOf(key);
    if (button >= 0) return GetMouseButtonDown(button);
    const std::string_view name = KeyNameOf(key);
    return !name.empty() && GetKeyDown(std::string(name));
}
bool Input::GetKeyUp(KeyCode key) {
    const int button = MouseButtonOf(key);
    if (button >= 0) return GetMouseButtonUp(button);
    const std::string_view name = KeyNameOf(key);
    return !name.empty() && GetKeyUp(std::string(name));
}
bool Input::anyKey() {
    auto& s = input();
    return !s.keys.empty() || s.buttons[0] || s.buttons[1] || s.buttons[2];
}

float Input::GetAxisRaw(const std::string& axisName) {
    const auto pair = [](const char* negative, const char* negative2, const char* positive,
                         const char* positive2) {
        // Two keys for the same direction count once, and opposite directions cancel: "left" with
        // "a" gives 0 - 1 = -1, "left" with "d" gives 1 - 1 = 0.
        const bool neg = GetKey(negative) || GetKey(negative2);
        const bool pos = GetKey(positive) || GetKey(positive2);
        return float(pos) - float(neg);
    };
    if (axisName == "Horizontal") return pair("left", "a", "right", "d");
    if (axisName == "Vertical") return pair("down", "s", "up", "w");
    // A mouse that moved 25 pixels to the right during the frame's events reads as 2.5.
    if (axisName == "Mouse X") return input().mouseDelta.x * 0.1f;
    if (axisName == "Mouse Y") return input().mouseDelta.y * 0.1f;
    if (axisName == "Mouse ScrollWheel") return input().scroll.y * 0.1f;
    throw std::invalid_argument("Input Axis " + axisName + " is not setup.");
}
float Input::GetAxis(const std::string& axisName) {
    return GetAxisRaw(axisName);
}

bool Input::anyKeyDown() {
    auto& s = input();
    return !s.keysDown.empty() || s.buttonsDown[0] || s.buttonsDown[1] || s.buttonsDown[2];
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    std::lock_guard lock(input().mutex);
    input().pending.push_back({PendingEvent::TouchEvent, fingerId, phase, position});
}
void Input::InjectMouseMove(Vector2 position) {
    std::lock_guard lock(input().mutex);
    input().pending.push_back({PendingEvent::MouseMove, 0, TouchPhase::Began, position});
}
void Input::InjectMouseButton(int button, bool down) {
    std::lock_guard lock(input().mutex);
    // `down` comes after the phase and position in the struct, so it is set by name instead of in
    // the braces.
    PendingEvent e{PendingEvent::MouseButton, button};
    e.down = down;
    input().pending.push_back(e);
}
void Input::InjectScroll(Vector2 delta) {
    std::lock_guard lock(input().mutex);
    input().pending.push_back({PendingEvent::Scroll, 0, TouchPhase::Began, delta});
}
void Input::InjectKey(const std::string& key, bool down) {
    std::lock_guard lock(input().mutex);
    PendingEvent e{PendingEvent::Key};
    e.down = down;
    e.key = key;
    input().pending.push_back(e);
}

// Must run before anything queries input in a frame, and once per frame: a second call would wipe
// the Down and Up flags before they were seen.
void Input::BeginFrame() {
    auto& s = input();
    std::vector<PendingEvent> events;
    {
        std::lock_guard lock(s.mutex);
        // Swapping keeps the lock short and leaves an empty list behind, so events injected while
        // these are applied wait for the next frame.
        events.swap(s.pending);
    }
    // Ended touches leave; the rest become stationary until moved again.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Touches that began last frame lose `Began` here, so a new touch reports it for one frame.
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }
    s.buttonsDown.fill(false);
    s.buttonsUp.fill(false);
    s.keysDown.clear();
    s.keysUp.clear();
    s.scroll = Vector2::zero();
    // Kept so the delta covers the net movement of the frame: moves from x 10 to 14 and then to 20
    // give 10, not 6.
    const Vector2 mouseBefore = s.mouse;
    for (auto& e : events) {
        switch (e.kind) {
            case PendingEvent::TouchEvent: {
                auto it = std::find_if(s.touches.begin(), s.touches.end(),
                                       [&](const Touch& t) { return t.fingerId == e.id; });
                if (it == s.touches.end()) {
                    // A finger that is not being tracked can only enter with `Began`; stray moves
                    // or ends are dropped. `continue` goes on to the next event of the outer loop.
                    if (e.phase != TouchPhase::Began) continue;
                    s.touches.push_back({e.id, e.position, Vector2::zero(), TouchPhase::Began, 1});
                } else {
                    it->deltaPosition = e.position - it->position;
                    it->position = e.position;
                    // A touch that began this frame keeps reporting Began until it ends.
                    if (!(it->phase == TouchPhase::Began && e.phase == TouchPhase::Moved))
                        it->phase = e.phase;
                }
                break;
            }
            case PendingEvent::MouseMove:
                s.mouse = e.position;
                break;
            case PendingEvent::MouseButton:
                // Guards the three-element arrays, since the inject function accepts any index.
                if (!ValidButton(e.id)) break;
                // Flags are raised on a change only, so a repeated press of a held button is no
                // new press. A press and release within one frame sets both Down and Up and leaves
                // the button not held, so a quick click is still noticed.
                if (e.down && !s.buttons[e.id]) s.buttonsDown[e.id] = true;
                if (!e.down && s.buttons[e.id]) s.buttonsUp[e.id] = true;
                s.buttons[e.id] = e.down;
                break;
            case PendingEvent::Scroll:
                // Several scroll events in a frame add up, unlike mouse moves, where the last
                // position wins.
                s.scroll = s.scroll + e.position;
                break;
            case PendingEvent::Key:
                // `keysDown` and `keys` change together, and the held set is checked first, so key
                // repeat raises no second Down.
                if (e.down && !s.keys.count(e.key)) s.keysDown.insert(e.key), s.keys.insert(e.key);
                if (!e.down && s.keys.count(e.key)) s.keysUp.insert(e.key), s.keys.erase(e.key);
                break;
        }
    }
    s.mouseDelta = s.mouse - mouseBefore;
}

// Also discards events still waiting, so nothing injected earlier shows up in the next frame. The
// lock is held throughout because of `pending`.
void Input::Reset() {
    auto& s = input();
    std::lock_guard lock(s.mutex);
    s.pending.clear();
    s.touches.clear();
    s.mouse = Vector2::zero();
    s.mouseDelta = Vector2::zero();
    s.buttons.fill(false);
    s.buttonsDown.fill(false);
    s.buttonsUp.fill(false);
    s.scroll = Vector2::zero();
    s.keys.clear();
    s.keysDown.clear();
    s.keysUp.clear();
    s.touchSupported = true;
}

}  // namespace KestroEngine
