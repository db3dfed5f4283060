/*
 * Pulls several math headers into one translation unit, so a clash between them breaks the build.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3Int.h"

#include <gtest/gtest.h>
TEST(Smoke, Builds) { EXPECT_EQ(engine::Vector3::one() * 2.0f, engine::Vector3(2, 2, 2)); }
