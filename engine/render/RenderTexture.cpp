/*
 * Holds a texture's picture as RGBA bytes in main memory, allocated when something first asks to
 * write them. An empty buffer means "not created" and reads as zeros, so size changes simply drop
 * the buffer. A static pool hands out temporary textures, takes them back for reuse, and also
 * holds the active texture.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace KestroEngine {

namespace {

// Pooled textures that nobody uses are kept for reuse, but only this many.
constexpr size_t kMaxIdleTemporaries = 8;

// GetTemporary puts a texture in inUse and ReleaseTemporary moves it to idle, from where it is
// reused or, when too many wait, destroyed.
struct Pool {
    std::vector<Ref<RenderTexture>> inUse;
    std::vector<Ref<RenderTexture>> idle;  // oldest first
    Ref<RenderTexture> active;
};
Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture(width, height), m_depth(depth), m_format(format) {
    if (!Texture2D::ValidSize(width, height)) {
        throw std::invalid_argument("RenderTexture: invalid size " + std::to_string(width) + "x" +
                                    std::to_string(height));
    }
}

Ref<RenderTexture> RenderTexture::Create(int width, int height, int depth, RenderTextureFormat format) {
    return MakeRef<RenderTexture>(width, height, depth, format);
}

Ref<RenderTexture> RenderTexture::FromJson(std::string_view json, std::string* error) {
    auto fail = [error](std::string text) {
        if (error) *error = std::move(text);
        return Ref<RenderTexture>();
    };
    // With exceptions turned off, bad JSON gives a discarded value, which fails the object test
    // below.
    const auto tree = nlohmann::json::parse(json, nullptr, false);
    if (!tree.is_object()) return fail("not a JSON object");
    // A missing key gives the fallback; a value that is not an integer, such as "64" or 64.0,
    // clears ok. The calls share one flag, so a single check after them covers all four keys.
    auto integer = [&tree](const char* key, int fallback, bool& ok) {
        const auto it = tree.find(key);
        if (it == tree.end()) return fallback;
        if (!it->is_number_integer() || it->get<int64_t>() < INT32_MIN || it->get<int64_t>() > INT32_MAX) {
            ok = false;
            return 0;
        }
        return it->get<int>();
    };
    bool ok = true;
    const int width = integer("width", 0, ok), height = integer("height", 0, ok);
    const int depth = integer("depth", 0, ok),
              format = integer("format", int(RenderTextureFormat::Default), ok);
    if (!ok) return fail("\"width\", \"height\", \"depth\" and \"format\" must be integers");
    if (!Texture2D::ValidSize(width, height))
        return fail("invalid size " + std::to_string(width) + "x" + std::to_string(height));
    if (depth != 0 && depth != 16 && depth != 24 && depth != 32) return fail("depth must be 0, 16, 24 or 32");
    return Create(width, height, depth, RenderTextureFormat(format));
}

bool RenderTexture::Resize(int width, int height) {
    if (!Texture2D::ValidSize(width, height)) return false;
    if (width == this->width() && height == this->height()) return true;
    // The buffer must match the size, so the old pixels go before the size changes; the next write
    // allocates zeroed ones. Resizing to the same size returns earlier and keeps the picture.
    ReleasePixels();
    SetSize(width, height);
    return true;
}

void RenderTexture::CreatePixels() {
    // Four bytes per pixel: 64x32 takes 8192. An existing buffer is left as it is, and a destroyed
    // texture gets none.
    if (m_rgba.empty() && !IsDestroyed()) m_rgba.assign(size_t(width()) * size_t(height()) * 4, 0);
}

void RenderTexture::ReleasePixels() {
    m_rgba.clear();
    // clear alone would keep the capacity, and with it the memory.
    m_rgba.shrink_to_fit();
}

// The span points into the buffer, so it must not be used after ReleasePixels or a Resize to
// another size.
std::span<uint8_t> RenderTexture::pixels() {
    CreatePixels();
    return m_rgba;
}

RenderTexture::Pixel RenderTexture::GetPixel(int x, int y) const noexcept {
    if (m_rgba.empty()) return {};
    // Coordinates outside the picture read the nearest edge: at width 64, x = 70 reads column 63.
    const uint8_t* p = &m_rgba[Offset(std::clamp(x, 0, width() - 1), std::clamp(y, 0, height() - 1))];
    return {p[0], p[1], p[2], p[3]};
}

void RenderTexture::Clear(const Color& color) {
    const Color32 c(color);
    const uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
    std::span<uint8_t> out = pixels();
    for (size_t i = 0; i + 4 <= out.size(); i += 4) std::memcpy(&out[i], rgba, 4);
}

void RenderTexture::CopyFrom(const RenderTexture& source) {
    if (&source == this) return;
    std::span<uint8_t> out = pixels();
    // Empty here means this texture is destroyed, since pixels() allocates otherwise.
    if (out.empty()) return;
    // A source never written to has no bytes to read, so it is copied as zeros without being
    // allocated.
    if (!source.IsCreated()) {
        std::fill(out.begin(), out.end(), uint8_t{0});
        return;
    }
    if (source.width() == width() && source.height() == height()) {
        std::memcpy(out.data(), source.m_rgba.data(), out.size());
        return;
    }
    for (int y = 0; y < height(); ++y) {
        // Picks the nearest lower source row: from height 2 to height 4, rows 0, 1, 2, 3 read 0,
        // 0, 1, 1. The 64-bit product cannot overflow for int sizes.
        const int sy = int(int64_t(y) * source.height() / height());
        for (int x = 0; x < width(); ++x) {
            const int sx = int(int64_t(x) * source.width() / width());
            std::memcpy(&out[Offset(x, y)], &source.m_rgba[source.Offset(sx, sy)], 4);
        }
    }
}

void RenderTexture::CopyFrom(const Texture2D& source) {
    std::span<uint8_t> out = pixels();
    for (int y = 0; y < height(); ++y) {
        const int sy = int(int64_t(y) * source.height() / height());
        for (int x = 0; x < width(); ++x) {
            // Reads through GetPixel even at equal sizes; the scaling is the same as for a render
            // texture.
            const Pixel p = source.GetPixel(int(int64_t(x) * source.width() / width()), sy);
            const uint8_t rgba[4] = {p.r, p.g, p.b, p.a};
            std::memcpy(&out[Offset(x, y)], rgba, 4);
        }
    }
}

RenderTexture* RenderTexture::active() noexcept {
    Ref<RenderTexture>& active = ThePool().active;
    return active ? active.get() : nullptr;
}

void RenderTexture::setActive(RenderTexture* texture) noexcept {
    // The pool holds a Ref to the active texture until another one is set or the pool is reset.
    ThePool().active = Ref<RenderTexture>(texture);
}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format) {
    if (!Texture2D::ValidSize(width, height)) return nullptr;
    Pool& pool = ThePool();
    // Empty refs go first, because the search below dereferences the entries it visits.
    std::erase_if(pool.idle, [](const Ref<RenderTexture>& t) { return !t; });
    Ref<RenderTexture> texture;
    // The most recently released match first: its pixels are the likeliest to be allocated.
    for (auto it = pool.idle.rbegin(); it != pool.idle.rend(); ++it) {
        const RenderTexture& t = **it;
        // All four values must match; a larger idle texture is not used for a smaller request. A
        // reused texture still has its old pixels, so the caller must overwrite or clear them.
        if (t.width() == width && t.height() == height && t.depth() == depth && t.format() == format) {
            texture = std::move(*it);
            // base() of a reverse iterator is one element further on, so next(it).base() names the
            // match itself. The erase invalidates the iterators, hence the break.
            pool.idle.erase(std::next(it).base());
            break;
        }
    }
    if (!texture) {
        texture = Create(width, height, depth, format);
        texture->setName("TempBuffer " + std::to_string(width) + "x" + std::to_string(height));
    }
    texture->m_temporaryInUse = true;
    pool.inUse.push_back(texture);
    return texture;
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    // The flag turns away textures that did not come from the pool and a second release of the
    // same one, which would otherwise put it in idle twice.
    if (!texture || !texture->m_temporaryInUse) return;
    Pool& pool = ThePool();
    auto it = std::find(pool.inUse.begin(), pool.inUse.end(), texture);
    if (it == pool.inUse.end()) return;
    // Takes the reference out before the slot is erased, so the texture outlives its entry.
    Ref<RenderTexture> kept = std::move(*it);
    pool.inUse.erase(it);
    kept->m_temporaryInUse = false;
    if (!kept) return;
    pool.idle.push_back(std::move(kept));
    // The front is the oldest release: with eight idle, a ninth destroys the first.
    while (pool.idle.size() > kMaxIdleTemporaries) {
        pool.idle.front()->DestroyAsset();
        pool.idle.erase(pool.idle.begin());
    }
}

int RenderTexture::temporaryInUseCount() {
    Pool& pool = ThePool();
    std::erase_if(pool.inUse, [](const Ref<RenderTexture>& t) {
        if (t) return false;
        t->m_temporaryInUse = false;
        return true;
    });
    return int(pool.inUse.size());
}

void RenderTexture::ResetTemporaryPool() {
    Pool& pool = ThePool();
    // Clearing the flag makes a later ReleaseTemporary by a holder do nothing, instead of looking
    // for a texture the pool has forgotten.
    for (auto& t : pool.inUse) t->m_temporaryInUse = false;
    pool.inUse.clear();
    pool.idle.clear();
    pool.active = nullptr;
}

}  // namespace KestroEngine
