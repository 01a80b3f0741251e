/*
 * Turns an atlas's JSON into a list of named sprites and finds a sprite in that list by name.
 * Parsing is all or nothing: the first bad entry ends it with a null atlas and a message. Each
 * sprite is read by Sprite::FromJson, then named and stored in JSON order.
 */
#include "engine/assets/SpriteAtlas.h"

#include <set>

namespace KestroEngine {

Ref<SpriteAtlas> SpriteAtlas::FromJson(std::string_view json, const Sprite::TextureLookup& lookup,
                                       std::string* error) {
    auto fail = [&](const std::string& problem) {
        if (error) *error = "sprite atlas: " + problem;
        return Ref<SpriteAtlas>();
    };
    // With exceptions off, a syntax error yields a discarded value, which is not an object and so
    // fails the next test.
    const auto tree = nlohmann::json::parse(json, nullptr, false);
    if (!tree.is_object()) return fail("not a JSON object");
    std::string texture;
    if (const auto t = tree.find("texture"); t != tree.end()) {
        if (!t->is_string()) return fail("\"texture\" must be a name");
        texture = t->get<std::string>();
    }
    const auto list = tree.find("sprites");
    if (list == tree.end() || !list->is_array()) return fail("\"sprites\" must be an array");

    std::vector<Ref<Sprite>> sprites;
    std::set<std::string> names;
    for (const auto& item : *list) {
        const auto name = item.is_object() ? item.find("name") : item.end();
        if (name == item.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
            return fail("every sprite needs a name");
        const std::string spriteName = name->get<std::string>();
        if (!names.insert(spriteName).second) return fail("two sprites are named \"" + spriteName + "\"");
        std::string why;
        auto sprite = Sprite::FromJson(item, lookup, &why, texture);
        if (!sprite) return fail("\"" + spriteName + "\": " + why);
        sprite->setName(spriteName);
        sprites.push_back(std::move(sprite));
    }
    return MakeRef<SpriteAtlas>(std::move(sprites));
}

// Linear search with an exact, case-sensitive match; a released atlas has an empty list and gives
// null.
Ref<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    for (const auto& sprite : m_sprites)
        if (sprite->name() == name) return sprite;
    return {};
}

}  // namespace KestroEngine
