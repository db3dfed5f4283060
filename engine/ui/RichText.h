#pragma once
// Splits marked-up text into runs of one style. Tags: <color=#RRGGBB[AA]> or <color=name>,
// <b>, <i>, <size=n>, each closed by its </tag>. A tag that is malformed, unknown or closes
// nothing open stays in the text as it was written; tags left open run to the end.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    float size = 0.0f;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text, const Color& baseColor, float baseSize);
    // The text with every recognised tag taken out.
    static std::string StripTags(std::string_view text);
    static bool TryParseColor(std::string_view value, Color& out);
};

}  // namespace engine
