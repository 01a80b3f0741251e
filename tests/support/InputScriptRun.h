#pragma once

#include <string>
#include <vector>

#include "startup/InputScript.h"
#include "tests/support/EngineHarness.h"

namespace KestroTest {

// Runs an input script in the engine's own frames, as the client does, until it has finished and its last
// input has landed. "" when it ran through, else its parse error or failure.
inline std::string RunInputScript(EngineHarness& harness, const std::string& text, int maxFrames = 600) {
    std::vector<InputScript::Step> steps;
    std::string error;
    if (!InputScript::Parse(text, steps, error)) return error;
    InputScript script(std::move(steps));
    script.Attach(harness.engine());
    if (!harness.StepUntil([&] { return script.finished() || !script.failure().empty(); }, maxFrames))
        return "the input script did not finish";
    harness.Step();
    return script.failure();
}

}  // namespace KestroTest
