/*
 * Writes a value, a name and an icon into one statistic row, skipping whichever of the three
 * widgets is not assigned.
 */
#include "village/ui/UIParameterElement.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/layout/ImageRatio.h"

namespace UI::UIVillage {

void UIParameterElement::SetInfo(const std::string& value, const std::string& name, const Sprite& sprite) {
    if (_valueText) _valueText->SetText(value);
    if (_parameterName) _parameterName->SetText(name);
    if (_image) Utility::ImageRatio::SetImageWithRatio(*_image, Drawable(sprite));
}

}  // namespace UI::UIVillage
