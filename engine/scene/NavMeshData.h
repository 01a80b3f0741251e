#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace KestroEngine {

// A baked navigation mesh as stored in packs: Recast's polygon mesh and its height detail, in the
// quantised units Recast makes them, plus the area costs. Detour builds its tile from this at load, so
// the stored bytes never reach Detour unchecked.
//
// Bytes, little-endian: "KNAV", u32 version 1; f32 bmin[3], bmax[3], cellSize, cellHeight, agentHeight,
// agentRadius, agentClimb; u32 nvp, vertCount, polyCount; u16 verts[vertCount * 3]; u16 polys[polyCount
// * 2 * nvp]; u8 areas[polyCount]; u32 detailVertCount, detailTriCount; u32 detailMeshes[polyCount * 4];
// f32 detailVerts[detailVertCount * 3]; u8 detailTris[detailTriCount * 4]; f32 areaCosts[16].
struct NavMeshData {
    static constexpr int kAreaCount = 16;
    static constexpr int kMaxVertsPerPoly = 6;
    static constexpr uint16_t kNullIndex = 0xffff;

    float bmin[3] = {};
    float bmax[3] = {};
    float cellSize = 0.0f;
    float cellHeight = 0.0f;
    float agentHeight = 0.0f;
    float agentRadius = 0.0f;
    float agentClimb = 0.0f;
    int nvp = kMaxVertsPerPoly;
    std::vector<uint16_t> verts;         // x, y, z in cells
    std::vector<uint16_t> polys;         // nvp vertex indices, then nvp neighbour entries, per polygon
    std::vector<uint8_t> areas;          // area index 0..15 per polygon
    std::vector<uint32_t> detailMeshes;  // vertex base, vertex count, triangle base, triangle count
    std::vector<float> detailVerts;
    std::vector<uint8_t> detailTris;  // three vertex indices and a flags byte per triangle
    std::array<float, kAreaCount> areaCosts{};

    int vertCount() const noexcept { return static_cast<int>(verts.size() / 3); }
    int polyCount() const noexcept { return static_cast<int>(areas.size()); }

    std::vector<uint8_t> Serialize() const;
    // Null with `error` set when the bytes are truncated, malformed or index out of range.
    static std::optional<NavMeshData> Parse(std::span<const uint8_t> bytes, std::string* error);
    // Empty when every index and count is consistent, else what is not.
    std::string Validate() const;
};

}  // namespace KestroEngine
