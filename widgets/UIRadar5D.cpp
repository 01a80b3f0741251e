#include "widgets/UIRadar5D.h"

#include <algorithm>

#include "engine/core/Serialization.h"
#include "engine/math/Mathf.h"
#include "engine/ui/VertexHelper.h"

using KestroEngine::Mathf;
using KestroEngine::Vector2;
using KestroEngine::Vector3;

KESTRO_DEFINE_TYPE(UIRadar5D, &KestroEngine::Image::StaticType(), [](auto& t) {
    t.Field("top", &UIRadar5D::top);
    t.Field("topRight", &UIRadar5D::topRight);
    t.Field("bottomRight", &UIRadar5D::bottomRight);
    t.Field("bottomLeft", &UIRadar5D::bottomLeft);
    t.Field("topLeft", &UIRadar5D::topLeft);
    t.Field("m_controlPointH", &UIRadar5D::m_controlPointH);
    t.Field("m_controlPointV", &UIRadar5D::m_controlPointV);
})

namespace {

Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return {Mathf::Lerp(a.x, b.x, t), Mathf::Lerp(a.y, b.y, t)};
}

}  // namespace

void UIRadar5D::OnPopulateMesh(KestroEngine::VertexHelper& vh) {
    Image::OnPopulateMesh(vh);
    const auto& verts = vh.vertices();
    if (verts.empty()) return;
    float minX = verts[0].position.x, maxX = minX, minY = verts[0].position.y, maxY = minY;
    float minU = verts[0].uv0.x, maxU = minU, minV = verts[0].uv0.y, maxV = minV;
    for (const auto& v : verts) {
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
        minU = std::min(minU, v.uv0.x), maxU = std::max(maxU, v.uv0.x);
        minV = std::min(minV, v.uv0.y), maxV = std::max(maxV, v.uv0.y);
    }
    const float z = verts[0].position.z;
    vh.Clear();

    const Vector2 c{Mathf::Lerp(minX, maxX, 0.5f), Mathf::Lerp(minY, maxY, 0.5f)};
    const Vector2 tc{Mathf::Lerp(minU, maxU, 0.5f), Mathf::Lerp(minV, maxV, 0.5f)};
    const float hV = Mathf::Lerp(c.y, maxY, m_controlPointV);
    const float tV = Mathf::Lerp(tc.y, maxV, m_controlPointV);
    struct Spoke {
        float value;
        Vector2 position;
        Vector2 uv;
    };
    const Spoke spokes[5] = {
        {top, {c.x, maxY}, {tc.x, maxV}},
        {topRight, {maxX, hV}, {maxU, tV}},
        {bottomRight,
         {Mathf::Lerp(c.x, maxX, m_controlPointH), minY},
         {Mathf::Lerp(tc.x, maxU, m_controlPointH), minV}},
        {bottomLeft,
         {Mathf::Lerp(c.x, minX, m_controlPointH), minY},
         {Mathf::Lerp(tc.x, minU, m_controlPointH), minV}},
        {topLeft, {minX, hV}, {minU, tV}},
    };
    const KestroEngine::Color32 color = m_Color;
    vh.AddVert(Vector3{c.x, c.y, z}, color, tc);
    for (const Spoke& s : spokes) {
        const Vector2 p = Lerp(c, s.position, s.value);
        vh.AddVert(Vector3{p.x, p.y, z}, color, Lerp(tc, s.uv, s.value));
    }
    for (int i = 1; i <= 5; ++i) vh.AddTriangle(0, i, i % 5 + 1);
}
