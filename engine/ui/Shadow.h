#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/MeshModifier.h"

namespace KestroEngine {

// Draws a copy of the mesh under it, moved by `effectDistance` and tinted `effectColor`: the copy's vertices
// come first (drawn first, so underneath), then the original ones.
class Shadow : public BaseMeshEffect {
    KESTRO_COMPONENT(Shadow)

public:
    Shadow() = default;

    const Color& effectColor() const noexcept { return m_EffectColor; }
    void setEffectColor(const Color& c);
    const Vector2& effectDistance() const noexcept { return m_EffectDistance; }
    void setEffectDistance(const Vector2& d);
    bool useGraphicAlpha() const noexcept { return m_UseGraphicAlpha; }
    void setUseGraphicAlpha(bool v);

    void ModifyMesh(VertexHelper& vh) override;

protected:
    // Prepends copies of the mesh's first `count` vertices (and their triangles) moved by (x, y).
    void ApplyShadow(VertexHelper& vh, int count, int indexCount, float x, float y);

private:
    Color m_EffectColor{0, 0, 0, 0.5f};
    Vector2 m_EffectDistance{1, -1};
    bool m_UseGraphicAlpha = true;
};

// Four shadows, one towards each diagonal.
class Outline : public Shadow {
    KESTRO_COMPONENT(Outline)

public:
    Outline() = default;
    void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace KestroEngine
