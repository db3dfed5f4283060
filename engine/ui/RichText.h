#pragma once
// Splits marked-up text into runs of one style. Tags: <color=#RRGGBB[AA]> or <color=name>,
// <b>, <i>, <size=n>, each closed by its </tag>; <alpha=#AA> sets the alpha of the text after it
// (whatever colour it has) until the next alpha tag, and has no closing tag. A tag that is
// malformed, unknown or closes nothing open stays in the text as it was written; tags left open
// run to the end.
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
    // Where each shown character (a UTF-8 code point outside the tags) starts, in bytes.
    static std::vector<std::size_t> VisibleOffsets(std::string_view text);
    static bool TryParseColor(std::string_view value, Color& out);
};

}  // namespace engine
