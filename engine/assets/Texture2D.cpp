/*
 * Holds a picture in memory and decodes, encodes, resamples and edits it on the CPU. Callers count
 * rows from the bottom while the buffer starts with the top row, so pixel access goes through
 * Offset or repeats its flip. While the texture is readable the buffer holds width x height x 4
 * bytes; once it is not, the buffer is empty and the pixel methods must test m_readable before
 * indexing it.
 */
#include "engine/assets/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/assets/ImageCodec.h"
#include "engine/render/RenderTexture.h"

namespace KestroEngine {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Rounds to nearest: 10 and 20 at t = 0.25 give 12.5, stored as 13. t must lie in 0..1, which
// keeps the result between a and b and so within a byte.
uint8_t Lerp(uint8_t a, uint8_t b, float t) noexcept {
    return static_cast<uint8_t>(std::lround(float(a) + (float(b) - float(a)) * t));
}

Texture2D::Pixel Lerp(const Texture2D::Pixel& a, const Texture2D::Pixel& b, float t) noexcept {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

// The area has its own cap besides the sides, and is computed in 64 bits so that the product
// cannot overflow an int.
bool Texture2D::ValidSize(int width, int height) noexcept {
    return width >= 1 && height >= 1 && width <= ImageCodec::kMaxSide && height <= ImageCodec::kMaxSide &&
           int64_t(width) * height <= ImageCodec::kMaxPixels;
}

Texture2D::Texture2D(int width, int height) : Texture(width, height) {
    // Checked before the allocation, since a negative side cast to size_t would become a huge
    // count.
    if (!ValidSize(width, height)) {
        throw std::invalid_argument("Texture2D: invalid size " + std::to_string(width) + "x" +
                                    std::to_string(height));
    }
    m_rgba.assign(size_t(width) * size_t(height) * 4, 0);
}

Ref<Texture2D> Texture2D::Create(int width, int height) {
    return MakeRef<Texture2D>(width, height);
}

Ref<Texture2D> Texture2D::Decode(std::span<const uint8_t> bytes, std::string* error) {
    ImageCodec::Image image;
    if (!ImageCodec::Decode(bytes, image, error)) return nullptr;
    auto texture = MakeRef<Texture2D>(image.width, image.height);
    texture->m_rgba = std::move(image.rgba);
    return texture;
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes, bool markNonReadable, std::string* error) {
    ImageCodec::Image image;
    // Decoding goes into a local image, so a failure returns before any member has changed.
    if (!ImageCodec::Decode(bytes, image, error)) return false;
    SetSize(image.width, image.height);
    m_rgba = std::move(image.rgba);
    // Fresh pixels make a texture readable again even if its old ones were dropped; Apply may then
    // drop these too.
    m_readable = true;
    Apply(markNonReadable);
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG(std::string* error) const {
    if (!m_readable) {
        SetError(error, "texture '" + name() + "' is not readable");
        return {};
    }
    return ImageCodec::EncodePng({width(), height(), m_rgba}, error);
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality, std::string* error) const {
    if (!m_readable) {
        SetError(error, "texture '" + name() + "' is not readable");
        return {};
    }
    return ImageCodec::EncodeJpeg({width(), height(), m_rgba}, quality, error);
}

// The old picture is not kept or scaled. A non-readable texture only changes its recorded size and
// gets no buffer.
bool Texture2D::Resize(int width, int height) {
    if (!ValidSize(width, height)) return false;
    SetSize(width, height);
    if (m_readable) m_rgba.assign(size_t(width) * size_t(height) * 4, 0);
    return true;
}

bool Texture2D::ScaleBilinear(int newWidth, int newHeight) {
    if (!ValidSize(newWidth, newHeight) || !m_readable) return false;
    std::vector<uint8_t> scaled(size_t(newWidth) * size_t(newHeight) * 4);
    for (int y = 0; y < newHeight; ++y) {
        // Samples at the centre of each target pixel. Going from 4 columns to 2, x = 0 gives u =
        // 0.25, which GetPixelBilinear maps to 0.5, an even blend of columns 0 and 1.
        const float v = (float(y) + 0.5f) / float(newHeight);
        for (int x = 0; x < newWidth; ++x) {
            const Pixel p = GetPixelBilinear((float(x) + 0.5f) / float(newWidth), v);
            // The flip is written out with the new dimensions because Offset still works with the
            // old ones.
            uint8_t* out = &scaled[(size_t(newHeight - 1 - y) * size_t(newWidth) + size_t(x)) * 4];
            out[0] = p.r;
            out[1] = p.g;
            out[2] = p.b;
            out[3] = p.a;
        }
    }
    // The size may change only after the loop, as GetPixelBilinear reads the old picture through
    // width() and height().
    SetSize(newWidth, newHeight);
    m_rgba = std::move(scaled);
    return true;
}

Texture2D::Pixel Texture2D::GetPixel(int x, int y) const noexcept {
    if (!m_readable) return {};
    // GetPixelBilinear relies on this clamp when it asks for the neighbour one past the last
    // column or row.
    x = std::clamp(x, 0, width() - 1);
    y = std::clamp(y, 0, height() - 1);
    const uint8_t* p = &m_rgba[Offset(x, y)];
    return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel(int x, int y, Pixel pixel) noexcept {
    if (!m_readable || x < 0 || y < 0 || x >= width() || y >= height()) return;
    uint8_t* p = &m_rgba[Offset(x, y)];
    p[0] = pixel.r;
    p[1] = pixel.g;
    p[2] = pixel.b;
    p[3] = pixel.a;
}

Texture2D::Pixel Texture2D::GetPixelBilinear(float u, float v) const noexcept {
    // NaN would pass through clamp, and converting it to int is undefined.
    if (!m_readable || !std::isfinite(u) || !std::isfinite(v)) return {};
    // The half-pixel shift puts whole numbers on pixel centres: with width 4, u = 0.5 gives sx =
    // 1.5, so x0 = 1 and fx = 0.5. The lower clamp also lets the int cast act as a floor.
    const float sx = std::clamp(u * float(width()) - 0.5f, 0.0f, float(width() - 1));
    const float sy = std::clamp(v * float(height()) - 0.5f, 0.0f, float(height() - 1));
    const int x0 = int(sx), y0 = int(sy);
    const float fx = sx - float(x0), fy = sy - float(y0);
    const Pixel bottom = Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), fx);
    const Pixel top = Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), fx);
    return Lerp(bottom, top, fy);
}

std::vector<Texture2D::Pixel> Texture2D::GetPixels() const {
    std::vector<Pixel> pixels;
    if (!m_readable) return pixels;
    pixels.reserve(size_t(width()) * size_t(height()));
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) pixels.push_back(GetPixel(x, y));
    return pixels;
}

bool Texture2D::SetPixels(std::span<const Pixel> pixels) {
    // The count is checked before the first write, so a mismatch changes nothing.
    if (!m_readable || pixels.size() != size_t(width()) * size_t(height())) return false;
    size_t i = 0;
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) SetPixel(x, y, pixels[i++]);
    return true;
}

bool Texture2D::ReadPixels(const Rect& source, int destX, int destY, std::string* error) {
    RenderTexture* active = RenderTexture::active();
    if (!active) {
        SetError(error, "ReadPixels: no active render texture");
        return false;
    }
    if (!m_readable) {
        SetError(error, "texture '" + name() + "' is not readable");
        return false;
    }
    const int sx = int(std::lround(source.x)), sy = int(std::lround(source.y));
    const int w = int(std::lround(source.width)), h = int(std::lround(source.height));
    const std::span<const uint8_t> from = active->pixels();
    // Each row is clipped on its own. An empty or wholly outside source copies nothing and still
    // returns true.
    for (int row = 0; row < h; ++row) {
        const int fromY = sy + row, toY = destY + row;
        if (fromY < 0 || fromY >= active->height() || toY < 0 || toY >= height()) continue;
        // The columns inside both textures.
        const int first = std::max({0, -sx, -destX});
        // Columns count from the source's left edge. With sx = -2, destX = 0, w = 10, an active
        // width of 5 and a width here of 100, first is 2 and end is 7: source columns 0..4 land in
        // columns 2..6.
        const int end = std::min({w, active->width() - sx, width() - destX});
        // Without this test a negative count would turn into a huge size_t below.
        if (first >= end) continue;
        // The render texture's row is indexed by fromY directly; only the destination row is
        // flipped, by Offset.
        const size_t fromOffset = (size_t(fromY) * size_t(active->width()) + size_t(sx + first)) * 4;
        std::copy_n(from.begin() + ptrdiff_t(fromOffset), size_t(end - first) * 4,
                    m_rgba.begin() + ptrdiff_t(Offset(destX + first, toY)));
    }
    return true;
}

void Texture2D::ReleaseContents() {
    Apply(true);
}

void Texture2D::Apply(bool makeNoLongerReadable) {
    if (!makeNoLongerReadable) return;
    m_readable = false;
    m_rgba.clear();
    // clear() keeps the capacity, so the memory is given back by a separate request.
    m_rgba.shrink_to_fit();
}

}  // namespace KestroEngine
