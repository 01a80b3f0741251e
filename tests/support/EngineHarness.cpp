/*
 * Runs the engine for tests on a clock that moves only when a frame is stepped, and offers
 * temporary folders and whole-file reading and writing. The harness clears process-wide engine
 * state before it creates the engine and again when it goes, so two harnesses must not overlap.
 */
#include "tests/support/EngineHarness.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "engine/assets/BuiltinResources.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"

namespace KestroTest {

using namespace KestroEngine;

EngineHarness::EngineHarness(double frameSeconds) : m_frameSeconds(frameSeconds) {
    Input::Reset();
    Screen::Reset();
    SceneManager::Reset();
    BuiltinResources::Clear();
    MainThreadQueue::Main().Drain();
    auto clock = std::make_unique<ManualClock>();
    // The engine takes ownership of the clock, so this raw pointer is valid only while m_engine
    // lives.
    m_clock = clock.get();
    m_engine = std::make_unique<Engine>(std::move(clock));
}

EngineHarness::~EngineHarness() {
    // Cached templates are destroyed while the engine still runs, which breaks their reference cycles.
    BuiltinResources::Clear();
    m_engine.reset();
    // Empties the queue once the engine is gone, so work posted during its shutdown does not reach
    // the next test.
    MainThreadQueue::Main().Drain();
    SceneManager::Reset();
    Input::Reset();
}

void EngineHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Time moves first, so the frame already sees its new time.
        m_clock->Advance(m_frameSeconds);
        m_engine->Step();
    }
}

void EngineHarness::StepSeconds(double seconds) {
    // The margin absorbs rounding: from zero, ten steps of 0.1 sum to slightly less than 1.0, and
    // without it an eleventh frame would run.
    double end = m_clock->Now() + seconds - 1e-9;
    while (m_clock->Now() < end) Step();
}

bool EngineHarness::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Step();
    }
    // Tested once more, so a condition met by the last frame counts.
    return condition();
}

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("kestro-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        // False means the folder already exists. Only a folder created here is kept, since the
        // destructor deletes it with its contents.
        if (std::filesystem::create_directory(candidate)) {
            m_path = candidate.string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form does not throw on a file system error, as a destructor must not.
    std::filesystem::remove_all(m_path, ec);
}

void WriteFile(const std::string& path, const std::string& content) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + path);
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace KestroTest
