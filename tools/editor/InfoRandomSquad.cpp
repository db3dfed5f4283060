/*
 * Edits a random squad's unit types through toggles. Awake makes a toggle for each available type,
 * UpdateInfoInMenu remembers the squad and sets the toggles from its types, and OnDisable reads
 * them back and lets go of the squad. Ticking a toggle changes nothing in the squad by itself; the
 * choice is written when the panel is disabled.
 */
#include "tools/editor/InfoRandomSquad.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "foundation/enums/EnumText.h"
#include "tools/editor/VillageEditorPalettes.h"
#include "village/RandomSquad.h"

namespace VillageEditor {

const std::vector<UnitType>& InfoRandomSquad::AvaliableUnits() {
    // Built from the palette on the first call and kept, so all loops here see the same types in
    // the same order.
    static const std::vector<UnitType> list = [] {
        std::vector<UnitType> types;
        for (const auto& unit : VillageEditorUnits::Units()) types.push_back(unit.unitType);
        return types;
    }();
    return list;
}

void InfoRandomSquad::Awake() {
    if (!_toggleTemplate) return;
    for (UnitType type : AvaliableUnits()) {
        engine::GameObject& made = engine::Instantiate(_toggleTemplate, _anchor.Get());
        made.SetName(std::string(EnumName(type)));
        if (auto* label = made.GetComponentInChildren<engine::Text>()) label->SetText(std::string(EnumName(type)));
        // An object without a Toggle gets no entry; ToggleOf then returns null and the loops skip
        // that type.
        if (auto* toggle = made.GetComponent<engine::Toggle>()) _toggles[type] = toggle;
    }
}

engine::Toggle* InfoRandomSquad::ToggleOf(UnitType type) const {
    auto it = _toggles.find(type);
    return it == _toggles.end() ? nullptr : it->second.Get();
}

void InfoRandomSquad::UpdateInfoInMenu(const std::shared_ptr<RandomSquad>& randomSquad) {
    if (!randomSquad) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    _randomSquad = randomSquad;
    const auto types = randomSquad->UnitTypes();
    // Every toggle is set, on or off, so no tick of the squad shown before survives.
    for (UnitType type : AvaliableUnits())
        if (engine::Toggle* toggle = ToggleOf(type)) toggle->SetIsOn(std::find(types.begin(), types.end(), type) != types.end());
}

void InfoRandomSquad::OnDisable() {
    if (!_randomSquad) return;
    std::vector<UnitType> chosen;
    for (UnitType type : AvaliableUnits())
        if (engine::Toggle* toggle = ToggleOf(type); toggle && toggle->isOn()) chosen.push_back(type);
    // A squad without types is dropped by the campaign's reader, so an empty choice keeps what it had.
    if (chosen.empty()) engine::Debug::LogWarning("[Editor] a random squad needs a unit type: its types stay as they were");
    else _randomSquad->SetUnitTypes(std::move(chosen));
    // Released so that another disable without a new squad writes nothing.
    _randomSquad.reset();
}

}  // namespace VillageEditor
