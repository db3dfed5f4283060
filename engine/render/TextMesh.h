#pragma once
// Text placed in the world (damage numbers, labels), anchored at the object's position.
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class TextMesh : public Renderer {
public:
    std::string text;
    Color color = Color::white();
    float characterSize = 1.0f;
    int fontSize = 0;  // 0: the font's own size
    TextAnchor anchor = TextAnchor::UpperLeft;
};

}  // namespace engine
