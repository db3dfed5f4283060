#pragma once
// An off-screen target a camera can draw into instead of the screen.
#include <string>

namespace engine {

struct RenderTexture {
    int width = 256;
    int height = 256;
    int depth = 24;
    std::string name;
};

}  // namespace engine
