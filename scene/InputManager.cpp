/*
 * Turns pointer activity into digits that can be compared with a number. Update stores at most one
 * pointer-down and one pointer-up a frame, each in its own array, through PushTouchInfo. The two
 * MatchPasswordFrom methods only read: they hand one array to MatchPasswords, which converts the
 * stored positions to digits at that moment, using the canvas size then current.
 */
#include "scene/InputManager.h"

#include <algorithm>

#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "scene/InputTool.h"
#include "ui/ScreenTool.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(InputManager, &ScriptComponent::StaticType(), [](auto&) {})

void InputManager::Awake() {
    MonoSingleton<InputManager>::Awake();
    m_lastTouchDowns = {};
    m_lastTouchUps = {};
}

void InputManager::Update() {
    Vector2 pos;
    const int64_t frame = Time::frameCount();
    if (InputTool::CheckAnyTouchDown(pos)) PushTouchInfo(m_lastTouchDowns, frame, pos);
    if (InputTool::CheckAnyTouchUp(pos)) PushTouchInfo(m_lastTouchUps, frame, pos);
}

bool InputManager::MatchPasswordFromTouchDowns(int pwd, int frameGap) const {
    return MatchPasswords(m_lastTouchDowns, pwd, frameGap);
}

bool InputManager::MatchPasswordFromTouchUps(int pwd, int frameGap) const {
    return MatchPasswords(m_lastTouchUps, pwd, frameGap);
}

// With pwd 258 the newest record must lie in cell 8, the one before it in 5 and the next older in
// 2: pwd goes from 258 to 25 to 2, and the single digit left ends the match. Older records are not
// looked at, so earlier taps do not spoil a code.
bool InputManager::MatchPasswords(const TouchRecords& container, int pwd, int frameGap) {
    int64_t ref = Time::frameCount();
    for (int i = MaxCacheCount - 1; i >= 0; --i) {
        const FrameTouchInfo& record = container[static_cast<size_t>(i)];
        if (record.frame <= 0 || ref - record.frame > frameGap) return false;
        // DigitOf gives 1 to 9, so a remainder of zero or below cannot match.
        if (DigitOf(record.pos) != pwd % 10) return false;
        if (pwd >= -9 && pwd <= 9) return true;
        pwd /= 10;
        ref = record.frame;
    }
    return false;
}

int InputManager::ConvertIndexX(float width, float x) {
    if (x < -width / 6.0f) return 1;
    if (x < width / 6.0f) return 2;
    return 3;
}

// y grows upwards, hence the reversed signs against ConvertIndexX. For height 600, y = 101 is row
// 1, y = 100 row 2 and y = -100 row 3.
int InputManager::ConvertIndexY(float height, float y) {
    if (y > height / 6.0f) return 1;
    if (y > -height / 6.0f) return 2;
    return 3;
}

// Column 2 in row 3 gives 2 + 3 * 2 = 8.
int InputManager::DigitOf(Vector2 pos) {
    const int column = ConvertIndexX(ScreenTool::scaleWidth(), pos.x);
    const int row = ConvertIndexY(ScreenTool::scaleHeight(), pos.y);
    return column + 3 * (row - 1);
}

// Rotating left by one brings the oldest record to the end, where it is overwritten; the others
// keep their order.
void InputManager::PushTouchInfo(TouchRecords& container, int64_t frame, Vector2 pos) {
    std::rotate(container.begin(), container.begin() + 1, container.end());
    container.back().frame = frame;
    container.back().pos = pos;
}

std::string InputManager::DumpTouchIndexs(const TouchRecords& container, const std::string& sep) {
    std::string text;
    for (int i = 0; i < MaxCacheCount; ++i) {
        const FrameTouchInfo& record = container[static_cast<size_t>(i)];
        text += std::to_string(i) + ":num=" + std::to_string(DigitOf(record.pos)) +
                ", frame=" + std::to_string(record.frame) + sep;
    }
    return text;
}
