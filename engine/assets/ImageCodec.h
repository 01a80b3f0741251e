#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace KestroEngine::ImageCodec {

enum class Format { Unknown, Png, Jpeg };

// Largest side and pixel count we decode: a few bytes of a hostile file must not ask for gigabytes.
inline constexpr int kMaxSide = 16384;
inline constexpr int64_t kMaxPixels = int64_t{1} << 26;

// RGBA8 pixels, rows from the top of the picture.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Pixels to encode, in the same layout, borrowed.
struct ImageView {
    int width = 0;
    int height = 0;
    std::span<const uint8_t> rgba;
};

Format Sniff(std::span<const uint8_t> bytes) noexcept;

// PNG (stb_image) or JPEG (turbojpeg). Safe to call from any thread. On failure returns false and says why.
bool Decode(std::span<const uint8_t> bytes, Image& out, std::string* error);

// Both return an empty vector and set `error` when the image is empty or the encoder fails.
std::vector<uint8_t> EncodePng(ImageView image, std::string* error = nullptr);
// `quality` is clamped to 1..100.
std::vector<uint8_t> EncodeJpeg(ImageView image, int quality, std::string* error = nullptr);

}  // namespace KestroEngine::ImageCodec
