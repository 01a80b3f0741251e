#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KestroDevtools {

// Navigation meshes come into packs as triangle soups: a ".navsoup" file (the JSON of
// engine/scene/NavMeshSoup.h) is baked with Recast and stored as "<name>.navmesh", type "NavMesh".
constexpr std::string_view kNavSoupExtension = ".navsoup";
constexpr std::string_view kNavMeshExtension = ".navmesh";

// The baked asset bytes of a soup file's text; null with `error` set when the soup is malformed or
// bakes to nothing.
std::optional<std::vector<uint8_t>> BakeNavMeshSoup(std::string_view soupText, std::string* error);

}  // namespace KestroDevtools
