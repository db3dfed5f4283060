#pragma once
// The army's card widget: a unit's picture, name, rarity colours, element and attack-range
// icons, and either a card count (Card mode) or a level and the squad's portrait (Squad mode).
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/army/UnitAndLevel.h"

namespace engine {
class Image;
class Shadow;
class Text;
class UIGradient;
}  // namespace engine
namespace UI {
class UIUnitElementsInfo;
}
namespace UI::Highlights {
class RuleIdFiller;
}

class SquadCard : public engine::Component {
public:
    enum class Mode { Card = 0, Squad = 1 };

    engine::Ref<engine::Text> _unitLevelText;
    engine::Ref<engine::Image> _unitImage;
    engine::Ref<engine::Image> _unitFond;
    engine::Ref<engine::Image> _rarityImage;
    engine::Ref<engine::UIGradient> _gradientColor;
    engine::Ref<engine::Image> _levelImage;
    engine::Ref<UI::UIUnitElementsInfo> _unitElementsInfo;
    engine::Ref<engine::Image> _levelHandler;
    engine::Ref<engine::Text> _countHandler;
    engine::Ref<engine::Image> _countImage;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Shadow> _shadow;
    engine::Ref<UI::Highlights::RuleIdFiller> IdFiller;

    ::UnitAndLevel UnitAndLevel() const { return {_unitType, _level}; }
    UI::UIUnitElementsInfo* UIUnitElementsInfo() const { return _unitElementsInfo.Get(); }

    Mode RenderMode() const { return _renderMode; }
    // Set before the unit type and level: the picture depends on it.
    void SetRenderMode(Mode mode);
    ::UnitType UnitType() const { return _unitType; }
    // A titan has no card record and is refused with an error.
    void SetUnitType(::UnitType unitType);
    int Level() const { return _level; }
    void SetLevel(int level);
    void SetCount(int count);
    void ShowCount(bool show);
    void ShowLevel(bool show);
    // The squad's portrait in Squad mode, fitted inside the frame; the unit's card sprite in
    // Card mode, covering it.
    void SetImage();
    void SetCustomText(const std::string& text);

private:
    ::UnitType _unitType = ::UnitType::BoneHound;
    int _level = 0;
    Mode _renderMode = Mode::Card;
};
