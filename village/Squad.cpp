/*
 * Builds the model of a squad and keeps a squad's data and model in step. The formation builder is
 * static and touches no squad, so other members can use it for their own models. Setters store the
 * value before raising the change event, and a level change also rebuilds the model, since the
 * number of units depends on the level.
 */
#include "village/Squad.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/UnitConfig.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "foundation/helpers/UnitsSquadFormation.h"
#include "village/Building.h"
#include "village/VillageUnits.h"

// The caller takes charge of the returned root; the units are its children, so they move with it.
engine::GameObject* Squad::BuildFormation(::UnitType countType, ::UnitType modelType, int level,
                                          Utility::IntVector2 place) {
    auto units = Scriptables::GetScriptable<VillageUnits>();
    auto info = units ? units->GetUnitInfo(modelType) : std::nullopt;
    if (!info || !info->Template()) return nullptr;  // logged by the catalogue
    std::vector<engine::Vector3> offsets;
    // Reading the config, the count and the formation all happen before any object is made, so a
    // failure here leaves no half-built squad in the scene.
    try {
        offsets = UnitsSquadFormation::GetFormation(UnitTypeExtensions::GetConfig(countType)->GetCount(level));
    } catch (const std::exception& e) {
        engine::Debug::LogError("[Squad] {0} at level {1} cannot be shown: {2}", EnumName(countType), level, e.what());
        return nullptr;
    }
    engine::GameObject& root = engine::GameObject::Create(std::string(EnumName(modelType)) + "Squad");
    // Cells are 5 world units apart: cell (4, 1) puts the root at (20, 0, 5). The units then take
    // offsets local to that root.
    root.transform().SetPosition({5.0f * place.x, 0, 5.0f * place.y});
    for (const engine::Vector3& offset : offsets) {
        engine::GameObject& unit = engine::Instantiate(info->Template(), &root.transform());
        unit.transform().SetLocalPosition(offset);
    }
    return &root;
}

void Squad::SetWorldPosition(const engine::Vector3& point) { SetPosition(Building::ToSpecPos(point)); }

void Squad::SetPosition(Utility::IntVector2 place) {
    _position = place;
    onValuesChanged_.InvokeGuarded();
    MoveAnim(place);
}

void Squad::SetLevel(int level) {
    _level = level;
    onValuesChanged_.InvokeGuarded();
    MoveInst(_position);
    // Only a squad that is already shown is rebuilt; a hidden one stays hidden and picks up the
    // level at its next Show.
    if (_model) Show();
}

void Squad::Show() {
    DestroyModel();
    if (engine::GameObject* model = BuildFormation(_unitType, _unitType, _level, _position)) _model = model;
}
