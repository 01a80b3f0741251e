#pragma once

#include "engine/core/Ref.h"
#include "engine/core/ScriptComponent.h"
#include "engine/core/Transform.h"
#include "engine/scene/LineRenderer.h"

// Keeps a two-point line between two transforms. While on, the presence of both ends decides each frame
// whether the line shows; Show and Hide last until the next frame's step.
class LineRenderSetting : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(LineRenderSetting)

public:
    LineRenderSetting();

    KestroEngine::Ref<KestroEngine::Transform> from;
    KestroEngine::Ref<KestroEngine::Transform> to;

    // Switch the line renderer on / off when there is one.
    void Show();
    void Hide();

    KestroEngine::LineRenderer* render() const noexcept { return m_render.get(); }

protected:
    void Start() override;
    void Update() override;

private:
    void SetShown(bool shown);

    KestroEngine::Ref<KestroEngine::LineRenderer> m_render;
};
