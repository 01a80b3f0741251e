/*
 * Eases a vector towards a target over repeated calls with a damped spring. One template does the
 * work for both the two- and the three-component SmoothDamp, and the velocity that the caller
 * passes back in is the only state kept between calls.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace KestroEngine {

namespace {

// Same spring as Mathf::SmoothDamp, applied to the whole vector so the speed limit is on length.
template <typename V>
V SmoothDampVector(const V& current, V target, V& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    // Written as a negated test so that a NaN step is refused along with zero and negative ones;
    // velocity is then left as it was.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x without a call to exp: x = 1 gives 1 / 2.715, about 0.368.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const V originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    const V change = V::ClampMagnitude(current - target, maxChange);
    // Aims at the shortened offset, which limits speed; originalTo keeps the real goal for the
    // overshoot test.
    target = current - change;
    const V temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    V output = target + (change + temp) * exp;
    // Stop at the target instead of passing it.
    if (V::Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        velocity = V::zero();
    }
    return output;
}

}  // namespace

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace KestroEngine
