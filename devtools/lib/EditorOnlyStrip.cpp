#include "devtools/lib/EditorOnlyStrip.h"

#include <nlohmann/json.hpp>

namespace KestroDevtools {

namespace {

using Tree = nlohmann::ordered_json;

bool EditorOnly(const Tree& object) {
    const auto tag = object.find("tag");
    return tag != object.end() && tag->is_string() && *tag == "EditorOnly";
}

// Drops the tagged entries of a list of objects and strips the rest's children.
void StripList(Tree& list, int& stripped) {
    if (!list.is_array()) return;
    Tree kept = Tree::array();
    for (Tree& object : list) {
        if (object.is_object() && EditorOnly(object)) {
            ++stripped;
            continue;
        }
        if (object.is_object() && object.contains("children")) StripList(object["children"], stripped);
        kept.push_back(std::move(object));
    }
    list = std::move(kept);
}

}  // namespace

std::string StripEditorOnly(const std::string& json, bool isScene, int& stripped) {
    stripped = 0;
    Tree tree = Tree::parse(json, nullptr, false);
    if (!tree.is_object()) return json;
    const char* list = isScene ? "objects" : "children";
    if (tree.contains(list)) StripList(tree[list], stripped);
    return stripped > 0 ? tree.dump(1) : json;
}

}  // namespace KestroDevtools
