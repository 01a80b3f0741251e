/*
 * Builds, combines and takes apart 4x4 transforms. determinant() and inverse() share one cofactor
 * helper, so both work from the same determinant. rotation() divides the basis columns by what
 * lossyScale() reports, so the sign convention chosen there decides which rotation comes out. The
 * factories write straight into named fields, starting either from an all-zero matrix, where the
 * non-zero entries of the last row must be set by hand, or from identity(). Singular matrices,
 * zero scales and empty view volumes yield fallback values in place of a division by zero.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace KestroEngine {

namespace {

// Cofactor expansion; returns the adjugate in 'inv' and the determinant.
float Adjugate(const Matrix4x4& mat, float inv[16]) {
    float m[16];
    // Copied through operator[], so m is column-major. The terms below would hold for row-major
    // input too, since transposing a matrix also transposes its inverse.
    for (int i = 0; i < 16; ++i) m[i] = mat[i];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Column 0 of the matrix times row 0 of the adjugate, so these four cofactors have to be
    // filled in by now.
    return m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
}

}  // namespace

float Matrix4x4::determinant() const {
    float inv[16];
    return Adjugate(*this, inv);
}

Matrix4x4 Matrix4x4::inverse() const {
    float inv[16];
    const float det = Adjugate(*this, inv);
    if (det == 0.0f || !std::isfinite(det)) return zero();
    Matrix4x4 r;
    // Dividing each entry avoids forming 1 / det, which can overflow: a uniform scale of 1e-13 has
    // det near 1e-39, whose reciprocal is beyond float range, while 1e-26 / 1e-39 is still 1e13.
    for (int i = 0; i < 16; ++i) r[i] = inv[i] / det;
    return r;
}

Vector3 Matrix4x4::lossyScale() const {
    const Vector3 x{m00, m10, m20};
    const Vector3 y{m01, m11, m21};
    const Vector3 z{m02, m12, m22};
    // A mirrored matrix reports the flip on X.
    const float sign = Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f ? -1.0f : 1.0f;
    // A scale of (2, -3, 4) has a triple product of -24 and is reported as (-2, 3, 4); two
    // negative axes cancel out and come back positive.
    return {x.magnitude() * sign, y.magnitude(), z.magnitude()};
}

Quaternion Matrix4x4::rotation() const {
    const Vector3 s = lossyScale();
    if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) return Quaternion::identity();
    // The sign in s.x undoes a mirrored basis before the conversion, because a quaternion cannot
    // hold a reflection.
    return Quaternion::FromBasis(Vector3{m00, m10, m20} / s.x, Vector3{m01, m11, m21} / s.y,
                                 Vector3{m02, m12, m22} / s.z);
}

Matrix4x4 Matrix4x4::Translate(const Vector3& t) {
    Matrix4x4 r = identity();
    r.m03 = t.x;
    r.m13 = t.y;
    r.m23 = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    // Relies on q having unit length. For 90 degrees about Z, z = w = 0.7071, so zz = wz = 1,
    // giving m00 = 0 and m10 = 1: X turns to Y.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r;
    r.m00 = 1.0f - (yy + zz);
    r.m10 = xy + wz;
    r.m20 = xz - wy;
    r.m01 = xy - wz;
    r.m11 = 1.0f - (xx + zz);
    r.m21 = yz + wx;
    r.m02 = xz + wy;
    r.m12 = yz - wx;
    r.m22 = 1.0f - (xx + yy);
    r.m33 = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
    Matrix4x4 r;
    r.m00 = s.x;
    r.m11 = s.y;
    r.m22 = s.z;
    r.m33 = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
    // Scaling the columns of the rotation equals Translate * Rotate * Scale without the full
    // products, so points are scaled first, then turned, then moved.
    Matrix4x4 r = Rotate(rot);
    r.m00 *= scale.x, r.m10 *= scale.x, r.m20 *= scale.x;
    r.m01 *= scale.y, r.m11 *= scale.y, r.m21 *= scale.y;
    r.m02 *= scale.z, r.m12 *= scale.z, r.m22 *= scale.z;
    r.m03 = pos.x;
    r.m13 = pos.y;
    r.m23 = pos.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    Matrix4x4 r;
    r.m00 = aspect != 0.0f ? f / aspect : 0.0f;
    r.m11 = f;
    // With near 1 and far 3 this is -2 and m23 is -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3
    // / 3 = 1.
    r.m22 = depth != 0.0f ? (zFar + zNear) / depth : 0.0f;
    r.m23 = depth != 0.0f ? 2.0f * zFar * zNear / depth : 0.0f;
    // Puts -z into w, so the later divide by w shrinks distant points; m33 has to stay 0 for that.
    r.m32 = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity();
    const float w = right - left, h = top - bottom, d = zFar - zNear;
    // An empty volume falls back to the identity.
    if (w == 0.0f || h == 0.0f || d == 0.0f) return r;
    r.m00 = 2.0f / w;
    r.m11 = 2.0f / h;
    r.m22 = -2.0f / d;
    r.m03 = -(right + left) / w;
    r.m13 = -(top + bottom) / h;
    r.m23 = -(zFar + zNear) / d;
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // This is not a view matrix. Its inverse puts the target at positive Z, while Perspective
    // expects visible points at negative Z.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

}  // namespace KestroEngine
