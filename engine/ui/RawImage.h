#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace KestroEngine {

// A whole texture (or the part `uvRect` names) stretched over the rectangle.
class RawImage : public Graphic {
    KESTRO_COMPONENT(RawImage)

public:
    RawImage() = default;

    const Ref<Texture>& texture() const noexcept { return m_Texture; }
    void setTexture(Ref<Texture> t);
    const Rect& uvRect() const noexcept { return m_UVRect; }
    void setUvRect(const Rect& r);
    // Sizes the rectangle to the texture's pixels times the uv rectangle's size.
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Ref<Texture> m_Texture;
    Rect m_UVRect{0, 0, 1, 1};
};

}  // namespace KestroEngine
