/*
 * Receives the native SDK's answers and picture results as named messages and supplies the base
 * behaviour of a few platform operations. An answer goes to sdkCallback or, without one, to the
 * log in a shortened form. The picture limits are static, so every bridge object shares them and
 * the latest request overwrites the earlier ones. Update drives the voice engine and watches the
 * escape key.
 */
#include "platform/SDKBase.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/native/InternetReachability.h"
#include "engine/native/VoiceEngine.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(SDKBase, &ScriptComponent::StaticType(), [](auto&) {})

namespace {

constexpr size_t kMaxLoggedKeys = 16;

// Answers may carry tokens, so without a receiver only their shape is logged: the top-level keys.
std::string DescribeUnreceivedAnswer(const std::string& resultJson) {
    // Parsing without exceptions lets malformed text reach the size-only message below instead of
    // throwing out of the message handler.
    const nlohmann::json answer = nlohmann::json::parse(resultJson, nullptr, false);
    if (!answer.is_object())
        return "OnSDK answer without sdkCallback (not a JSON object, " + std::to_string(resultJson.size()) +
               " bytes)";
    std::string keys;
    size_t count = 0;
    for (const auto& item : answer.items()) {
        // The count is compared before it is raised, so 16 keys are listed in full and a 17th is
        // replaced by the dots.
        if (count++ == kMaxLoggedKeys) {
            keys += ", ...";
            break;
        }
        if (!keys.empty()) keys += ", ";
        // Dumping the key as JSON quotes it and escapes control characters, so a key cannot break
        // the log line.
        keys += nlohmann::json(item.key()).dump();
    }
    return "OnSDK answer without sdkCallback, keys: " + (keys.empty() ? std::string("none") : keys);
}

}  // namespace

// The voice settings are read once, when the object is built.
SDKBase::SDKBase()
    : voiceServer_url(KestroEngine::Application::Setting("voiceServerUrl")),
      voiceServer_id(KestroEngine::Application::Setting("voiceServerId")),
      voiceServer_key(KestroEngine::Application::Setting("voiceServerKey")) {
    HandleMessage("OnSDK", [this](const std::string& text) { OnSDK(text); });
    HandleMessage("OnPickImageFinished", [this](const std::string& path) { OnPickImageFinished(path); });
    HandleMessage("OnCameraShotFinished", [this](const std::string& path) { OnCameraShotFinished(path); });
}

void SDKBase::ResetLimits() noexcept {
    s_WidthMax = 512;
    s_HeightMax = 512;
    s_Quality = 75;
}

void SDKBase::Update() {
    ScriptComponent::Update();
    // The engine is shared by the whole process, so only the bridge that owns it polls; otherwise
    // several bridges would each poll it in one frame.
    if (m_voiceengine && s_voiceOwner.get() == this) m_voiceengine->Poll();
    // Quit is virtual, so the escape key runs the override of a derived bridge; the base version
    // does nothing.
    if (Input::GetKeyDown("escape")) Quit("");
}

void SDKBase::OnSDK(const std::string& resultJson) {
    // A copy: the receiver may replace sdkCallback while it runs.
    const SDKCallback receiver = sdkCallback;
    if (receiver)
        receiver(resultJson);
    else
        Log::Info(DescribeUnreceivedAnswer(resultJson));
}

float SDKBase::GetWifiStrength() {
    // Gives only 0 or 1, derived from whether any network is reachable, not from a measured
    // signal.
    return InternetReachability::Current() == InternetReachability::Kind::NotReachable ? 0.0f : 1.0f;
}

std::string SDKBase::GetAndroidMainActivityName() {
    return Application::identifier() + ".MainActivity";
}

void SDKBase::StoreLimits(int widthMax, int heightMax, int imageQuality) noexcept {
    s_WidthMax = widthMax;
    s_HeightMax = heightMax;
    s_Quality = imageQuality;
}

// The callback is left unnamed and dropped, so the caller must not wait for it here.
void SDKBase::PickImageFromGallery(CallBackNativeCamera, int widthMax, int heightMax, int imageQuality) {
    StoreLimits(widthMax, heightMax, imageQuality);
}

void SDKBase::TakeCameraShot(CallBackNativeCamera, int widthMax, int heightMax, int imageQuality) {
    StoreLimits(widthMax, heightMax, imageQuality);
}
