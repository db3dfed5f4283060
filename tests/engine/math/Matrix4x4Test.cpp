/*
 * Checks matrix storage, pose building, inversion, projection and camera matrices. Matrices
 * multiply column vectors, so the rightmost factor of a product acts first. Several tests compare
 * a matrix with an independent route to the same answer, such as rotating by the quaternion
 * directly. Projection results are read after the divide by w, and the camera looks along +Z in
 * its own space.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "MathExpect.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;

namespace {

struct Pose { Vector3 position; Vector3 euler; Vector3 scale; };
// Shared by the inverse and the transform tests. The set covers the identity, uniform scale,
// uneven scale and a negative scale, with rotations in degrees.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {30, 45, 60}, {2, 2, 2}},
    {{-5, 0.5f, 12}, {-80, 170, 5}, {0.5f, 3, 1.25f}},
    {{100, -40, 7}, {10, 200, 350}, {-1, 1, 1}},  // a mirror is still invertible
};

}  // namespace

TEST(Matrix4x4, StorageIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    // Element index is column * 4 + row, so the x translation in row 0 of column 3 sits at 12. The
    // call operator takes the row first, then the column.
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t(1, 3), 2.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(t.GetRow(2), Vector4(0, 0, 1, 3));
    // Transposing just moves values around, so the tolerance can be zero.
    EXPECT_TRUE(Near(t.transpose().transpose(), t, 0.0f));
    EXPECT_EQ(t.transpose()(3, 1), 2.0f);
}

TEST(Matrix4x4, TRSTimesInverseIsIdentity) {
    for (const Pose& p : kPoses) {
        SCOPED_TRACE(testing::Message() << p.position << p.euler << p.scale);
        const Matrix4x4 trs = Matrix4x4::TRS(p.position, Quaternion::Euler(p.euler), p.scale);
        EXPECT_TRUE(Near(trs * trs.inverse(), Matrix4x4::identity()));
        EXPECT_TRUE(Near(trs.inverse() * trs, Matrix4x4::identity()));
    }
}

TEST(Matrix4x4, TransformsAgreeWithQuaternionRotation) {
    const Vector3 point(1.5f, -2, 0.25f);
    for (const Pose& p : kPoses) {
        SCOPED_TRACE(testing::Message() << p.position << p.euler << p.scale);
        const Quaternion q = Quaternion::Euler(p.euler);
        const Matrix4x4 trs = Matrix4x4::TRS(p.position, q, p.scale);
        // Scale comes first, then rotation, then translation. With uneven scale, rotating before
        // scaling would generally give a different point.
        const Vector3 expected = q * Vector3::Scale(point, p.scale) + p.position;
        EXPECT_TRUE(Near(trs.MultiplyPoint(point), expected));
        EXPECT_TRUE(Near(trs.MultiplyPoint3x4(point), expected));
        // Directions ignore the translation, so the position is left out of the expected value.
        EXPECT_TRUE(Near(trs.MultiplyVector(point), q * Vector3::Scale(point, p.scale)));
        const Matrix4x4 composed = Matrix4x4::Translate(p.position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(p.scale);
        EXPECT_TRUE(Near(composed, trs));
    }
}

TEST(Matrix4x4, SingularMatrixInvertsToZero) {
    // Flattening y loses information, so no inverse exists. The zero matrix is the result callers
    // get in that case, not NaN or infinity.
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.determinant(), 0.0f);
    EXPECT_TRUE(Near(flat.inverse(), Matrix4x4::zero(), 0.0f));
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToMinusOneAndOne) {
    const float zNear = 0.3f, zFar = 1000.0f, fov = 60.0f, aspect = 16.0f / 9.0f;
    const Matrix4x4 proj = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, zNear}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, zFar}).z, 1.0f, 1e-4f);
    // Depth is not linear in z after the divide, so this value is only bounded here and then
    // reused below, where the x and y edges are what matter.
    const float midZ = proj.MultiplyPoint({0, 0, 10}).z;
    EXPECT_GT(midZ, -1.0f);
    EXPECT_LT(midZ, 1.0f);
    // The edges of the vertical field of view land on the top and bottom of clip space.
    const float halfHeight = 10.0f * std::tan(fov * 0.5f * engine::Mathf::Deg2Rad);
    EXPECT_TRUE(Near(proj.MultiplyPoint({halfHeight * aspect, -halfHeight, 10}), Vector3(1, -1, midZ)));
    // Clip w is the distance in front of the camera, so points behind it get negative w.
    EXPECT_NEAR((proj * Vector4(0, 0, 5, 1)).w, 5.0f, 1e-6f);
    EXPECT_LT((proj * Vector4(0, 0, -5, 1)).w, 0.0f);
}

TEST(Matrix4x4, OrthoMapsTheBoxToTheUnitCube) {
    const Matrix4x4 ortho = Matrix4x4::Ortho(0, 800, 0, 600, -1, 100);
    EXPECT_TRUE(Near(ortho.MultiplyPoint({0, 0, -1}), Vector3(-1, -1, -1)));
    EXPECT_TRUE(Near(ortho.MultiplyPoint({800, 600, 100}), Vector3(1, 1, 1)));
    // 49.5 is halfway between the near value -1 and the far value 100, so the centre of the box
    // maps to the origin.
    EXPECT_TRUE(Near(ortho.MultiplyPoint({400, 300, 49.5f}), Vector3(0, 0, 0)));
}

TEST(Matrix4x4, WorldToCameraPutsWhatTheCameraFacesOnPlusZ) {
    EXPECT_TRUE(Near(Matrix4x4::WorldToCameraMatrix({0, 0, -10}, Quaternion::identity()).MultiplyPoint({0, 0, 0}),
                     Vector3(0, 0, 10)));
    // A camera at x = 5 turned to look left sees the origin 5 ahead; its right is world forward.
    const Matrix4x4 view = Matrix4x4::WorldToCameraMatrix({5, 0, 0}, Quaternion::Euler(0, -90, 0));
    EXPECT_TRUE(Near(view.MultiplyPoint({0, 0, 0}), Vector3(0, 0, 5)));
    EXPECT_TRUE(Near(view.MultiplyPoint({5, 0, 1}), Vector3(1, 0, 0)));
    // A camera pitched down by 90 sees what is below it ahead, with world forward as its up.
    const Matrix4x4 down = Matrix4x4::WorldToCameraMatrix({0, 10, 0}, Quaternion::Euler(90, 0, 0));
    // The point is 10 below the camera and 2 along world forward, which becomes 10 ahead and 2 up
    // in camera space.
    EXPECT_TRUE(Near(down.MultiplyPoint({0, 0, 2}), Vector3(0, 2, 10)));
    const Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(20, 30, 40), Vector3::one());
    // With unit scale, the view matrix is the plain inverse of the camera's pose, with no flip of
    // the z axis.
    EXPECT_TRUE(Near(Matrix4x4::WorldToCameraMatrix({1, 2, 3}, Quaternion::Euler(20, 30, 40)), trs.inverse()));
}

TEST(Matrix4x4, ProductComposesRightToLeft) {
    const Matrix4x4 a = Matrix4x4::TRS({1, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3::one());
    const Matrix4x4 b = Matrix4x4::TRS({0, 0, 2}, Quaternion::Euler(45, 0, 0), {1, 2, 3});
    const Vector3 p(0.5f, 1, -1);
    // The operands do not commute: applying b first gives about (2.29, 3.54, -0.5), while applying
    // a first would leave x at 0.
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p))));
}
