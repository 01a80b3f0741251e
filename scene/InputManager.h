#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/math/Vector2.h"
#include "tools/MonoSingleton.h"

// Keeps the last six pointer-downs and pointer-ups with their frame numbers and matches them against a
// code tapped on an invisible 3 x 3 keypad over the screen (1 2 3 top row, 7 8 9 bottom row). Start-up
// asks for it before the host is ready, so the first scene carries it. Host-only.
class InputManager : public MonoSingleton<InputManager> {
    KESTRO_COMPONENT(InputManager)

public:
    static constexpr int MaxCacheCount = 6;

    struct FrameTouchInfo {
        int64_t frame = 0;  // 0: never recorded
        KestroEngine::Vector2 pos;
    };
    // Oldest at index 0, newest at the end; the records are reused in place.
    using TouchRecords = std::array<FrameTouchInfo, MaxCacheCount>;

    InputManager() { SetFrameHooks(kUpdate); }

    const TouchRecords& lastTouchDowns() const noexcept { return m_lastTouchDowns; }
    const TouchRecords& lastTouchUps() const noexcept { return m_lastTouchUps; }

    bool MatchPasswordFromTouchDowns(int pwd, int frameGap) const;
    bool MatchPasswordFromTouchUps(int pwd, int frameGap) const;

    // The code's digits from the last against the records from the newest, each record at most frameGap
    // frames older than the one after it (the newest: than the current frame). Codes holding a 0, negative
    // codes and codes longer than the records never match.
    static bool MatchPasswords(const TouchRecords& container, int pwd, int frameGap);
    // Keypad column 1..3 of x and row 1..3 of y, in centre-origin canvas units; a point on a boundary
    // belongs to the cell right of it or below it.
    static int ConvertIndexX(float width, float x);
    static int ConvertIndexY(float height, float y);
    static void PushTouchInfo(TouchRecords& container, int64_t frame, KestroEngine::Vector2 pos);
    // "i:num=<digit>, frame=<frame><sep>" for the six records, for diagnosis.
    static std::string DumpTouchIndexs(const TouchRecords& container, const std::string& sep);

protected:
    void Awake() override;
    void Update() override;

private:
    // The keypad digit of a position on the current screen.
    static int DigitOf(KestroEngine::Vector2 pos);

    TouchRecords m_lastTouchDowns{};
    TouchRecords m_lastTouchUps{};
};
