#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/ResourcePack.h"
#include "engine/assets/ResourcePackFormat.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/AudioListener.h"
#include "scene/AudioManager.h"
#include "tests/support/EngineHarness.h"
#include "tests/tools/LogRecorder.h"

namespace AudioTest {

// 16-bit mono PCM at 8000 Hz, silent, `seconds` long.
inline std::vector<uint8_t> Wav(double seconds) {
    const uint32_t rate = 8000;
    const auto samples = static_cast<uint32_t>(seconds * rate);
    std::vector<uint8_t> out;
    auto text = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    auto le = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    text("RIFF");
    le(36 + samples * 2, 4);
    text("WAVE");
    text("fmt ");
    le(16, 4);
    le(1, 2);  // PCM
    le(1, 2);  // mono
    le(rate, 4);
    le(rate * 2, 4);
    le(2, 2);
    le(16, 2);
    text("data");
    le(samples * 2, 4);
    out.resize(out.size() + samples * 2);
    return out;
}

// A clip of that length, or, with seconds below 0, a text asset under the name.
struct PackAsset {
    std::string name;
    double seconds;
};

inline KestroEngine::Ref<KestroEngine::ResourcePack> AudioPack(const std::string& packName,
                                                               const std::vector<PackAsset>& assets) {
    KestroEngine::ResourcePackWriter writer;
    for (const PackAsset& asset : assets) {
        std::string error;
        if (asset.seconds < 0) {
            const uint8_t byte = 'x';
            EXPECT_TRUE(writer.Add(asset.name, "TextAsset", std::span(&byte, 1),
                                   KestroEngine::ResourcePackWriter::Compression::Auto, &error))
                << error;
        } else {
            const std::vector<uint8_t> wav = Wav(asset.seconds);
            EXPECT_TRUE(writer.Add(asset.name, "AudioClip", wav,
                                   KestroEngine::ResourcePackWriter::Compression::Auto, &error))
                << error;
        }
    }
    std::string error;
    auto pack = KestroEngine::ResourcePack::LoadFromMemory(writer.Build(), packName, &error);
    EXPECT_TRUE(pack) << error;
    return pack;
}

// A fresh engine on a manual clock at 30 frames a second with a sound manager in the first scene, its
// settings and the master volume at their defaults, and two audio packs registered: "a" first.
class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        KestroEngine::Log::SetEcho(false);
        AudioManager::ResetInstance();
        AudioManager::ResetSettings();
        KestroEngine::AudioListener::Reset();
        harness.Step();
        packA = AudioPack("assets/audios/a.kestro3d", {{"assets/audios/a/hit.wav", 0.5},
                                                       {"assets/audios/a/step.wav", 0.5},
                                                       {"assets/audios/a/long.wav", 3.0},
                                                       {"assets/audios/a/theme.wav", 4.0},
                                                       {"assets/audios/a/note.txt", -1}});
        packB = AudioPack("assets/audios/b.kestro3d", {{"assets/audios/b/hit.wav", 1.5},
                                                       {"assets/audios/b/boss.wav", 2.0},
                                                       {"assets/audios/b/note.wav", 1.0}});
        managerObject = KestroEngine::SceneObject::Create("AudioManager");
        manager = managerObject->AddComponent<AudioManager>();
        manager->AddSearchBundle(packA);
        manager->AddSearchBundle(packB);
    }
    ~AudioManagerTest() override {
        AudioManager::ResetInstance();
        AudioManager::ResetSettings();
        KestroEngine::AudioListener::Reset();
        KestroEngine::Log::SetEcho(true);
    }

    // Steps frames, giving the pack loader's threads real time between them, until the condition holds;
    // false after 20 seconds of real time.
    bool StepUntilLoaded(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Real time moves on without a frame, as between two calls of one frame on a slow device.
    void AdvanceReal(double seconds) { harness.clock().Advance(seconds); }
    int Warnings(const std::string& text) const {
        int n = 0;
        for (const auto& e : log.entries) n += e.text == text && e.type == KestroEngine::LogType::Warning;
        return n;
    }

    KestroTest::EngineHarness harness;
    KestroTest::LogRecorder log;
    KestroEngine::Ref<KestroEngine::ResourcePack> packA, packB;
    KestroEngine::Ref<KestroEngine::SceneObject> managerObject;
    AudioManager* manager = nullptr;
};

}  // namespace AudioTest
