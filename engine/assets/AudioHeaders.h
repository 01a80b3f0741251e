#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace KestroEngine {

enum class AudioFormat { Wav, OggVorbis };

// What a sound file's headers tell without decoding it.
struct AudioHeader {
    AudioFormat format = AudioFormat::Wav;
    int channels = 0;
    int frequency = 0;    // samples per second per channel
    int64_t samples = 0;  // per channel
};

// RIFF/WAVE: the "fmt " chunk, the "data" chunk size and, for compressed formats, the "fact" count.
std::optional<AudioHeader> ParseWavHeader(std::span<const uint8_t> bytes, std::string* error);
// Ogg Vorbis: the identification header of the first stream and the granule position of its last page.
std::optional<AudioHeader> ParseOggVorbisHeader(std::span<const uint8_t> bytes, std::string* error);
// Picks the parser by the file's magic bytes.
std::optional<AudioHeader> ParseAudioHeader(std::span<const uint8_t> bytes, std::string* error);

}  // namespace KestroEngine
