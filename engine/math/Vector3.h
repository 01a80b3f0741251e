/*
 * Gives the engine a three-float value type for positions, directions and scales, with the
 * arithmetic and geometry built on it. Angles, projections and reflections are derived from Dot,
 * and Cross supplies the orientation that SignedAngle needs. In-place methods assign the result of
 * a value-returning counterpart, so the formula for each operation stands in one place. Callers
 * choose between squared and true lengths, the latter costing a square root.
 */
#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace KestroEngine {

struct Vector2;
struct Vector4;

// Left-handed, Y up, Z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Leaves z at 0, so two values describe a point in the XY plane.
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    explicit constexpr Vector3(const Vector2& v);
    // Drops w without dividing by it, so a homogeneous point must be divided by its w before the
    // conversion.
    explicit constexpr Vector3(const Vector4& v);

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 positiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    static constexpr Vector3 negativeInfinity() { return -positiveInfinity(); }

    constexpr float operator[](int i) const {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            default:
                throw std::out_of_range("Invalid Vector3 index!");
        }
    }
    // Returns a reference to the member itself, so v[1] = 5 writes y; the const overload returns a
    // copy.
    constexpr float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            default:
                throw std::out_of_range("Invalid Vector3 index!");
        }
    }

    constexpr Vector3 operator+(const Vector3& b) const { return {x + b.x, y + b.y, z + b.z}; }
    constexpr Vector3 operator-(const Vector3& b) const { return {x - b.x, y - b.y, z - b.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& b) { return *this = *this + b; }
    constexpr Vector3& operator-=(const Vector3& b) { return *this = *this - b; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    // Exact comparison; use ApproxEqual for computed values.
    constexpr bool operator==(const Vector3&) const = default;

    // Enough for comparing distances, as squaring keeps the order of lengths: 3 < 4 and 9 < 16.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Zero for vectors too short to normalise.
    Vector3 normalized() const {
        const float m = magnitude();
        // The threshold keeps the division away from zero and from lengths that are mostly
        // rounding error. Callers that need a direction must therefore be ready for a zero result.
        return m > 1e-5f ? *this / m : zero();
    }
    void Normalize() { *this = normalized(); }
    constexpr void Scale(const Vector3& s) { *this = Scale(*this, s); }
    void Set(float nx, float ny, float nz) { x = nx, y = ny, z = nz; }

    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // The result is perpendicular to both inputs: right() with up() gives forward(). Swapping
        // the arguments negates it, and parallel inputs give zero.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Starts from a, so t = 0 gives a for finite inputs, while t = 1 can miss b by a rounding
    // error.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return a + (b - a) * t;
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static float Magnitude(const Vector3& v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
    // Returns a normalised copy and leaves v alone, unlike the member of the same name, which
    // changes its object.
    static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
    // Works on each component separately, so the result may equal neither input: (1, 5, 2) and (3,
    // 4, 0) give (1, 4, 0).
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        const Vector3 d = target - current;
        const float sqr = d.sqrMagnitude();
        // Arrival is decided on squares, and returning the target itself avoids rounding drift, so
        // callers can test for arrival with ==. The sign check keeps a negative delta from
        // counting as arrival.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
            return target;
        // Unit direction times the step: from the origin to (2, 3, 6), 7 away, a delta of 3.5
        // gives (1, 1.5, 3).
        return current + d / std::sqrt(sqr) * maxDistanceDelta;
    }
    // Unsigned angle in degrees, 0 when either vector is zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        // One root of the product replaces two separate roots; the inputs therefore need not be
        // normalised.
        const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Clamped because nearly parallel vectors can yield a cosine slightly above 1, for which
        // acos has no value.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive when the rotation from 'from' to 'to' is clockwise looking along axis.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // Only the sign of the dot product is used, so the axis may have any non-zero length. From
        // right() to up() about forward() gives +90, and about back() gives -90.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        const float sqr = v.sqrMagnitude();
        // The direction is kept and only the length is cut: (0, 6, 8) with a limit of 5 becomes
        // (0, 3, 4).
        if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
        return v;
    }
    static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        const float sqr = onNormal.sqrMagnitude();
        // A near-zero onNormal has no direction to project on, and dividing by its squared length
        // would give infinities or NaN.
        if (sqr < Mathf::Epsilon) return zero();
        return onNormal * (Dot(v, onNormal) / sqr);
    }
    static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        // With up() as the normal, (1, 5, 2) becomes (1, 0, 2), its shadow on the ground.
        return v - Project(v, planeNormal);
    }
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        // Subtracting the normal part once would flatten the vector onto the plane; twice mirrors
        // it. (2, -3, 1) against up() gives (2, 3, 1). This holds only for a unit normal.
        return direction - normal * (2.0f * Dot(normal, direction));
    }
    // The speed limit acts on the whole offset, so the direction of motion is not bent as it would
    // be by limiting each axis.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

inline bool ApproxEqual(const Vector3& a, const Vector3& b, float eps = 1e-5f) {
    // Each axis is tested alone, so two points can match while slightly more than eps apart in a
    // straight line.
    return Mathf::Abs(a.x - b.x) <= eps && Mathf::Abs(a.y - b.y) <= eps && Mathf::Abs(a.z - b.z) <= eps;
}

}  // namespace KestroEngine

#include "engine/math/VectorConversions.h"
