/*
 * Keeps two power labels current by recomputing them in full on each change. Both follow one path:
 * OnEnable subscribes to the source's change event and refreshes once, Refresh reads the squads,
 * finds the dominant element and computes the power, and the shared Show writes the widgets. The
 * labels differ in their source: the village adds its buildings to the power, the shelves go
 * together with the titan storage.
 */
#include "village/ui/PowerLabels.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PlaceholderArt.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/army/IShipShelves.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/config/TitanStorage.h"
#include "foundation/config/UnitConfig.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "foundation/profile/PlayerData.h"
#include "village/ArmyElementCalculator.h"
#include "village/PowerCalculator.h"
#include "village/Village.h"

namespace {

// How many of the squads strike with the element (the dominance is by defending element).
int Striking(const std::vector<UnitAndLevel>& squads, UnitElement element) {
    int count = 0;
    for (const UnitAndLevel& squad : squads) {
        // Titans are left out of the number even when their element matches.
        if (UnitTypeExtensions::IsTitan(squad.unitType)) continue;
        // A match adds 1. The number may differ from the count that made the element dominant: of
        // two squads defending with Fire, one that strikes with Water leaves 1.
        count += UnitTypeExtensions::GetConfig(squad.unitType)->damageType == element;
    }
    return count;
}

}  // namespace

void PowerLabel::Show(int power, UnitElement element, int strikingSquads) {
    if (_powerText) _powerText->SetText(std::to_string(power));
    if (_count) _count->SetText(std::to_string(strikingSquads));
    // The three widgets are optional, so a label without a picture still shows its numbers.
    if (!_elementImage) return;
    auto sprites = Scriptables::GetScriptable<SpriteList>();
    const Sprite sprite = sprites ? sprites->FindUnitElementSprite(element) : Sprite{};
    // An empty sprite clears the picture, so the one of an earlier element does not stay beside
    // the new numbers.
    _elementImage->SetSprite(sprite ? engine::PlaceholderArt::Tile(sprite.name, sprite.color, sprite.label) : nullptr);
}

void VillageArmyPowerCalculator::OnEnable() {
    auto profile = PlayerData::Registered();
    auto village = profile ? profile->Village() : nullptr;
    if (!village) {
        engine::Debug::LogError("[VillageArmyPowerCalculator] No player village to show the power of");
        return;
    }
    changes_ = engine::Subscription(village->OnMembersChanged, village->OnMembersChanged.Add(*this, [this] { Refresh(); }));
    // The event reports changes from now on; this call shows the present state and whatever
    // changed while the label was disabled.
    Refresh();
}

void VillageArmyPowerCalculator::OnDisable() { changes_.Reset(); }

void VillageArmyPowerCalculator::Refresh() {
    // The village is looked up afresh and its absence passes silently here, since Refresh is
    // public and may run without OnEnable having found one.
    auto profile = PlayerData::Registered();
    auto village = profile ? profile->Village() : nullptr;
    if (!village) return;
    const auto squads = PowerCalculator::UnitAndLevelsFromTuples(village->Squads());
    const UnitElement element = ArmyElementCalculator::GetElementAndBonus(squads).first;
    Show(PowerCalculator::GetIslandPower(squads, village->BuildingsAndLevels()), element, Striking(squads, element));
}

// Null both when no component is set and when the one set does not implement the interface.
IShipShelves* ShipArmyPowerCalculator::Shelves() const { return dynamic_cast<IShipShelves*>(_shipStorage.Get()); }

void ShipArmyPowerCalculator::OnEnable() {
    IShipShelves* shelves = Shelves();
    if (!shelves) {
        engine::Debug::LogError("[ShipArmyPowerCalculator] No ship shelves to show the power of");
        return;
    }
    saves_ = engine::Subscription(shelves->OnSave(), shelves->OnSave().Add(*this, [this] { Refresh(); }));
    Refresh();
}

void ShipArmyPowerCalculator::OnDisable() { saves_.Reset(); }

void ShipArmyPowerCalculator::Refresh() {
    IShipShelves* shelves = Shelves();
    if (!shelves) return;
    const auto squads = shelves->GetUnitAndLevels();
    const UnitElement element = ArmyElementCalculator::GetElementAndBonus(squads).first;
    // The power is computed from the shelves themselves, while the element and the striking number
    // come from the squads read off them.
    Show(PowerCalculator::GetShelvesPower(*shelves, &TitanStorage::Instance()), element, Striking(squads, element));
}
