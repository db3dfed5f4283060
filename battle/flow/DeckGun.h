#pragma once
// One gun of a deck: recoils, plays its shot and, 0.3 s of game time later, throws its squads
// from the muzzle to the landing point. The units are spread at random around the muzzle and
// tilted before they fly.
#include <memory>
#include <vector>

#include "battle/units/BQInterfaces.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "foundation/tutorial/RuleIdFiller.h"

namespace engine {
class Transform;
}

class DeckGun : public engine::Component {
public:
    using Squads = std::vector<std::shared_ptr<BQInterfaces::ISquad>>;

    int _index = 0;
    int shelve = 0;
    engine::Ref<engine::Transform> _shootingPoint;
    float _tweenScale = 0.5f;
    float _unitsSpawnPositionMaxDeviation = 1.0f;
    engine::Ref<UI::Highlights::RuleIdFiller> IdFiller;

    // `impactParticles` has no effect. The throw is dropped when the battle ends before it.
    void Shoot(Squads squads, engine::Vector3 landingPosition, engine::GameObject* impactParticles = nullptr);
    // Between the shot and the hand-over of its squads to their flights.
    bool ThrowPending() const { return throwPending_; }

private:
    engine::Routine Throw(Squads squads, engine::Vector3 landingPosition);
    void Recoil();

    bool throwPending_ = false;
};
