#pragma once
// With Left Control held: the left mouse button drops a friendly squad of `count` units of
// `unitType` where the mouse points, the right button an enemy one, the middle button kills
// whatever is under the mouse.
#include <memory>
#include <optional>
#include <vector>

#include "battle/units/SquadCommander.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "foundation/enums/Side.h"
#include "foundation/enums/UnitType.h"

class NewAIDebug : public engine::Component {
public:
    int count = 3;  // 1, 3, 5, 7 or 9
    UnitType unitType = UnitType::Pirate;

    void Update() override;

    // The squad dropped at the mouse, or none: nothing under it, no template or no formation.
    std::shared_ptr<Kelmora::SquadCommander> Spawn(Side side);
    // Whether something with health was under the mouse.
    bool Kill();

    const std::vector<std::shared_ptr<Kelmora::SquadCommander>>& spawned() const { return spawned_; }

private:
    static std::optional<engine::Vector3> PointUnderMouse(engine::RaycastHit* hit = nullptr);

    std::vector<std::shared_ptr<Kelmora::SquadCommander>> spawned_;
    bool formationWarned_ = false;
};
