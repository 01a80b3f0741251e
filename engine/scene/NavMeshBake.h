#pragma once

#include <optional>
#include <string>

#include "engine/scene/NavMeshData.h"
#include "engine/scene/NavMeshSoup.h"

namespace KestroEngine {

// Bakes a triangle soup into a navigation mesh with Recast (one tile, watershed regions, polygons of up
// to six vertices). Null with `error` set when the soup is invalid, too large for one tile, or leaves
// nothing walkable.
std::optional<NavMeshData> BakeNavMesh(const NavMeshSoup& soup, std::string* error);

}  // namespace KestroEngine
