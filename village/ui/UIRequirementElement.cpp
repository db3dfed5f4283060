/*
 * Fills a requirement card in one of three layouts. Each setter blanks the three labels before
 * writing its own, so a card that is used again keeps no text from another layout. Labels and
 * images that are not assigned are skipped.
 */
#include "village/ui/UIRequirementElement.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UI::UIVillage {
namespace {

void Set(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void UIRequirementElement::SetImage(const Sprite& sprite) {
    if (_image) _image->SetSprite(Drawable(sprite));
}

void UIRequirementElement::ClearingTexts() {
    Set(_underText, "");
    Set(_upperText, "");
    Set(_levelInCenterText, "");
}

void UIRequirementElement::SetDefaultInfo(const std::string& text, const Sprite& sprite) {
    ClearingTexts();
    Set(_underText, text);
    SetImage(sprite);
}

// "5" is written as "5" in the centre and "LVL 5" below.
void UIRequirementElement::SetToLevelInfo(const std::string& levelText, const Sprite& sprite) {
    ClearingTexts();
    Set(_levelInCenterText, levelText);
    Set(_underText, "LVL " + levelText);
    SetImage(sprite);
}

// The level goes above and the count below; the centre stays blank.
void UIRequirementElement::SetInfoWithCount(const std::string& levelText, const std::string& countText, const Sprite& sprite) {
    ClearingTexts();
    Set(_upperText, levelText);
    Set(_underText, countText);
    SetImage(sprite);
}

}  // namespace UI::UIVillage
