#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KestroEngine {
class Engine;
}

// A player stand-in for headless runs: timed input read from a file, one step a line. A POINT is a screen
// pixel "X Y", or "@PATH": the screen centre of the scene object PATH's rectangle (seen through its
// canvas's camera) when the step runs.
//   wait S             let S seconds of real time pass
//   waitfor PATH [S]   wait until the scene object PATH ("UIMsgbox/Img_bg/Btn_ok") is active; fails
//                      after S seconds (default 60)
//   click POINT        press and release the left mouse button
//   tap POINT          a touch that begins and ends
//   clickon PATH       press, release and click whatever lies on top at the centre of PATH; fails when
//                      something covers PATH
//   key NAME           press a key and release it on the next frame ("back" is the phone's back key,
//                      the escape key); keys that type (letters, digits, space, return, tab, backspace,
//                      delete, escape) also type their character
//   keydown NAME       hold a key down;  keyup NAME  let it go
//   type TEXT          type the rest of the line into the focused field
//   wheel POINT DX DY  turn the scroll wheel with the mouse over POINT
//   drag POINT POINT [FRAMES]  press at the first point, move to the second over FRAMES frames
//                      (default 10), release on the frame after
//   hold POINT S       press, hold S seconds of real time, release
//   pinch POINT D1 D2 [FRAMES]  two fingers on a horizontal line through POINT, D1 pixels apart, spread
//                      (or closed) to D2 over FRAMES frames (default 10), lifted on the frame after
//   pause / resume     the app goes to the background / comes back (the engine's pause)
// Empty lines and lines starting with "#" are skipped. The script runs in the frame loop, one step at a
// time; input injected in one frame takes effect in the next.
class InputScript {
public:
    enum class Kind {
        Wait,
        WaitFor,
        Click,
        Tap,
        ClickOn,
        Key,
        KeyDown,
        KeyUp,
        Type,
        Wheel,
        Drag,
        Hold,
        Pinch,
        Pause,
        Resume
    };

    struct Point {
        float x = 0.0f, y = 0.0f;
        std::string path;  // when set, the centre of this object's rectangle
    };

    struct Step {
        Kind kind = Kind::Wait;
        double seconds = 0.0;
        Point from, to;
        float a = 0.0f, b = 0.0f;  // wheel delta; pinch distances
        int frames = 0;
        std::string text;  // path, key name or typed text
        int line = 0;
    };

    // False with `error` naming the line and what was expected for anything it does not understand.
    static bool Parse(std::string_view text, std::vector<Step>& steps, std::string& error);
    static bool Load(const std::string& file, std::vector<Step>& steps, std::string& error);

    explicit InputScript(std::vector<Step> steps) : m_steps(std::move(steps)) {}
    ~InputScript();
    InputScript(const InputScript&) = delete;
    InputScript& operator=(const InputScript&) = delete;

    // Runs the script in `engine`'s frames, after each frame's updates, as the client does.
    void Attach(KestroEngine::Engine& engine);

    // Runs what is due at real time `now` (seconds); call once per frame.
    void Advance(double now);
    // Done once every step ran and its last press, key or touch was released.
    bool finished() const noexcept { return m_next >= m_steps.size(); }
    // Set when a step failed (a waitfor that timed out, a clickon on nothing); the script then stops.
    const std::string& failure() const noexcept { return m_failure; }

private:
    enum class Outcome {
        Pending,  // runs again next frame
        Yield,    // done; the next step starts next frame
        Done      // done; the next step may start this frame
    };

    Outcome RunStep(const Step& step, double now);
    Outcome RunClickOn(const Step& step, double now);
    Outcome Fail(const Step& step, const std::string& why);

    std::vector<Step> m_steps;
    size_t m_next = 0;
    double m_stepStart = -1.0;
    int m_stepFrame = 0;
    KestroEngine::Engine* m_engine = nullptr;
    int m_hook = 0;
    // The step's two points on screen, resolved when it started.
    std::array<float, 4> m_points{};
    // Where the last clickon target lay; a press waits until it holds still (opening animations).
    std::optional<std::array<float, 4>> m_clickArea;
    std::string m_failure;
};
