/*
 * Shows a temple with its titan hovering over it. The titan is made only once the building model
 * exists, because it becomes a child of that model. Its height then runs in an endless tween, and
 * hiding forgets the titan before the building's own hiding runs.
 */
#include "village/Temple.h"

#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "foundation/assets/Scriptables.h"
#include "village/VillageUnits.h"

void Temple::SetTitanIndex(int index) {
    titanIndex = index;
    // The cell does not change; the call is made for what setting a position sets off.
    SetPosition(_position);
}

void Temple::Show() {
    if (!ShowBuildingModel()) return;
    // An index of -1 means no titan. A titan model that still exists is kept, so showing again
    // does not add a second one.
    if (titanIndex == -1 || titanModel_) return;
    auto units = Scriptables::GetScriptable<VillageUnits>();
    auto info = units ? units->GetUnitInfo(UnitType::FireTitan) : std::nullopt;
    if (!info || !info->Template()) return;  // logged by the catalogue
    engine::GameObject& titan = engine::Instantiate(info->Template(), &_model->transform());
    titan.transform().SetLocalPosition({0, TitanLowHeight, 0});
    titanModel_ = &titan;

    engine::Transform* hover = &titan.transform();
    auto toHeight = [hover, &titan](float height) {
        return engine::tween::To([hover] { return hover->position().y; },
                                 [hover](float y) {
                                     // The position is read afresh at each step and only its
                                     // height replaced, so the titan keeps following the building
                                     // sideways.
                                     engine::Vector3 p = hover->position();
                                     p.y = y;
                                     hover->SetPosition(p);
                                 },
                                 height, TitanHoverSeconds)
            .SetEase(engine::tween::Ease::InOutSine)
            .SetTarget(titan);
    };
    // One round takes 8 seconds, 4 up to 3.5 and 4 down to 2. It ends at the height where the next
    // begins, so restarting shows no jump.
    engine::tween::NewSequence()
        .Append(toHeight(TitanHighHeight))
        .Append(toHeight(TitanLowHeight))
        .SetLoops(-1, engine::tween::LoopType::Restart)
        .SetTarget(titan);
}

void Temple::Hide() {
    titanModel_.Reset();
    Building::Hide();
}
