#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/assets/AudioHeaders.h"
#include "engine/core/Ref.h"

namespace KestroEngine {

// A sound as far as timing needs it: length, channels and frequency. Nothing is played.
class AudioClip : public Asset {
public:
    static constexpr std::string_view kTypeName = "AudioClip";

    explicit AudioClip(const AudioHeader& header) : m_header(header) {}
    // From WAV or Ogg Vorbis bytes; null with `error` when the headers do not parse.
    static Ref<AudioClip> Decode(std::span<const uint8_t> bytes, std::string* error = nullptr);
    // A clip made at run time; null for a non-positive channel count or frequency, or negative samples.
    static Ref<AudioClip> Create(std::string name, int64_t samples, int channels, int frequency);

    // Seconds.
    float length() const noexcept {
        return m_header.frequency > 0 ? float(double(m_header.samples) / m_header.frequency) : 0.0f;
    }
    int64_t samples() const noexcept { return m_header.samples; }
    int channels() const noexcept { return m_header.channels; }
    int frequency() const noexcept { return m_header.frequency; }
    AudioFormat format() const noexcept { return m_header.format; }

    std::string_view typeName() const noexcept override { return kTypeName; }

private:
    AudioHeader m_header;
};

}  // namespace KestroEngine
