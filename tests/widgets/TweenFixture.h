/*
 * Gives the tween tests a running engine with a fixed frame length, objects to tween and a record
 * of the engine's log. A test creates its objects through the fixture, which holds on to them, and
 * then moves time on by frames or seconds.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineHarness.h"
#include "widgets/Tweener.h"

namespace WidgetTest {

// Engine log lines for as long as it lives.
class LogLines {
public:
    // The subscription holds a pointer to this object, which is why copying is ruled out and the
    // destructor must unsubscribe.
    LogLines() {
        m_id = KestroEngine::Log::Subscribe([this](const std::string& text, const std::string&,
                                                   KestroEngine::LogType) { lines.push_back(text); });
    }
    ~LogLines() { KestroEngine::Log::Unsubscribe(m_id); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& line : lines) n += line == text;
        return n;
    }
    std::vector<std::string> lines;

private:
    int m_id;
};

// A fresh engine at 30 frames per second that has run its first (timeless) frame.
class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() {
        KestroEngine::Log::SetEcho(false);
        harness.Step();
        // The current tweener is static and could otherwise carry over from an earlier test.
        Tweener::setCurrent(nullptr);
    }
    ~TweenFixture() override { KestroEngine::Log::SetEcho(true); }

    KestroEngine::SceneObject* NewObject(const std::string& name = "tweened") {
        objects.push_back(KestroEngine::SceneObject::Create(name));
        return objects.back().get();
    }
    KestroEngine::SceneObject* NewUiObject(const std::string& name = "panel") {
        objects.push_back(KestroEngine::CreateUiObject(name));
        return objects.back().get();
    }
    void Step(int frames = 1) { harness.Step(frames); }
    void StepSeconds(double seconds) { harness.StepSeconds(seconds); }

    KestroTest::EngineHarness harness{1.0 / 30.0};
    // Holds the objects whose raw pointers the tests use. Declared after the harness, so it is
    // released before the engine goes down.
    std::vector<KestroEngine::Ref<KestroEngine::SceneObject>> objects;
};

}  // namespace WidgetTest
