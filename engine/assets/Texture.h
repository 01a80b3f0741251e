#pragma once

#include <string_view>

#include "engine/assets/Asset.h"

namespace KestroEngine {

// Base of the image assets. Nothing is rasterised: a texture is its size and, for 2D textures, its pixels.
// Textures come from packs as well as from decoding and downloads, so they are assets.
class Texture : public Asset {
public:
    static constexpr std::string_view kTypeName = "Texture";

    int width() const noexcept { return m_width; }
    int height() const noexcept { return m_height; }

    std::string_view typeName() const noexcept override { return kTypeName; }

protected:
    Texture(int width, int height) noexcept : m_width(width), m_height(height) {}
    void SetSize(int width, int height) noexcept {
        m_width = width;
        m_height = height;
    }

private:
    int m_width;
    int m_height;
};

}  // namespace KestroEngine
