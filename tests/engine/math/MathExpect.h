/*
 * Supplies two overloads of Near, one for types with kComponents and indexing, the other for the
 * 16 stored elements of a matrix. Each returns at the first element out of tolerance.
 */
#pragma once
// Component-wise near-equality checks that print both values on failure.
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"

namespace mathtest {

template <class V>
::testing::AssertionResult Near(const V& actual, const V& expected, float tolerance = 1e-4f) {
    // Negating <= makes a NaN difference fail; testing with > would let it pass.
    for (int i = 0; i < V::kComponents; ++i)
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance))
            return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Near(const engine::Matrix4x4& actual, const engine::Matrix4x4& expected,
                                       float tolerance = 1e-4f) {
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(actual.m[i] - expected.m[i]) <= tolerance))
            return ::testing::AssertionFailure() << "\n" << actual << "is not within " << tolerance << " of\n" << expected;
    return ::testing::AssertionSuccess();
}

}  // namespace mathtest
