/*
 * Stores a 4x4 transform as sixteen named floats and offers indexed access, products, point and
 * direction transforms, and comparison. Indexed access follows one path: a row and column pair
 * becomes a flat index in Index(), and Element() turns that into a pointer to the matching field,
 * with both steps throwing on bad input. The small operations are constexpr and inline, while
 * inversion, decomposition and the factories are only declared here. Products compose from right
 * to left, so in A * B the transform B acts first.
 */
#pragma once

#include <stdexcept>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace KestroEngine {

// 4x4 matrix acting on column vectors (M * v). mRC is row R, column C; fields are laid out
// column by column, so the memory order is column-major and the index i of operator[] is col*4+row.
struct Matrix4x4 {
    // The zero defaults make a default-constructed matrix all zero, not the identity; code that
    // fills one in has to set m33 itself if it wants an affine transform.
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    constexpr Matrix4x4() = default;
    // Takes columns, not rows: a translation goes in c3, not in the w parts of c0 to c2.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m00(c0.x),
          m10(c0.y),
          m20(c0.z),
          m30(c0.w),
          m01(c1.x),
          m11(c1.y),
          m21(c1.z),
          m31(c1.w),
          m02(c2.x),
          m12(c2.y),
          m22(c2.z),
          m32(c2.w),
          m03(c3.x),
          m13(c3.y),
          m23(c3.z),
          m33(c3.w) {}

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() { return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}; }

    // Flat index in memory order, so [12] is m03, the X translation, and [3] is m30.
    constexpr float operator[](int i) const { return this->*Element(i); }
    constexpr float& operator[](int i) { return this->*Element(i); }
    // Row comes first here, although the storage runs by column: (0, 3) becomes index 12.
    constexpr float operator()(int row, int col) const { return (*this)[Index(row, col)]; }
    constexpr float& operator()(int row, int col) { return (*this)[Index(row, col)]; }

    constexpr Vector4 GetColumn(int c) const {
        return {(*this)(0, c), (*this)(1, c), (*this)(2, c), (*this)(3, c)};
    }
    constexpr Vector4 GetRow(int r) const {
        return {(*this)(r, 0), (*this)(r, 1), (*this)(r, 2), (*this)(r, 3)};
    }
    constexpr void SetColumn(int c, const Vector4& v) {
        (*this)(0, c) = v.x, (*this)(1, c) = v.y, (*this)(2, c) = v.z, (*this)(3, c) = v.w;
    }
    constexpr void SetRow(int r, const Vector4& v) {
        (*this)(r, 0) = v.x, (*this)(r, 1) = v.y, (*this)(r, 2) = v.z, (*this)(r, 3) = v.w;
    }
    constexpr Vector3 GetPosition() const { return {m03, m13, m23}; }

    constexpr Matrix4x4 operator*(const Matrix4x4& b) const {
        // The result is built in a separate matrix, so m = m * m reads unchanged operands
        // throughout.
        Matrix4x4 r;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                r(row, col) = (*this)(row, 0) * b(0, col) + (*this)(row, 1) * b(1, col) +
                              (*this)(row, 2) * b(2, col) + (*this)(row, 3) * b(3, col);
        return r;
    }
    constexpr Vector4 operator*(const Vector4& v) const {
        return {m00 * v.x + m01 * v.y + m02 * v.z + m03 * v.w, m10 * v.x + m11 * v.y + m12 * v.z + m13 * v.w,
                m20 * v.x + m21 * v.y + m22 * v.z + m23 * v.w, m30 * v.x + m31 * v.y + m32 * v.z + m33 * v.w};
    }
    // Exact comparison field by field: a NaN entry makes a matrix unequal even to itself, and 0
    // equals -0.
    constexpr bool operator==(const Matrix4x4&) const = default;

    // Full projective transform; the divide by w is skipped when w is 0.
    constexpr Vector3 MultiplyPoint(const Vector3& p) const {
        // The w of 1 is what lets the translation column take part.
        const Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
        return r.w != 0.0f ? Vector3{r.x / r.w, r.y / r.w, r.z / r.w} : Vector3{r.x, r.y, r.z};
    }
    // Affine transform only (no projection).
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        // Ignores the bottom row, so it matches MultiplyPoint only when that row is (0, 0, 0, 1).
        return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                m20 * p.x + m21 * p.y + m22 * p.z + m23};
    }
    // For directions and offsets: translation is left out, but scale still applies, so a unit
    // vector may come back with another length. Surface normals under uneven scale need the
    // inverse transpose instead.
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                m20 * v.x + m21 * v.y + m22 * v.z};
    }

    constexpr Matrix4x4 transpose() const {
        Matrix4x4 r;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) r(col, row) = (*this)(row, col);
        return r;
    }
    float determinant() const;
    // The zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    // Exact, so a product such as M * M.inverse() can fail this through rounding; ApproxEqual
    // suits computed matrices.
    bool isIdentity() const { return *this == identity(); }
    // Rotation part, assuming no shear.
    Quaternion rotation() const;
    Vector3 lossyScale() const;

    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& s);
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
    // OpenGL-style clip space: camera looks down -Z, depth maps to [-1, 1].
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Object-to-world matrix placed at 'from' with its Z axis towards 'to'.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

private:
    using Member = float Matrix4x4::*;
    static constexpr int Index(int row, int col) {
        // Both parts are checked separately because a bad pair can still give a valid flat index:
        // row 5, column 0 would land on 5, which is m11.
        if (row < 0 || row > 3 || col < 0 || col > 3) throw std::out_of_range("Invalid matrix index!");
        return col * 4 + row;
    }
    static constexpr Member Element(int i) {
        // The order must match Index() and the field order above. Member pointers keep the lookup
        // usable in constant expressions without stepping a float pointer from one field to the
        // next.
        constexpr Member kMembers[16] = {&Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
                                         &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
                                         &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
                                         &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
        if (i < 0 || i > 15) throw std::out_of_range("Invalid matrix index!");
        return kMembers[i];
    }
};

// The tolerance is absolute per entry. Around 1000 neighbouring floats are about 6e-5 apart, so
// with the default eps large translations must match exactly.
inline bool ApproxEqual(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-5f) {
    for (int i = 0; i < 16; ++i)
        if (Mathf::Abs(a[i] - b[i]) > eps) return false;
    return true;
}

}  // namespace KestroEngine
