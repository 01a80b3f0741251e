#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

namespace KestroEngine {

// An RGBA8 picture. Coordinates follow the engine: (0, 0) is the bottom-left pixel and rows go upward.
// Sizes are 1..16384 a side; a texture made non-readable keeps its size but drops its pixels.
class Texture2D : public Texture {
public:
    static constexpr std::string_view kTypeName = "Texture2D";

    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };

    // Transparent black. Throws std::invalid_argument for a size outside 1..16384.
    Texture2D(int width, int height);
    static Ref<Texture2D> Create(int width, int height);

    // A new texture from PNG or JPEG bytes; null with `error` set when they do not decode.
    static Ref<Texture2D> Decode(std::span<const uint8_t> bytes, std::string* error = nullptr);

    // Replaces size and pixels with the decoded picture. On failure the texture is left as it was.
    bool LoadImage(std::span<const uint8_t> bytes, bool markNonReadable = false,
                   std::string* error = nullptr);

    // Empty (with `error`) when the texture is not readable.
    std::vector<uint8_t> EncodeToPNG(std::string* error = nullptr) const;
    std::vector<uint8_t> EncodeToJPG(int quality = 75, std::string* error = nullptr) const;

    // New size with cleared pixels (the engine's Resize); false for a bad size.
    bool Resize(int width, int height);
    // New size with the picture resampled bilinearly; false for a bad size or a non-readable texture.
    bool ScaleBilinear(int width, int height);

    // Coordinates are clamped to the edges; a non-readable texture reads as transparent black.
    Pixel GetPixel(int x, int y) const noexcept;
    // Writes outside the texture, or to a non-readable one, are ignored.
    void SetPixel(int x, int y, Pixel pixel) noexcept;
    // u, v in 0..1 over the picture, sampled between pixel centres and clamped at the edges.
    Pixel GetPixelBilinear(float u, float v) const noexcept;

    // Row by row from the bottom row, as the engine hands them out.
    std::vector<Pixel> GetPixels() const;
    // False unless `pixels` holds width x height entries and the texture is readable.
    bool SetPixels(std::span<const Pixel> pixels);

    // Copies the pixels of `source` (pixel coordinates, rounded) from the active render texture to
    // (destX, destY); parts outside either texture are skipped. False with `error` without an active
    // render texture or when this texture is not readable.
    bool ReadPixels(const Rect& source, int destX, int destY, std::string* error = nullptr);

    bool isReadable() const noexcept { return m_readable; }
    // Uploading is a no-op here; making it non-readable frees the pixels.
    void Apply(bool makeNoLongerReadable = false);

    std::string_view typeName() const noexcept override { return kTypeName; }

    static bool ValidSize(int width, int height) noexcept;

protected:
    void ReleaseContents() override;
    void OnDestroyed() override { ReleaseContents(); }

private:
    // Storage keeps the decoder's order (top row first); this maps engine coordinates onto it.
    size_t Offset(int x, int y) const noexcept {
        return (size_t(height() - 1 - y) * size_t(width()) + size_t(x)) * 4;
    }

    std::vector<uint8_t> m_rgba;
    bool m_readable = true;
};

}  // namespace KestroEngine
