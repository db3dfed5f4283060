#pragma once
// A 4x4 float matrix for transforms and projections. Storage is column-major, as GL wants it:
// element (row, col) is m[col * 4 + row], and data() can go straight to glUniformMatrix4fv.
#include <ostream>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {};

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    const float* data() const { return m; }

    Vector4 GetColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
    Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    void SetColumn(int col, const Vector4& v);
    void SetRow(int row, const Vector4& v);
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    // Translate * Rotate * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);

    // Clip matrices for GL (NDC z in [-1, 1]) from a view space where the camera looks down +Z:
    // z = near maps to -1 and z = far to +1; clip w is the view-space z. fov is vertical, degrees.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // The view matrix of a camera at position with rotation: world to a frame where the camera
    // sits at the origin looking down +Z with Y up (the inverse of its TRS, without scale).
    static Matrix4x4 WorldToCameraMatrix(const Vector3& position, const Quaternion& rotation);

    // The zero matrix when this one is singular, so callers never see NaN or infinities.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    // Full 4x4 product followed by the divide by w (projections).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transforms only: ignores the bottom row, so cheaper than MultiplyPoint.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Directions: rotation and scale only, no translation.
    Vector3 MultiplyVector(const Vector3& v) const;

    std::string ToString() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, const Vector4& v);
    friend std::ostream& operator<<(std::ostream& os, const Matrix4x4& mat) { return os << mat.ToString(); }
};

}  // namespace engine
