/*
 * Reads a JSON list of texts into an asset, rejecting the whole input if one entry is not a
 * string.
 */
#include "engine/assets/StringHolder.h"

#include <nlohmann/json.hpp>

namespace KestroEngine {

Ref<StringHolder> StringHolder::FromJson(std::string_view text, std::string* error) {
    const auto fail = [error](const char* why) {
        if (error) *error = std::string("StringHolder: ") + why;
        return Ref<StringHolder>();
    };
    const auto tree = nlohmann::json::parse(text, nullptr, false);
    // The order matters: indexing a const object by a missing key is undefined, so contains() must
    // come before tree["content"].
    if (!tree.is_object() || !tree.contains("content") || !tree["content"].is_array())
        return fail("expected {\"content\": [texts]}");
    std::vector<std::string> content;
    for (const auto& item : tree["content"]) {
        if (!item.is_string()) return fail("every entry of \"content\" must be a text");
        content.push_back(item.get<std::string>());
    }
    return MakeRef<StringHolder>(std::move(content));
}

}  // namespace KestroEngine
