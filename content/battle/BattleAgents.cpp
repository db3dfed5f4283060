#include "content/battle/BattleAgents.h"

#include "battle/units/SKVGraphUpdater.h"
#include "battle/units/SKVTags.h"
#include "battle/units/SmartUnit.h"
#include "battle/units/WallGraphTagResetter.h"
#include "engine/pathfinding/AIPath.h"
#include "engine/pathfinding/RVOController.h"
#include "engine/pathfinding/Seeker.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace content::battle {

void AddUnitBrain(engine::GameObject& root, UnitType, UnitKind kind) {
    // Moved by its agent only, never by the physics step.
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    root.AddComponent<engine::Seeker>().graphMask = 1u << 0;
    root.AddComponent<engine::RVOController>();
    auto& agent = root.AddComponent<engine::AIPath>();
    agent.canSearch = true;

    auto& brain = root.AddComponent<SmartUnit>();
    // Placed squads stand up as the scene starts (the controllers enter "StandUp"); thrown ones
    // when they land.
    brain.initialState = UnitStateType::LANDING_STAND_UP;
    const bool ranged = kind == UnitKind::Ranged || kind == UnitKind::DoubleRanged;
    brain.raycastForAttack = ranged;
    brain.stopWhenAttacking = ranged;
    // Fighters on foot leave a corpse; shooters and titans go with their death effect.
    brain.deathAction = kind == UnitKind::Melee || kind == UnitKind::Area ? SmartUnit::DeathAction::Deactivate
                                                                          : SmartUnit::DeathAction::Destroy;
}

void AddFootprint(engine::GameObject& root, bool wall) {
    root.AddComponent<SKVGraphUpdater>().appliedTag = static_cast<unsigned>(wall ? SKVTags::Walls : SKVTags::Buildings);
    if (wall) root.AddComponent<WallGraphTagResetter>();
}

}  // namespace content::battle
