#pragma once
// The statistics of a unit (or the titan) at a level index, and up to four rows of its skill.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/army/UnitAndLevel.h"
#include "foundation/enums/ParameterType.h"

class SpriteList;

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace UI::UIVillage {

class UIUnitParameters : public engine::Component {
public:
    static constexpr const char* Chance = "Proc Chance";
    static constexpr const char* ReloadTime = "Recharge time";
    static constexpr const char* Duration = "Duration";
    static constexpr const char* Radius = "Attack radius";
    static constexpr const char* Damage = "Damage";
    static constexpr const char* DecreaseSpeed = "Slowing movement speed";
    static constexpr const char* MultiplyDamage = "Multiply Damage";

    // One skill row: its object with a name label, an icon and a value label.
    struct SkillRow {
        engine::Ref<engine::GameObject> row;
        engine::Ref<engine::Text> name;
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::Text> value;
    };

    engine::Ref<engine::Text> _damageText, _attackSpeedText, _healthText, _speedText, _attackTypeText,
        _attackDistanceText, _unitsCountText, _unitElementText, _skillNameText, _skillDescriptionText;
    engine::Ref<engine::GameObject> _attackDistanceHolder;
    engine::Ref<engine::Image> _unitElementIcon;
    SkillRow _firstParameter, _secondParameter, _thirdParameter, _fourthParameter;

    void SetActiveParameters(const UnitAndLevel& unit);

    // The speed and attack-speed words of the panel.
    static std::string MovementSpeedWord(float speed);
    static std::string AttackSpeedWord(float secondsBetweenAttacks);

private:
    void SetRow(SkillRow& row, const std::string& name, const std::string& value, Enums::ParameterType icon);
    void SetSkillRows(const UnitAndLevel& unit, float attack);
    static std::string Whole(float value);
    static std::string Seconds(float seconds);

    std::shared_ptr<SpriteList> _spriteList;
};

}  // namespace UI::UIVillage
