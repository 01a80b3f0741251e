// Meshes come from packs as JSON: malformed input must be refused, and an accepted mesh must combine
// with itself without reading out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto mesh =
        KestroEngine::Mesh::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!mesh) return 0;
    std::vector<KestroEngine::CombineInstance> pieces;
    for (int i = 0; i < mesh->subMeshCount(); ++i) pieces.push_back({mesh, i});
    const std::vector<KestroEngine::CombineInstance> once = pieces;
    pieces.insert(pieces.end(), once.begin(), once.end());
    KestroEngine::Mesh combined;
    combined.CombineMeshes(pieces, false);
    combined.RecalculateNormals();
    return 0;
}
