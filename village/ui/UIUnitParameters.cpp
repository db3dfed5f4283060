/*
 * Turns the configuration of a unit at one level into the texts and icons of the statistics panel.
 * SetActiveParameters writes the general figures and then calls SetSkillRows, which switches all
 * four skill rows off and, through SetRow, turns on those that the unit's skill fills. The
 * truncated attack travels along because one skill derives its damage from it. The sprite list is
 * fetched once, kept, and shared by the element icon and the row icons.
 */
#include "village/ui/UIUnitParameters.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/assets/MemberDescription.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/config/Configs.h"
#include "foundation/config/IUnitConfig.h"
#include "foundation/config/Skills.h"
#include "foundation/helpers/NumberFormat.h"
#include "foundation/helpers/StringsExtensions.h"
#include "foundation/layout/ImageRatio.h"

namespace UI::UIVillage {
namespace {

using Enums::ParameterType;

// Labels are optional: an unassigned one is skipped and the rest of the panel is still filled.
void Set(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

// Each limit belongs to the slower word: 3.0 is still Slow, 6.0 is still Medium, and 6.1 is Fast.
std::string UIUnitParameters::MovementSpeedWord(float speed) {
    if (speed <= 3.0f) return "Slow";
    if (speed <= 6.0f) return "Medium";
    return "Fast";
}

// The value is the pause between attacks, so the scale runs opposite to movement speed: 1.0 gives
// Fast, 1.2 gives Medium and 1.6 gives Slow.
std::string UIUnitParameters::AttackSpeedWord(float secondsBetweenAttacks) {
    if (secondsBetweenAttacks <= 1.0f) return "Fast";
    if (secondsBetweenAttacks <= 1.5f) return "Medium";
    return "Slow";
}

// The unit panel groups thousands with a blank.
std::string UIUnitParameters::Whole(float value) { return NumberFormat::N0(value, NumberFormat::Blank); }

// Whole seconds, the fraction dropped, as a timer text.
std::string UIUnitParameters::Seconds(float seconds) {
    // Truncating comes before the multiplication, so 2.9 seconds are passed on as 2000 and not as
    // 2900.
    return StringsExtensions::FormatTimeShort(static_cast<std::int64_t>(std::trunc(seconds)) * 1000, 2);
}

void UIUnitParameters::SetActiveParameters(const UnitAndLevel& unit) {
    // As long as the list is not registered, each call tries again; once found, the member keeps
    // it for later calls.
    if (!_spriteList && Scriptables::Has<SpriteList>()) _spriteList = Scriptables::GetScriptable<SpriteList>();
    const int level = unit.level;
    const auto config = Configs::Instance().GetUnitOrTitan(unit.unitType, level);
    // Leaving here keeps the texts and rows of the last unit on the panel. SetSkillRows repeats
    // this lookup and uses the result without a test, so it must be reached only past this check.
    if (!config) return;

    const float distance = config->GetAttackDistance(level);
    Set(_attackDistanceText, Whole(distance));
    // The distance is worth showing only above 1: at 1.0 the holder is hidden, although its label
    // has been written, and at 1.5 it appears.
    if (_attackDistanceHolder) _attackDistanceHolder->SetActive(distance > 1.0f);
    Set(_unitsCountText, Whole(static_cast<float>(config->GetCount(level))));
    Set(_speedText, MovementSpeedWord(config->GetMovementSpeed(level)));
    // The fraction is dropped once, here, so the damage label and the skill rows start from the
    // same number: 12.7 counts as 12 in both.
    const float attack = std::trunc(config->GetAttack(level));
    Set(_damageText, Whole(attack));
    Set(_healthText, Whole(std::trunc(config->GetHealth(level))));
    Set(_attackSpeedText, AttackSpeedWord(config->GetASPD(level)));
    Set(_attackTypeText, std::string(EnumName(config->GetAttackRangeType())));
    const UnitElement element = config->GetDamageType();
    if (_unitElementIcon && _spriteList)
        Utility::ImageRatio::SetImageWithRatio(*_unitElementIcon, Drawable(_spriteList->FindUnitElementSprite(element)));
    Set(_unitElementText, std::string(EnumName(element)));
    const Skills::SkillId skill = config->GetSkillId();
    Set(_skillNameText, std::string(EnumName(skill)));
    if (Scriptables::Has<DataAssets::MemberDescription>())
        Set(_skillDescriptionText, Scriptables::GetScriptable<DataAssets::MemberDescription>()->GetDescription(skill));
    SetSkillRows(unit, attack);
}

void UIUnitParameters::SetSkillRows(const UnitAndLevel& unit, float attack) {
    // Skills fill different numbers of rows, so without this reset a skill with one row would
    // leave rows of the previously shown unit visible.
    for (SkillRow* row : {&_firstParameter, &_secondParameter, &_thirdParameter, &_fourthParameter})
        if (row->row) row->row->SetActive(false);
    const auto config = Configs::Instance().GetUnitOrTitan(unit.unitType, unit.level);
    // The skill figures are read without a level; of the rows below, only the PocketMortar damage
    // takes in a value that was looked up by level.
    const Skills& skills = Configs::Instance().Skills();
    using Id = Skills::SkillId;
    switch (config->GetSkillId()) {
        case Id::Hook:
            {
                const auto* s = &skills.hook;
                SetRow(_firstParameter, Damage, Whole(static_cast<float>(s->damage)), ParameterType::Damage);
                SetRow(_secondParameter, ReloadTime, Seconds(s->reloadTime), ParameterType::Timer);
                // Both limits share one value label: 2 and 8 read as "2 - 8".
                SetRow(_thirdParameter, "Distance", Whole(s->minDistance) + " - " + Whole(s->maxDistance), ParameterType::Radius);
            }
            break;
        case Id::Oath:
            {
                const auto* s = &skills.oath;
                SetRow(_firstParameter, Duration, Seconds(s->duration), ParameterType::Clock);
                SetRow(_secondParameter, Radius, Whole(s->radius), ParameterType::Radius);
                SetRow(_thirdParameter, "Increasing damage", Whole(static_cast<float>(s->additionalDamage)),
                       ParameterType::AdditionalDamage);
            }
            break;
        case Id::Take:
            {
                const auto* s = &skills.take;
                SetRow(_firstParameter, Duration, Seconds(s->duration), ParameterType::Clock);
                // Two values, placed in the first and third rows; the second row stays off.
                SetRow(_thirdParameter, "Increasing movement speed", Whole(s->additionalSpeed), ParameterType::AdditionalSpeed);
            }
            break;
        case Id::PaddleBruise:
            {
                const auto* s = &skills.paddleBruise;
                SetRow(_firstParameter, Chance, NumberFormat::P0(s->chance), ParameterType::Chance);
                SetRow(_secondParameter, "Slowing attack speed", NumberFormat::N2(s->multiplyDelay, NumberFormat::Blank),
                       ParameterType::DecreaseDamage);
                SetRow(_thirdParameter, Duration, Seconds(s->duration), ParameterType::Clock);
            }
            break;
        case Id::Cold:
            {
                const auto* s = &skills.cold;
                SetRow(_firstParameter, Chance, NumberFormat::P0(s->chance), ParameterType::Chance);
                SetRow(_secondParameter, DecreaseSpeed, NumberFormat::N2(s->multiplySpeed, NumberFormat::Blank),
                       ParameterType::DecreaseSpeed);
                SetRow(_thirdParameter, Duration, Seconds(s->duration), ParameterType::Clock);
            }
            break;
        case Id::IcicleAttack:
            {
                const auto* s = &skills.icicleAttack;
                // Both chances carry the same icon, so their names alone tell the two rows apart.
                SetRow(_firstParameter, "Small proc Chance", NumberFormat::P0(s->smallChance), ParameterType::Chance);
                SetRow(_secondParameter, Duration, Seconds(s->duration), ParameterType::Clock);
                SetRow(_thirdParameter, "Big proc Chance", NumberFormat::P0(s->bigChance), ParameterType::Chance);
                SetRow(_fourthParameter, DecreaseSpeed, NumberFormat::N2(s->multiplySpeed, NumberFormat::Blank),
                       ParameterType::DecreaseSpeed);
            }
            break;
        case Id::BetweenBones:
            {
                const auto* s = &skills.betweenBones;
                SetRow(_firstParameter, Chance, NumberFormat::P0(s->chance), ParameterType::Chance);
            }
            break;
        case Id::PocketMortar:
            {
                const auto* s = &skills.pocketMortar;
                SetRow(_firstParameter, Radius, Whole(s->radius), ParameterType::Radius);
                SetRow(_secondParameter, ReloadTime, Seconds(s->reloadTime), ParameterType::Timer);
                // The multiplier works on the truncated attack: 1.5 with an attack of 12.7 gives
                // 1.5 * 12 = 18.
                SetRow(_thirdParameter, Damage, NumberFormat::N2(s->damageMultiplier * attack, NumberFormat::Blank),
                       ParameterType::Damage);
            }
            break;
        case Id::Crush:
            {
                const auto* s = &skills.crush;
                SetRow(_firstParameter, MultiplyDamage, NumberFormat::N2(s->damageMultiplier, NumberFormat::Blank),
                       ParameterType::AdditionalDamage);
            }
            break;
        // A skill without a case of its own leaves all the rows switched off.
        default: break;
    }
}

// The row is switched on last, when its contents are in place. While no sprite list is loaded the
// icon keeps its earlier picture, but the texts are still set and the row still appears.
void UIUnitParameters::SetRow(SkillRow& row, const std::string& name, const std::string& value, ParameterType icon) {
    if (row.icon && _spriteList) Utility::ImageRatio::SetImageWithRatio(*row.icon, Drawable(_spriteList->FindParameterSprite(icon)));
    Set(row.name, name);
    Set(row.value, value);
    if (row.row) row.row->SetActive(true);
}

}  // namespace UI::UIVillage
