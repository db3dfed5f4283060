/*
 * Holds a string, splits it into styled runs and estimates its size from them. Setters only mark
 * the runs stale; runs() rebuilds them on the next read. Both preferred sizes walk those runs
 * through ForLines, using a fixed advance per code point rather than glyph shapes.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    runsValid_ = false;
    SetLayoutDirty();
}

void Text::SetFontSize(float size) {
    fontSize_ = size;
    runsValid_ = false;
    SetLayoutDirty();
}

void Text::SetRichText(bool on) {
    richText_ = on;
    runsValid_ = false;
    SetLayoutDirty();
}

const std::vector<TextRun>& Text::runs() const {
    // The runs carry the base colour, so a change of color_ is caught by comparison here.
    if (!runsValid_ || !(runsColor_ == color_)) {
        if (richText_) runs_ = RichText::Parse(text_, color_, fontSize_);
        else runs_ = text_.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{TextRun{text_, color_, false, false, fontSize_}};
        runsColor_ = color_;
        runsValid_ = true;
    }
    return runs_;
}

std::string Text::displayedText() const {
    std::string s;
    for (const TextRun& r : runs()) s += r.text;
    return s;
}

namespace {
// Counts code points, not bytes, so accented and non-Latin text measures by its characters.
bool IsLead(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// Calls f with the width and tallest size of each line. An empty line takes the size of the run
// holding its newline. Text ending in a newline gets one more empty line at the base size, while
// no runs at all gives no lines and so a size of zero.
template <class F>
void ForLines(const std::vector<TextRun>& runs, float base, F&& f) {
    float width = 0.0f, tallest = 0.0f;
    bool any = false;
    for (const TextRun& r : runs) {
        for (char c : r.text) {
            if (c == '\n') {
                f(width, tallest > 0.0f ? tallest : r.size);
                width = tallest = 0.0f;
                any = false;
                continue;
            }
            if (!IsLead(c)) continue;
            width += r.size * Text::kAdvance;
            tallest = std::max(tallest, r.size);
            any = true;
        }
    }
    if (any || tallest > 0.0f || !runs.empty()) f(width, tallest > 0.0f ? tallest : base);
}
}  // namespace

float Text::preferredWidth() const {
    float w = 0.0f;
    ForLines(runs(), fontSize_, [&](float line, float) { w = std::max(w, line); });
    return w;
}

float Text::preferredHeight() const {
    float h = 0.0f;
    ForLines(runs(), fontSize_, [&](float, float size) { h += size * kLineHeight; });
    return h;
}

}  // namespace engine
