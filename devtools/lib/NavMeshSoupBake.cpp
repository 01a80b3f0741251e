/*
 * Parses soup text, bakes the result and serializes it; the first step that fails ends the chain
 * with null, its reason passed through error.
 */
#include "devtools/lib/NavMeshSoupBake.h"

#include "engine/scene/NavMeshBake.h"
#include "engine/scene/NavMeshSoup.h"

namespace KestroDevtools {

std::optional<std::vector<uint8_t>> BakeNavMeshSoup(std::string_view soupText, std::string* error) {
    const auto soup = KestroEngine::NavMeshSoup::FromJson(soupText, error);
    if (!soup) return std::nullopt;
    const auto baked = KestroEngine::BakeNavMesh(*soup, error);
    if (!baked) return std::nullopt;
    return baked->Serialize();
}

}  // namespace KestroDevtools
