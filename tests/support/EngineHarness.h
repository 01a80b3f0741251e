#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace KestroTest {

// A fresh engine on a manual clock; each Step advances the clock by one frame time and runs a frame.
// Process-wide engine statics (input, screen, scene providers, built-in templates) start clean.
class EngineHarness {
public:
    explicit EngineHarness(double frameSeconds = 1.0 / 30.0);
    ~EngineHarness();

    KestroEngine::Engine& engine() { return *m_engine; }
    KestroEngine::ManualClock& clock() { return *m_clock; }
    double frameSeconds() const { return m_frameSeconds; }

    void Step(int frames = 1);
    // Steps frames until `seconds` of real (manual) time passed.
    void StepSeconds(double seconds);
    // Steps until the condition holds; false after `maxFrames`.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 1000);

private:
    double m_frameSeconds;
    KestroEngine::ManualClock* m_clock;  // owned by the engine
    std::unique_ptr<KestroEngine::Engine> m_engine;
};

// A temporary folder removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);

}  // namespace KestroTest
