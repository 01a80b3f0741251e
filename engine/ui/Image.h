#pragma once

#include "engine/assets/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace KestroEngine {

// A sprite drawn over the rectangle: stretched (simple), nine-sliced by the sprite's border, tiled, or
// filled partway (horizontally, vertically or radially). Without a sprite it is a plain quad of its colour.
class Image : public Graphic, public ILayoutElement {
    KESTRO_COMPONENT(Image)

public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Fill origins by method: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1; radial 90 from the
    // corner BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; radial 180 from the edge Bottom 0, Left 1,
    // Top 2, Right 3; radial 360 starting at Bottom 0, Right 1, Top 2, Left 3.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };

    Image() = default;

    const Ref<Sprite>& sprite() const noexcept { return m_Sprite; }
    void setSprite(Ref<Sprite> s);
    const Ref<Sprite>& overrideSprite() const noexcept { return m_OverrideSprite; }
    void setOverrideSprite(Ref<Sprite> s);
    // The override sprite when set, else the sprite.
    Sprite* activeSprite() const;
    Type type() const noexcept { return m_Type; }
    void setType(Type t);
    bool preserveAspect() const noexcept { return m_PreserveAspect; }
    void setPreserveAspect(bool v);
    bool fillCenter() const noexcept { return m_FillCenter; }
    void setFillCenter(bool v);
    FillMethod fillMethod() const noexcept { return m_FillMethod; }
    void setFillMethod(FillMethod m);
    float fillAmount() const noexcept { return m_FillAmount; }
    void setFillAmount(float v);
    bool fillClockwise() const noexcept { return m_FillClockwise; }
    void setFillClockwise(bool v);
    int fillOrigin() const noexcept { return m_FillOrigin; }
    void setFillOrigin(int v);
    float pixelsPerUnitMultiplier() const noexcept { return m_PixelsPerUnitMultiplier; }
    void setPixelsPerUnitMultiplier(float v);
    // Sprite pixels per canvas unit (the sprite's pixels per unit over the canvas's reference).
    float pixelsPerUnit() const;
    bool hasBorder() const;

    // Sizes the rectangle to the sprite's pixel size (anchors collapsed to the minimum anchor).
    void SetNativeSize() override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Ref<Sprite> m_Sprite;
    Ref<Sprite> m_OverrideSprite;
    Type m_Type = Type::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    int m_FillOrigin = 0;
    float m_PixelsPerUnitMultiplier = 1.0f;
};

// The mesh shapes of Image, also used by graphics that derive from it.
namespace ImageMesh {

struct SpriteGeometry {
    bool valid = false;
    Vector2 size;    // in sprite pixels
    Vector4 border;  // left, bottom, right, top in pixels
    Vector4 outerUV{0, 0, 1, 1};
    Vector4 innerUV{0, 0, 1, 1};
};
SpriteGeometry Describe(const Sprite* sprite);

void Simple(VertexHelper& vh, const Rect& rect, const Color32& color, const SpriteGeometry& g,
            bool preserveAspect, const Vector2& pivot);
// `border` in canvas units.
void Sliced(VertexHelper& vh, const Rect& rect, const Color32& color, const SpriteGeometry& g,
            const Vector4& border, bool fillCenter);
void Tiled(VertexHelper& vh, const Rect& rect, const Color32& color, const SpriteGeometry& g,
           const Vector4& border, const Vector2& tileSize, bool fillCenter);
void Filled(VertexHelper& vh, const Rect& rect, const Color32& color, const SpriteGeometry& g,
            Image::FillMethod method, float amount, int origin, bool clockwise);

}  // namespace ImageMesh

}  // namespace KestroEngine
