#include "widgets/TweenText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "tools/NumberText.h"
#include "widgets/PlaceholderFormat.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(TweenText, &Tweener::StaticType(), [](auto& t) {
    t.Field("from", &TweenText::from)
        .Field("to", &TweenText::to)
        .Field("format", &TweenText::format)
        .Field("digits", &TweenText::digits)
        .Field("isTime", &TweenText::isTime);
})

namespace {

// Rounds to `digits` decimals, halves to even; digits outside 0..15 are taken as the nearest end.
double RoundToDigits(double value, int32_t digits) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double power = kPowers[std::clamp(digits, 0, 15)];
    // Beyond 1e16 a double has no fraction left to round.
    if (!(std::fabs(value) < 1e16)) return value;
    const double rounded = std::nearbyint(value * power) / power;
    return rounded == 0.0 ? 0.0 : rounded;  // no "-0"
}

std::string TwoDigits(int64_t part) {
    return part < 10 ? "0" + std::to_string(part) : std::to_string(part);
}

}  // namespace

std::string TweenText::GetTime() const {
    int64_t n = 0;
    if (mValue >= 0.0f) n = mValue >= 9.2e18f ? INT64_MAX : static_cast<int64_t>(mValue);  // NaN stays 0
    const int64_t hours = n / 3600;
    const int64_t minutes = n % 3600 / 60;
    const int64_t seconds = n % 60;
    if (n < 3600) return TwoDigits(minutes) + ":" + TwoDigits(seconds);
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

void TweenText::Show(const std::string& number) {
    if (!mText && sceneObject()) mText = Ref<Text>(sceneObject()->GetComponent<Text>());
    if (!mText) {
        if (!mReportedMissing) {
            mReportedMissing = true;
            Log::Warning("'TweenText' can't find 'Text' on " + Path());
        }
        return;
    }
    mText->setText(format.empty() ? number : FormatWithArgument(format, number));
}

void TweenText::setValue(float v) {
    if (isTime) {
        if (mInited && std::fabs(v - mValue) < 1.0f) return;
        mValue = v;
        mInited = true;
        Show(GetTime());
        return;
    }
    if (v == mValue) return;
    mValue = v;
    mInited = true;
    Show(NumberText::FormatDouble(RoundToDigits(v, digits)));
}

void TweenText::OnUpdate(float factor, bool) {
    setValue(from + (to - from) * factor);
}

TweenText* TweenText::Begin(Text* text, float from, float to, float duration, float delay) {
    TweenText* tween = Tweener::Begin<TweenText>(text ? text->sceneObject() : nullptr, duration);
    if (!tween) return nullptr;
    tween->setValue(from);
    tween->from = from;
    tween->to = to;
    tween->delay = delay;
    tween->CompleteWithoutDuration();
    return tween;
}
