/*
 * Writes a baked mesh to bytes and reads it back, accepting only bytes whose contents agree with
 * each other. Serialize and Parse walk the fields in the same order, so a change to one has to be
 * mirrored in the other. Parse pulls values through a cursor whose failure flag stays set, which
 * lets it read a run of fields and test once. It bounds the counts before sizing arrays from them,
 * then hands the filled struct to Validate. Validate checks array sizes first, because its later
 * loops index by them.
 */
#include "engine/scene/NavMeshData.h"

#include <cmath>
#include <cstring>

namespace KestroEngine {

namespace {

constexpr char kMagic[4] = {'K', 'N', 'A', 'V'};
constexpr uint32_t kVersion = 1;
// Far beyond any level; keeps a corrupt count from asking for gigabytes.
constexpr uint32_t kMaxCount = 1u << 22;

class Writer {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        m_out.insert(m_out.end(), p, p + size);
    }
    void U32(uint32_t v) {
        // Shifting out the low byte first fixes the byte order whatever the host's: 258 becomes 02
        // 01 00 00.
        for (int i = 0; i < 4; ++i) m_out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U16(uint16_t v) {
        m_out.push_back(static_cast<uint8_t>(v));
        m_out.push_back(static_cast<uint8_t>(v >> 8));
    }
    void F32(float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    // Moves the buffer out, so it has to be the last call on a writer.
    std::vector<uint8_t> Take() { return std::move(m_out); }

private:
    std::vector<uint8_t> m_out;
};

class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    bool ok() const noexcept { return m_ok; }
    // Once a check has failed this keeps returning false, even for a size that would fit. Reads
    // then yield 0 and leave the position alone.
    bool Has(size_t size) {
        // m_at moves only past bytes already checked, so the subtraction cannot go below zero,
        // while m_at + size could wrap for a huge size.
        if (m_bytes.size() - m_at < size) m_ok = false;
        return m_ok;
    }
    uint32_t U32() {
        if (!Has(4)) return 0;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(m_bytes[m_at + i]) << (8 * i);
        m_at += 4;
        return v;
    }
    uint16_t U16() {
        if (!Has(2)) return 0;
        const uint16_t v = static_cast<uint16_t>(m_bytes[m_at] | (m_bytes[m_at + 1] << 8));
        m_at += 2;
        return v;
    }
    uint8_t U8() {
        if (!Has(1)) return 0;
        return m_bytes[m_at++];
    }
    float F32() {
        const uint32_t v = U32();
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
    // A count whose elements of `elementSize` bytes must still fit in what is left.
    uint32_t Count(size_t elementSize) {
        const uint32_t n = U32();
        // The cap is tested first and the product is taken in size_t. A failed count comes back as
        // 0, so the caller's resize and read loop do nothing.
        if (n > kMaxCount || !Has(static_cast<size_t>(n) * elementSize)) m_ok = false;
        return m_ok ? n : 0;
    }
    bool AtEnd() const noexcept { return m_at == m_bytes.size(); }
    bool Magic() {
        if (!Has(4) || std::memcmp(m_bytes.data() + m_at, kMagic, 4) != 0) return m_ok = false;
        m_at += 4;
        return true;
    }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_at = 0;
    bool m_ok = true;
};

}  // namespace

// Expects a mesh that Validate accepts and does not check it here. The counts are derived from
// array sizes, the polygon count from areas alone, so polys and detailMeshes must match areas or
// the reader will split the bytes at the wrong places.
std::vector<uint8_t> NavMeshData::Serialize() const {
    Writer w;
    w.Bytes(kMagic, 4);
    w.U32(kVersion);
    for (float f : bmin) w.F32(f);
    for (float f : bmax) w.F32(f);
    for (float f : {cellSize, cellHeight, agentHeight, agentRadius, agentClimb}) w.F32(f);
    w.U32(static_cast<uint32_t>(nvp));
    w.U32(static_cast<uint32_t>(vertCount()));
    w.U32(static_cast<uint32_t>(polyCount()));
    for (uint16_t v : verts) w.U16(v);
    for (uint16_t p : polys) w.U16(p);
    w.Bytes(areas.data(), areas.size());
    w.U32(static_cast<uint32_t>(detailVerts.size() / 3));
    w.U32(static_cast<uint32_t>(detailTris.size() / 4));
    for (uint32_t m : detailMeshes) w.U32(m);
    for (float f : detailVerts) w.F32(f);
    w.Bytes(detailTris.data(), detailTris.size());
    for (float c : areaCosts) w.F32(c);
    return w.Take();
}

std::optional<NavMeshData> NavMeshData::Parse(std::span<const uint8_t> bytes, std::string* error) {
    auto fail = [error](std::string message) -> std::optional<NavMeshData> {
        if (error) *error = "navigation mesh: " + message;
        return std::nullopt;
    };
    Reader r(bytes);
    if (!r.Magic()) return fail("no \"KNAV\" signature");
    // A file that ends right after the signature reads as version 0 and is refused here.
    if (const uint32_t version = r.U32(); version != kVersion)
        return fail("version " + std::to_string(version) + " is not 1");
    NavMeshData d;
    for (float& f : d.bmin) f = r.F32();
    for (float& f : d.bmax) f = r.F32();
    for (float* f : {&d.cellSize, &d.cellHeight, &d.agentHeight, &d.agentRadius, &d.agentClimb}) *f = r.F32();
    // A stored value above the int range turns negative and fails the lower bound. The test has to
    // come before nvp is used to compute element sizes.
    d.nvp = static_cast<int>(r.U32());
    if (!r.ok() || d.nvp < 3 || d.nvp > kMaxVertsPerPoly) return fail("truncated header or bad polygon size");
    const uint32_t vertCount = r.Count(6);
    // Per polygon: 2 * nvp entries of two bytes plus one area byte, so 25 bytes when nvp is 6.
    const uint32_t polyCount = r.Count(static_cast<size_t>(4) * d.nvp + 1);
    d.verts.resize(static_cast<size_t>(vertCount) * 3);
    for (uint16_t& v : d.verts) v = r.U16();
    d.polys.resize(static_cast<size_t>(polyCount) * 2 * d.nvp);
    for (uint16_t& p : d.polys) p = r.U16();
    d.areas.resize(polyCount);
    for (uint8_t& a : d.areas) a = r.U8();
    const uint32_t detailVertCount = r.U32();
    const uint32_t detailTriCount = r.U32();
    // Earlier read failures surface here too. The sum is exactly what remains to be read, tested
    // before the three detail arrays are allocated: 2 polygons, 8 detail vertices and 4 triangles
    // need 32 + 96 + 16 + 64 = 208 bytes.
    if (!r.ok() || detailVertCount > kMaxCount || detailTriCount > kMaxCount ||
        !r.Has(static_cast<size_t>(polyCount) * 16 + static_cast<size_t>(detailVertCount) * 12 +
               static_cast<size_t>(detailTriCount) * 4 + kAreaCount * 4))
        return fail("truncated data");
    d.detailMeshes.resize(static_cast<size_t>(polyCount) * 4);
    for (uint32_t& m : d.detailMeshes) m = r.U32();
    d.detailVerts.resize(static_cast<size_t>(detailVertCount) * 3);
    for (float& f : d.detailVerts) f = r.F32();
    d.detailTris.resize(static_cast<size_t>(detailTriCount) * 4);
    for (uint8_t& t : d.detailTris) t = r.U8();
    for (float& c : d.areaCosts) c = r.F32();
    if (!r.ok()) return fail("truncated data");
    if (!r.AtEnd()) return fail("bytes after the end of the mesh");
    // The reads above only prove that the bytes were there; indices and ranges are still unchecked
    // until this call.
    if (std::string problem = d.Validate(); !problem.empty()) return fail(problem);
    return d;
}

// Returns the first problem found. The order matters: nvp, then the array sizes, then the
// contents, since each step relies on the ones before it to stay within the arrays.
std::string NavMeshData::Validate() const {
    for (float f :
         {bmin[0], bmin[1], bmin[2], bmax[0], bmax[1], bmax[2], agentHeight, agentRadius, agentClimb})
        if (!std::isfinite(f)) return "bounds or agent sizes not finite";
    if (!(cellSize > 0.0f) || !(cellHeight > 0.0f) || !std::isfinite(cellSize) || !std::isfinite(cellHeight))
        return "cell sizes must be above 0";
    // Detour does float arithmetic on all of these without checks; keep them in a sane world.
    constexpr float kWorldLimit = 1e7f;
    for (int i = 0; i < 3; ++i)
        if (std::abs(bmin[i]) > kWorldLimit || std::abs(bmax[i]) > kWorldLimit || bmin[i] > bmax[i])
            return "bounds out of range or inverted";
    if (cellSize > 1000.0f || cellHeight > 1000.0f) return "cell sizes too large";
    for (float f : {agentHeight, agentRadius, agentClimb})
        if (f < 0.0f || f > 1e4f) return "agent sizes out of range";
    if (nvp < 3 || nvp > kMaxVertsPerPoly) return "polygon size out of range";
    const int nv = vertCount();
    const int np = polyCount();
    if (verts.size() % 3 != 0 || polys.size() != static_cast<size_t>(np) * 2 * nvp ||
        detailMeshes.size() != static_cast<size_t>(np) * 4 || detailVerts.size() % 3 != 0 ||
        detailTris.size() % 4 != 0)
        return "array sizes do not match the counts";
    if (nv < 3 || np < 1) return "no polygon";
    // 0xffff marks an unused vertex slot, so it cannot be an index. The top bit of a neighbour
    // entry marks a link that is no polygon index, which leaves 0 to 0x7fff for polygons.
    if (nv >= kNullIndex || np >= 0x8000) return "too many vertices or polygons for one tile";
    const uint32_t detailVertCount = static_cast<uint32_t>(detailVerts.size() / 3);
    const uint32_t detailTriCount = static_cast<uint32_t>(detailTris.size() / 4);
    // Every vertex lies in the bounds, give or take a cell (Recast rounds outward).
    const float lo[3] = {bmin[0] - cellSize, bmin[1] - cellHeight, bmin[2] - cellSize};
    const float hi[3] = {bmax[0] + cellSize, bmax[1] + cellHeight, bmax[2] + cellSize};
    const float cell[3] = {cellSize, cellHeight, cellSize};
    for (size_t i = 0; i < verts.size(); ++i) {
        // Converts cells to world units: with bmin 10 and a cell of 0.5, a stored 4 lies at 12.
        const float world = bmin[i % 3] + static_cast<float>(verts[i]) * cell[i % 3];
        if (world < lo[i % 3] || world > hi[i % 3]) return "vertex outside the bounds";
    }
    // Detail vertices are already in world units and get one unit more slack than the polygon
    // vertices.
    for (size_t i = 0; i < detailVerts.size(); ++i)
        if (!std::isfinite(detailVerts[i]) || detailVerts[i] < lo[i % 3] - 1.0f ||
            detailVerts[i] > hi[i % 3] + 1.0f)
            return "detail vertex outside the bounds";
    for (float c : areaCosts)
        if (!(c >= 1.0f) || !std::isfinite(c)) return "area cost below 1 or not finite";
    for (int i = 0; i < np; ++i) {
        if (areas[i] >= kAreaCount) return "polygon " + std::to_string(i) + " has an area above 15";
        // p[0] to p[nvp - 1] are vertex indices; p[nvp + j] is the neighbour across the edge from
        // vertex j to the next.
        const uint16_t* p = &polys[static_cast<size_t>(i) * 2 * nvp];
        int count = 0;
        // Used slots must be packed at the front. A quad with nvp 6 fills slots 0 to 3 and holds
        // kNullIndex in 4 and 5; the loop after this one rejects an index behind the first null.
        while (count < nvp && p[count] != kNullIndex) {
            if (p[count] >= nv) return "polygon " + std::to_string(i) + " names a missing vertex";
            ++count;
        }
        if (count < 3) return "polygon " + std::to_string(i) + " has fewer than 3 vertices";
        for (int j = count; j < nvp; ++j)
            if (p[j] != kNullIndex) return "polygon " + std::to_string(i) + " has a gap in its vertices";
        // A neighbour shares the edge, running the other way, and names this polygon back: links that
        // do not would let Detour walk in circles.
        for (int j = 0; j < nvp; ++j) {
            const uint16_t nei = p[nvp + j];
            // Also skips kNullIndex, which has the top bit set.
            if (nei & 0x8000) continue;
            if (nei >= np || nei == i || j >= count)
                return "polygon " + std::to_string(i) + " names a missing neighbour";
            const uint16_t* q = &polys[static_cast<size_t>(nei) * 2 * nvp];
            bool shared = false;
            // If this polygon's edge runs 3 to 7, the neighbour needs an edge 7 to 3 whose entry
            // is i. The neighbour may not have been checked itself yet, so its vertex values are
            // only compared here, never used as indices.
            for (int k = 0; k < nvp && q[k] != kNullIndex && !shared; ++k) {
                // Wraps to vertex 0 after the last used slot, not after the last slot.
                const int kNext = (k + 1 < nvp && q[k + 1] != kNullIndex) ? k + 1 : 0;
                shared = q[k] == p[(j + 1) % count] && q[kNext] == p[j] && q[nvp + k] == i;
            }
            if (!shared) return "polygon " + std::to_string(i) + " and its neighbour do not share an edge";
        }
        const uint32_t* m = &detailMeshes[static_cast<size_t>(i) * 4];
        // A detail mesh holds at least as many vertices as its polygon has. The ranges are tested
        // by subtraction because base + count can wrap: 10 + 0xfffffff8 would give 2 and pass.
        if (m[1] < static_cast<uint32_t>(count) || m[0] > detailVertCount || m[1] > detailVertCount - m[0] ||
            m[2] > detailTriCount || m[3] > detailTriCount - m[2])
            return "polygon " + std::to_string(i) + " has a detail mesh out of range";
        // Detour counts a polygon's extra detail vertices and its triangles in one byte each.
        if (m[1] - static_cast<uint32_t>(count) > 255 || m[3] > 255)
            return "polygon " + std::to_string(i) + " has too large a detail mesh";
        // Detour's nearest-point search assumes a polygon has a triangle with an edge on its boundary.
        constexpr uint8_t kAnyBoundaryEdge = 0x15;
        bool boundary = false;
        for (uint32_t t = m[2]; t < m[2] + m[3]; ++t) {
            // Triangle corners count from the polygon's own vertex base, so the limit is m[1], not
            // the total.
            for (int k = 0; k < 3; ++k)
                if (detailTris[static_cast<size_t>(t) * 4 + k] >= m[1])
                    return "polygon " + std::to_string(i) + " has a detail triangle out of range";
            // The mask picks bits 0, 2 and 4 of the flags byte, one for each triangle edge, so a
            // flags byte of 4 counts and 0 does not. A polygon without triangles leaves this false
            // and is refused below.
            boundary = boundary || (detailTris[static_cast<size_t>(t) * 4 + 3] & kAnyBoundaryEdge) != 0;
        }
        if (!boundary) return "polygon " + std::to_string(i) + " has no detail triangle on its boundary";
    }
    return {};
}

}  // namespace KestroEngine
