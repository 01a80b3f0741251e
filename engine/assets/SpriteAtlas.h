#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Ref.h"

namespace KestroEngine {

// Named sprites, most often of one texture.
//
// Asset JSON: {"texture": "common", "sprites": [{"name": "btn_ok", "rect": [0, 0, 64, 32]}, ...]}
// Each sprite takes the fields of a sprite asset; its "texture" defaults to the atlas's. The pack builder
// also stores every sprite of an atlas as a sprite asset of its own, so it loads by its name.
class SpriteAtlas : public Asset {
public:
    static constexpr std::string_view kTypeName = "SpriteAtlas";

    explicit SpriteAtlas(std::vector<Ref<Sprite>> sprites) : m_sprites(std::move(sprites)) {}
    // Null with `error` when malformed or when two sprites share a name.
    static Ref<SpriteAtlas> FromJson(std::string_view json, const Sprite::TextureLookup& lookup,
                                     std::string* error);

    int spriteCount() const noexcept { return static_cast<int>(m_sprites.size()); }
    // Null when the atlas has no sprite of that name.
    Ref<Sprite> GetSprite(std::string_view name) const;
    const std::vector<Ref<Sprite>>& GetSprites() const noexcept { return m_sprites; }

    std::string_view typeName() const noexcept override { return kTypeName; }

protected:
    void ReleaseContents() override { m_sprites.clear(); }

private:
    std::vector<Ref<Sprite>> m_sprites;
};

}  // namespace KestroEngine
