#pragma once
// A saved pair of floats; tutorial scenario files carry highlight offsets in this form.
#include "engine/math/Vector2.h"

namespace Utility {

struct CustomVector2 {
    float x = 0.0f;
    float y = 0.0f;

    CustomVector2() = default;
    CustomVector2(float x_, float y_) : x(x_), y(y_) {}
    explicit CustomVector2(const engine::Vector2& v) : x(v.x), y(v.y) {}
    engine::Vector2 vector() const { return engine::Vector2(x, y); }
};

}  // namespace Utility
