// Decoding untrusted picture bytes (texture downloads, packs, picked photos) must fail cleanly.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/assets/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto texture = KestroEngine::Texture2D::Decode(std::span<const uint8_t>(data, size), &error);
    if (texture && texture->width() <= 256 && texture->height() <= 256) {
        texture->ScaleBilinear(texture->width() / 2 + 1, texture->height() / 2 + 1);
        texture->EncodeToPNG(&error);
    }
    return 0;
}
