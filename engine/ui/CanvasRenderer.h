#pragma once

#include "engine/assets/Material.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/UIVertex.h"

namespace KestroEngine {

// What a graphic hands to the renderer: its mesh, a tint and alpha set by transitions, its material, and the
// clipping a rectangle mask imposes. Nothing is drawn; the state is what tests and tools read.
class CanvasRenderer {
public:
    const UIMesh& mesh() const noexcept { return m_mesh; }
    void SetMesh(UIMesh mesh) {
        m_mesh = std::move(mesh);
        ++m_meshVersion;
    }
    // Number of times a mesh was set: one per geometry rebuild.
    int meshVersion() const noexcept { return m_meshVersion; }
    int vertexCount() const noexcept { return static_cast<int>(m_mesh.vertices.size()); }
    void Clear() { m_mesh.Clear(); }

    const Color& GetColor() const noexcept { return m_color; }
    void SetColor(const Color& c) noexcept { m_color = c; }
    float GetAlpha() const noexcept { return m_alpha; }
    void SetAlpha(float a) noexcept { m_alpha = a; }

    bool cull() const noexcept { return m_cull; }
    void setCull(bool c) noexcept { m_cull = c; }
    void EnableRectClipping(const Rect& r) noexcept {
        m_clipRect = r;
        m_hasClipping = true;
    }
    void DisableRectClipping() noexcept { m_hasClipping = false; }
    bool hasRectClipping() const noexcept { return m_hasClipping; }
    const Rect& clipRect() const noexcept { return m_clipRect; }

    const Ref<Material>& material() const noexcept { return m_material; }
    void SetMaterial(Ref<Material> m) { m_material = std::move(m); }

private:
    UIMesh m_mesh;
    int m_meshVersion = 0;
    Color m_color = Color::white();
    float m_alpha = 1.0f;
    bool m_cull = false;
    bool m_hasClipping = false;
    Rect m_clipRect;
    Ref<Material> m_material;
};

}  // namespace KestroEngine
