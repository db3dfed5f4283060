/*
 * Carries a building through its battle life, from registration to the clean-up after its death.
 * Start adds it to the entity registry and listens to the health component on the same object;
 * that signal leads to OnDeath, which tells the listeners, the kill ledger and the registry before
 * the object is destroyed. A second component fills in health and entity class from the
 * configuration row for the building's type and level.
 */
#include "battle/units/BattleBuilding.h"

#include <string>

#include "analytics/Analytic.h"
#include "analytics/events/BattleEvents.h"
#include "battle/units/BattleHooks.h"
#include "battle/units/Entities.h"
#include "battle/units/IHealth.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/config/Configs.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/sound/EventNames.h"

engine::Vector3 BattleBuilding::Position() const { return transform().position(); }

void BattleBuilding::Start() {
    // The village shares the templates and has no registry: there the building stays a model.
    if (!Quenth::Entities::InstanceExists()) return;
    // Registration comes before the health check, so a building without health is still listed but
    // never reaches OnDeath through this listener.
    Quenth::Entities::Instance().AddEntity(*this);
    auto* health = GetComponent<BQInterfaces::IHealth>();
    if (!health) {
        engine::Debug::LogError("[BattleBuilding] {0} has no health", gameObject().name());
        return;
    }
    // The listener holds a Ref rather than a bare pointer, so a death signalled after this
    // component is gone does nothing.
    engine::Ref<BattleBuilding> self(this);
    health->AddOnDead([self] {
        if (BattleBuilding* building = self.Get()) building->OnDeath();
    });
}

void BattleBuilding::OnDeath() {
    // Squads drop the building first, while the registry still lists it.
    OnDead.Invoke();
    if (IKillLedger* ledger = BattleHooks::KillLedger())
        ledger->AddBuilding(BQInterfaces::Handle<BQInterfaces::ISidedClasable>(this), buildingType, level);
    if (Quenth::Entities::InstanceExists()) Quenth::Entities::Instance().RemoveEntity(*this);
    // Taken before Destroy because the sound below is played at this place.
    const engine::Vector3 position = Position();
    engine::Destroy(gameObject());
    AudioManager::Play(EventNames::Building_Destroy, position);
    Analytics::Analytic::FireEvent(Analytics::Events::Battle::BuildingDestroyedEvent(buildingType, level));
    engine::Physics::Simulate(engine::Time::fixedDeltaTime());
}

void BuildingParametersSetter::Start() {
    auto* building = GetComponent<BattleBuilding>();
    if (!building || !Quenth::Entities::InstanceExists()) return;
    const Configs& configs = Configs::Instance();
    const std::string table(EnumName(building->buildingType));
    const TwoDimGrid* grid = configs.FindTable(table);
    // The table is named after the building type and its row after the level. A missing row is
    // only logged: the configuration below is still fetched and applied.
    if (!grid || grid->FindRow(std::to_string(building->level), true) < 0)
        engine::Debug::LogError("[BuildingParametersSetter] No \"{0}\" row for level {1} of {2}: its health stays 0", table,
                                building->level, gameObject().name());
    const BuildingConfig& config = configs.GetBuildingConfig(building->buildingType, building->level);
    if (auto* health = GetComponent<BQInterfaces::IHealth>()) health->SetPoints(config.health);
    building->kind = config.entityClass;
}
