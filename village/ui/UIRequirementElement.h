#pragma once
// One unmet requirement of an upgrade: a picture with a level and a caption.
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/assets/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace UI::UIVillage {

class UIRequirementElement : public engine::Component {
public:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _underText;
    engine::Ref<engine::Text> _upperText;
    engine::Ref<engine::Text> _levelInCenterText;

    void SetDefaultInfo(const std::string& text, const Sprite& sprite);
    // The level in the centre and "LVL " with it below.
    void SetToLevelInfo(const std::string& levelText, const Sprite& sprite);
    void SetInfoWithCount(const std::string& levelText, const std::string& countText, const Sprite& sprite);
    void ClearingTexts();

private:
    void SetImage(const Sprite& sprite);
};

}  // namespace UI::UIVillage
