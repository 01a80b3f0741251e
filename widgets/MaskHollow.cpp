#include "widgets/MaskHollow.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"
#include "scene/InputTool.h"

using KestroEngine::Vector2;

KESTRO_DEFINE_TYPE(MaskHollow, &KestroEngine::Image::StaticType(), [](auto& t) {
    t.Field("viewWidth", &MaskHollow::viewWidth);
    t.Field("viewHeight", &MaskHollow::viewHeight);
    t.Property("m_hollowRect", &MaskHollow::hollowRect, &MaskHollow::setHollowRect);
    t.Field("gradient", &MaskHollow::gradient);
})

MaskHollow::MaskHollow() {
    SetFrameHooks(kUpdate);
}

void MaskHollow::setHollowRect(const KestroEngine::Rect& r) {
    if (m_hollowRect == r) return;
    m_hollowRect = r;
    SetVerticesDirty();
}

void MaskHollow::Awake() {
    Image::Awake();
    if (KestroEngine::RectTransform* rt = rectTransform()) {
        rt->setAnchoredPosition3D({0, 0, 0});
        rt->setSizeDelta({static_cast<float>(viewWidth), static_cast<float>(viewHeight)});
    }
}

void MaskHollow::OnPopulateMesh(KestroEngine::VertexHelper& vh) {
    vh.Clear();
    const float ix0 = m_hollowRect.xMin(), iy0 = m_hollowRect.yMin();
    const float ix1 = m_hollowRect.xMax(), iy1 = m_hollowRect.yMax();
    // One unit beyond the view on every side.
    const float ox0 = -viewWidth * 0.5f - 1, oy0 = -viewHeight * 0.5f - 1;
    const float ox1 = viewWidth * 0.5f + 1, oy1 = viewHeight * 0.5f + 1;
    const Vector2 corners[12] = {{ix0, iy0}, {ix0, iy1}, {ix1, iy1}, {ix1, iy0}, {ox0, oy0}, {ox0, oy1},
                                 {ox1, oy1}, {ox1, oy0}, {ix0, oy0}, {ix0, oy1}, {ix1, oy1}, {ix1, oy0}};
    const KestroEngine::Color32 color = m_Color;
    for (const Vector2& p : corners) vh.AddVert({p.x, p.y, 0}, color, {0, 0});
    // Left, top, right and bottom bands around the hole.
    const int bands[8][3] = {{4, 5, 9},   {9, 8, 4},  {1, 9, 10}, {10, 2, 1},
                             {11, 10, 6}, {6, 7, 11}, {8, 0, 3},  {3, 11, 8}};
    for (const auto& t : bands) vh.AddTriangle(t[0], t[1], t[2]);
    if (!gradient) return;
    KestroEngine::Color32 clear = color;
    clear.a = 0;
    const Vector2 centre = m_hollowRect.center();
    vh.AddVert({centre.x, centre.y, 0}, clear, {0, 0});
    for (int i = 0; i < 4; ++i) vh.AddTriangle(12, i, (i + 1) % 4);
}

bool MaskHollow::IsRaycastLocationValid(const Vector2& sp, const KestroEngine::Camera*) const {
    const KestroEngine::Canvas* c = canvas();
    if (!c) return true;
    float scale = c->scaleFactor();
    if (!(scale > 0)) scale = 1;  // a canvas not laid out yet
    const Vector2 p{(sp.x - KestroEngine::Screen::width() * 0.5f) / scale,
                    (sp.y - KestroEngine::Screen::height() * 0.5f) / scale};
    return !m_hollowRect.Contains(p);
}

void MaskHollow::Update() {
    Image::Update();
    // One failing handler is logged; the other still gets its turn.
    auto raise = [this](const UIAction& action, const char* what) {
        try {
            action();
        } catch (const std::exception& e) {
            KestroEngine::Log::Error(Path() + " " + what + ": " + e.what());
        }
    };
    Vector2 pos;
    if (onHollowDown && InputTool::CheckAnyTouchDown(pos) && m_hollowRect.Contains(pos))
        raise(onHollowDown, "onHollowDown");
    if (onHollowUp && InputTool::CheckAnyTouchUp(pos) && m_hollowRect.Contains(pos))
        raise(onHollowUp, "onHollowUp");
}
