/*
 * Plays background music on one looping AudioSource that survives scene loads. PlayBgAsync answers
 * with a finished signal when there is nothing to load; otherwise it starts PlayBgRoutine, which
 * searches the bundles in order, loads the clip and swaps it in. The name of the source's scene
 * object doubles as the record of the current track.
 */
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "scene/AudioManager.h"

using namespace KestroEngine;

namespace {

// Completes the signal however the routine ends, stopped with the manager included, so no waiting
// caller hangs.
struct SignalOnExit {
    Ref<WaitForSignal> signal;
    ~SignalOnExit() { signal->setIsDone(true); }
};

}  // namespace

AudioSource* AudioManager::bgSource() {
    if (!m_bgSource) {
        Ref<SceneObject> object = SceneObject::Create("bg_null");
        auto* source = object->AddComponent<AudioSource>();
        source->setPlayOnAwake(false);
        DontDestroyOnLoad(object.get());
        m_bgSource = Ref<AudioSource>(source);
    }
    return m_bgSource.get();
}

Ref<WaitForSignal> AudioManager::PlayBgAsync(std::string_view strBG) {
    AudioSource* music = bgSource();
    if (strBG.empty()) {
        if (music->isPlaying()) music->Stop();
        return WaitForSignal::done();
    }
    // Asking again for the running track must not restart it. Stop leaves the name in place, so
    // isPlaying has to be tested as well.
    if (music->isPlaying() && music->sceneObject()->name() == strBG) return WaitForSignal::done();
    auto signal = MakeRef<WaitForSignal>();
    // The name is copied because the routine can outlive the caller's string_view.
    Ref<RoutineState> routine = StartRoutine(PlayBgRoutine(std::string(strBG), signal));
    // With no matching pack the routine reaches no co_await, so it can be finished by now.
    if (!signal->isDone()) signal->setCurrent(routine);
    return signal;
}

Routine AudioManager::PlayBgRoutine(std::string strBG, Ref<WaitForSignal> signal) {
    SignalOnExit done{signal};
    Ref<ResourcePack> pack;
    for (const Ref<ResourcePack>& candidate : m_searchBundles) {
        if (candidate->Contains(strBG)) {
            pack = candidate;
            break;
        }
    }
    Ref<AudioClip> clip;
    if (pack) {
        Ref<AssetLoadOperation> load = pack->LoadAssetAsync(strBG);
        co_await load;
        clip = RefCast<AudioClip>(load->asset());
    }
    if (clip) {
        AudioSource* music = bgSource();
        music->Stop();
        music->setClip(clip);
        music->setVolume(m_bgVolume);
        music->setLoop(true);
        music->sceneObject()->setName(strBG);
        music->setSpatialBlend(0.0f);
        music->Play();
    } else {
        Log::Warning("Get BG audio from asset bundle failed: " + strBG);
    }
}
