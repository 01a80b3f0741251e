#pragma once

#include <array>
#include <optional>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A player stand-in for headless runs: timed pointer input read from a file, one step a line.
//   wait S           let S seconds of real time pass
//   waitfor PATH [S] wait until the scene object PATH ("UIMsgbox/Img_bg/Btn_ok") is active; fails
//                    after S seconds (default 60)
//   click X Y        press and release the left mouse button at screen pixel (X, Y)
//   tap X Y          a touch that begins and ends at (X, Y)
//   clickon PATH     press, release and click whatever lies on top at the screen centre of PATH's
//                    rectangle (seen through its canvas's camera); fails when something covers PATH
// Empty lines and lines starting with "#" are skipped. The script runs in the frame loop, one step at a
// time; input injected in one frame takes effect in the next.
class InputScript {
public:
    struct Step {
        enum class Kind { Wait, WaitFor, Click, Tap, ClickOn } kind = Kind::Wait;
        double seconds = 0.0;
        float x = 0.0f, y = 0.0f;
        std::string path;
        int line = 0;
    };

    // False with `error` naming the line for anything it does not understand.
    static bool Parse(std::string_view text, std::vector<Step>& steps, std::string& error);
    static bool Load(const std::string& file, std::vector<Step>& steps, std::string& error);

    explicit InputScript(std::vector<Step> steps) : m_steps(std::move(steps)) {}

    // Runs what is due at real time `now` (seconds); call once per frame.
    void Advance(double now);
    // Done once every step ran and its last press or touch was released.
    bool finished() const noexcept { return m_next >= m_steps.size() && !m_releasePending && !m_touchPending; }
    // Set when a step failed (a waitfor that timed out, a clickon on nothing); the script then stops.
    const std::string& failure() const noexcept { return m_failure; }

private:
    bool RunStep(const Step& step, double now);

    std::vector<Step> m_steps;
    size_t m_next = 0;
    double m_stepStart = -1.0;
    bool m_releasePending = false;
    bool m_touchPending = false;
    float m_pendingX = 0.0f, m_pendingY = 0.0f;
    // Where the last clickon target lay; a press waits until it holds still (opening animations).
    std::optional<std::array<float, 4>> m_clickArea;
    std::string m_failure;
};
