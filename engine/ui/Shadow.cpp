/*
 * Builds drop shadows and outlines by putting tinted, shifted copies of a mesh in front of its own
 * vertices and triangles, so that the original is drawn last and on top. ApplyShadow makes one
 * copy; Shadow uses it once on the live mesh, and Outline runs it on four scratch meshes and joins
 * the results. Setters mark the graphic dirty only when a value really changes.
 */
#include "engine/ui/Shadow.h"

#include "engine/core/Serialization.h"
#include "engine/ui/VertexHelper.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(Shadow, &BaseMeshEffect::StaticType(), [](auto& t) {
    t.Property("effectColor", &Shadow::effectColor, &Shadow::setEffectColor);
    t.Property("effectDistance", &Shadow::effectDistance, &Shadow::setEffectDistance);
    t.Property("useGraphicAlpha", &Shadow::useGraphicAlpha, &Shadow::setUseGraphicAlpha);
})
KESTRO_DEFINE_TYPE(Outline, &Shadow::StaticType(), [](auto&) {})

void Shadow::setEffectColor(const Color& c) {
    if (m_EffectColor == c) return;
    m_EffectColor = c;
    SetGraphicDirty();
}

void Shadow::setEffectDistance(const Vector2& d) {
    // Far shadows are clamped, as a runaway value would only make a mesh far off screen.
    const Vector2 v{Mathf::Clamp(d.x, -600.0f, 600.0f), Mathf::Clamp(d.y, -600.0f, 600.0f)};
    // Compared after clamping, so asking for 700 when 600 is already set changes nothing.
    if (m_EffectDistance == v) return;
    m_EffectDistance = v;
    SetGraphicDirty();
}

void Shadow::setUseGraphicAlpha(bool v) {
    if (m_UseGraphicAlpha == v) return;
    m_UseGraphicAlpha = v;
    SetGraphicDirty();
}

void Shadow::ApplyShadow(VertexHelper& vh, int count, int indexCount, float x, float y) {
    auto& verts = vh.vertices();
    auto& indices = vh.indices();
    // Copied out first, because inserting into the vector later may move its storage.
    std::vector<UIVertex> copies(verts.begin(), verts.begin() + count);
    const Color32 tint(m_EffectColor);
    for (auto& v : copies) {
        v.position.x += x;
        v.position.y += y;
        Color32 c = tint;
        // Fades the shadow with the graphic: tint alpha 128 over vertex alpha 128 gives 128 * 128
        // / 255 = 64.
        if (m_UseGraphicAlpha) c.a = static_cast<uint8_t>(c.a * v.color.a / 255);
        v.color = c;
    }
    std::vector<int> copyIndices(indices.begin(), indices.begin() + indexCount);
    const int shift = count;
    // The old vertices move back by count, so their indices must follow. The copied indices stay
    // as they are, since the copies take over the front positions.
    for (auto& i : indices) i += shift;
    verts.insert(verts.begin(), copies.begin(), copies.end());
    indices.insert(indices.begin(), copyIndices.begin(), copyIndices.end());
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    // The original mesh is what the copies are made of; it stays last.
    ApplyShadow(vh, vh.currentVertCount(), vh.currentIndexCount(), m_EffectDistance.x, m_EffectDistance.y);
}

void Outline::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    const int n = vh.currentVertCount(), k = vh.currentIndexCount();
    const Vector2 d = effectDistance();
    // Each pass copies the original, which sits at the end after the earlier passes.
    const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    UIMesh original = vh.mesh();
    std::vector<UIVertex> all;
    std::vector<int> allIndices;
    for (const Vector2& o : offsets) {
        VertexHelper pass;
        for (auto& v : original.vertices) pass.AddVert(v);
        for (size_t i = 0; i + 2 < original.indices.size(); i += 3)
            pass.AddTriangle(original.indices[i], original.indices[i + 1], original.indices[i + 2]);
        ApplyShadow(pass, n, k, o.x, o.y);
        const int base = static_cast<int>(all.size());
        // Takes only the shadow part of the pass; the original at its end is added once, after the
        // loop.
        all.insert(all.end(), pass.vertices().begin(), pass.vertices().begin() + n);
        for (int i = 0; i < k; ++i) allIndices.push_back(pass.indices()[i] + base);
    }
    // For a quad with 4 vertices and 6 indices, the shadows start at 0, 4, 8 and 12 and the
    // original at 16, making 20 vertices and 30 indices.
    const int base = static_cast<int>(all.size());
    all.insert(all.end(), original.vertices.begin(), original.vertices.end());
    for (int i : original.indices) allIndices.push_back(i + base);
    vh.vertices() = std::move(all);
    vh.indices() = std::move(allIndices);
}

}  // namespace KestroEngine
