/*
 * Builds sprites from code or from JSON, putting both through the same shape test before an object
 * is made. FromJson checks the kind of each field, fills in defaults and resolves the texture
 * through the caller's lookup; the shape test comes last because its bounds depend on the
 * texture's size. The constructor itself checks nothing.
 */
#include "engine/assets/Sprite.h"

namespace KestroEngine {

namespace {

// An exact count lets callers index the items without further tests. Integers and fractions both
// count as numbers, and get<float> converts either.
bool Numbers(const nlohmann::json& value, size_t count) {
    if (!value.is_array() || value.size() != count) return false;
    for (const auto& item : value)
        if (!item.is_number()) return false;
    return true;
}

// The sprite's shape on its own, and against the texture when there is one.
std::string ShapeProblem(const Texture2D* texture, const Rect& rect, const Vector4& border,
                         float pixelsPerUnit) {
    // The comparisons are negated as a whole so that NaN, which compares false with everything, is
    // rejected too.
    if (!(rect.width > 0 && rect.height > 0) || !(rect.x >= 0 && rect.y >= 0))
        return "the rect is empty or negative";
    // Touching the edge is allowed: on a 64 pixel wide texture, x 32 with width 32 reaches 64 and
    // passes, while width 33 reaches 65 and fails.
    if (texture &&
        (rect.x + rect.width > float(texture->width()) || rect.y + rect.height > float(texture->height())))
        return "the rect lies outside the " + std::to_string(texture->width()) + "x" +
               std::to_string(texture->height()) + " texture";
    // Opposite sides share one dimension: for a rect 10 wide, x 4 and z 6 just fit, while 4 and 7
    // do not.
    if (!(border.x >= 0 && border.y >= 0 && border.z >= 0 && border.w >= 0) ||
        border.x + border.z > rect.width || border.y + border.w > rect.height)
        return "the border does not fit the rect";
    if (!(pixelsPerUnit > 0)) return "pixelsPerUnit must be positive";
    return {};
}

}  // namespace

Sprite::Sprite(Ref<Texture2D> texture, std::string textureName, const Rect& rect,
               const Vector2& normalizedPivot, const Vector4& border, float pixelsPerUnit)
    : m_texture(std::move(texture)),
      m_textureName(std::move(textureName)),
      m_rect(rect),
      m_pivot(normalizedPivot),
      m_border(border),
      m_pixelsPerUnit(pixelsPerUnit) {}

// The texture may be null; the sprite then gets an empty texture name and its rect has no upper
// bound to meet.
Ref<Sprite> Sprite::Create(const Ref<Texture2D>& texture, const Rect& rect, const Vector2& normalizedPivot,
                           float pixelsPerUnit, const Vector4& border, std::string* error) {
    const std::string problem = ShapeProblem(texture.get(), rect, border, pixelsPerUnit);
    if (!problem.empty()) {
        if (error) *error = "sprite: " + problem;
        return {};
    }
    return MakeRef<Sprite>(texture, texture ? texture->name() : std::string(), rect, normalizedPivot, border,
                           pixelsPerUnit);
}

Ref<Sprite> Sprite::FromJson(const nlohmann::json& tree, const TextureLookup& lookup, std::string* error,
                             std::string_view defaultTexture) {
    auto fail = [&](const std::string& problem) {
        if (error) *error = "sprite: " + problem;
        return Ref<Sprite>();
    };
    if (!tree.is_object()) return fail("not a JSON object");
    std::string textureName(defaultTexture);
    if (const auto texture = tree.find("texture"); texture != tree.end()) {
        if (!texture->is_string()) return fail("\"texture\" must be a name");
        // A name in the JSON takes precedence over defaultTexture.
        textureName = texture->get<std::string>();
    }
    const auto rect = tree.find("rect");
    // The rect is the one required field; the others may be left out, but a wrong kind of value is
    // an error, not a reason to use the default.
    if (rect == tree.end() || !Numbers(*rect, 4)) return fail("\"rect\" must be four numbers");
    Vector2 pivot{0.5f, 0.5f};
    if (const auto p = tree.find("pivot"); p != tree.end()) {
        if (!Numbers(*p, 2)) return fail("\"pivot\" must be two numbers");
        pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
    }
    Vector4 border;
    if (const auto b = tree.find("border"); b != tree.end()) {
        if (!Numbers(*b, 4)) return fail("\"border\" must be four numbers");
        border = {(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>()};
    }
    float pixelsPerUnit = 100.0f;
    if (const auto ppu = tree.find("pixelsPerUnit"); ppu != tree.end()) {
        if (!ppu->is_number()) return fail("\"pixelsPerUnit\" must be a number");
        pixelsPerUnit = ppu->get<float>();
    }
    const Rect area{(*rect)[0].get<float>(), (*rect)[1].get<float>(), (*rect)[2].get<float>(),
                    (*rect)[3].get<float>()};
    // A texture that cannot be found is not an error here. The sprite is made without it, keeps
    // the name it asked for, and skips only the test against the texture's size.
    Ref<Texture2D> texture = !textureName.empty() && lookup ? lookup(textureName) : Ref<Texture2D>();
    const std::string problem = ShapeProblem(texture.get(), area, border, pixelsPerUnit);
    if (!problem.empty()) return fail(problem);
    return MakeRef<Sprite>(std::move(texture), std::move(textureName), area, pivot, border, pixelsPerUnit);
}

}  // namespace KestroEngine
