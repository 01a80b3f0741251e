// Navigation meshes come from packs: malformed bytes must be refused before Detour sees them, and a mesh
// that is accepted must answer queries without reading out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/scene/NavMesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto mesh = KestroEngine::NavMesh::Decode(std::span<const uint8_t>(data, size), &error);
    if (!mesh) return 0;
    const auto& d = mesh->data();
    const KestroEngine::Vector3 a{d.bmin[0], d.bmin[1], d.bmin[2]};
    const KestroEngine::Vector3 b{d.bmax[0], d.bmax[1], d.bmax[2]};
    KestroEngine::NavMeshPath path;
    KestroEngine::NavMeshHit hit;
    mesh->CalculatePath(a, b, -1, path);
    mesh->SamplePosition((a + b) * 0.5f, hit, 10.0f, -1);
    mesh->Raycast(a, b, hit, -1);
    mesh->FindClosestEdge(b, hit, -1, 50.0f);
    return 0;
}
