/*
 * Exposes Texture and Texture2D to Lua, including decoding, encoding and pixel access. Image files
 * cross the border as Lua strings through Bytes, and pixels as Color values that are converted to
 * and from the engine's byte pixels. Decode and the encoders return a result and an error text,
 * one of them nil. Texture must be registered before Texture2D, which names it as its base.
 */
#include <tuple>

#include "bridge/Bridge.h"
#include "bridge/engine/AssetWraps.h"
#include "bridge/engine/StackBytes.h"
#include "engine/assets/Texture.h"
#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"

namespace KestroLua {

using namespace KestroEngine;

namespace {

// Scripts see pixels as colours in 0..1, as the engine hands them out.
Color ToColor(const Texture2D::Pixel& p) {
    // Goes through Color32, which has the same four byte channels as a pixel, so the scaling is
    // left to the Color types.
    return Color(Color32(p.r, p.g, p.b, p.a));
}

// The reverse of ToColor. Pixels hold bytes, so a colour read back after SetPixel can differ
// slightly from the one written.
Texture2D::Pixel ToPixel(const Color& c) {
    const Color32 c32(c);
    return {c32.r, c32.g, c32.b, c32.a};
}

// nil and the encoder's error for a texture that cannot be encoded (not readable).
std::tuple<std::optional<Bytes>, std::optional<std::string>> Encoded(std::vector<uint8_t> bytes,
                                                                     std::string error) {
    // The error text decides, not the byte count: an empty text means success, so the encoder must
    // write one whenever it fails.
    if (!error.empty()) return {std::nullopt, std::move(error)};
    return {Bytes(std::move(bytes)), std::nullopt};
}

}  // namespace

void TextureWrap::Register(Registrar& reg) {
    reg.Class<Texture, Object>("Texture")
        .Property("width", &Texture::width)
        .Property("height", &Texture::height);
}

void Texture2DWrap::Register(Registrar& reg) {
    reg.Class<Texture2D, Texture>("Texture2D")
        .Constructor<int, int>()
        .Static("Decode",
                [](const Bytes& bytes) -> std::tuple<Ref<Texture2D>, std::optional<std::string>> {
                    std::string error;
                    Ref<Texture2D> texture = Texture2D::Decode(bytes.data, &error);
                    // Here the texture decides and not the error text, the opposite of Encoded.
                    if (texture) return {std::move(texture), std::nullopt};
                    return {nullptr, std::move(error)};
                })
        .Method("LoadImage",
                [](Texture2D& t, const Bytes& bytes, std::optional<bool> markNonReadable) {
                    // The texture stays readable unless the script passes true; Apply has the same
                    // default.
                    return t.LoadImage(bytes.data, markNonReadable.value_or(false));
                })
        .Method("EncodeToPNG",
                [](const Texture2D& t) {
                    std::string error;
                    // The encoder fills error during this call, so it must finish before error is
                    // moved into Encoded.
                    std::vector<uint8_t> bytes = t.EncodeToPNG(&error);
                    return Encoded(std::move(bytes), std::move(error));
                })
        .Method("EncodeToJPG",
                [](const Texture2D& t, std::optional<int> quality) {
                    std::string error;
                    // Quality is 75 when the script gives none; a given number is passed on
                    // unchecked by this lambda.
                    std::vector<uint8_t> bytes = t.EncodeToJPG(quality.value_or(75), &error);
                    return Encoded(std::move(bytes), std::move(error));
                })
        .Method("Resize", &Texture2D::Resize)
        .Method("ScaleBilinear", &Texture2D::ScaleBilinear)
        .Method("GetPixel", [](const Texture2D& t, int x, int y) { return ToColor(t.GetPixel(x, y)); })
        .Method("SetPixel", [](Texture2D& t, int x, int y, const Color& c) { t.SetPixel(x, y, ToPixel(c)); })
        .Method("GetPixelBilinear",
                [](const Texture2D& t, float u, float v) { return ToColor(t.GetPixelBilinear(u, v)); })
        .Method("GetPixels",
                [](const Texture2D& t) {
                    // Converts the whole image into a new list in the engine's order, so editing
                    // the list changes nothing until it goes back through SetPixels. A 256 by 256
                    // texture makes 65536 colours per call.
                    const std::vector<Texture2D::Pixel> pixels = t.GetPixels();
                    std::vector<Color> colors;
                    colors.reserve(pixels.size());
                    for (const Texture2D::Pixel& p : pixels) colors.push_back(ToColor(p));
                    return colors;
                })
        .Method("SetPixels",
                [](Texture2D& t, const std::vector<Color>& colors) {
                    std::vector<Texture2D::Pixel> pixels;
                    pixels.reserve(colors.size());
                    for (const Color& c : colors) pixels.push_back(ToPixel(c));
                    // The list's length is not compared with the texture's size here; the engine's
                    // return value goes back to the script.
                    return t.SetPixels(pixels);
                })
        .Property("isReadable", &Texture2D::isReadable)
        .Method("Apply", [](Texture2D& t, std::optional<bool> makeNoLongerReadable) {
            t.Apply(makeNoLongerReadable.value_or(false));
        });
}

}  // namespace KestroLua
