#pragma once
// A unit's (or the titan's) name, description, portrait and statistics, with previous and next
// buttons that browse the level indexes 0 to 9; one panel serves the units, a second the titan.
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "foundation/army/UnitAndLevel.h"

namespace engine {
class Button;
class Image;
class Material;
class ScrollSnap;
class Text;
}  // namespace engine

namespace UI::UIVillage {

class UIUnitParameters;

class UIUnitInfo : public engine::Component {
public:
    static constexpr int MaxLevelIndex = 9;

    engine::Ref<engine::Text> _description;
    engine::Ref<engine::Image> _memberImage;
    engine::Ref<UIUnitParameters> _unitParameters;
    engine::Ref<engine::Text> _memberNameText;
    engine::Ref<engine::Button> _previousButton;
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<engine::Text> _previousButtonText;
    engine::Ref<engine::Text> _nextButtonText;
    engine::Ref<engine::ScrollSnap> _carousel;
    std::shared_ptr<engine::Material> _grayscaleMat;
    // Implements ISquadPortraits; the card sprite stands in while none is set.
    engine::Ref<engine::Component> _portraits;

    static constexpr engine::Color _grey{0.56f, 0.56f, 0.56f, 1.0f};
    static constexpr engine::Color _yellow{0.99f, 0.82f, 0.0f, 1.0f};

    void UpdateInfoInMenu(const UnitAndLevel& unitAndLevel);
    void NextLevel();
    void PreviousLevel();
    void SetButtonInteractableAndColor();
    bool IsMinLevel() const { return _level > 0; }
    bool IsMaxLevel() const { return _level < MaxLevelIndex; }

    int ShownLevel() const { return _level; }
    const UnitAndLevel& Shown() const { return _unitAndLevel; }

private:
    void ShowLevel();
    static void Grey(engine::Button& button, const std::shared_ptr<engine::Material>& material);

    UnitAndLevel _unitAndLevel;
    int _level = 0;
};

}  // namespace UI::UIVillage
