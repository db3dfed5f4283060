/*
 * Reads inline style tags out of text. Scan() splits the text into literal pieces and applied
 * tags, asking ParseTag() at each opening bracket, and hands both to callbacks in order. Parse(),
 * StripTags() and VisibleOffsets() all run on Scan(), so they agree on what is a tag and what is
 * shown text. Scan() also tracks open tags, and Parse() relies on that to keep its style stacks
 * balanced.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

namespace engine {
namespace {

struct Named {
    const char* name;
    Color color;
};
// Names are matched exactly, so an upper-case spelling is not found.
constexpr Named kNamedColors[] = {
    {"black", Color(0, 0, 0)},          {"blue", Color(0, 0, 1)},         {"brown", Color(0.65f, 0.16f, 0.16f)},
    {"cyan", Color(0, 1, 1)},           {"green", Color(0, 0.5f, 0)},     {"grey", Color(0.5f, 0.5f, 0.5f)},
    {"gray", Color(0.5f, 0.5f, 0.5f)},  {"lime", Color(0, 1, 0)},         {"magenta", Color(1, 0, 1)},
    {"orange", Color(1, 0.65f, 0)},     {"purple", Color(0.5f, 0, 0.5f)}, {"red", Color(1, 0, 0)},
    {"white", Color(1, 1, 1)},          {"yellow", Color(1, 0.92f, 0.016f)},
};

enum class Kind { Color, Bold, Italic, Size, Alpha };

struct Tag {
    Kind kind;
    bool closing = false;
    Color color;
    float size = 0.0f;
    float alpha = 1.0f;
    std::size_t length = 0;  // characters from '<' to '>' inclusive
};

// "#AA": two hex digits.
bool ParseAlpha(std::string_view value, float& out) {
    // The size check includes the hash sign. "#80" gives 8 * 16 + 0 = 128, an alpha of about
    // 0.502.
    if (value.size() != 3 || value[0] != '#') return false;
    int v = 0;
    for (char c : value.substr(1)) {
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0) return false;
        v = v * 16 + d;
    }
    out = static_cast<float>(v) / 255.0f;
    return true;
}

// Expects s to start at the opening bracket. For a tag holding color=red, the closing bracket is
// at 10, the body is 9 characters and the length is 11. On false the tag may be partly filled and
// must not be used.
bool ParseTag(std::string_view s, Tag& tag) {
    const std::size_t end = s.find('>');
    if (end == std::string_view::npos) return false;
    std::string_view body = s.substr(1, end - 1);
    tag.length = end + 1;
    tag.closing = !body.empty() && body[0] == '/';
    if (tag.closing) body.remove_prefix(1);
    std::string_view name = body, value;
    if (auto eq = body.find('='); eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = body.substr(eq + 1);
        // Takes off one matching pair of quotes; the size check keeps a lone quote from counting
        // as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
    }
    if (tag.closing && !value.empty()) return false;
    if (name == "b") tag.kind = Kind::Bold;
    else if (name == "i") tag.kind = Kind::Italic;
    else if (name == "color") tag.kind = Kind::Color;
    else if (name == "size") tag.kind = Kind::Size;
    else if (name == "alpha") tag.kind = Kind::Alpha;
    else return false;
    // An alpha holds until the next one; it has no closing tag.
    if (tag.kind == Kind::Alpha) return !tag.closing && ParseAlpha(value, tag.alpha);
    // When there is an equals sign, name is shorter than body, so this refuses a closing tag with
    // an equals sign and nothing after it.
    if (tag.closing) return body == name;
    if (tag.kind == Kind::Bold || tag.kind == Kind::Italic) return value.empty() && body == name;
    if (tag.kind == Kind::Color) return RichText::TryParseColor(value, tag.color);
    float size = 0.0f;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The number must use up the whole value: "12px" is refused, and so is "0".
    if (ec != std::errc() || ptr != value.data() + value.size() || size <= 0.0f) return false;
    tag.size = size;
    return true;
}

// Walks the text, calling onText for literal text and onTag for each tag that applies.
template <class OnText, class OnTag>
void Scan(std::string_view text, OnText&& onText, OnTag&& onTag) {
    // Kinds of the nesting tags still open, innermost last.
    std::vector<Kind> open;
    std::size_t i = 0, literal = 0;
    while (i < text.size()) {
        Tag tag{};
        // When parsing fails, only this one character is passed over, so a valid tag after a stray
        // bracket is still found.
        if (text[i] == '<' && ParseTag(text.substr(i), tag)) {
            bool applies = true;
            if (tag.kind == Kind::Alpha) {
                // Not a nesting tag.
            } else if (tag.closing) {
                // Closes the innermost open tag of its kind; one that closes nothing is text.
                auto it = std::find(open.rbegin(), open.rend(), tag.kind);
                // Tags may close out of order: with b then i open, a closing b removes the b and
                // leaves i open. In the erase, std::next(it).base() is the forward iterator to the
                // same element that it refers to.
                if (it == open.rend()) applies = false;
                else open.erase(std::next(it).base());
            } else {
                open.push_back(tag.kind);
            }
            if (applies) {
                // Text before the tag goes out first, so it gets the style that held before the
                // tag took effect.
                if (i > literal) onText(text.substr(literal, i - literal));
                onTag(tag);
                i += tag.length;
                literal = i;
                continue;
            }
        }
        ++i;
    }
    if (text.size() > literal) onText(text.substr(literal));
}

}  // namespace

bool RichText::TryParseColor(std::string_view value, Color& out) {
    if (!value.empty() && value[0] == '#') {
        // The hash sign plus six or eight digits. On failure out is left unchanged.
        if (value.size() != 7 && value.size() != 9) return false;
        if (auto c = Color::FromHex(value)) {
            out = *c;
            return true;
        }
        return false;
    }
    for (const Named& n : kNamedColors)
        if (value == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text, const Color& baseColor, float baseSize) {
    std::vector<TextRun> runs;
    // Both stacks start with the base style. Scan() reports a closing tag only when it matched an
    // open one of that kind, so the base entry is never popped and back() is valid.
    std::vector<Color> colors{baseColor};
    std::vector<float> sizes{baseSize};
    // Counters rather than flags, so closing an inner bold leaves an outer one in force.
    int bold = 0, italic = 0;
    std::optional<float> alpha;
    Scan(
        text,
        [&](std::string_view s) {
            Color color = colors.back();
            // Applied to each piece of text rather than to the stack, so an alpha outlasts the
            // opening and closing of colours.
            if (alpha) color.a = *alpha;
            TextRun run{std::string(s), color, bold > 0, italic > 0, sizes.back()};
            // Joins neighbours of equal style. "a", an empty bold pair and "b" come out as one run
            // "ab".
            if (!runs.empty() && runs.back().color == run.color && runs.back().bold == run.bold &&
                runs.back().italic == run.italic && runs.back().size == run.size)
                runs.back().text += run.text;
            else
                runs.push_back(std::move(run));
        },
        [&](const Tag& t) {
            switch (t.kind) {
                case Kind::Bold: bold += t.closing ? -1 : 1; break;
                case Kind::Italic: italic += t.closing ? -1 : 1; break;
                case Kind::Color:
                    if (t.closing) colors.pop_back();
                    else colors.push_back(t.color);
                    break;
                case Kind::Size:
                    if (t.closing) sizes.pop_back();
                    else sizes.push_back(t.size);
                    break;
                case Kind::Alpha: alpha = t.alpha; break;
            }
        });
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    Scan(text, [&](std::string_view s) { out += s; }, [](const Tag&) {});
    return out;
}

std::vector<std::size_t> RichText::VisibleOffsets(std::string_view text) {
    std::vector<std::size_t> offsets;
    Scan(
        text,
        [&](std::string_view s) {
            // Each piece is a view into text itself, so the pointer difference is its byte offset.
            const std::size_t start = static_cast<std::size_t>(s.data() - text.data());
            // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped. A three-byte
            // bold tag followed by a two-byte character and "x" gives offsets 3 and 5.
            for (std::size_t i = 0; i < s.size(); ++i)
                if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) offsets.push_back(start + i);
        },
        [](const Tag&) {});
    return offsets;
}

}  // namespace engine
