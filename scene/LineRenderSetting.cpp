/*
 * Finds a line renderer once in Start, then copies the positions of both ends into it every frame.
 * Update, Show and Hide all switch the renderer through SetShown.
 */
#include "scene/LineRenderSetting.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(LineRenderSetting, &ScriptComponent::StaticType(), [](auto& t) {
    t.Field("from", &LineRenderSetting::from);
    t.Field("to", &LineRenderSetting::to);
})

LineRenderSetting::LineRenderSetting() {
    SetFrameHooks(kUpdate);
}

void LineRenderSetting::Start() {
    ScriptComponent::Start();
    // The object's own renderer, else the first one below it.
    m_render = Ref(sceneObject()->GetComponentInChildren<LineRenderer>(true));
    if (!m_render) setEnabled(false);
}

// The null test lets Show and Hide be called before Start or without a renderer.
void LineRenderSetting::SetShown(bool shown) {
    if (m_render && m_render->enabled() != shown) m_render->setEnabled(shown);
}

void LineRenderSetting::Show() {
    SetShown(true);
}

void LineRenderSetting::Hide() {
    SetShown(false);
}

void LineRenderSetting::Update() {
    if (!m_render) return;
    if (!from || !to) {
        SetShown(false);
        return;
    }
    SetShown(true);
    // Points 0 and 1 must exist before they are set; a larger count is left as it is.
    if (m_render->positionCount() < 2) m_render->setPositionCount(2);
    m_render->SetPosition(0, from->position());
    m_render->SetPosition(1, to->position());
}
