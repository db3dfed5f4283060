#pragma once
// "BattleSandbox": fights to watch and test the battle units on. The duel: a melee squad and a
// ranged squad with splash stand in range of each other, and a titan stands before a wall that
// closes a pocket holding a town hall; its referee prints the outcome once one side has nothing
// left. Apart from it, a base assault (SandboxAssault.h).
#include <memory>
#include <optional>
#include <vector>

#include "battle/units/SquadCommander.h"
#include "engine/core/Object.h"

#include "engine/scene/Component.h"
#include "foundation/enums/Side.h"

namespace engine {
class Scene;
}

namespace content::battle {

inline constexpr const char* BattleSandboxSceneName = "BattleSandbox";

// The sandbox's ground alone: the battle's graphs, the ground, a camera and a light, the
// registry, a titan storage and the effect pool.
void BuildSandboxGround();
// The whole sandbox: the battle's graphs, the ground, the duel and the assault.
void BuildBattleSandbox(engine::Scene& scene);
// The same ground with one of the two.
void BuildSandboxDuel(engine::Scene& scene);
void BuildSandboxAssault(engine::Scene& scene);

// A wide fight in place for measurements: on each side `perKind` melee, splashing melee and
// splashing ranged units in three rows facing the other side's. Needs a registry.
void SpawnCombatDrill(int perKind);
// Sets every registered unit's health, so a drill can run without deaths.
void SetEveryUnitsHealth(int points);

// Spawns the duel when it starts and watches it: once its enemy has no living unit and no
// building left, or its friends no living unit, it prints
// "[Sandbox] duel winner SIDE frame F friend N enemy M buildings-left B".
class SandboxDuel : public engine::Component {
public:
    void Start() override;
    void Update() override;

    std::optional<Side> Winner() const { return winner_; }

private:
    void SpawnFight();

    std::optional<Side> winner_;
    std::vector<std::shared_ptr<Kelmora::SquadCommander>> friends_;
    std::vector<std::shared_ptr<Kelmora::SquadCommander>> enemies_;
    std::vector<engine::Ref<engine::GameObject>> buildings_;
};

}  // namespace content::battle
