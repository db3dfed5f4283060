/*
 * Paints labelled, rounded tiles pixel by pixel and caches them as sprites. Tile looks its name up
 * in the current runtime's PlaceholderArt and calls MakeTexture only on a miss. MakeTexture blends
 * a darker border and a flat middle from two RoundedCoverage values, then DrawLabel stamps the
 * text over the finished pixels. Pixels are stored row by row from the bottom, at index y * size +
 * x.
 */
#include "engine/platform/PlaceholderArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/runtime/Runtime.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

// Coverage of a rounded square of side `size` and corner radius `r` at pixel centre (x, y).
float RoundedCoverage(int x, int y, int size, float r) {
    // The distance d is measured from the square left after insetting by r, so straight edges and
    // corners share one formula. At size 96 and r 17.28, pixel (0, 48) has d 16.78 and coverage 1,
    // while the corner pixel (0, 0) has d 23.73 and coverage 0.
    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
    const float lo = r, hi = static_cast<float>(size) - r;
    const float dx = px < lo ? lo - px : (px > hi ? px - hi : 0.0f);
    const float dy = py < lo ? lo - py : (py > hi ? py - hi : 0.0f);
    const float d = std::sqrt(dx * dx + dy * dy);
    return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}

// The label's quads from the built-in stroke font, scaled to fit and centred, set into `px`.
void DrawLabel(std::vector<Color32>& px, int size, const std::string& label, const Color32& ink) {
    if (label.empty()) return;
    // Only the first six bytes are drawn, and the buffer is sized from that shortened text.
    std::string text = label.substr(0, 6);
    std::vector<char> buffer(text.size() * 300 + 64);
    const int quads = stb_easy_font_print(0, 0, text.data(), nullptr, buffer.data(), static_cast<int>(buffer.size()));
    const float w = static_cast<float>(std::max(1, stb_easy_font_width(text.data())));
    const float h = 7.0f;  // cap height of the stroke font
    // Whole-number scales keep the strokes evenly thick. At size 96 a label 20 units wide could
    // grow by min(3.84, 5.48), so it gets 3. The minimum of 1 below means a label too wide for the
    // tile is cut by the loop bounds instead of vanishing.
    const float scale = std::floor(std::min((static_cast<float>(size) * 0.8f) / w, (static_cast<float>(size) * 0.4f) / h));
    const float s = std::max(1.0f, scale);
    const float ox = (static_cast<float>(size) - w * s) * 0.5f;
    const float oy = (static_cast<float>(size) - h * s) * 0.5f;
    const float* v = reinterpret_cast<const float*>(buffer.data());
    for (int q = 0; q < quads; ++q) {
        const float* quad = v + q * 16;  // four vertices of x, y, z, colour
        float x0 = quad[0], y0 = quad[1], x1 = quad[0], y1 = quad[1];
        for (int k = 1; k < 4; ++k) {
            x0 = std::min(x0, quad[k * 4]);
            x1 = std::max(x1, quad[k * 4]);
            y0 = std::min(y0, quad[k * 4 + 1]);
            y1 = std::max(y1, quad[k * 4 + 1]);
        }
        // The font's y grows downwards; the texture's row 0 is the bottom.
        const int px0 = static_cast<int>(std::lround(ox + x0 * s)), px1 = static_cast<int>(std::lround(ox + x1 * s));
        const int py0 = size - static_cast<int>(std::lround(oy + y1 * s));
        const int py1 = size - static_cast<int>(std::lround(oy + y0 * s));
        for (int y = std::max(0, py0); y < std::min(size, py1); ++y)
            for (int x = std::max(0, px0); x < std::min(size, px1); ++x) px[static_cast<std::size_t>(y * size + x)] = ink;
    }
}

}  // namespace

std::shared_ptr<Texture2D> PlaceholderArt::MakeTexture(const std::string& name, const Color& color, const std::string& label,
                                                       int size) {
    auto tex = std::make_shared<Texture2D>(size, size, name);
    tex->pixels.resize(static_cast<std::size_t>(size * size));
    const float radius = static_cast<float>(size) * 0.18f;
    // At 96 pixels the border is 3 wide, so the inner square is 90 with a radius of 14.28, which
    // keeps both corner arcs concentric.
    const float border = std::max(2.0f, static_cast<float>(size) / 32.0f);
    const Color edge(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1.0f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float outer = RoundedCoverage(x, y, size, radius);
            // The inner square is inset by the border; what lies between is the darker edge.
            const float inner = x < border || y < border || x >= size - border || y >= size - border
                                    ? 0.0f
                                    : RoundedCoverage(static_cast<int>(static_cast<float>(x) - border),
                                                      static_cast<int>(static_cast<float>(y) - border),
                                                      static_cast<int>(static_cast<float>(size) - 2 * border), radius - border);
            Color c = Color::Lerp(edge, Color(color.r, color.g, color.b, 1.0f), inner);
            // An alpha of zero is read as opaque, so such a colour still gives a visible tile.
            c.a = outer * (color.a > 0.0f ? color.a : 1.0f);
            tex->pixels[static_cast<std::size_t>(y * size + x)] = Color32(c);
        }
    const Color32 ink = color.grayscale() > 0.55f ? Color32(20, 20, 20, 255) : Color32(250, 250, 250, 255);
    DrawLabel(tex->pixels, size, label, ink);
    return tex;
}

std::shared_ptr<Sprite> PlaceholderArt::Tile(const std::string& name, const Color& color, const std::string& label) {
    auto& tiles = Runtime::Current().System<PlaceholderArt>().tiles_;
    auto it = tiles.find(name);
    // The name alone is the key: a later call with another colour or label gets the first tile.
    if (it != tiles.end()) return it->second;
    auto tex = MakeTexture(name, color, label);
    auto sprite = Sprite::Create(tex, Rect(0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)));
    sprite->name = name;
    tiles.emplace(name, sprite);
    return sprite;
}

}  // namespace engine
