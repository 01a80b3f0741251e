#pragma once

#include "engine/math/Vector2.h"
#include "pcsdk/UIBaseWindowsTrelvikSDK.h"

namespace KestroEngine {
class PointerEventData;
}

// The draggable ball over the game after sign-in: follows the pointer inside the screen, slides to the
// nearest edge when released, and opens the user centre on a click that did not end a drag.
class UIFloatBallWindowsTrelvikSDK : public UIBaseWindowsTrelvikSDK {
    KESTRO_COMPONENT(UIFloatBallWindowsTrelvikSDK)

public:
    // A click further than this from where the press began ended a drag.
    static constexpr float ClickSlop = 20.0f;
    static constexpr float DockSeconds = 0.2f;

    UIFloatBallWindowsTrelvikSDK() = default;

    // Shows the ball only when the account server's configuration enables it.
    static void Open();

    void Reset() override;

    void OnFloatBallDown(KestroEngine::PointerEventData& eventData);
    void OnFloatBallDrag(KestroEngine::PointerEventData& eventData);
    void OnFloatBallUp(KestroEngine::PointerEventData& eventData);
    void OnClickFloatBall();

    // Keeps a ball centre inside the area that leaves the whole ball on screen.
    void ClampPos(KestroEngine::Vector2& pos) const;
    KestroEngine::Vector2 GetCloseDockPos(const KestroEngine::Vector2& pos) const;

    KestroEngine::RectTransform* ballRect() const { return m_ballRect.get(); }

protected:
    void Awake() override;

private:
    // Half the reachable area's extent: ((W - w)/2, (H - h)/2).
    KestroEngine::Vector2 HalfReach() const;
    KestroEngine::Vector2 BallPosition() const;

    KestroEngine::Ref<KestroEngine::RectTransform> m_ballRect;
    KestroEngine::Vector2 m_recordDownPos;
};
