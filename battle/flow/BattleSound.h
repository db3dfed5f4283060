#pragma once
// The adaptive battle sound: counts the squads fighting, by weapon and by the kind of target,
// and sets one global sound parameter per weapon (0 quiet; 1 against buildings; 2 against units;
// 3 for a large fight of more than five squads). Squads registered later (transports) count too.
#include <array>
#include <memory>
#include <set>

#include "battle/units/Entities.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "foundation/enums/EntityType.h"
#include "foundation/enums/WeaponType.h"

namespace Kelmora {
class SquadCommander;
}

class BattleSound : public engine::Component {
public:
    static constexpr int _howManyUnitsIsMany = 5;
    static constexpr std::array<const char*, 3> _parameterNames{"Sword", "Bow", "Rifle"};

    // 0, or 1 + (units at least as many as buildings) + (more than five of either).
    static int ParameterValue(int againstUnits, int againstBuildings);
    int Engaged(WeaponType weapon, EntityType target) const {
        return _engagedUnits[static_cast<int>(weapon)][static_cast<int>(target)];
    }
    const engine::EventInstance& Instance() const { return _eventInstance; }

    // One squad of that weapon engaged (+1) or disengaged (-1) with a target of that kind; a
    // count never goes below 0.
    void Count(WeaponType weapon, EntityType target, int delta);
    void Stop();

    void Start() override;
    void OnDisable() override;

private:
    engine::Routine BindAfterFirstFrame();
    void Bind(const Quenth::Entities::Entity& entity);
    void Engage(const std::weak_ptr<Kelmora::SquadCommander>& squad, int delta);
    void UpdateParameters();

    std::array<std::array<int, 2>, 3> _engagedUnits{};
    engine::EventInstance _eventInstance;
    std::set<const void*> bound_;
    engine::EventToken stopToken_ = 0;
};
