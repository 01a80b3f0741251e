#include "widgets/UIPolygon.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/VertexHelper.h"

KESTRO_DEFINE_TYPE(UIPolygon, &KestroEngine::Image::StaticType(), [](auto&) {})

UIPolygon::UIPolygon() {
    m_RaycastTarget = true;
}

KestroEngine::PolygonCollider2D* UIPolygon::polygon() const {
    if (!m_polygon && sceneObject())
        if (auto* found = sceneObject()->GetComponent<KestroEngine::PolygonCollider2D>())
            m_polygon = KestroEngine::Ref(found);
    return m_polygon.get();
}

void UIPolygon::OnPopulateMesh(KestroEngine::VertexHelper& vh) {
    vh.Clear();
}

bool UIPolygon::IsRaycastLocationValid(const KestroEngine::Vector2& sp,
                                       const KestroEngine::Camera* cam) const {
    const KestroEngine::PolygonCollider2D* collider = polygon();
    const KestroEngine::RectTransform* rt = rectTransform();
    if (!collider || !rt) return false;
    // Onto the graphic's plane, so a perspective camera lands where the graphic is, not at the lens.
    KestroEngine::Vector3 world;
    if (!KestroEngine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, sp, cam, world))
        return false;
    return collider->OverlapPoint({world.x, world.y});
}
