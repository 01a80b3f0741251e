#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "ui/UIBase.h"
#include "widgets/UIAction.h"

// A small busy indicator: invisible for its first second, then a spinning mark, and it hides itself
// after `showTime` seconds of unscaled time. Hiding raises `onFinished`.
class UISmallLoading : public UIBase {
    KESTRO_COMPONENT(UISmallLoading)

public:
    UISmallLoading() = default;

    static constexpr float RotateSpeed = -500.0f;  // degrees per second
    static constexpr float DelayShowTime = 1.0f;

    static inline UIAction onFinished;
    static inline float showTime = 25.0f;

    KestroEngine::Ref<KestroEngine::Transform> m_rotateTarget;

    static void Begin();
    // Replaces both statics; opens the indicator when it is not shown (a shown one keeps its time).
    static void BeginWithAction(UIAction finished, float time);
    static void End();

    float elapsedTime() const noexcept { return m_elapsedTime; }

    void Reset() override;
    void Hide() override;

    static void ResetStatics();

protected:
    void Update() override;

private:
    void SetOpacity(float alpha);

    float m_elapsedTime = 0.0f;
};
