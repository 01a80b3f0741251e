#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Smoothing on the unscaled frame time, spherical offsets, and digit and bit helpers for the camera and
// motion code. Host-only.
class MathTool {
public:
    // Critically damped, no speed limit, never past the target; unaffected by time scale and pause.
    static float SafeSmoothDamp(float current, float target, float& currentVelocity, float smoothTime);
    static float SafeSmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime);
    static KestroEngine::Vector3 SafeSmoothDampVec3(const KestroEngine::Vector3& current,
                                                    const KestroEngine::Vector3& target,
                                                    KestroEngine::Vector3& currentVelocity, float smoothTime);

    // Yaw 0 points along +z, yaw 90 along +x, positive pitch upwards; degrees.
    static KestroEngine::Vector3 BuildPosByYawPitchDis(float yaw, float pitch, float dis);

    // Decimal digit at index (0 = ones), negative for a negative value; 0 for an index outside 0 to 9.
    static int32_t GetDecimalBitValue(int32_t value, int32_t index);
    // Index of the lowest set bit, -1 for 0.
    static int32_t GetBinaryBitIndex(int32_t value);
    // Whether segments aa-bb and cc-dd share a point (touching and collinear overlap count).
    static bool SegmentIntersect2D(const KestroEngine::Vector2& aa, const KestroEngine::Vector2& bb,
                                   const KestroEngine::Vector2& cc, const KestroEngine::Vector2& dd);
};
