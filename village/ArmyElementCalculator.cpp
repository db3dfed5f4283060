/*
 * Turns a list of squads into one element and one bonus. GetElementAndBonus runs the steps:
 * GetCountAndPower sums per element, GetDominantElement picks one, and GetBonus looks up that
 * element's count, even when power decided the choice. An empty army goes the same way, with Earth
 * and a count of 0.
 */
#include "village/ArmyElementCalculator.h"

#include "engine/math/Mathf.h"
#include "foundation/config/UnitConfig.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "village/ThresholdTable.h"

const std::vector<UnitElement>& ArmyElementCalculator::PriorityElements() {
    static const std::vector<UnitElement> order{UnitElement::Earth, UnitElement::Wind, UnitElement::Water, UnitElement::Fire};
    return order;
}

std::pair<ArmyElementCalculator::ElementMap, ArmyElementCalculator::ElementMap> ArmyElementCalculator::GetCountAndPower(
    const std::vector<UnitAndLevel>& squads) {
    ElementMap counts, powers;
    for (UnitElement element : PriorityElements()) {
        counts[element] = 0;
        powers[element] = 0;
    }
    for (const UnitAndLevel& squad : squads) {
        if (UnitTypeExtensions::IsTitan(squad.unitType)) continue;
        const auto config = UnitTypeExtensions::GetConfig(squad.unitType);
        counts[config->armorType] += 1;
        // Rounded per squad before adding, so two squads of 10.4 make 20, not 21.
        powers[config->armorType] += engine::Mathf::RoundToInt(config->GetPower(squad.level));
    }
    return {std::move(counts), std::move(powers)};
}

UnitElement ArmyElementCalculator::GetDominantElement(const ElementMap& counts, const ElementMap& powers) {
    // kept is the highest count so far, and shared tells whether another element equals it. With
    // counts 1, 3, 3, 0 Wind overtakes Earth, Water then ties with Wind, and power has to decide.
    // A later, higher count would clear shared again.
    auto kept = counts.begin();
    bool shared = false;
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        if (it->second > kept->second) {
            kept = it;
            shared = false;
        } else if (it != kept && it->second == kept->second) {
            shared = true;
        }
    }
    if (kept != counts.end() && !shared) return kept->first;

    // Power is compared over all the priority elements, not just the tied ones: counts 3, 3, 1, 0
    // with powers 500, 450, 700, 0 give Water.
    UnitElement best = PriorityElements().front();
    int bestPower = 0;
    bool first = true;
    for (UnitElement element : PriorityElements()) {
        const auto found = powers.find(element);
        const int power = found != powers.end() ? found->second : 0;
        if (first || power > bestPower) {
            best = element;
            bestPower = power;
            first = false;
        }
    }
    return best;
}

float ArmyElementCalculator::GetBonus(int count) {
    const auto& rows = ThresholdTable::Rows(BonusTable, 0, 1);
    // Searched from the end, so the first match is the last row reached: with thresholds 2, 4 and
    // 6 a count of 5 stops at 4.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (it->threshold <= count) return it->value;
    return 0.0f;
}

std::vector<std::pair<int, float>> ArmyElementCalculator::GetBonuses() {
    std::vector<std::pair<int, float>> bonuses;
    for (const ThresholdRow& row : ThresholdTable::Rows(BonusTable, 0, 1)) bonuses.emplace_back(row.threshold, row.value);
    return bonuses;
}

std::pair<UnitElement, float> ArmyElementCalculator::GetElementAndBonus(const std::vector<UnitAndLevel>& squads) {
    const auto [counts, powers] = GetCountAndPower(squads);
    const UnitElement dominant = GetDominantElement(counts, powers);
    const auto found = counts.find(dominant);
    return {dominant, GetBonus(found != counts.end() ? found->second : 0)};
}
