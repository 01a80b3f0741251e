/*
 * Gives the engine a four-float value type whose w is treated exactly like the other three
 * components. Arithmetic, length, dot product and projection all include it, and nothing here
 * performs a perspective divide. Derived operations such as MoveTowards and Project build on
 * sqrMagnitude and the operators, so a change to those reaches them all.
 */
#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace KestroEngine {

struct Vector2;
struct Vector3;

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Leaves w at 0, which makes the value a direction; a point needs the four-argument form with
    // w = 1.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    // w = 0 for both, as directions.
    explicit constexpr Vector4(const Vector2& v);
    explicit constexpr Vector4(const Vector3& v);

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Vector4 positiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    static constexpr Vector4 negativeInfinity() { return -positiveInfinity(); }

    constexpr float operator[](int i) const {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
            default:
                throw std::out_of_range("Invalid Vector4 index!");
        }
    }
    // Gives write access by index in the order x, y, z, w. Only 0 to 3 are valid; a negative index
    // also reaches the default case and throws.
    constexpr float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
            default:
                throw std::out_of_range("Invalid Vector4 index!");
        }
    }

    constexpr Vector4 operator+(const Vector4& b) const { return {x + b.x, y + b.y, z + b.z, w + b.w}; }
    constexpr Vector4 operator-(const Vector4& b) const { return {x - b.x, y - b.y, z - b.z, w - b.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr Vector4& operator+=(const Vector4& b) { return *this = *this + b; }
    // The difference is formed before the assignment, so v -= v gives zero rather than mixing old
    // and new components.
    constexpr Vector4& operator-=(const Vector4& b) { return *this = *this - b; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }
    // Exact comparison; use ApproxEqual for computed values.
    constexpr bool operator==(const Vector4&) const = default;

    // w counts in the length: (1, 0, 0, 1) measures about 1.414, not 1. Clear w first where only
    // the spatial length matters.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Zero for vectors too short to normalise.
    Vector4 normalized() const {
        const float m = magnitude();
        // Divides by the four-component length, so (2, 2, 2, 2) becomes 0.5 in each component.
        // This is not the division by w that turns a homogeneous point into a position.
        return m > 1e-5f ? *this / m : zero();
    }
    void Normalize() { *this = normalized(); }
    // The two-argument call selects the static overload, whose result then replaces this vector.
    constexpr void Scale(const Vector4& s) { *this = Scale(*this, s); }
    void Set(float nx, float ny, float nz, float nw) { x = nx, y = ny, z = nz, w = nw; }

    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // With a plane stored as normal and offset and a point with w = 1, this gives the normal part
    // plus the offset.
    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return a + (b - a) * t;
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        // Clamping t keeps the result between a and b; w is blended too, so mixing a point with a
        // direction gives a w between 0 and 1.
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    static constexpr float SqrMagnitude(const Vector4& v) { return v.sqrMagnitude(); }
    // Compares component by component, w included, so the result can combine parts of both inputs.
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
        const Vector4 d = target - current;
        const float sqr = d.sqrMagnitude();
        // Covers an exact match, which would otherwise divide by zero, and a step long enough to
        // arrive. A negative step skips the second case and moves away from the target.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
            return target;
        // From zero to (0, 0, 0, 10), a step of 4 gives (0, 0, 0, 4): w uses up the distance like
        // any other component.
        return current + d / std::sqrt(sqr) * maxDistanceDelta;
    }
    static constexpr Vector4 Project(const Vector4& v, const Vector4& onNormal) {
        const float sqr = onNormal.sqrMagnitude();
        if (sqr < Mathf::Epsilon) return zero();
        // The division by the squared length makes the length of onNormal irrelevant: (1, 2, 3, 4)
        // onto (0, 0, 0, 2) is (0, 0, 0, 2) * (8 / 4), or (0, 0, 0, 4).
        return onNormal * (Dot(v, onNormal) / sqr);
    }
};

constexpr Vector4 operator*(float s, const Vector4& v) {
    return v * s;
}

// A difference of exactly eps still matches. The default tolerance is absolute, so large values
// need a bigger eps, as neighbouring floats near 1000 are already further apart than 1e-5.
inline bool ApproxEqual(const Vector4& a, const Vector4& b, float eps = 1e-5f) {
    return Mathf::Abs(a.x - b.x) <= eps && Mathf::Abs(a.y - b.y) <= eps && Mathf::Abs(a.z - b.z) <= eps &&
           Mathf::Abs(a.w - b.w) <= eps;
}

}  // namespace KestroEngine

#include "engine/math/VectorConversions.h"
