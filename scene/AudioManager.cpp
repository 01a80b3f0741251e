/*
 * Holds the settings, volumes, clip cache and effect source pool behind the sound manager. A clip
 * is searched in the registered packs, then cached by name with its repeat data. TakeEffectSource
 * hands out a source and appends it to m_seList; Update gives it back to the pool once it stops
 * playing, and ReturnEffectSource resets or destroys it. The list stays ordered oldest first,
 * which decides whose sound is cut off at the cap.
 */
#include "scene/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/math/Mathf.h"
#include "engine/scene/AudioListener.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(AudioManager, &ScriptComponent::StaticType(), [](auto&) {})

namespace {

constexpr float kEnabledVolume = 0.5f;

// Any volume above the smallest positive float, denormals included.
bool AboveZero(float volume) {
    return volume > KestroEngine::Mathf::Epsilon;
}

float ClampVolume(float volume) {
    // std::clamp would let NaN through, since its comparisons with NaN are false.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

void AudioManager::ResetSettings() {
    min3dSeDis = 4.0f;
    max3dSeDis = 8.0f;
    maxSePoolSize = 32;
    minGapSameSe = 0.2f;
    minDisSameSe = 8.0f;
}

AudioManager::AudioManager() {
    SetFrameHooks(kUpdate);
}

AudioManager::~AudioManager() = default;

void AudioManager::Awake() {
    MonoSingleton<AudioManager>::Awake();
    // The pool is built now, so the cap is the one set when the manager wakes, not when the first
    // effect plays.
    Pool();
}

bool AudioManager::globalEnable() const {
    return AboveZero(AudioListener::volume());
}

void AudioManager::setGlobalEnable(bool enable) {
    AudioListener::setVolume(enable ? 1.0f : 0.0f);
}

void AudioManager::setSeVolume(float volume) {
    m_seVolume = ClampVolume(volume);
}

bool AudioManager::seEnable() const noexcept {
    return AboveZero(m_seVolume);
}

void AudioManager::setSeEnable(bool enable) {
    // With a volume of 0.8, enabling changes nothing; disabling gives 0, and enabling again gives
    // 0.5, not the earlier 0.8.
    if (enable != seEnable()) setSeVolume(enable ? kEnabledVolume : 0.0f);
}

void AudioManager::setBgVolume(float volume) {
    m_bgVolume = ClampVolume(volume);
    bgSource()->setVolume(m_bgVolume);
}

bool AudioManager::bgEnable() const noexcept {
    return AboveZero(m_bgVolume);
}

void AudioManager::setBgEnable(bool enable) {
    if (enable != bgEnable()) setBgVolume(enable ? kEnabledVolume : 0.0f);
}

void AudioManager::AddSearchBundle(Ref<ResourcePack> bundle) {
    if (!bundle) throw std::invalid_argument("AudioManager.AddSearchBundle: no pack");
    m_searchBundles.push_back(std::move(bundle));
}

void AudioManager::Clear() {
    Pool().Clear();
    m_seList.clear();
    m_listUniqueSE.clear();
    // The last start times and places live in the cache entries, so the repeat rule starts afresh
    // too.
    m_dictAC.clear();
}

Ref<AudioClip> AudioManager::GetSE(std::string_view strSE) const {
    if (strSE.empty()) return nullptr;
    Ref<AudioClip> clip;
    for (const Ref<ResourcePack>& pack : m_searchBundles) {
        if (!pack->Contains(strSE)) continue;
        clip = pack->LoadAsset<AudioClip>(strSE);
        break;
    }
    if (!clip) Log::Warning("Get SE audio from asset bundle failed: " + std::string(strSE));
    return clip;
}

std::shared_ptr<AudioManager::AcInfo> AudioManager::GetAcInfo(std::string_view strSE) {
    if (auto cached = m_dictAC.find(strSE); cached != m_dictAC.end()) return cached->second;
    Ref<AudioClip> clip = GetSE(strSE);
    // A miss stays uncached, so a pack registered later can still supply the name.
    if (!clip) return nullptr;
    auto info = std::make_shared<AcInfo>(std::move(clip));
    m_dictAC.emplace(std::string(strSE), info);
    return info;
}

std::shared_ptr<AudioManager::AcInfo> AudioManager::FindEffect(std::string_view strSE) {
    if (strSE.empty() || !AboveZero(m_seVolume)) return nullptr;
    return GetAcInfo(strSE);
}

// ---- the effect source pool --------------------------------------------------------------------------

AudioManager::SourcePool& AudioManager::Pool() {
    if (!m_sePool)
        m_sePool.emplace(maxSePoolSize, &NewEffectSource, SourcePool::ResetAction{}, &ReturnEffectSource);
    return *m_sePool;
}

int32_t AudioManager::idleSourceCount() {
    return Pool().curCount();
}

int32_t AudioManager::sourceCap() {
    return Pool().maxCount;
}

Ref<AudioSource> AudioManager::NewEffectSource() {
    Ref<SceneObject> object = SceneObject::Create("se");
    auto* source = object->AddComponent<AudioSource>();
    source->setPlayOnAwake(false);
    source->setLoop(false);
    source->setMinDistance(min3dSeDis);
    source->setMaxDistance(max3dSeDis);
    return Ref<AudioSource>(source);
}

void AudioManager::ReturnEffectSource(Ref<AudioSource> source, bool kept) {
    if (kept) {
        source->Stop();
        // An idle source must not keep a reference to its last clip.
        source->setClip(nullptr);
    } else {
        Destroy(source->sceneObject());
    }
}

AudioSource& AudioManager::TakeEffectSource() {
    // Sources that went with their scene since the last frame's walk neither count nor can be reused.
    std::erase_if(m_seList, [](const Ref<AudioSource>& s) { return !s; });
    Ref<AudioSource> source;
    // An empty list takes from the pool even under a cap of 0 or less: there is nothing to cut off.
    if (static_cast<int64_t>(m_seList.size()) < Pool().maxCount || m_seList.empty()) {
        source = Pool().GetObj();
    } else {
        source = std::move(m_seList.front());
        m_seList.erase(m_seList.begin());
        // A reused source skips the pool and its reset, so it is stopped here; clip, volume and
        // blend are overwritten by the caller.
        source->Stop();
    }
    // Back at the end as the newest. The caller starts it at once, since Update takes back a
    // source that is not playing.
    m_seList.push_back(source);
    return *source;
}

void AudioManager::Update() {
    // Walking backwards keeps the indexes still to visit valid after an erase, and the survivors
    // stay in age order.
    for (size_t i = m_seList.size(); i-- > 0;) {
        Ref<AudioSource> source = m_seList[i];
        if (source && source->isPlaying()) continue;
        m_seList.erase(m_seList.begin() + static_cast<std::ptrdiff_t>(i));
        if (source) Pool().PoolObj(std::move(source));
    }
}
