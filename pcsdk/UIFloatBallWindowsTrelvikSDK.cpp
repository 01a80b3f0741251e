/*
 * Keeps a draggable ball docked at a screen edge and tells a drag from a click. Awake binds the
 * ball and routes its pointer events: a press notes where the ball stands, a drag moves it within
 * the screen and a release starts a slide to the nearest edge. The click handler compares the
 * current position with the noted one, so it depends on the press having been handled first.
 * Positions are anchored offsets around a zero centre, and clamping and docking share the same
 * reach.
 */
#include "pcsdk/UIFloatBallWindowsTrelvikSDK.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/ui/EventData.h"
#include "pcsdk/DataWindowsTrelvikSDK.h"
#include "pcsdk/UIUserCenterWindowsTrelvikSDK.h"
#include "script/UIEventTrigger.h"
#include "ui/ScreenTool.h"
#include "ui/UIManager.h"
#include "widgets/TweenPosition.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(UIFloatBallWindowsTrelvikSDK, &UIBaseWindowsTrelvikSDK::StaticType(), [](auto&) {})

void UIFloatBallWindowsTrelvikSDK::Open() {
    if (!DataWindowsTrelvikSDK::showFloatBall) return;
    (void)UIManager::ShowAsync<UIFloatBallWindowsTrelvikSDK>();
}

void UIFloatBallWindowsTrelvikSDK::Awake() {
    UIBaseWindowsTrelvikSDK::Awake();
    MakeAlone();
    m_ballRect = Ref(FindRectTransform("BtnBall"));
    if (m_ballRect) {
        SceneObject* ball = m_ballRect->sceneObject();
        ListenButtonClick(ball, Guard(this, &UIFloatBallWindowsTrelvikSDK::OnClickFloatBall));
        UIEventTrigger* trigger = UIEventTrigger::Get(ball);
        // Pointer events come by reference, which the base's guard does not pass on.
        auto relay = [window = Ref(this)](void (UIFloatBallWindowsTrelvikSDK::*method)(PointerEventData&)) {
            return [window, method](PointerEventData& eventData) {
                if (window) (window.get()->*method)(eventData);
            };
        };
        trigger->onDown = relay(&UIFloatBallWindowsTrelvikSDK::OnFloatBallDown);
        trigger->onDrag = relay(&UIFloatBallWindowsTrelvikSDK::OnFloatBallDrag);
        trigger->onUp = relay(&UIFloatBallWindowsTrelvikSDK::OnFloatBallUp);
    }
    // Needs the ball bound above, because Reset places nothing while m_ballRect is unset.
    Reset();
}

Vector2 UIFloatBallWindowsTrelvikSDK::HalfReach() const {
    const Vector2 size = m_ballRect ? m_ballRect->rect().size() : Vector2{};
    // A 1280 x 720 screen and an 80 x 80 ball give (600, 320).
    return {(ScreenTool::scaleWidth() - size.x) / 2.0f, (ScreenTool::scaleHeight() - size.y) / 2.0f};
}

Vector2 UIFloatBallWindowsTrelvikSDK::BallPosition() const {
    return m_ballRect ? m_ballRect->anchoredPosition() : Vector2{};
}

void UIFloatBallWindowsTrelvikSDK::Reset() {
    UIBaseWindowsTrelvikSDK::Reset();
    if (!m_ballRect) return;
    const float ballWidth = m_ballRect->rect().size().x;
    // The start point lies one ball width in from the left edge at mid-height, so the dock chosen
    // is normally the left one: with a width of 80 on a 1280 x 720 screen, x is -560 and the ball
    // lands at (-600, 0).
    m_ballRect->setAnchoredPosition(GetCloseDockPos({ballWidth - ScreenTool::scaleWidth() / 2.0f, 0.0f}));
}

void UIFloatBallWindowsTrelvikSDK::OnFloatBallDown(PointerEventData&) {
    if (!m_ballRect) return;
    const Vector2 p = BallPosition();
    // A zero-length tween jumps to its end and stops: this ends a slide still running.
    TweenPosition::Begin(m_ballRect->sceneObject(), {p.x, p.y, 0.0f}, {p.x, p.y, 0.0f}, 0.0f, 0.0f);
    // The point where the slide was stopped is also the origin for the click test, so catching a
    // moving ball does not count as a drag.
    m_recordDownPos = p;
}

void UIFloatBallWindowsTrelvikSDK::OnFloatBallDrag(PointerEventData& eventData) {
    if (!m_ballRect) return;
    Vector2 p = ScreenTool::ToTopUiCenterPosByPoint({eventData.position.x, eventData.position.y, 0.0f});
    ClampPos(p);
    // The ball's centre goes to the clamped pointer position, with no offset kept from the grab
    // point.
    m_ballRect->setAnchoredPosition(p);
}

void UIFloatBallWindowsTrelvikSDK::OnFloatBallUp(PointerEventData&) {
    if (!m_ballRect) return;
    const Vector2 p = BallPosition();
    const Vector2 dock = GetCloseDockPos(p);
    TweenPosition::Begin(m_ballRect->sceneObject(), {p.x, p.y, 0.0f}, {dock.x, dock.y, 0.0f}, DockSeconds,
                         0.0f);
}

void UIFloatBallWindowsTrelvikSDK::OnClickFloatBall() {
    const Vector2 moved = BallPosition() - m_recordDownPos;
    // Squared lengths avoid a square root. A move of (12, 16) gives 400, which is not above 20 *
    // 20, and still counts as a click; (15, 15) gives 450 and does not.
    if (moved.x * moved.x + moved.y * moved.y > ClickSlop * ClickSlop) return;
    UIUserCenterWindowsTrelvikSDK::Open();
}

void UIFloatBallWindowsTrelvikSDK::ClampPos(Vector2& pos) const {
    const Vector2 reach = HalfReach();
    // A ball larger than the screen has no reachable area: its centre stays on the screen's centre line.
    pos.x = reach.x > 0.0f ? std::clamp(pos.x, -reach.x, reach.x) : 0.0f;
    pos.y = reach.y > 0.0f ? std::clamp(pos.y, -reach.y, reach.y) : 0.0f;
}

Vector2 UIFloatBallWindowsTrelvikSDK::GetCloseDockPos(const Vector2& p) const {
    const Vector2 reach = HalfReach();
    const Vector2 top{p.x, reach.y};
    const Vector2 right{reach.x, p.y};
    const Vector2 bottom{p.x, -reach.y};
    const Vector2 left{-reach.x, p.y};
    auto distance = [&p](const Vector2& q) {
        const Vector2 d = q - p;
        return d.x * d.x + d.y * d.y;
    };
    const float dTop = distance(top), dRight = distance(right), dBottom = distance(bottom),
                dLeft = distance(left);
    // Strict comparisons settle ties in favour of the later edge in the order top, right, bottom,
    // left. With a reach of (600, 320), p = (500, 100) has squared distances 48400 to the top and
    // 10000 to the right, so it docks at (600, 100).
    if (dTop < dRight && dTop < dBottom && dTop < dLeft) return top;
    if (dRight < dBottom && dRight < dLeft) return right;
    if (dBottom < dLeft) return bottom;
    return left;
}
