#pragma once
// Text placed in the world (damage numbers, labels), anchored at the object's position.
#include "engine/render/TextAnchor.h"
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class TextMesh : public Renderer {
public:
    std::string text;
    Color color = Color::white();
    float characterSize = 1.0f;
    int fontSize = 0;  // 0: the font's own size
    TextAnchor anchor = TextAnchor::UpperLeft;
};

}  // namespace engine
