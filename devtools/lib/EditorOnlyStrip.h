#pragma once

#include <string>

namespace KestroDevtools {

// Objects tagged "EditorOnly" (level-authoring helpers such as the navigation-mesh builder) never ship:
// they and everything under them leave a template's tree (its root stays: the template is the asset)
// or a scene's object list. Returns the JSON text to store, unchanged when nothing was tagged, and
// counts the objects taken out in `stripped`. Text that is not a JSON object is returned as it is.
std::string StripEditorOnly(const std::string& json, bool isScene, int& stripped);

}  // namespace KestroDevtools
