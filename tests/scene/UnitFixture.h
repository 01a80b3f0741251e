#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorController.h"
#include "scene/MotionHash.h"
#include "scene/Unit.h"
#include "tests/support/EngineHarness.h"

namespace UnitTestSupport {

struct MotionState {
    const char* name;
    float length;
    bool loop;
};

// The standard motions plus "Long" (a 4 s clip), each entered from any state when "index" holds its
// full-path hash, over `fade` seconds.
inline KestroEngine::Ref<KestroEngine::AnimatorController> MotionController(float fade = 0.0f) {
    using KestroEngine::AnimatorController;
    auto controller = KestroEngine::MakeRef<AnimatorController>();
    controller->AddParameter("index");
    const int layer = controller->AddLayer("Base Layer");
    const MotionState states[] = {
        {"Idle", 1.0f, true},      {"Walk", 1.0f, false},     {"Run", 1.0f, true},
        {"Jump", 1.0f, false},     {"Attacked", 1.0f, false}, {"Die", 1.0f, false},
        {"FloatUp", 1.0f, false},  {"Floating", 1.0f, false}, {"FloatDown", 1.0f, false},
        {"FallDown", 1.0f, false}, {"Falling", 1.0f, false},  {"FallUp", 1.0f, false},
        {"Long", 4.0f, false},
    };
    for (const auto& s : states) {
        const int index = controller->AddState(layer, s.name, s.length, s.loop);
        controller->AddTransition(layer, -1, index, fade)
            .conditions.push_back({MotionHash::CtrlIndexHash, AnimatorController::ConditionMode::Equals,
                                   controller->layers()[0].states[static_cast<size_t>(index)].fullPathHash});
    }
    return controller;
}

inline int Hash(const std::string& state) {
    return KestroEngine::Animator::StringToHash("Base Layer." + state);
}

// A fresh engine whose frames last `frameSeconds`, the default motion table, and character models.
class UnitFixture : public ::testing::Test {
protected:
    explicit UnitFixture(double frameSeconds = 0.1) : harness(frameSeconds) {}

    void SetUp() override {
        KestroEngine::Log::SetEcho(false);
        MotionHash::Reset();
        Unit::navCollisionType = 2;
        Unit::navCollisionScale = 0.2f;
        harness.Step();  // the engine's first frame has no frame time
    }
    void TearDown() override {
        MotionHash::Reset();
        Unit::navCollisionType = 2;
        KestroEngine::Log::SetEcho(true);
    }

    // A root object with a unit; with an animator on a child "Model" unless told otherwise.
    Unit* MakeUnit(const std::string& name = "Hero", bool withAnimator = true, float fade = 0.0f) {
        KestroEngine::Ref<KestroEngine::SceneObject> root = KestroEngine::SceneObject::Create(name);
        if (withAnimator) {
            KestroEngine::Ref<KestroEngine::SceneObject> model = KestroEngine::SceneObject::Create("Model");
            model->transform().SetParent(&root->transform(), false);
            model->AddComponent<KestroEngine::Animator>()->setRuntimeAnimatorController(
                MotionController(fade));
        }
        objects.push_back(root);
        return root->AddComponent<Unit>();
    }

    KestroTest::EngineHarness harness;
    std::vector<KestroEngine::Ref<KestroEngine::SceneObject>> objects;
};

}  // namespace UnitTestSupport
