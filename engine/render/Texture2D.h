#pragma once
// Image data: a size and, when the game made or read the pixels, the pixels (row 0 at the bottom).
#include <string>
#include <vector>

#include "engine/math/Color32.h"

namespace engine {

// How texture coordinates outside 0..1 read: the edge pixels, or the texture again.
enum class TextureWrapMode { Clamp, Repeat };

class Texture2D {
public:
    Texture2D(int width, int height, std::string name = {}) : width(width), height(height), name(std::move(name)) {}

    int width;
    int height;
    std::string name;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    std::vector<Color32> pixels;  // empty, or width * height

    Color32 GetPixel(int x, int y) const {
        if (pixels.empty() || x < 0 || y < 0 || x >= width || y >= height) return {};
        return pixels[static_cast<std::size_t>(y * width + x)];
    }
    void SetPixel(int x, int y, Color32 c) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        if (pixels.empty()) pixels.resize(static_cast<std::size_t>(width * height));
        pixels[static_cast<std::size_t>(y * width + x)] = c;
    }
};

}  // namespace engine
