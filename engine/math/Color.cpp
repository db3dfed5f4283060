/*
 * Converts colours between RGB, HSV and hex text. Hex goes through Color32 in both directions, so
 * it carries 8 bits per channel, while the HSV pair works on the floats directly and ignores
 * alpha.
 */
#include "engine/math/Color.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/math/Color32.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    const float sector = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Repeat may return its upper limit, making sector 6; the cap then gives i = 5 and f = 1, so q
    // equals p and the result is still the red of hue 0.
    const int i = Mathf::Min(Mathf::FloorToInt(sector), 5);
    const float f = sector - static_cast<float>(i);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // Hue 1/3 gives sector 2 and f = 0, so t equals p and the colour is {p, v, p}, a green.
    switch (i) {
        case 0: return {v, t, p, 1.0f};
        case 1: return {q, v, p, 1.0f};
        case 2: return {p, v, t, 1.0f};
        case 3: return {p, q, v, 1.0f};
        case 4: return {t, p, v, 1.0f};
        default: return {v, p, q, 1.0f};
    }
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float max = Mathf::Max(rgb.r, rgb.g, rgb.b);
    const float min = Mathf::Min(rgb.r, rgb.g, rgb.b);
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue; leaving here with 0 also avoids dividing by a zero delta.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sixths;
    if (max == rgb.r) sixths = (rgb.g - rgb.b) / delta;
    else if (max == rgb.g) sixths = 2.0f + (rgb.b - rgb.r) / delta;
    else sixths = 4.0f + (rgb.r - rgb.g) / delta;
    // With red largest and blue above green, sixths is negative: (1, 0, 0.5) gives -0.5, which
    // wraps to about 0.917.
    h = Mathf::Repeat(sixths / 6.0f, 1.0f);
    if (h >= 1.0f) h = 0.0f;
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts opaque because six digits fill only the first three bytes.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Color(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
}

std::string Color::ToHex() const {
    const Color32 c(*this);
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", c.r, c.g, c.b, c.a);
}

std::string Color::ToString() const { return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", r, g, b, a); }

}  // namespace engine
