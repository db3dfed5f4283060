/*
 * Turns styled text runs into positioned, textured rectangles. Layout asks FitScale for a size
 * factor when best fit is on, has Break split the runs into measured lines, then places each piece
 * and fetches its texture through Get. Fonts, textures and fit factors are cached; the last two
 * carry the frame of their last use, which EndFrame advances and checks to drop stale ones. A GL
 * context must be current for Layout, EndFrame and the destructor, as they create or delete
 * textures.
 */
#include "engine/platform/sdl/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Counted in frames, so about five seconds at 60 frames per second.
constexpr long kKeepFrames = 300;

// The smallest unit that wrapping moves: a word with its trailing spaces, or an empty string that
// stands for a blank line. run points into the caller's vector, which must outlive the token.
struct Token {
    std::string text;
    const TextRun* run;
    int px;
    bool newline;  // a line break before this token
};

}  // namespace

TextRenderer::TextRenderer() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Debug::LogError("Text: SDL_ttf failed to start: {0}", TTF_GetError());
        return;
    }
    // Opening one regular font is the test for ok(); the font stays cached for later use.
    ok_ = Font(14, false, false) != nullptr;
}

TextRenderer::~TextRenderer() {
    for (auto& [key, c] : cache_) glDeleteTextures(1, &c.texture);
    // A null entry marks a font that failed to open. The open ones must be closed before SDL_ttf
    // shuts down.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (TTF_WasInit()) TTF_Quit();
}

// Italic has no file of its own: SDL_ttf slants the upright face. The style belongs to the opened
// font, so italic is part of the key and gets a separate instance.
TTF_Font* TextRenderer::Font(int pixelSize, bool bold, bool italic) {
    auto key = std::make_tuple(pixelSize, bold, italic);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(bold ? kBold : kRegular, pixelSize);
    if (!f) Debug::LogError("Text: cannot open font {0}: {1}", bold ? kBold : kRegular, TTF_GetError());
    else if (italic) TTF_SetFontStyle(f, TTF_STYLE_ITALIC);
    // A failure is stored as null too, so a missing font is looked for and logged once per size
    // and style instead of on each call.
    fonts_[key] = f;
    return f;
}

bool TextRenderer::Measure(const std::string& text, int pixelSize, bool bold, int& w, int& h) {
    TTF_Font* f = Font(pixelSize, bold, false);
    if (!f) return false;
    // The height is the font's line spacing, not the height of these glyphs, so lines of one font
    // are evenly spaced and an empty string still has a height.
    h = TTF_FontLineSkip(f);
    if (text.empty()) {
        w = 0;
        return true;
    }
    return TTF_SizeUTF8(f, text.c_str(), &w, nullptr) == 0;
}

const TextRenderer::Cached* TextRenderer::Get(const std::string& text, int pixelSize, bool bold, bool italic) {
    // The separator keeps the size and style apart from the text, so size 1 with text "2" can't be
    // taken for size 12. Colour is left out because the texture is white and tinted later, so
    // differently coloured labels share it.
    std::string key = std::to_string(pixelSize) + (bold ? "b" : "") + (italic ? "i" : "") + '\x1f' + text;
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = Font(pixelSize, bold, italic);
    if (!f) return nullptr;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return nullptr;
    // RGBA32 means the bytes lie as R, G, B, A on any machine, which is what the upload below
    // expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return nullptr;
    Cached c;
    c.w = rgba->w;
    c.h = rgba->h;
    c.lastUsed = frame_;
    glGenTextures(1, &c.texture);
    glBindTexture(GL_TEXTURE_2D, c.texture);
    // Surface rows can be padded, and GL wants the row length in pixels: a pitch of 208 bytes is
    // 52 pixels even if the text is 50 wide. It is reset after the upload because the setting
    // would affect later ones.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, c.w, c.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    // Map nodes don't move, so the pointer stays valid until EndFrame erases the entry.
    return &cache_.emplace(std::move(key), c).first->second;
}

// First cuts the runs into tokens, then fills lines greedily. The returned parts point into runs,
// so the caller must keep it alive while using them.
std::vector<TextRenderer::Line> TextRenderer::Break(const std::vector<TextRun>& runs, float width, float scale, bool wrap) {
    // Words keep their trailing spaces, so widths add up along a line.
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        const int px = std::max(4, static_cast<int>(std::lround(run.size * scale)));
        std::size_t start = 0;
        bool newline = false;
        // Goes one past the last character, so the final word is flushed by the same code as the
        // others.
        for (std::size_t i = 0; i <= run.text.size(); ++i) {
            const bool end = i == run.text.size();
            // Cuts only at the last space of a group: "a  b" gives "a  " and "b".
            if (end || run.text[i] == '\n' || (run.text[i] == ' ' && i + 1 < run.text.size() && run.text[i + 1] != ' ')) {
                std::size_t stop = end || run.text[i] == '\n' ? i : i + 1;
                // An empty piece is kept when a line break precedes it, so "a\n\nb" yields three
                // lines with a blank one between.
                if (stop > start || newline) tokens.push_back({run.text.substr(start, stop - start), &run, px, newline});
                newline = !end && run.text[i] == '\n';
                start = i + 1;
            }
        }
        if (newline) tokens.push_back({"", &run, px, true});
    }

    std::vector<Line> lines(1);
    for (const Token& t : tokens) {
        int w = 0, h = 0;
        if (!Measure(t.text, t.px, t.run->bold, w, h)) continue;
        Line* line = &lines.back();
        // A word wider than the rect stays on an otherwise empty line instead of leaving a blank
        // one above it. The half pixel absorbs rounding: at width 100, a line of 60 takes a word
        // of 40 but not one of 41.
        if (t.newline || (wrap && line->width > 0 && line->width + w > width + 0.5f)) {
            lines.emplace_back();
            line = &lines.back();
        }
        line->height = std::max(line->height, h);
        // Runs of one style on one line merge into one texture.
        if (!line->parts.empty() && line->parts.back().run == t.run) {
            line->parts.back().text += t.text;
            line->parts.back().w += w;
        } else {
            line->parts.push_back({t.text, t.run, t.px, line->width, w, h});
        }
        line->width += w;
    }
    for (Line& l : lines) {
        // A line that received no token, as with empty text, still gets the height of one line.
        if (l.height == 0) {
            int w = 0;
            Measure("", runs.empty() ? 14 : std::max(4, static_cast<int>(runs.front().size * scale)), false, w, l.height);
        }
    }
    return lines;
}

// Tries fitMax first, then halves the range for at most 12 steps or until it is under 0.001; from
// 0.5 to 1 that takes nine. best moves only to factors that fit, so the result is fitMin or a
// tested fit. Each trial lays out the whole text, which is why the factor is cached.
float TextRenderer::FitScale(const std::vector<TextRun>& runs, const Rect& rect, float scale, float fitMin, float fitMax) {
    auto fits = [&](float factor) {
        const std::vector<Line> lines = Break(runs, rect.width, scale * factor, true);
        int total = 0, widest = 0;
        for (const Line& l : lines) {
            total += l.height;
            widest = std::max(widest, l.width);
        }
        return static_cast<float>(total) <= rect.height + 0.5f && static_cast<float>(widest) <= rect.width + 0.5f;
    };
    std::string key = std::to_string(rect.width) + 'x' + std::to_string(rect.height) + '@' + std::to_string(scale) + ':' +
                      std::to_string(fitMin) + '-' + std::to_string(fitMax);
    for (const TextRun& run : runs) key += '\x1f' + std::to_string(run.size) + (run.bold ? "b" : "") + run.text;
    if (auto it = fits_.find(key); it != fits_.end()) {
        it->second.lastUsed = frame_;
        return it->second.factor;
    }
    // Smaller text never needs more room, so the largest size that fits is found by halving.
    float lo = fitMin, hi = fitMax, best = fitMin;
    if (fits(hi)) {
        best = hi;
    } else {
        for (int i = 0; i < 12 && hi - lo > 1e-3f; ++i) {
            const float mid = (lo + hi) * 0.5f;
            if (fits(mid)) {
                best = lo = mid;
            } else {
                hi = mid;
            }
        }
    }
    fits_[key] = {best, frame_};
    return best;
}

void TextRenderer::Layout(const std::vector<TextRun>& runs, const Rect& rect, float scale, int alignment, bool wrap,
                          std::vector<TextPiece>& out, float fitMin, float fitMax) {
    if (fitMax > 0.0f) {
        scale *= FitScale(runs, rect, scale, fitMin, fitMax);
        wrap = true;
    }
    const std::vector<Line> lines = Break(runs, rect.width, scale, wrap);
    int total = 0;
    for (const Line& l : lines) total += l.height;
    // Alignment counts from 0 at the top-left, row by row: 5 gives column 2 and row 1,
    // right-aligned and vertically centred.
    const int column = alignment % 3, row = alignment / 3;
    float top = rect.yMax();
    if (row == 1) top = rect.center().y + total * 0.5f;
    else if (row == 2) top = rect.yMin() + static_cast<float>(total);
    for (const Line& l : lines) {
        float left = rect.xMin();
        if (column == 1) left = rect.center().x - l.width * 0.5f;
        else if (column == 2) left = rect.xMax() - static_cast<float>(l.width);
        for (const Placed& p : l.parts) {
            if (p.text.empty()) continue;
            const Cached* c = Get(p.text, p.px, p.run->bold, p.run->italic);
            if (!c) continue;
            // Baselines line up: every piece sits at the top of its line box.
            out.push_back({c->texture,
                           Rect(std::floor(left + static_cast<float>(p.x)), std::floor(top - static_cast<float>(c->h)),
                                static_cast<float>(c->w), static_cast<float>(c->h)),
                           p.run->color});
        }
        top -= static_cast<float>(l.height);
    }
}

// Sweeps every 60th frame, so an entry outlives the limit by up to a sweep: last used at frame 10,
// it survives frame 300 and goes at 360. Pieces kept that long without a new Layout would name
// deleted textures.
void TextRenderer::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    std::erase_if(fits_, [&](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
