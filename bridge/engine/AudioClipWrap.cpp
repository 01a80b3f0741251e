#include "bridge/Bridge.h"
#include "bridge/engine/LazyWraps.h"
#include "engine/assets/AudioClip.h"

namespace KestroLua {

using namespace KestroEngine;

void AudioClipWrap::Register(Registrar& reg) {
    reg.Class<AudioClip, Object>("AudioClip")
        .Static("Create",
                [](const std::string& name, double samples, int channels, int frequency) {
                    return AudioClip::Create(name, static_cast<int64_t>(samples), channels, frequency);
                })
        .Property("length", &AudioClip::length)
        .Property("samples", [](const AudioClip& c) { return static_cast<double>(c.samples()); })
        .Property("channels", &AudioClip::channels)
        .Property("frequency", &AudioClip::frequency);
}

}  // namespace KestroLua
