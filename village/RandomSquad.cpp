#include "village/RandomSquad.h"

#include "village/Building.h"
#include "village/Squad.h"

void RandomSquad::SetUnitTypes(std::vector<::UnitType> unitTypes) {
    _unitTypes = std::move(unitTypes);
    onValuesChanged_.InvokeGuarded();
}

void RandomSquad::SetWorldPosition(const engine::Vector3& point) { SetPosition(Building::ToSpecPos(point)); }

void RandomSquad::SetPosition(Utility::IntVector2 place) {
    _position = place;
    onValuesChanged_.InvokeGuarded();
    MoveAnim(place);
}

void RandomSquad::SetLevel(int level) {
    _level = level;
    MoveInst(_position);
    onValuesChanged_.InvokeGuarded();
}

void RandomSquad::Show() {
    DestroyModel();
    // The placeholder gives both the count and the look, so the list of unit types has no effect
    // on what is seen. A failed build leaves the squad without a model.
    if (engine::GameObject* model = Squad::BuildFormation(PlaceholderUnit, PlaceholderUnit, _level, _position))
        _model = model;
}
