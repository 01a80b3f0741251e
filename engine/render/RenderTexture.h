#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace KestroEngine {

enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, Default = 7, DefaultHDR = 9 };

// A texture cameras draw into. Nothing is rasterised: a render texture is its description and, once
// used, RGBA8 pixels (whatever the format says) that cameras clear and blits copy. Rows go upward from
// the bottom-left pixel, as everywhere in the engine.
class RenderTexture : public Texture {
public:
    using Pixel = Texture2D::Pixel;
    static constexpr std::string_view kTypeName = "RenderTexture";

    // `depth` is the depth buffer's bits (0, 16, 24 or 32). Throws std::invalid_argument for a size
    // outside what a Texture2D allows.
    RenderTexture(int width, int height, int depth = 0,
                  RenderTextureFormat format = RenderTextureFormat::Default);
    static Ref<RenderTexture> Create(int width, int height, int depth = 0,
                                     RenderTextureFormat format = RenderTextureFormat::Default);
    // Asset JSON: {"width": 256, "height": 256, "depth": 24, "format": 0} (depth and format optional).
    // Null with `error` when malformed.
    static Ref<RenderTexture> FromJson(std::string_view json, std::string* error);

    int depth() const noexcept { return m_depth; }
    void setDepth(int bits) noexcept { m_depth = bits; }
    RenderTextureFormat format() const noexcept { return m_format; }
    void setFormat(RenderTextureFormat format) noexcept { m_format = format; }

    // New size; the pixels are released and come back cleared on next use. False for a bad size.
    bool Resize(int width, int height);

    bool IsCreated() const noexcept { return !m_rgba.empty(); }
    // Allocates the pixels (transparent black) when they are not there yet. (Not named Release: that
    // is the reference count's.)
    void CreatePixels();
    void ReleasePixels();

    // The pixels, allocated on first use; row by row from the bottom row, 4 bytes a pixel.
    std::span<uint8_t> pixels();
    // Clamped to the edges; transparent black before first use.
    Pixel GetPixel(int x, int y) const noexcept;
    void Clear(const Color& color);
    // Copies `source`'s picture, stretched with nearest sampling when the sizes differ.
    void CopyFrom(const RenderTexture& source);
    void CopyFrom(const Texture2D& source);

    // The texture reads and blits default to; null for the screen.
    static RenderTexture* active() noexcept;
    static void setActive(RenderTexture* texture) noexcept;

    // A pooled texture for this frame's work; null for a bad size. Give it back with ReleaseTemporary.
    static Ref<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                           RenderTextureFormat format = RenderTextureFormat::Default);
    // Textures that are not temporaries in use are ignored.
    static void ReleaseTemporary(RenderTexture* texture);
    bool isTemporaryInUse() const noexcept { return m_temporaryInUse; }
    // Temporaries handed out and not given back.
    static int temporaryInUseCount();
    // Tests: forgets every temporary and the active texture.
    static void ResetTemporaryPool();

    std::string_view typeName() const noexcept override { return kTypeName; }

protected:
    void ReleaseContents() override { ReleasePixels(); }

private:
    size_t Offset(int x, int y) const noexcept { return (size_t(y) * size_t(width()) + size_t(x)) * 4; }

    int m_depth;
    RenderTextureFormat m_format;
    std::vector<uint8_t> m_rgba;
    bool m_temporaryInUse = false;
};

}  // namespace KestroEngine
