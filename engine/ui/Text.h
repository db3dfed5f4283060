#pragma once
// A text label. With richText on, the markup is parsed into runs for the front end. Headless
// size estimates use a fixed advance: every character is kAdvance × its size wide and every
// line kLineHeight × its largest size tall.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RichText.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
public:
    static constexpr float kAdvance = 0.5f;
    static constexpr float kLineHeight = 1.2f;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    bool richText() const { return richText_; }
    void SetRichText(bool on);
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string font = "Default";
    // Best fit: drawn wrapped at the largest size from resizeTextMaxSize down to
    // resizeTextMinSize at which the text fits its rect (rich-text sizes scale along), so a
    // label stays inside its panel at every screen size.
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10.0f;
    float resizeTextMaxSize = 40.0f;

    // The styled runs of the current text, colour and size; cached until one of them changes.
    const std::vector<TextRun>& runs() const;
    // The text as shown, without markup.
    std::string displayedText() const;

    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }

private:
    std::string text_;
    float fontSize_ = 14.0f;
    bool richText_ = true;
    mutable std::vector<TextRun> runs_;
    mutable bool runsValid_ = false;
    mutable Color runsColor_;
};

// The same component under the name the game's screens use for their labels.
using Label = Text;

}  // namespace engine
