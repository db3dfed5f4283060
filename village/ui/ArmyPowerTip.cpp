/*
 * Writes the tip's texts from the squads on the shelves each time the tip is enabled; it does not
 * follow later changes while open. The squads are counted by element, the dominant element is
 * chosen from counts and powers, and its count decides which bonus row is in force.
 */
#include "village/ui/ArmyPowerTip.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "foundation/army/IShipShelves.h"
#include "village/ArmyElementCalculator.h"

std::string ArmyPowerTip::Percent(float fraction) {
    // Rounds to the nearest whole number, halves away from zero: 0.125 gives 12.5 and so "13%".
    return std::to_string(std::lround(static_cast<double>(fraction) * 100.0)) + "%";
}

void ArmyPowerTip::OnEnable() {
    Tip::OnEnable();
    Fill();
}

void ArmyPowerTip::Fill() {
    auto* shelves = dynamic_cast<IShipShelves*>(_shipStorage.Get());
    if (!shelves) {
        engine::Debug::LogError("[ArmyPowerTip] No ship shelves to describe");
        return;
    }
    const auto squads = shelves->GetUnitAndLevels();
    const auto [counts, powers] = ArmyElementCalculator::GetCountAndPower(squads);
    const UnitElement dominant = ArmyElementCalculator::GetDominantElement(counts, powers);
    const std::pair<UnitElement, engine::Text*> labels[] = {{UnitElement::Earth, _earthText.Get()},
                                                            {UnitElement::Wind, _windText.Get()},
                                                            {UnitElement::Water, _waterText.Get()},
                                                            {UnitElement::Fire, _fireText.Get()}};
    for (const auto& [element, label] : labels) {
        if (!label) continue;
        const auto found = counts.find(element);
        // An element with no squads has no entry in the counts and shows 0.
        const std::string number = std::to_string(found != counts.end() ? found->second : 0);
        label->SetText(element == dominant ? Orange(number) : number);
    }

    const auto foundDominant = counts.find(dominant);
    const float current = ArmyElementCalculator::GetBonus(foundDominant != counts.end() ? foundDominant->second : 0);
    std::string text;
    for (const auto& [threshold, bonus] : ArmyElementCalculator::GetBonuses()) {
        const std::string percent = Percent(bonus);
        std::string line = fmt::format(fmt::runtime(LineFormat), threshold, percent, percent);
        // The row in force is found by comparing bonus values, not thresholds, so rows sharing one
        // bonus would turn orange together, and none does when no row has the current bonus.
        text += bonus == current ? Orange(line) : line;
    }
    if (_textInformation) _textInformation->SetText(text);
}
