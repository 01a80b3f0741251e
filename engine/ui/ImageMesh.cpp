/*
 * Turns a sprite and a rectangle into coloured, textured triangles appended to the caller's
 * VertexHelper. Describe first reduces a sprite to its size, borders and texture coordinates; the
 * shape functions then work from that SpriteGeometry and keep no state between calls. Simple,
 * Sliced and Tiled are put together from AddQuad, and Tiled leaves its frame to Sliced. Filled
 * crops a quad for straight fills and hands radial ones, apart from a full circle, to Radial,
 * which builds a triangle fan.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/VertexHelper.h"

namespace KestroEngine::ImageMesh {

namespace {

// The most quads one image makes; a tiny tile on a huge rectangle stops here.
constexpr int kMaxQuads = 16250;

// Corners go in as (p0.x, p0.y), (p0.x, p1.y), p1, (p1.x, p0.y), so both triangles wind the same
// way and share the p0-p1 diagonal. The start index is read before the first AddVert because the
// helper may already hold vertices from earlier quads.
void AddQuad(VertexHelper& vh, const Vector2& p0, const Vector2& p1, const Color32& c, const Vector2& uv0,
             const Vector2& uv1) {
    const int start = vh.currentVertCount();
    vh.AddVert({p0.x, p0.y, 0}, c, {uv0.x, uv0.y});
    vh.AddVert({p0.x, p1.y, 0}, c, {uv0.x, uv1.y});
    vh.AddVert({p1.x, p1.y, 0}, c, {uv1.x, uv1.y});
    vh.AddVert({p1.x, p0.y, 0}, c, {uv1.x, uv0.y});
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

// Texture coordinate of a point of the rectangle, spread over the outer coordinates.
Vector2 UvAt(const Rect& r, const Vector4& uv, const Vector2& p) {
    // A rectangle without width or height would divide by zero here, so that axis falls back to
    // the start of its texture range.
    const float u = r.width != 0 ? (p.x - r.x) / r.width : 0;
    const float v = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {Mathf::LerpUnclamped(uv.x, uv.z, u), Mathf::LerpUnclamped(uv.y, uv.w, v)};
}

// Borders larger than the rectangle shrink proportionally, so opposite slices never cross.
Vector4 AdjustedBorders(Vector4 border, const Rect& r) {
    // Each axis is handled alone. With a width of 30 and borders of 20 and 40, the sum is 60 and
    // the factor 0.5, giving 10 and 20, which just fill the width; the vertical borders stay as
    // they were.
    for (int axis = 0; axis < 2; ++axis) {
        const float size = axis == 0 ? r.width : r.height;
        const float sum = axis == 0 ? border.x + border.z : border.y + border.w;
        if (size < sum && sum != 0) {
            const float f = size / sum;
            if (axis == 0)
                border.x *= f, border.z *= f;
            else
                border.y *= f, border.w *= f;
        }
    }
    return border;
}

}  // namespace

// Without a sprite the result stays invalid, with zero size and borders and texture coordinates
// covering 0 to 1, which the shape functions can still draw with.
SpriteGeometry Describe(const Sprite* s) {
    SpriteGeometry g;
    if (!s) return g;
    g.valid = true;
    const Rect r = s->rect();
    g.size = r.size();
    g.border = s->border();
    const Texture2D* tex = s->texture() ? s->texture().get() : nullptr;
    const float tw = tex && tex->width() > 0 ? static_cast<float>(tex->width()) : 0.0f;
    const float th = tex && tex->height() > 0 ? static_cast<float>(tex->height()) : 0.0f;
    // The outer coordinates bound the sprite's rectangle in its texture, the inner ones lie inside
    // by the border. A sprite at x 32, 64 wide, with a left border of 8 in a texture 128 wide, has
    // outer u from 0.25 to 0.75 and inner u starting at 40 / 128 = 0.3125.
    if (tw > 0 && th > 0) {
        g.outerUV = {r.x / tw, r.y / th, r.xMax() / tw, r.yMax() / th};
        g.innerUV = {(r.x + g.border.x) / tw, (r.y + g.border.y) / th, (r.xMax() - g.border.z) / tw,
                     (r.yMax() - g.border.w) / th};
    } else if (r.width > 0 && r.height > 0) {
        // With no usable texture size the outer range stays 0 to 1 and the borders become
        // fractions of the sprite itself: 8 of 64 pixels gives 0.125.
        g.innerUV = {g.border.x / r.width, g.border.y / r.height, 1 - g.border.z / r.width,
                     1 - g.border.w / r.height};
    }
    return g;
}

void Simple(VertexHelper& vh, const Rect& rect, const Color32& color, const SpriteGeometry& g,
            bool preserveAspect, const Vector2& pivot) {
    Rect r = rect;
    // The size checks come first because both ratios divide by a height.
    if (preserveAspect && g.valid && g.size.x > 0 && g.size.y > 0 && r.width > 0 && r.height > 0) {
        const float spriteRatio = g.size.x / g.size.y;
        const float rectRatio = r.width / r.height;
        // The sprite is fitted inside the rectangle, and the pivot shares out the space left over.
        // A 200 x 100 sprite (ratio 2) in a 100 x 100 rectangle becomes 50 high; with pivot.y 0.5
        // it moves up by 25 and sits in the middle. In a 300 x 100 rectangle it becomes 200 wide
        // and pivot.x shares out the other 100.
        if (spriteRatio > rectRatio) {
            const float oldHeight = r.height;
            r.height = r.width / spriteRatio;
            r.y += (oldHeight - r.height) * pivot.y;
        } else {
            const float oldWidth = r.width;
            r.width = r.height * spriteRatio;
            r.x += (oldWidth - r.width) * pivot.x;
        }
    }
    AddQuad(vh, r.min(), r.max(), color, {g.outerUV.x, g.outerUV.y}, {g.outerUV.z, g.outerUV.w});
}

void Sliced(VertexHelper& vh, const Rect& rect, const Color32& color, const SpriteGeometry& g,
            const Vector4& border, bool fillCenter) {
    // Only the positions use the shrunk borders. The texture cuts stay at the sprite's own
    // borders, so a squeezed corner still shows its whole corner image, just smaller.
    const Vector4 b = AdjustedBorders(border, rect);
    const float xs[4] = {rect.xMin(), rect.xMin() + b.x, rect.xMax() - b.z, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + b.y, rect.yMax() - b.w, rect.yMax()};
    const float us[4] = {g.outerUV.x, g.innerUV.x, g.innerUV.z, g.outerUV.z};
    const float vs[4] = {g.outerUV.y, g.innerUV.y, g.innerUV.w, g.outerUV.w};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter && x == 1 && y == 1) continue;
            // A border of 0 makes two neighbouring cuts equal, and borders that fill the rectangle
            // leave no middle; those slices have no area and get no quad.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            AddQuad(vh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, color, {us[x], vs[y]},
                    {us[x + 1], vs[y + 1]});
        }
}

void Tiled(VertexHelper& vh, const Rect& rect, const Color32& color, const SpriteGeometry& g,
           const Vector4& border, const Vector2& tileSize, bool fillCenter) {
    const Vector4 b = AdjustedBorders(border, rect);
    const Rect inner =
        Rect::MinMaxRect(rect.xMin() + b.x, rect.yMin() + b.y, rect.xMax() - b.z, rect.yMax() - b.w);
    // Without borders the whole rectangle is tiled with the full sprite, and fillCenter has no
    // effect. With borders the tiles repeat only the part inside them.
    const bool bordered = b.sqrMagnitude() > 0;
    if (bordered) {
        // Edges and corners as in a sliced image; the centre is tiled below.
        Sliced(vh, rect, color, g, border, false);
    }
    if (!fillCenter && bordered) return;
    const Vector4 uv = bordered ? g.innerUV : g.outerUV;
    // A tile size of zero or less means one tile as large as the inner area on that axis.
    const float tw = tileSize.x > 0 ? tileSize.x : inner.width;
    const float th = tileSize.y > 0 ? tileSize.y : inner.height;
    // Written as !(tw > 0) so that a NaN size is turned away too; the loops below need a positive
    // step to end.
    if (!(tw > 0) || !(th > 0) || inner.width <= 0 || inner.height <= 0) return;
    // Counted in double, since a tiny tile can give a product beyond the range of int. Past the
    // limit the centre is one stretched quad: 1000 x 1000 with tiles of 5 would need 40000.
    const double nx = std::ceil(inner.width / tw), ny = std::ceil(inner.height / th);
    if (nx * ny > kMaxQuads) {
        AddQuad(vh, inner.min(), inner.max(), color, {uv.x, uv.y}, {uv.z, uv.w});
        return;
    }
    // The small tolerance keeps rounding in the repeated additions from adding a sliver of a tile
    // at the far edge.
    for (float y0 = inner.yMin(); y0 < inner.yMax() - 1e-4f; y0 += th) {
        const float y1 = std::min(y0 + th, inner.yMax());
        for (float x0 = inner.xMin(); x0 < inner.xMax() - 1e-4f; x0 += tw) {
            const float x1 = std::min(x0 + tw, inner.xMax());
            // The last tile of a row or column is cropped, not squeezed. An inner width of 100
            // with tiles of 40 gives tiles at 0, 40 and 80; the last is 20 wide and shows half of
            // the u range.
            const Vector2 uvMax{Mathf::LerpUnclamped(uv.x, uv.z, (x1 - x0) / tw),
                                Mathf::LerpUnclamped(uv.y, uv.w, (y1 - y0) / th)};
            AddQuad(vh, {x0, y0}, {x1, y1}, color, {uv.x, uv.y}, uvMax);
        }
    }
}

namespace {

// Where a ray from `c` (inside or on the edge of `r`) leaves the rectangle.
Vector2 Exit(const Rect& r, const Vector2& c, float degrees) {
    const Vector2 d{std::cos(degrees * Mathf::Deg2Rad), std::sin(degrees * Mathf::Deg2Rad)};
    // Takes the nearest of the sides the ray is heading for. From the middle of a 100 x 50
    // rectangle at 45 degrees, the top is reached before the right side, at 25 right and 25 up.
    // Near-zero components are left out, as dividing by them would blow up.
    float t = Mathf::Infinity;
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / d.y);
    if (!std::isfinite(t)) t = 0;
    return c + d * std::max(t, 0.0f);
}

// Draws the wedge as a fan around `centre`, with rim points where the start ray, the end ray and
// the corners between them meet the border. Angles are in degrees, counter-clockwise from the
// right; direction is 1 or -1. Corners need their own rim points, or the triangle spanning one
// would cut it off.
void Radial(VertexHelper& vh, const Rect& r, const Color32& color, const Vector4& uv, const Vector2& centre,
            float startDegrees, float sweep, float direction) {
    std::vector<float> angles{startDegrees};
    const Vector2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    std::vector<std::pair<float, float>> inside;  // (progress, angle)
    for (const Vector2& k : corners) {
        const Vector2 d = k - centre;
        // A corner fill has its centre on one of the corners, which then has no direction to
        // measure.
        if (d.sqrMagnitude() < 1e-8f) continue;
        const float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Progress is how far the sweep has turned when it reaches the corner, brought into 0 to
        // 360. In a square, starting at -90 and going clockwise, the top left corner at 135 gives
        // -225, hence 135. Corners on the start or end ray are dropped, as those rays already
        // provide that point.
        float progress = std::fmod(direction * (a - startDegrees), 360.0f);
        if (progress < 0) progress += 360.0f;
        if (progress > 1e-3f && progress < sweep - 1e-3f) inside.push_back({progress, a});
    }
    // The corners come in a fixed order, but the fan joins neighbouring rim points, so they must
    // follow the sweep.
    std::sort(inside.begin(), inside.end());
    for (auto& [p, a] : inside) angles.push_back(a);
    angles.push_back(startDegrees + direction * sweep);
    const int c = vh.currentVertCount();
    vh.AddVert({centre.x, centre.y, 0}, color, UvAt(r, uv, centre));
    for (float a : angles) {
        const Vector2 p = Exit(r, centre, a);
        vh.AddVert({p.x, p.y, 0}, color, UvAt(r, uv, p));
    }
    for (int i = 0; i + 1 < static_cast<int>(angles.size()); ++i) vh.AddTriangle(c, c + 1 + i, c + 2 + i);
}

}  // namespace

// Draws the given share of the sprite, cropped rather than squeezed, and nothing at all when the
// amount is about zero. For straight fills an origin of 1 means right or top, and every other
// value left or bottom.
void Filled(VertexHelper& vh, const Rect& rect, const Color32& color, const SpriteGeometry& g,
            Image::FillMethod method, float amount, int origin, bool clockwise) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0.001f) return;
    const Vector4 uv = g.outerUV;
    switch (method) {
        case Image::FillMethod::Horizontal: {
            Rect r = rect;
            if (origin == 1)
                r.setXMin(rect.xMax() - rect.width * amount);
            else
                r.width = rect.width * amount;
            // Coordinates are measured against the full rectangle: an amount of 0.25 from the left
            // on a width of 200 gives a quad 50 wide showing the sprite's first quarter.
            AddQuad(vh, r.min(), r.max(), color, UvAt(rect, uv, r.min()), UvAt(rect, uv, r.max()));
            return;
        }
        case Image::FillMethod::Vertical: {
            Rect r = rect;
            if (origin == 1)
                r.setYMin(rect.yMax() - rect.height * amount);
            else
                r.height = rect.height * amount;
            AddQuad(vh, r.min(), r.max(), color, UvAt(rect, uv, r.min()), UvAt(rect, uv, r.max()));
            return;
        }
        default:
            break;
    }
    // A full circle covers the rectangle, so one quad does the work of the fan.
    if (amount >= 0.999f && method == Image::FillMethod::Radial360) {
        AddQuad(vh, rect.min(), rect.max(), color, {uv.x, uv.y}, {uv.z, uv.w});
        return;
    }
    const float dir = clockwise ? -1.0f : 1.0f;
    // Wraps other origins into 0 to 3, negative ones included, because % keeps the sign: -1
    // becomes 3 and 5 becomes 1. The tables below are indexed with it.
    origin = ((origin % 4) + 4) % 4;
    Vector2 centre;
    float cwStart = 0, total = 360;
    if (method == Image::FillMethod::Radial90) {
        total = 90;
        const Vector2 corners[4] = {
            rect.min(), {rect.xMin(), rect.yMax()}, rect.max(), {rect.xMax(), rect.yMin()}};
        // The start angles are those of a clockwise sweep, which runs through falling angles. From
        // the bottom left corner it goes from 90 (up) to 0 (right); counter-clockwise it starts at
        // 0 and rises to 90.
        const float starts[4] = {90, 0, -90, 180};
        centre = corners[origin];
        cwStart = starts[origin];
    } else if (method == Image::FillMethod::Radial180) {
        total = 180;
        const Vector2 edges[4] = {{rect.center().x, rect.yMin()},
                                  {rect.xMin(), rect.center().y},
                                  {rect.center().x, rect.yMax()},
                                  {rect.xMax(), rect.center().y}};
        const float starts[4] = {180, 90, 0, -90};
        centre = edges[origin];
        cwStart = starts[origin];
    } else {
        const float starts[4] = {-90, 0, 90, 180};
        centre = rect.center();
        cwStart = starts[origin];
    }
    // Counter-clockwise fills start from the other end of the same arc.
    const float start = clockwise || total == 360 ? cwStart : cwStart - total;
    Radial(vh, rect, color, uv, centre, start, total * amount, dir);
}

}  // namespace KestroEngine::ImageMesh
