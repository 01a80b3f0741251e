#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/Image.h"

// A click area shaped by the 2D polygon collider on the same object: it draws nothing and catches touches
// only inside the polygon.
class UIPolygon : public KestroEngine::Image {
    KESTRO_COMPONENT(UIPolygon)

public:
    UIPolygon();

    // The collider on this object, looked up on first use and kept; null when there is none.
    KestroEngine::PolygonCollider2D* polygon() const;

    // The screen point is taken onto the graphic's plane through the event camera (the screen itself
    // without one) and tested against the collider in world x and y. Without a collider nothing is hit.
    bool IsRaycastLocationValid(const KestroEngine::Vector2& screenPoint,
                                const KestroEngine::Camera* eventCamera) const override;

protected:
    void OnPopulateMesh(KestroEngine::VertexHelper& vh) override;

private:
    mutable KestroEngine::Ref<KestroEngine::PolygonCollider2D> m_polygon;
};
