/*
 * Converts rotations between quaternions, Euler angles, axis and angle, and basis vectors, and
 * interpolates between them. Euler() and eulerAngles() depend on the same Y * X * Z product, so a
 * change of order in one must be made in the other. LookRotation() builds an orthonormal basis for
 * FromBasis() and falls back on FromToRotation() when up gives no sideways axis. Since q and -q
 * are the same rotation, the angle and blending code flips or ignores signs to stay on the shorter
 * arc.
 */
#include "engine/math/Quaternion.h"

namespace KestroEngine {

namespace {

double WrapDegrees(double deg) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line.
    double r = std::fmod(deg, 360.0);
    if (r < 0.0) r += 360.0;
    // Keep the float result below 360 after rounding.
    if (static_cast<float>(r) >= 360.0f) r = 0.0;
    return r;
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const float hx = xDeg * Mathf::Deg2Rad * 0.5f;
    const float hy = yDeg * Mathf::Deg2Rad * 0.5f;
    const float hz = zDeg * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    // The rightmost factor acts first: Z, then X, then Y.
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    // Work in double: near the poles float noise in the matrix is magnified by 1 / cos(pitch).
    const Quaternion q = normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // Elements of the rotation matrix R = Ry * Rx * Rz.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

    // m10 and m11 are cos(pitch) times the sine and cosine of roll, so their length is cos(pitch)
    // and is not negative. That keeps pitch within -90 to 90 before wrapping; -30 is returned as
    // 330.
    const double cosX = std::hypot(m10, m11);
    const double ex = std::atan2(-m12, cosX);
    // Straight up or down, yaw and roll share one axis: put it all in yaw.
    const double ey = cosX > 1e-7 ? std::atan2(m02, m22) : std::atan2(-m20, m00);

    // Roll is what is left after undoing yaw and pitch, so an error in yaw near a pole is
    // taken up by roll instead of tilting the result.
    const double sx = std::sin(ex * 0.5), cx = std::cos(ex * 0.5);
    const double sy = std::sin(ey * 0.5), cy = std::cos(ey * 0.5);
    const double px = cy * sx, py = sy * cx, pz = -sy * sx, pw = cy * cx;  // Ry * Rx
    // z and w of the conjugate of p times q. Once yaw and pitch are removed only a turn about Z
    // should remain, so x and y are not computed.
    const double rz = pw * qz - pz * qw - px * qy + py * qx;
    const double rw = pw * qw + px * qx + py * qy + pz * qz;
    // Using -q instead shifts this by a full turn, which WrapDegrees removes, so both signs give
    // the same roll.
    const double ez = 2.0 * std::atan2(rz, rw);

    return {static_cast<float>(WrapDegrees(ex * kRad2Deg)), static_cast<float>(WrapDegrees(ey * kRad2Deg)),
            static_cast<float>(WrapDegrees(ez * kRad2Deg))};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    // Picks the form with an angle of at most 180: 270 degrees about Y has w = -0.707 and comes
    // out as 90 degrees about -Y.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    // This is the sine of half the angle; the Max stops rounding from putting a negative value
    // under the root.
    const float s = std::sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
    angle = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    // With almost no rotation the axis is undefined, so X is returned to keep it unit length.
    axis = s > 1e-6f ? Vector3{q.x / s, q.y / s, q.z / s} : Vector3::right();
}

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Columns of the rotation matrix are r, u, f.
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // The trace is 4w² - 1, so a positive one means w is large enough to divide by. Otherwise the
    // largest diagonal entry picks the component. Half a turn about X has diagonal (1, -1, -1) and
    // trace -1: w is 0, and the next branch gets s = 4 and x = 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    // Removes the drift left by a basis that is only nearly orthonormal.
    return q.normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    const Vector3 r = Vector3::Cross(up, f).normalized();
    // Reached when up is zero or parallel to forward, where no sideways axis can be derived.
    if (r.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward(), f);
    // Up is rebuilt from f and r because the one passed in need not be perpendicular to forward.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite: half a turn about any axis perpendicular to 'from'.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // The cross product with X vanishes when 'from' itself lies along X, so Y is tried
        // instead.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // Normalising (a x b, 1 + a·b) gives the half-angle quaternion without trigonometry. From X to
    // Y it is (0, 0, 1, 1), which becomes (0, 0, 0.707, 0.707), or 90 degrees about Z. Opposite
    // vectors would make it all zero, hence the branch above.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float d = Mathf::Min(Mathf::Abs(Dot(a.normalized(), b.normalized())), 1.0f);
    // Differences below roughly 0.16 degrees are reported as exactly 0.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float d = Dot(a, b);
    // A negative dot means b lies on the longer arc; negating it keeps the rotation and shortens
    // the path.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        // Nearly the same rotation: sin(theta) is too small to divide by.
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .normalized();
    }
    const float theta = std::acos(d);
    const float sinTheta = std::sin(theta);
    // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1. Expects unit inputs, as theta comes
    // straight from their dot product.
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

// Cheaper than a slerp, but the turning speed is not constant over t.
Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Quaternion{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                      a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t}
        .normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Avoids dividing by zero below and lands exactly on the target.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. The Min prevents overshoot, while a
    // negative limit turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace KestroEngine
