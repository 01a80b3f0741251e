#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/ResourcePack.h"
#include "engine/assets/ResourcePackFormat.h"
#include "engine/assets/Shader.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "scene/EffectManager.h"
#include "startup/HostTypes.h"
#include "tests/support/EngineHarness.h"
#include "tests/tools/LogRecorder.h"

namespace EffectTest {

using KestroEngine::Ref;

// Frames of an eighth of a second: every time the tests count is exact in binary.
inline constexpr double kFrame = 0.125;

struct PackAsset {
    std::string name;
    std::string type;
    std::string body;
};

inline Ref<KestroEngine::ResourcePack> BuildPack(const std::string& packName,
                                                 const std::vector<PackAsset>& assets) {
    KestroEngine::ResourcePackWriter writer;
    for (const PackAsset& asset : assets) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(asset.body.data());
        EXPECT_TRUE(writer.Add(asset.name, asset.type, std::span(bytes, asset.body.size()))) << asset.name;
    }
    std::string error;
    auto pack = KestroEngine::ResourcePack::LoadFromMemory(writer.Build(), packName, &error);
    EXPECT_TRUE(pack) << error;
    return pack;
}

// The test effect pack: a plain effect with a drawn, emitting child and a hidden one; one that carries
// its own destroyer; a fading one; one whose template is broken.
inline std::vector<PackAsset> TestEffects() {
    return {
        {"assets/effects/test/mat_fx.mat", "Material", R"({"shader": "Particles/Additive"})"},
        {"assets/effects/test/fx_plain.prefab", "Template", R"({
            "name": "fx_plain", "active": false,
            "children": [
              {"name": "Sparks", "components": [
                {"type": "Renderer", "fields": {"sortingOrder": 4,
                                                "sharedMaterial": {"asset": "mat_fx", "type": "Material"}}},
                {"type": "ParticleSystem", "fields": {"duration": 1, "loop": true}}]},
              {"name": "Glow", "components": [{"type": "Renderer"}]},
              {"name": "Hidden", "active": false, "components": [{"type": "Renderer"}]}
            ]})"},
        {"assets/effects/test/fx_timed.prefab", "Template", R"({
            "name": "fx_timed", "components": [{"type": "SM_destroyThis", "fields": {"delayTime": 5}}]})"},
        {"assets/effects/test/fx_fade.prefab", "Template", R"({
            "name": "fx_fade", "components": [{"type": "SM_particleFadeOut"}],
            "children": [{"name": "Smoke", "components": [{"type": "ParticleSystem"}]}]})"},
        {"assets/effects/test/fx_broken.prefab", "Template",
         R"({"name": "fx_broken", "components": [{"type": "NoSuchScript"}]})"},
    };
}

// A fresh engine on the manual clock past its first (timeless) frame, an app package for built-in
// resources, the host's component types registered and an effect manager.
class EffectFixture : public ::testing::Test {
protected:
    void SetUp() override {
        KestroEngine::Log::SetEcho(false);
        std::filesystem::create_directories(dir / "app/Resources");
        KestroEngine::Application::Configure({dir / "app", dir / "data"});
        RegisterHostTypes();
        harness = std::make_unique<KestroTest::EngineHarness>(kFrame);
        log = std::make_unique<KestroTest::LogRecorder>();
        harness->Step();
        managerObject = KestroEngine::SceneObject::Create("EffectManager");
        manager = managerObject->AddComponent<EffectManager>();
        pack = BuildPack("assets/effects/test.kestro3d", TestEffects());
        manager->AddSearchBundle(pack);
    }
    void TearDown() override {
        EffectManager::ResetInstance();
        managerObject = nullptr;
        log.reset();
        harness.reset();
        pack = nullptr;
        KestroEngine::QualitySettings::Reset();
        KestroEngine::Shader::ResetFound();
        KestroEngine::Application::Reset();
        KestroEngine::Log::SetEcho(true);
    }

    void Step(int frames = 1) { harness->Step(frames); }
    // Steps frames, giving the loader pool real time, until the condition holds; false after `seconds`.
    bool StepUntilLoaded(const std::function<bool()>& condition, double seconds = 30.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // Frames run until the condition holds, -1 when it did not within `limit` frames.
    int FramesUntil(const std::function<bool()>& condition, int limit = 2000) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (condition()) return frames;
            Step();
        }
        return -1;
    }
    bool Warned(const std::string& text) const { return log->Has(text, KestroEngine::LogType::Warning); }
    size_t WarningCount() const {
        size_t n = 0;
        for (const auto& e : log->entries) n += e.type == KestroEngine::LogType::Warning;
        return n;
    }
    // A live object from template JSON, placed at the top level.
    Ref<KestroEngine::SceneObject> Place(const std::string& json) {
        auto tree = KestroEngine::LoadTemplateText(json, "test");
        KestroEngine::PlaceInScene(*tree, nullptr, false);
        return tree;
    }

    KestroTest::TempDir dir;
    std::unique_ptr<KestroTest::EngineHarness> harness;
    std::unique_ptr<KestroTest::LogRecorder> log;
    Ref<KestroEngine::SceneObject> managerObject;
    EffectManager* manager = nullptr;
    Ref<KestroEngine::ResourcePack> pack;
};

// Holds a transform's object, so a test can tell when it was destroyed.
inline Ref<KestroEngine::SceneObject> Hold(KestroEngine::Transform* t) {
    return t ? Ref<KestroEngine::SceneObject>(t->sceneObject()) : nullptr;
}

}  // namespace EffectTest
