#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "widgets/EaseTool.h"

// One live floating text of the floating layer: its label, where and when it started, how it moves,
// fades and scales.
class FloatText {
public:
    KestroEngine::Ref<KestroEngine::Text> label;
    KestroEngine::Ref<KestroEngine::RectTransform> rectTrans;
    KestroEngine::Vector2 vStartPos;
    float fStartTime = 0;
    KestroEngine::Vector2 vSpeed;
    float fFadeInTime = 0;
    float fFixedTime = 0;
    float fFadeOutTime = 0;
    int sameGroup = 0;
    float scaleLevel = 1;
    EaseTool::EaseType xEaseType = EaseTool::EaseType::linear;
    EaseTool::EaseType yEaseType = EaseTool::EaseType::linear;
    EaseTool::EaseType sEaseType = EaseTool::EaseType::None;

    float allTime() const noexcept { return fFadeInTime + fFixedTime + fFadeOutTime; }
    // The label's effect of exactly that kind (an outline is no shadow here), added on first use and kept.
    KestroEngine::Shadow* shadow();
    KestroEngine::Outline* outline();
    bool shadowEnable();
    void setShadowEnable(bool on);
    bool outlineEnable();
    void setOutlineEnable(bool on);

    // Alive while its label is.
    bool alive() const noexcept { return static_cast<bool>(label); }

private:
    KestroEngine::Ref<KestroEngine::Shadow> _shadow;
    KestroEngine::Ref<KestroEngine::Outline> _outline;
};
