#pragma once
// The thrower's log knocks the first unit it hits back along the line of the throw, never past
// the island's border. A log that hits a building keeps the skill for a later throw.
#include "battle/units/BQInterfaces.h"
#include "battle/units/IHealth.h"
#include "battle/units/IRangeAttacker.h"
#include "engine/scene/Component.h"

// In a namespace of its own: Skills::SkillId::Log shares the name.
namespace SkillComponents {

class Log : public engine::Component {
public:
    // Editor-set.
    float _pushAwayDistance = 0.0f;
    float _pushAwaySpeed = 0.0f;

    void Start() override;
    void OnHitTarget(BQInterfaces::Handle<BQInterfaces::IHealth> hit);
    bool Subscribed() const { return token_ != 0; }

private:
    void KnockBack(engine::GameObject& victim);
    void Unsubscribe();

    BQInterfaces::Handle<BQInterfaces::IRangeAttacker> _attacker;
    engine::EventToken token_ = 0;
};

}  // namespace SkillComponents
