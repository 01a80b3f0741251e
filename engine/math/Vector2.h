/*
 * Gives the engine a two-float value type with componentwise arithmetic, lengths, angles,
 * interpolation and projection. Operations return new vectors, and the in-place forms assign such
 * a result back to the object. Lengths build on sqrMagnitude, so comparisons can work on squares
 * and take a root only when a real length is needed. SmoothDamp and the conversions from larger
 * vectors are only declared in the struct and defined elsewhere.
 */
#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace KestroEngine {

// Declarations suffice here because the struct only takes these types by reference.
struct Vector3;
struct Vector4;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Keeps x and y and drops the rest; being explicit, it cannot lose a component through a
    // silent conversion.
    explicit constexpr Vector2(const Vector3& v);
    explicit constexpr Vector2(const Vector4& v);

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector2 negativeInfinity() { return -positiveInfinity(); }

    constexpr float operator[](int i) const {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            default:
                // In a constant expression a bad index stops compilation, since a throw cannot be
                // evaluated there; at run time it is an exception.
                throw std::out_of_range("Invalid Vector2 index!");
        }
    }
    constexpr float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            default:
                throw std::out_of_range("Invalid Vector2 index!");
        }
    }

    constexpr Vector2 operator+(const Vector2& b) const { return {x + b.x, y + b.y}; }
    constexpr Vector2 operator-(const Vector2& b) const { return {x - b.x, y - b.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // The sum is complete before it is assigned, so b may be this same vector.
    constexpr Vector2& operator+=(const Vector2& b) { return *this = *this + b; }
    constexpr Vector2& operator-=(const Vector2& b) { return *this = *this - b; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    // Exact comparison; use ApproxEqual for computed values.
    constexpr bool operator==(const Vector2&) const = default;

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Zero for vectors too short to normalise.
    Vector2 normalized() const {
        const float m = magnitude();
        // (3, 4) has length 5 and gives (0.6, 0.8). A NaN length fails the comparison and also
        // gives zero.
        return m > 1e-5f ? *this / m : zero();
    }
    void Normalize() { *this = normalized(); }
    constexpr void Scale(const Vector2& s) { *this = Scale(*this, s); }
    void Set(float nx, float ny) { x = nx, y = ny; }

    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    // Turns the vector 90 degrees counter-clockwise: (1, 0) becomes (0, 1). The length is
    // unchanged.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // Values of t outside 0 to 1 extrapolate: from (0, 0) to (2, 0), t = 1.5 gives (3, 0).
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return a + (b - a) * t;
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static constexpr float SqrMagnitude(const Vector2& v) { return v.sqrMagnitude(); }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Steps along the straight line without passing the target. From (0, 0) to (3, 4), a delta of
    // 2 gives (1.2, 1.6), and 5 or more gives the target itself. A negative delta moves away from
    // the target.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        const Vector2 d = target - current;
        const float sqr = d.sqrMagnitude();
        // The zero test prevents a division by zero below. The sign test is needed because
        // squaring would make a negative delta look like a positive one.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + d / std::sqrt(sqr) * maxDistanceDelta;
    }
    // Unsigned angle in degrees, 0 when either vector is zero.
    static float Angle(const Vector2& from, const Vector2& to) {
        const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine just past 1 or -1, where acos returns NaN, hence the clamp.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive counter-clockwise.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The factor is the z part of a cross product: from (1, 0) to (0, 1) it is 1, giving +90,
        // and swapping the two gives -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        const float sqr = v.sqrMagnitude();
        // Rescales only vectors that are too long: (6, 8) limited to 5 becomes (3, 4). An infinite
        // limit never passes the test, so v comes back unchanged.
        if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
        return v;
    }
    static constexpr Vector2 Project(const Vector2& v, const Vector2& onNormal) {
        const float sqr = onNormal.sqrMagnitude();
        if (sqr < Mathf::Epsilon) return zero();
        // Dividing by the squared length means onNormal need not be a unit vector: (2, 3) onto (2,
        // 0) is (2, 0) * (4 / 4).
        return onNormal * (Dot(v, onNormal) / sqr);
    }
    // Removes the part along the normal. With a near-zero normal Project returns zero, so v comes
    // back as it was.
    static constexpr Vector2 ProjectOnPlane(const Vector2& v, const Vector2& planeNormal) {
        return v - Project(v, planeNormal);
    }
    // The normal must have unit length, as nothing here divides by its length. (1, -1) against (0,
    // 1) gives (1, 1).
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        return direction - normal * (2.0f * Dot(normal, direction));
    }
    // Velocity is read and rewritten by each call, so the caller must keep one variable per moving
    // value and pass it every time.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

constexpr Vector2 operator*(float s, const Vector2& v) {
    return v * s;
}

inline bool ApproxEqual(const Vector2& a, const Vector2& b, float eps = 1e-5f) {
    // The tolerance applies to each component, not to the distance, and is inclusive. Equal
    // infinities subtract to NaN and do not match here, although operator== accepts them.
    return Mathf::Abs(a.x - b.x) <= eps && Mathf::Abs(a.y - b.y) <= eps;
}

}  // namespace KestroEngine

#include "engine/math/VectorConversions.h"
