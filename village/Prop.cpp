/*
 * Keeps a prop's cell, its listeners and its shown model in step. A move stores the cell first,
 * then tells listeners, then animates, so a listener that reads Position already sees the new
 * cell. Showing destroys the old model before looking up the new one, so a failed lookup leaves
 * nothing shown.
 */
#include "village/Prop.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "foundation/assets/Scriptables.h"
#include "village/Building.h"
#include "village/VillageProps.h"

void Prop::SetWorldPosition(const engine::Vector3& point) { SetPosition(Building::ToSpecPos(point)); }

void Prop::SetPosition(Utility::IntVector2 place) {
    _position = place;
    onValuesChanged_.InvokeGuarded();
    MoveAnim(place);
}

void Prop::Show() {
    DestroyModel();
    auto props = Scriptables::GetScriptable<VillageProps>();
    if (!props) return;
    const engine::Template* model = nullptr;
    try {
        model = &props->GetPropModel(_propType);
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        return;
    }
    if (!*model) return;
    _model = &engine::Instantiate(*model);
    // One cell is 5 world units: cell (3, 2) puts the model at (15, 0, 10).
    _model->transform().SetPosition({5.0f * _position.x, 0, 5.0f * _position.y});
}

void Prop::ShowIfNotHidden() {
    if (_model) Show();
}
