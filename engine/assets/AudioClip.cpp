/*
 * Builds clips from parsed file headers or from given numbers; no sample data is kept in either
 * case.
 */
#include "engine/assets/AudioClip.h"

namespace KestroEngine {

Ref<AudioClip> AudioClip::Decode(std::span<const uint8_t> bytes, std::string* error) {
    const auto header = ParseAudioHeader(bytes, error);
    if (!header) return {};
    return MakeRef<AudioClip>(*header);
}

Ref<AudioClip> AudioClip::Create(std::string name, int64_t samples, int channels, int frequency) {
    if (channels <= 0 || frequency <= 0 || samples < 0) return {};
    // `format` keeps its default, so a clip made here reports Wav.
    AudioHeader header;
    header.channels = channels;
    header.frequency = frequency;
    header.samples = samples;
    auto clip = MakeRef<AudioClip>(header);
    clip->setName(std::move(name));
    return clip;
}

}  // namespace KestroEngine
