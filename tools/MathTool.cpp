#include "tools/MathTool.h"

#include <bit>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

using KestroEngine::Mathf;
using KestroEngine::Vector2;
using KestroEngine::Vector3;

namespace {

// Degrees to radians with the factor the camera code was tuned with, not the exact one.
constexpr float kDegToRad = 0.017453f;

// Sign of the cross product (b - a) x (c - a), in double so near-collinear points are judged well.
int Orientation(const Vector2& a, const Vector2& b, const Vector2& c) {
    const double cross =
        (double{b.x} - a.x) * (double{c.y} - a.y) - (double{b.y} - a.y) * (double{c.x} - a.x);
    return (cross > 0.0) - (cross < 0.0);
}

// c lies within the bounding box of a-b (used once a, b, c are known collinear).
bool WithinBox(const Vector2& a, const Vector2& b, const Vector2& c) {
    return std::fmin(a.x, b.x) <= c.x && c.x <= std::fmax(a.x, b.x) && std::fmin(a.y, b.y) <= c.y &&
           c.y <= std::fmax(a.y, b.y);
}

}  // namespace

float MathTool::SafeSmoothDamp(float current, float target, float& currentVelocity, float smoothTime) {
    return Mathf::SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity,
                             KestroEngine::Time::unscaledDeltaTime());
}

float MathTool::SafeSmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime) {
    return Mathf::SmoothDampAngle(current, target, currentVelocity, smoothTime, Mathf::Infinity,
                                  KestroEngine::Time::unscaledDeltaTime());
}

Vector3 MathTool::SafeSmoothDampVec3(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                                     float smoothTime) {
    return {SafeSmoothDamp(current.x, target.x, currentVelocity.x, smoothTime),
            SafeSmoothDamp(current.y, target.y, currentVelocity.y, smoothTime),
            SafeSmoothDamp(current.z, target.z, currentVelocity.z, smoothTime)};
}

Vector3 MathTool::BuildPosByYawPitchDis(float yaw, float pitch, float dis) {
    const float yawRad = yaw * kDegToRad;
    const float pitchRad = pitch * kDegToRad;
    const float c = std::cos(pitchRad) * dis;
    return {c * std::sin(yawRad), std::sin(pitchRad) * dis, c * std::cos(yawRad)};
}

int32_t MathTool::GetDecimalBitValue(int32_t value, int32_t index) {
    // Outside 0 to 9 the power rounds to 0 (a division by zero) or past the int range.
    if (index < 0 || index > 9) return 0;
    const int32_t power = Mathf::RoundToInt(std::pow(10.0f, static_cast<float>(index)) + Mathf::Epsilon);
    return value / power % 10;
}

int32_t MathTool::GetBinaryBitIndex(int32_t value) {
    if (value == 0) return -1;
    return std::countr_zero(static_cast<uint32_t>(value));
}

bool MathTool::SegmentIntersect2D(const Vector2& aa, const Vector2& bb, const Vector2& cc,
                                  const Vector2& dd) {
    const int o1 = Orientation(aa, bb, cc);
    const int o2 = Orientation(aa, bb, dd);
    const int o3 = Orientation(cc, dd, aa);
    const int o4 = Orientation(cc, dd, bb);
    if (o1 != o2 && o3 != o4) return true;
    return (o1 == 0 && WithinBox(aa, bb, cc)) || (o2 == 0 && WithinBox(aa, bb, dd)) ||
           (o3 == 0 && WithinBox(cc, dd, aa)) || (o4 == 0 && WithinBox(cc, dd, bb));
}
