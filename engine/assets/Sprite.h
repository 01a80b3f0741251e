#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace KestroEngine {

// A rectangle of a texture with a pivot and a nine-slice border, in the texture's pixels.
//
// Asset JSON: {"texture": "common", "rect": [x, y, width, height], "pivot": [0.5, 0.5],
//              "border": [left, bottom, right, top], "pixelsPerUnit": 100}
// "pivot" is normalised over the rect; "pivot", "border" and "pixelsPerUnit" may be left out.
class Sprite : public Asset {
public:
    static constexpr std::string_view kTypeName = "Sprite";

    // Finds a texture by name for a sprite being read; may give null (the texture lives elsewhere).
    using TextureLookup = std::function<Ref<Texture2D>(std::string_view name)>;

    Sprite(Ref<Texture2D> texture, std::string textureName, const Rect& rect, const Vector2& normalizedPivot,
           const Vector4& border, float pixelsPerUnit);
    // Null when the rect is empty or outside the texture, the border does not fit or pixelsPerUnit <= 0.
    static Ref<Sprite> Create(const Ref<Texture2D>& texture, const Rect& rect,
                              const Vector2& normalizedPivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                              const Vector4& border = {}, std::string* error = nullptr);
    // `defaultTexture` is used when the JSON names none (sprites of an atlas share its texture).
    static Ref<Sprite> FromJson(const nlohmann::json& tree, const TextureLookup& lookup, std::string* error,
                                std::string_view defaultTexture = {});

    // Null when the texture was not found with the sprite; `textureName` still says which it is.
    const Ref<Texture2D>& texture() const noexcept { return m_texture; }
    const std::string& textureName() const noexcept { return m_textureName; }
    const Rect& rect() const noexcept { return m_rect; }
    const Rect& textureRect() const noexcept { return m_rect; }
    // In pixels from the rect's bottom-left corner, as the engine reports it.
    Vector2 pivot() const noexcept { return {m_pivot.x * m_rect.width, m_pivot.y * m_rect.height}; }
    const Vector2& normalizedPivot() const noexcept { return m_pivot; }
    // Left, bottom, right, top.
    const Vector4& border() const noexcept { return m_border; }
    float pixelsPerUnit() const noexcept { return m_pixelsPerUnit; }

    std::string_view typeName() const noexcept override { return kTypeName; }

protected:
    void ReleaseContents() override { m_texture = nullptr; }

private:
    Ref<Texture2D> m_texture;
    std::string m_textureName;
    Rect m_rect;
    Vector2 m_pivot;
    Vector4 m_border;
    float m_pixelsPerUnit;
};

}  // namespace KestroEngine
