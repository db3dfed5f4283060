#pragma once
// Labels for the GL front end: DejaVu fonts through SDL2_ttf, each styled piece of text rendered
// once into a white texture (tinted when drawn) and kept while it is in use. Lays out rich-text
// runs in a rect: lines at '\n', word wrap at the rect's width, the label's alignment.
#include <epoxy/gl.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/RichText.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextPiece {
    GLuint texture = 0;
    Rect rect;  // where it goes, in the layout's units (screen pixels), origin bottom-left
    Color color;
};

class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool ok() const { return ok_; }
    // Pieces of `runs` laid out in `rect` at `scale` pixels per point; `alignment` is a TextAnchor.
    // With `fitMax` > 0 the text is wrapped and its sizes scaled by the largest factor in
    // [fitMin, fitMax] at which it fits the rect (fitMin when none does).
    void Layout(const std::vector<TextRun>& runs, const Rect& rect, float scale, int alignment, bool wrap,
                std::vector<TextPiece>& out, float fitMin = 0.0f, float fitMax = 0.0f);
    // Pixel size of one line of plain text.
    bool Measure(const std::string& text, int pixelSize, bool bold, int& w, int& h);
    // Drops textures unused for a while; call once a frame.
    void EndFrame();

private:
    struct Placed {
        std::string text;
        const TextRun* run;
        int px;
        int x, w, h;
    };
    struct Line {
        std::vector<Placed> parts;
        int width = 0, height = 0;
    };
    struct Fit {
        float factor;
        long lastUsed;
    };
    std::vector<Line> Break(const std::vector<TextRun>& runs, float width, float scale, bool wrap);
    float FitScale(const std::vector<TextRun>& runs, const Rect& rect, float scale, float fitMin, float fitMax);
    struct Cached {
        GLuint texture = 0;
        int w = 0, h = 0;
        long lastUsed = 0;
    };
    TTF_Font* Font(int pixelSize, bool bold, bool italic);
    const Cached* Get(const std::string& text, int pixelSize, bool bold, bool italic);

    bool ok_ = false;
    long frame_ = 0;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts_;
    std::map<std::string, Cached> cache_;
    std::map<std::string, Fit> fits_;  // best-fit factors, by text, size and rect
};

}  // namespace engine
