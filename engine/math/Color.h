/*
 * Provides two colour types, floats for arithmetic and bytes for storage, that convert into each
 * other implicitly. Going to bytes clamps and rounds, which loses precision; going back divides by
 * 255, so a byte colour survives the round trip through floats unchanged. Arithmetic on the float
 * type does not clamp, so values may leave [0, 1] until they are converted.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace KestroEngine {

// Color's converting constructor needs this name; its body must wait until Color32 is complete, at
// the end of the header.
struct Color32;

// Linear floats, normally in [0, 1]; alpha defaults to opaque.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(const Color32& c);
    // Explicit in both directions, so a vector never turns into a colour unnoticed. Components are
    // copied without a range check.
    explicit constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    explicit constexpr operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    // Not pure (1, 1, 0): green is 235/255 and blue 4/255, so an exact comparison with pure yellow
    // fails.
    static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    // Black with zero alpha, unlike a default Color, which is opaque.
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Indices 0 to 3 map to r, g, b, a; others throw, or fail to compile in a constant expression.
    constexpr float operator[](int i) const {
        switch (i) {
            case 0:
                return r;
            case 1:
                return g;
            case 2:
                return b;
            case 3:
                return a;
            default:
                throw std::out_of_range("Invalid Color index!");
        }
    }

    // The operators treat alpha like the other channels: the sum of two opaque colours has alpha
    // 2.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha as well, so an opaque colour times 0.5 becomes half transparent.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    constexpr bool operator==(const Color&) const = default;

    // The weights add up to 1, so greys keep their level; pure green gives 0.587. Alpha is
    // ignored.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    // A t outside [0, 1] extrapolates: black to white at 2 gives 2 in r, g and b.
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) { return x + (y - x) * t; }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    // "#RRGGBB", "#RRGGBBAA", "#RGB" or "#RGBA"; nullopt for anything else.
    static std::optional<Color> FromHtml(std::string_view html);
    // "RRGGBBAA" without the '#'.
    std::string ToHtmlRGBA() const;
};

constexpr Color operator*(float s, const Color& c) {
    return c * s;
}

// The tolerance is absolute and applies to each channel, alpha included; a NaN channel makes the
// result false.
inline bool ApproxEqual(const Color& x, const Color& y, float eps = 1e-5f) {
    return Mathf::Abs(x.r - y.r) <= eps && Mathf::Abs(x.g - y.g) <= eps && Mathf::Abs(x.b - y.b) <= eps &&
           Mathf::Abs(x.a - y.a) <= eps;
}

// 8 bits a channel, as stored in textures and vertex colours.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    // Channels are clamped to [0, 1] and rounded.
    constexpr Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr bool operator==(const Color32&) const = default;

    static constexpr Color32 Lerp(const Color32& x, const Color32& y, float t) {
        // Without the clamp a channel could leave the byte range, where the cast from float is
        // undefined.
        t = Mathf::Clamp01(t);
        return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t), LerpByte(x.a, y.a, t)};
    }

private:
    static constexpr uint8_t ToByte(float f) {
        // NaN compares false and lands on 0.
        const float v = f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f;
        // Adding a half before the truncating cast rounds to nearest: 0.5 gives 128, and 1 gives
        // 255.5, which still fits as 255.
        return static_cast<uint8_t>(v * 255.0f + 0.5f);
    }
    static constexpr uint8_t LerpByte(uint8_t x, uint8_t y, float t) {
        // Truncates, unlike ToByte: halfway from 0 to 255 is 127. The floats let y be smaller than
        // x.
        return static_cast<uint8_t>(static_cast<float>(x) +
                                    (static_cast<float>(y) - static_cast<float>(x)) * t);
    }
};

// Dividing by 255 makes a full byte exactly 1.
constexpr Color::Color(const Color32& c)
    : r(static_cast<float>(c.r) / 255.0f),
      g(static_cast<float>(c.g) / 255.0f),
      b(static_cast<float>(c.b) / 255.0f),
      a(static_cast<float>(c.a) / 255.0f) {}

}  // namespace KestroEngine
