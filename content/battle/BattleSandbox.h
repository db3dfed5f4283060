#pragma once
// "BattleSandbox": a small fight to watch and test the battle units on. A melee squad and a
// ranged squad with splash stand in range of each other; a titan stands beside a wall and a town
// hall. The duel's referee prints the outcome once one side has nothing left.
#include <optional>

#include "engine/scene/Component.h"
#include "foundation/enums/Side.h"

namespace engine {
class Scene;
}

namespace content::battle {

inline constexpr const char* BattleSandboxSceneName = "BattleSandbox";

void BuildBattleSandbox(engine::Scene& scene);
// The two squads, the titan, the wall and the town hall; the duel does it when it starts.
void SpawnSandboxFight();

// A wide fight in place for measurements: on each side `perKind` melee, splashing melee and
// splashing ranged units in three rows facing the other side's. Needs a registry.
void SpawnCombatDrill(int perKind);
// Sets every registered unit's health, so a drill can run without deaths.
void SetEveryUnitsHealth(int points);

// Watches the registry; once the enemy has no living unit and no building left, or the friend
// side no living unit, it prints
// "[Sandbox] duel winner SIDE frame F friend N enemy M buildings-left B".
class SandboxDuel : public engine::Component {
public:
    void Start() override;
    void Update() override;

    std::optional<Side> Winner() const { return winner_; }

private:
    std::optional<Side> winner_;
};

}  // namespace content::battle
