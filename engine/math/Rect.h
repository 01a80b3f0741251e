/*
 * Describes a rectangle by one corner and a size, and derives its far edges, centre and corners
 * from those four numbers on demand. Sizes may be negative, in which case the "min" edges lie
 * beyond the "max" ones; the hit tests handle that only when asked to, by going through
 * Normalized(). Edge setters resize the rectangle, while the position and centre setters move it.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace KestroEngine {

// Axis-aligned 2D rectangle from (x, y) with a size; y grows upwards.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : Rect(position.x, position.y, size.x, size.y) {}

    static constexpr Rect zero() { return {}; }
    // The edges are not sorted, so xmin 5 with xmax 2 gives a width of -3.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // Moving one edge keeps the opposite edge where it is.
    constexpr void setXMin(float v) {
        // Has to be read before x changes, because xMax() is computed from x. With x = 2 and width
        // = 4, setXMin(3) keeps the right edge at 6 and leaves a width of 3.
        const float oldMax = xMax();
        x = v;
        width = oldMax - x;
    }
    constexpr void setYMin(float v) {
        const float oldMax = yMax();
        y = v;
        height = oldMax - y;
    }
    // A value left of x makes the width negative rather than moving x.
    constexpr void setXMax(float v) { width = v - x; }
    constexpr void setYMax(float v) { height = v - y; }

    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr void setPosition(const Vector2& p) { x = p.x, y = p.y; }
    constexpr void setSize(const Vector2& s) { width = s.x, height = s.y; }
    // Uses the current size, so when both change, set the size first.
    constexpr void setCenter(const Vector2& c) { x = c.x - width * 0.5f, y = c.y - height * 0.5f; }
    constexpr void setMin(const Vector2& m) { setXMin(m.x), setYMin(m.y); }
    constexpr void setMax(const Vector2& m) { setXMax(m.x), setYMax(m.y); }

    // Min edges inside, max edges outside. allowInverse also accepts negative sizes.
    constexpr bool Contains(const Vector2& p, bool allowInverse = false) const {
        const Rect r = allowInverse ? Normalized() : *this;
        // The half-open range means that of two rectangles sharing an edge just one claims a point
        // on it. A zero or negative size contains nothing here.
        return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax();
    }
    constexpr bool Contains(const Vector3& p, bool allowInverse = false) const {
        // Z is dropped, so depth plays no part in the test.
        return Contains(Vector2{p.x, p.y}, allowInverse);
    }
    constexpr bool Overlaps(const Rect& o, bool allowInverse = false) const {
        const Rect a = allowInverse ? Normalized() : *this;
        const Rect b = allowInverse ? o.Normalized() : o;
        // Strict comparisons: rectangles that only touch along an edge do not overlap.
        return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
    }
    // Same area with non-negative width and height.
    constexpr Rect Normalized() const {
        // For example, x = 5 with width -3 becomes x = 2 with width 3.
        return MinMaxRect(Mathf::Min(xMin(), xMax()), Mathf::Min(yMin(), yMax()), Mathf::Max(xMin(), xMax()),
                          Mathf::Max(yMin(), yMax()));
    }
    static constexpr Vector2 NormalizedToPoint(const Rect& r, const Vector2& n) {
        // Unclamped, so n outside 0 to 1 gives points outside r; with x = 10 and width 20, n.x =
        // 1.5 gives 40.
        return {Mathf::LerpUnclamped(r.x, r.xMax(), n.x), Mathf::LerpUnclamped(r.y, r.yMax(), n.y)};
    }
    static constexpr Vector2 PointToNormalized(const Rect& r, const Vector2& p) {
        return {Mathf::InverseLerp(r.x, r.xMax(), p.x), Mathf::InverseLerp(r.y, r.yMax(), p.y)};
    }

    // Compares the stored numbers, so a rectangle with a negative size differs from its
    // Normalized() form although both cover the same area.
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace KestroEngine
