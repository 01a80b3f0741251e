/*
 * Starts effects in two ways. PlaySE and PlayUISE find the clip, apply the repeat rule to an
 * undelayed start, then set up and start a pooled source. PlayUnique gives each group its own
 * scene object, found again by name, and times its destruction to the end of the clip.
 */
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "scene/AudioManager.h"

using namespace KestroEngine;

bool AudioManager::PassesRepeatRule(AcInfo& info, const Vector3* position) {
    const float now = Time::realtimeSinceStartup();
    // With a gap of 0.2 s and a distance of 8, a repeat after 0.1 s is dropped 5 units away but
    // plays 10 units away; after 0.3 s it plays anywhere.
    const bool tooSoon = now - info.lastPlayTime < minGapSameSe;
    const bool tooClose = !position || Vector3::Distance(*position, info.lastPlayPos) < minDisSameSe;
    if (tooSoon && tooClose) return false;
    // A dropped start is not recorded, so the gap runs from the last one that passed. A 2D start
    // leaves the position as it was.
    info.lastPlayTime = now;
    if (position) info.lastPlayPos = *position;
    return true;
}

AudioSource* AudioManager::PlaySE(std::string_view strSE, const Vector3& vPos, float delay) {
    std::shared_ptr<AcInfo> info = FindEffect(strSE);
    if (!info) return nullptr;
    // A delayed start neither checks nor records the repeat rule.
    if (!(delay > 0.0f) && !PassesRepeatRule(*info, &vPos)) return nullptr;
    // Taken only after the checks, since at the cap this cuts off another effect.
    AudioSource& source = TakeEffectSource();
    source.setClip(info->ac);
    source.transform()->setPosition(vPos);
    source.setVolume(m_seVolume);
    source.setSpatialBlend(1.0f);
    source.PlayDelayed(delay);
    // The source is shared through the pool, so this pointer may later be playing another effect.
    return &source;
}

void AudioManager::PlayUISE(std::string_view strSE, float delay) {
    std::shared_ptr<AcInfo> info = FindEffect(strSE);
    if (!info) return;
    if (!(delay > 0.0f) && !PassesRepeatRule(*info, nullptr)) return;
    AudioSource& source = TakeEffectSource();
    source.setClip(info->ac);
    source.setVolume(m_seVolume);
    source.setSpatialBlend(0.0f);
    source.PlayDelayed(delay);
}

bool AudioManager::PlayUniqueSE(std::string_view strSE, int group, const Vector3& vPos, bool canReplace,
                                float delay) {
    // The 2D and 3D keys differ, so group 1 of one kind never blocks group 1 of the other.
    return PlayUnique("SE_3d_Unique_" + std::to_string(group), strSE, &vPos, canReplace, delay);
}

bool AudioManager::PlayUniqueUISE(std::string_view strSE, int group, bool canReplace, float delay) {
    return PlayUnique("SE_2d_Unique_" + std::to_string(group), strSE, nullptr, canReplace, delay);
}

bool AudioManager::PlayUnique(const std::string& key, std::string_view strSE, const Vector3* position,
                              bool canReplace, float delay) {
    // A key has at most one live entry, so the search ends at the first match; entries of
    // destroyed objects are dropped on the way.
    for (size_t i = m_listUniqueSE.size(); i-- > 0;) {
        const Ref<SceneObject> object = m_listUniqueSE[i];
        const auto at = m_listUniqueSE.begin() + static_cast<std::ptrdiff_t>(i);
        if (!object) {
            m_listUniqueSE.erase(at);
            continue;
        }
        if (object->name() != key) continue;
        if (!canReplace) return false;
        // Destruction waits for the frame's end; the sound stops now and the group is free now.
        if (auto* old = object->GetComponent<AudioSource>()) old->Stop();
        Destroy(object.get());
        m_listUniqueSE.erase(at);
        break;
    }

    std::shared_ptr<AcInfo> info = FindEffect(strSE);
    if (!info) return false;
    Ref<SceneObject> object = SceneObject::Create(key);
    auto* source = object->AddComponent<AudioSource>();
    source->setPlayOnAwake(false);
    source->setClip(info->ac);
    source->setVolume(m_seVolume);
    if (position) {
        object->transform().setPosition(*position);
        source->setLoop(false);
        source->setMinDistance(min3dSeDis);
        source->setMaxDistance(max3dSeDis);
        source->setSpatialBlend(1.0f);
    } else {
        source->setSpatialBlend(0.0f);
    }
    m_listUniqueSE.push_back(object);
    const float length = info->ac->length();
    if (delay > 0.0f) {
        source->PlayDelayed(delay);
        // A 2 s clip delayed by 0.5 s keeps its object, and so its group, for 2.5 s.
        Destroy(object.get(), length + delay);
    } else {
        source->Play();
        Destroy(object.get(), length);
    }
    return true;
}
