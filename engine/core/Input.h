#pragma once

#include <string>
#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace KestroEngine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// Touches, mouse and keys as seen this frame. Headless: tests and the demo's input script inject events,
// which take effect at the start of the next frame.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static bool touchSupported();
    static void setTouchSupported(bool supported);

    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();

    // Keys by name ("escape", "a", "space", ...).
    static bool GetKey(const std::string& key);
    static bool GetKeyDown(const std::string& key);
    static bool GetKeyUp(const std::string& key);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // Axes from this frame's state: "Horizontal" and "Vertical" (-1, 0 or 1 from the arrow keys and
    // WASD), "Mouse X" and "Mouse Y" (the mouse's movement since the last frame, a tenth a pixel) and
    // "Mouse ScrollWheel" (a tenth of the vertical scroll). Headless, so there is no smoothing: GetAxis
    // and GetAxisRaw agree. Other names throw std::invalid_argument.
    static float GetAxis(const std::string& axisName);
    static float GetAxisRaw(const std::string& axisName);

    // Injection.
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void InjectMouseMove(Vector2 position);
    static void InjectMouseButton(int button, bool down);
    static void InjectScroll(Vector2 delta);
    static void InjectKey(const std::string& key, bool down);

    // Applies what was injected since the last frame; the engine calls it at the start of each frame.
    static void BeginFrame();
    static void Reset();
};

}  // namespace KestroEngine
