/*
 * Computes eased values, either by calling a curve directly or through easeValue, which looks the
 * curve up in a table by its number. Each table curve works out the distance d = end - start,
 * shapes the progress and adds start back, so falling ranges work like rising ones. The in-out
 * curves double the progress and join two half-size curves at the midpoint. clerp and punch stand
 * outside the table.
 */
#include "widgets/EaseTool.h"

#include <array>
#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
// Makes the back curves overshoot by about 10 percent of the distance.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
// A quarter period of phase puts the sine at -1 when u is 0, which is what makes the elastic
// curves meet their start or end there.
constexpr float kElasticPhase = kElasticPeriod / 4.0f;

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
float Pow2(float exponent) {
    return std::pow(2.0f, exponent);
}
float ElasticWave(float u) {
    return std::sin((u - kElasticPhase) * kTwoPi / kElasticPeriod);
}

using Ease = EaseTool;
// The position in the table is the EaseType number, so the order must match the enumeration:
// linear is 21 and sits at index 21. A new ease needs its entry here, its number and a larger
// kEaseCount together.
constexpr std::array<EaseTool::EaseFunction, EaseTool::kEaseCount> kTable = {
    &Ease::easeInQuad,     &Ease::easeOutQuad,     &Ease::easeInOutQuad,  &Ease::easeInCubic,
    &Ease::easeOutCubic,   &Ease::easeInOutCubic,  &Ease::easeInQuart,    &Ease::easeOutQuart,
    &Ease::easeInOutQuart, &Ease::easeInQuint,     &Ease::easeOutQuint,   &Ease::easeInOutQuint,
    &Ease::easeInSine,     &Ease::easeOutSine,     &Ease::easeInOutSine,  &Ease::easeInExpo,
    &Ease::easeOutExpo,    &Ease::easeInOutExpo,   &Ease::easeInCirc,     &Ease::easeOutCirc,
    &Ease::easeInOutCirc,  &Ease::linear,          &Ease::spring,         &Ease::easeInBounce,
    &Ease::easeOutBounce,  &Ease::easeInOutBounce, &Ease::easeInBack,     &Ease::easeOutBack,
    &Ease::easeInOutBack,  &Ease::easeInElastic,   &Ease::easeOutElastic, &Ease::easeInOutElastic,
};

}  // namespace

// None (-1) wraps to a huge index and punch (32) is the first one past the end, so both give
// nullptr.
EaseTool::EaseFunction EaseTool::Function(EaseType easeType) {
    // Unsigned, so negative types fall out of range along with the large ones.
    const auto index = static_cast<uint32_t>(static_cast<int32_t>(easeType));
    return index < kTable.size() ? kTable[index] : nullptr;
}

// The 0 for an unknown type is a plain 0, not `start`, so the result alone doesn't tell it from a
// real eased 0.
float EaseTool::easeValue(EaseType easeType, float start, float end, float value) {
    EaseFunction f = Function(easeType);
    return f ? f(start, end, value) : 0.0f;
}

float EaseTool::easeInQuad(float start, float end, float value) {
    const float d = end - start;
    return d * value * value + start;
}

// From 0 to 100 at progress 0.5 this gives 100 * 0.5 * 1.5 = 75, the mirror of the 25 that
// easeInQuad gives.
float EaseTool::easeOutQuad(float start, float end, float value) {
    const float d = end - start;
    return start - d * value * (value - 2.0f);
}

// From 0 to 100, progress 0.25 gives u = 0.5 and 12.5; progress 0.75 gives w = 0.5 and 87.5.
float EaseTool::easeInOutQuad(float start, float end, float value) {
    const float d = end - start;
    const float u = value * 2.0f;
    if (u < 1.0f) return d * 0.5f * u * u + start;
    const float w = u - 1.0f;
    return d * -0.5f * (w * (w - 2.0f) - 1.0f) + start;
}

float EaseTool::easeInCubic(float start, float end, float value) {
    const float d = end - start;
    return d * value * value * value + start;
}

float EaseTool::easeOutCubic(float start, float end, float value) {
    const float d = end - start;
    const float u = value - 1.0f;
    return d * (u * u * u + 1.0f) + start;
}

// In the second half w runs from -1 to 0, so w cubed plus 2 goes from 1 to 2 and the halves meet
// at d / 2.
float EaseTool::easeInOutCubic(float start, float end, float value) {
    const float d = end - start;
    const float u = value * 2.0f;
    if (u < 1.0f) return d * 0.5f * u * u * u + start;
    const float w = u - 2.0f;
    return d * 0.5f * (w * w * w + 2.0f) + start;
}

float EaseTool::easeInQuart(float start, float end, float value) {
    const float d = end - start;
    return d * value * value * value * value + start;
}

float EaseTool::easeOutQuart(float start, float end, float value) {
    const float d = end - start;
    const float u = value - 1.0f;
    return start - d * (u * u * u * u - 1.0f);
}

// An even power stays positive for negative w, hence the minus signs here where the cubic and
// quintic forms have plus.
float EaseTool::easeInOutQuart(float start, float end, float value) {
    const float d = end - start;
    const float u = value * 2.0f;
    if (u < 1.0f) return d * 0.5f * u * u * u * u + start;
    const float w = u - 2.0f;
    return d * -0.5f * (w * w * w * w - 2.0f) + start;
}

float EaseTool::easeInQuint(float start, float end, float value) {
    const float d = end - start;
    return d * value * value * value * value * value + start;
}

float EaseTool::easeOutQuint(float start, float end, float value) {
    const float d = end - start;
    const float u = value - 1.0f;
    return d * (u * u * u * u * u + 1.0f) + start;
}

float EaseTool::easeInOutQuint(float start, float end, float value) {
    const float d = end - start;
    const float u = value * 2.0f;
    if (u < 1.0f) return d * 0.5f * u * u * u * u * u + start;
    const float w = u - 2.0f;
    return d * 0.5f * (w * w * w * w * w + 2.0f) + start;
}

// The cosine falls from 1 to 0 over the range, so the result moves from start to end.
float EaseTool::easeInSine(float start, float end, float value) {
    const float d = end - start;
    return d - d * std::cos(value * kHalfPi) + start;
}

float EaseTool::easeOutSine(float start, float end, float value) {
    const float d = end - start;
    return d * std::sin(value * kHalfPi) + start;
}

float EaseTool::easeInOutSine(float start, float end, float value) {
    const float d = end - start;
    return d * -0.5f * (std::cos(kPi * value) - 1.0f) + start;
}

// The power never reaches 0: progress 0 gives start plus d / 1024, while progress 1 gives end.
// easeOutExpo has the same small gap at its far end.
float EaseTool::easeInExpo(float start, float end, float value) {
    const float d = end - start;
    return d * Pow2(10.0f * (value - 1.0f)) + start;
}

float EaseTool::easeOutExpo(float start, float end, float value) {
    const float d = end - start;
    return d * (1.0f - Pow2(-10.0f * value)) + start;
}

float EaseTool::easeInOutExpo(float start, float end, float value) {
    const float d = end - start;
    const float u = value * 2.0f;
    if (u < 1.0f) return d * 0.5f * Pow2(10.0f * (u - 1.0f)) + start;
    const float w = u - 1.0f;
    return d * 0.5f * (2.0f - Pow2(-10.0f * w)) + start;
}

// Follows a quarter circle: progress 0.6 has a root of 0.8 and so covers 0.2 of the distance.
float EaseTool::easeInCirc(float start, float end, float value) {
    const float d = end - start;
    return start - d * (std::sqrt(1.0f - value * value) - 1.0f);
}

float EaseTool::easeOutCirc(float start, float end, float value) {
    const float d = end - start;
    const float u = value - 1.0f;
    return d * std::sqrt(1.0f - u * u) + start;
}

float EaseTool::easeInOutCirc(float start, float end, float value) {
    const float d = end - start;
    const float u = value * 2.0f;
    if (u < 1.0f) return d * -0.5f * (std::sqrt(1.0f - u * u) - 1.0f) + start;
    const float w = u - 2.0f;
    return d * 0.5f * (std::sqrt(1.0f - w * w) + 1.0f) + start;
}

float EaseTool::linear(float start, float end, float value) {
    return start + (end - start) * Clamp01(value);
}

float EaseTool::spring(float start, float end, float value) {
    // The clamp keeps the base of the power below at 0 or above; a negative base with the exponent
    // 2.2 would give NaN. At 0 and 1 the factor k is exactly 0 and 1.
    const float c = Clamp01(value);
    const float k = (std::sin(c * kPi * (0.2f + 2.5f * c * c * c)) * std::pow(1.0f - c, 2.2f) + c) *
                    (1.0f + 1.2f * (1.0f - c));
    return start + (end - start) * k;
}

// easeOutBounce run backwards and upside down: progress 0.25 takes its value at 0.75, about 0.973,
// and returns about 0.027 of the distance.
float EaseTool::easeInBounce(float start, float end, float value) {
    const float d = end - start;
    return d - easeOutBounce(0.0f, d, 1.0f - value) + start;
}

// Four parabolas with the same steepness, 7.5625 = 2.75 squared. The first reaches the end at 1 /
// 2.75; the others dip to 0.75, 0.9375 and 0.984375 of the distance and touch the end again where
// they join. Changing one constant alone opens a jump at a join.
float EaseTool::easeOutBounce(float start, float end, float value) {
    const float d = end - start;
    if (value < 1.0f / 2.75f) return d * (7.5625f * value * value) + start;
    if (value < 2.0f / 2.75f) {
        const float u = value - 1.5f / 2.75f;
        return d * (7.5625f * u * u + 0.75f) + start;
    }
    if (static_cast<double>(value) < 2.5 / 2.75) {
        const float u = value - 2.25f / 2.75f;
        return d * (7.5625f * u * u + 0.9375f) + start;
    }
    const float u = value - 2.625f / 2.75f;
    return d * (7.5625f * u * u + 0.984375f) + start;
}

// Each half squeezes a whole bounce into half the distance, so progress 0.25 uses easeOutBounce at
// 0.5 (about 0.766) and gives about 0.117.
float EaseTool::easeInOutBounce(float start, float end, float value) {
    const float d = end - start;
    if (value < 0.5f) return (d - easeOutBounce(0.0f, d, 1.0f - value * 2.0f)) * 0.5f + start;
    return easeOutBounce(0.0f, d, value * 2.0f - 1.0f) * 0.5f + d * 0.5f + start;
}

// The bracket is negative until progress passes s / (s + 1), about 0.63, so the value first moves
// away from the end.
float EaseTool::easeInBack(float start, float end, float value) {
    const float d = end - start;
    const float s = kBackOvershoot;
    return d * value * value * ((s + 1.0f) * value - s) + start;
}

float EaseTool::easeOutBack(float start, float end, float value) {
    const float d = end - start;
    const float s = kBackOvershoot;
    const float u = value - 1.0f;
    return d * (u * u * ((s + 1.0f) * u + s) + 1.0f) + start;
}

float EaseTool::easeInOutBack(float start, float end, float value) {
    const float d = end - start;
    // Each half covers only half the distance, so the overshoot constant is raised to keep the
    // swing near 10 percent of the whole.
    const float s = kBackOvershoot * 1.525f;
    const float u = value * 2.0f;
    if (u < 1.0f) return d * 0.5f * (u * u * ((s + 1.0f) * u - s)) + start;
    const float w = u - 2.0f;
    return d * 0.5f * (w * w * ((s + 1.0f) * w + s) + 2.0f) + start;
}

float EaseTool::easeInElastic(float start, float end, float value) {
    const float d = end - start;
    // Without this the wave would leave a remainder of about d / 2048 at progress 0.
    if (value == 0.0f) return start;
    if (value == 1.0f) return start + d;
    const float a = d;
    const float u = value - 1.0f;
    return start - a * Pow2(10.0f * u) * ElasticWave(u);
}

float EaseTool::easeOutElastic(float start, float end, float value) {
    const float d = end - start;
    if (value == 0.0f) return start;
    // The decayed wave is still about d / 2048 at progress 1, so the end is returned directly.
    if (value == 1.0f) return start + d;
    const float a = d;
    return a * Pow2(-10.0f * value) * ElasticWave(value) + d + start;
}

float EaseTool::easeInOutElastic(float start, float end, float value) {
    const float d = end - start;
    if (value == 0.0f) return start;
    const float u = value * 2.0f;
    // Progress 1 doubles to exactly 2, so the comparison is exact.
    if (u == 2.0f) return start + d;
    const float a = d;
    const float w = u - 1.0f;
    if (u < 1.0f) return start - 0.5f * a * Pow2(10.0f * w) * ElasticWave(w);
    return a * Pow2(-10.0f * w) * ElasticWave(w) * 0.5f + d + start;
}

// From 350 to 10 the difference is -340, so it goes up by 20 and ends at 370; from 10 to 350 it
// goes down by 20 and ends at -10. A difference of exactly 180 either way is taken as it stands.
float EaseTool::clerp(float start, float end, float value) {
    constexpr float kFull = 360.0f;
    constexpr float kHalf = 180.0f;
    const float d = end - start;
    if (d < -kHalf) return start + ((kFull - start) + end) * value;
    if (d > kHalf) return start - ((kFull - end) + start) * value;
    return start + d * value;
}

float EaseTool::punch(float amplitude, float value) {
    // The wave hasn't died out at progress 1, so both ends are set to 0 outright and the punched
    // value comes back to rest.
    if (value == 0.0f || value == 1.0f) return 0.0f;
    // The phase term works out to 0 (asin of 0).
    constexpr float kPeriod = 0.3f;
    return amplitude * Pow2(-10.0f * value) * std::sin(value * kTwoPi / kPeriod);
}
