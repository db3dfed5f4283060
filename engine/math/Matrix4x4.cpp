/*
 * Builds, combines and applies transforms under the column-vector convention, where the right-hand
 * factor of a product acts first. Element access goes through operator()(row, col), which hides
 * the column-major storage. Inverse, transpose and determinant are handed to glm by way of ToGlm
 * and FromGlm, while products and point transforms are computed here.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <cstring>

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

// Both store columns one after another, so a copy of the floats is the conversion.
glm::mat4 ToGlm(const Matrix4x4& a) { return glm::make_mat4(a.m); }
Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 r;
    std::memcpy(r.m, glm::value_ptr(g), sizeof r.m);
    return r;
}

}  // namespace

void Matrix4x4::SetColumn(int col, const Vector4& v) {
    for (int row = 0; row < 4; ++row) (*this)(row, col) = v[row];
}

void Matrix4x4::SetRow(int row, const Vector4& v) {
    for (int col = 0; col < 4; ++col) (*this)(row, col) = v[col];
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    // Column 3 holds the offset, the same elements that GetPosition reads.
    Matrix4x4 r = identity();
    r(0, 3) = v.x;
    r(1, 3) = v.y;
    r(2, 3) = v.z;
    return r;
}

// Expects a unit quaternion, since nothing here normalizes it. A quarter turn about Z has z = w =
// 0.7071, so zz and wz are both 1 and column 0 becomes (0, 1, 0): X turns onto Y.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    // The columns are the rotated axes, the same rotation as Quaternion * Vector3.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r = identity();
    r(0, 0) = 1.0f - (yy + zz);
    r(1, 0) = xy + wz;
    r(2, 0) = xz - wy;
    r(0, 1) = xy - wz;
    r(1, 1) = 1.0f - (xx + zz);
    r(2, 1) = yz + wx;
    r(0, 2) = xz + wy;
    r(1, 2) = yz - wx;
    r(2, 2) = 1.0f - (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 r = identity();
    r(0, 0) = v.x;
    r(1, 1) = v.y;
    r(2, 2) = v.z;
    return r;
}

// Scaling the columns of the rotation gives Rotate * Scale without a full matrix product. The
// position goes in afterwards, unscaled and unrotated, because translation is applied last.
Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
    Matrix4x4 r = Rotate(rot);
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r(0, 3) = pos.x;
    r(1, 3) = pos.y;
    r(2, 3) = pos.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    // Starts from zeros rather than identity: element (3, 3) must stay 0 so that clip w is exactly
    // the view-space z.
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With zNear 1 and zFar 3 these two terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3
    // gives 3 / 3 = 1.
    r(2, 2) = (zFar + zNear) / (zFar - zNear);
    r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    r(3, 2) = 1.0f;
    return r;
}

// Each axis is scaled to a length of 2 and then shifted to centre on 0: left 0 and right 800 give
// x / 400 - 1, so 0 maps to -1 and 800 to 1. The bottom row stays that of the identity, so w
// remains 1 and depth does not shrink anything.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::WorldToCameraMatrix(const Vector3& position, const Quaternion& rotation) {
    // Rotation is orthonormal, so its inverse is its conjugate: R^-1 * T(-position).
    return Rotate(Quaternion::Inverse(Quaternion::Normalize(rotation))) * Translate(-position);
}

Matrix4x4 Matrix4x4::inverse() const {
    // The inverse divides by the determinant, so zero has to be caught before glm is called.
    if (determinant() == 0.0f) return zero();
    return FromGlm(glm::inverse(ToGlm(*this)));
}

Matrix4x4 Matrix4x4::transpose() const { return FromGlm(glm::transpose(ToGlm(*this))); }

float Matrix4x4::determinant() const { return glm::determinant(ToGlm(*this)); }

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    // The w of 1 lets column 3 contribute the translation. After a Perspective matrix h.w is the
    // point's depth, and dividing by it makes distant things smaller.
    const Vector4 h = *this * Vector4(p.x, p.y, p.z, 1.0f);
    const float invW = 1.0f / h.w;
    return {h.x * invW, h.y * invW, h.z * invW};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return MultiplyVector(p) + GetPosition();
}

// Column 3 is left out, which keeps translation from affecting directions; MultiplyPoint3x4 adds
// it back for points.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

// Writes one line per row, with tabs between the values and a newline after the last row too.
std::string Matrix4x4::ToString() const {
    std::string s;
    for (int row = 0; row < 4; ++row)
        s += fmt::format("{:.5f}\t{:.5f}\t{:.5f}\t{:.5f}\n", (*this)(row, 0), (*this)(row, 1), (*this)(row, 2),
                         (*this)(row, 3));
    return s;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            // Row of a times column of b, so (a * b) * v equals a * (b * v) apart from rounding.
            // Swapping the operands generally gives a different transform.
            for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, col);
            r(row, col) = s;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    Vector4 r;
    for (int row = 0; row < 4; ++row) r[row] = Vector4::Dot(a.GetRow(row), v);
    return r;
}

}  // namespace engine
