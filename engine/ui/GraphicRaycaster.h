#pragma once

#include "engine/ui/BaseRaycaster.h"

namespace KestroEngine {

class Canvas;
class Graphic;

// Raycasts the graphics of its canvas: those whose raycast target is set, that contain the point in their
// rectangle and pass the filters (canvas groups, masks) above them. It covers nested canvases that have no
// raycaster of their own. Hits are ordered by canvas sorting order, then by draw order (later-drawn first).
class GraphicRaycaster : public BaseRaycaster {
    KESTRO_COMPONENT(GraphicRaycaster)

public:
    GraphicRaycaster() = default;

    bool ignoreReversedGraphics() const noexcept { return m_IgnoreReversedGraphics; }
    void setIgnoreReversedGraphics(bool v) noexcept { m_IgnoreReversedGraphics = v; }

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
    Camera* eventCamera() const override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;
    const Object* rootRaycaster() const override;

    Canvas* canvas() const;

private:
    bool m_IgnoreReversedGraphics = true;
};

}  // namespace KestroEngine
