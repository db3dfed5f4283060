#pragma once
// A friend and an enemy value, filled in a data asset and indexed by side.
#include "foundation/enums/Side.h"

template <class T>
struct SidedValue {
    T friend_{};
    T enemy{};

    // `enemy` for Enemy, `friend_` for any other value.
    const T& operator[](Side side) const { return side == Side::Enemy ? enemy : friend_; }
    T& operator[](Side side) { return side == Side::Enemy ? enemy : friend_; }
};
