#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "bridge/engine/ui/ObjectArg.h"
#include "engine/assets/AudioClip.h"
#include "engine/scene/AudioSource.h"

namespace KestroLua {

using namespace KestroEngine;

void AudioSourceWrap::Register(Registrar& reg) {
    reg.Class<AudioSource, Behaviour>("AudioSource")
        .Property("clip", &AudioSource::clip,
                  [](AudioSource& s, ObjectArg<AudioClip> clip) { s.setClip(clip.value); })
        .Property("volume", &AudioSource::volume, &AudioSource::setVolume)
        .Property("pitch", &AudioSource::pitch, &AudioSource::setPitch)
        .Property("loop", &AudioSource::loop, &AudioSource::setLoop)
        .Property("mute", &AudioSource::mute, &AudioSource::setMute)
        .Property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::setPlayOnAwake)
        .Property("spatialBlend", &AudioSource::spatialBlend, &AudioSource::setSpatialBlend)
        .Property("minDistance", &AudioSource::minDistance, &AudioSource::setMinDistance)
        .Property("maxDistance", &AudioSource::maxDistance, &AudioSource::setMaxDistance)
        .Property("isPlaying", &AudioSource::isPlaying)
        .Property("time", &AudioSource::time, &AudioSource::setTime)
        .Method("Play", &AudioSource::Play)
        .Method("PlayDelayed", &AudioSource::PlayDelayed)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

}  // namespace KestroLua
