/*
 * Makes clips from code or from asset JSON and keeps their lengths finite and not negative. Both
 * ways end in the constructor, but FromJson first refuses bad lengths that setLength would turn
 * into 0. Parsing problems travel as exceptions inside this code and leave FromJson as a null
 * reference and a message.
 */
#include "engine/scene/AnimationClip.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace KestroEngine {

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrapMode) : m_wrapMode(wrapMode) {
    setName(std::move(name));
    setLength(length);
}

void AnimationClip::setLength(float seconds) noexcept {
    // The finite test turns away infinity and NaN; with length 0 a clip that plays once ends on
    // its first step.
    m_length = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

namespace {

WrapMode ModeOf(const nlohmann::json& j) {
    if (j.is_number_integer()) {
        const int v = j.get<int>();
        // A number must match a mode exactly: 4 gives PingPong, while 3 falls through to the
        // throw.
        for (WrapMode m :
             {WrapMode::Default, WrapMode::Once, WrapMode::Loop, WrapMode::PingPong, WrapMode::ClampForever})
            if (static_cast<int>(m) == v) return m;
    } else if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "Default") return WrapMode::Default;
        // Clamp and Once share one enum value, so both names mean the same mode.
        if (s == "Once" || s == "Clamp") return WrapMode::Once;
        if (s == "Loop") return WrapMode::Loop;
        if (s == "PingPong") return WrapMode::PingPong;
        if (s == "ClampForever") return WrapMode::ClampForever;
    }
    throw std::runtime_error("unknown wrap mode " + j.dump());
}

}  // namespace

Ref<AnimationClip> AnimationClip::FromJson(std::string_view text, std::string_view fallbackName,
                                           std::string* error) {
    try {
        const auto doc = nlohmann::json::parse(text);
        // `at` throws when the key is absent, which makes length the one required key.
        const float length = doc.at("length").get<float>();
        if (!std::isfinite(length) || length <= 0.0f) throw std::runtime_error("length must be above 0");
        auto clip =
            MakeRef<AnimationClip>(doc.value("name", std::string(fallbackName)), length,
                                   doc.contains("wrapMode") ? ModeOf(doc["wrapMode"]) : WrapMode::Default);
        // The document is const, so indexing it needs a key that exists; hence the check first.
        if (doc.contains("frameRate")) {
            const float rate = doc["frameRate"].get<float>();
            // Checked here because setFrameRate would silently keep the old rate.
            if (!std::isfinite(rate) || rate <= 0.0f) throw std::runtime_error("frame rate must be above 0");
            clip->setFrameRate(rate);
        }
        return clip;
    } catch (const std::exception& e) {
        if (error) *error = std::string("animation clip: ") + e.what();
        return {};
    }
}

}  // namespace KestroEngine
