#pragma once
// One statistic row of the building and unit panels: value, name and icon.
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/assets/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace UI::UIVillage {

class UIParameterElement : public engine::Component {
public:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _valueText;
    engine::Ref<engine::Text> _parameterName;

    // The icon keeps its aspect ratio.
    void SetInfo(const std::string& value, const std::string& name, const Sprite& sprite);
};

}  // namespace UI::UIVillage
