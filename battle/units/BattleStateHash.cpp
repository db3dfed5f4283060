/*
 * Folds the state of a battle into one number, so that two runs can be compared. It lists the
 * registered squads first and the buildings after them, then walks that list and feeds each
 * entity's values to the running hash. The order of the Add calls is part of the result: moving,
 * adding or dropping one changes the digest.
 */
#include "battle/units/BattleStateHash.h"

#include <vector>

#include "battle/units/Entities.h"
#include "battle/units/IHealth.h"
#include "battle/units/SmartUnit.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

std::uint64_t BattleStateHash::Of(const Quenth::Entities* registry) {
    BattleStateHash h;
    if (registry) {
        std::vector<Quenth::Entities::Entity> all = registry->GetFilteredEntities(EntityType::Unit);
        for (const auto& building : registry->GetFilteredEntities(EntityType::Building)) all.push_back(building);
        // A target is named by its place in this order, never by its address.
        auto placeOf = [&](const Quenth::Entities::Entity& target) {
            // With three squads and two buildings the first building is place 3. The negative
            // codes keep no target (-1) and an unlisted target (-2) apart from real places.
            if (!target) return -1;
            for (std::size_t i = 0; i < all.size(); ++i)
                if (all[i] == target) return static_cast<int>(i);
            return -2;  // alive but no longer registered
        };
        for (const auto& entity : all) {
            const BQInterfaces::ISidedClasable* e = entity.Get();
            if (!e) continue;
            h.Add(static_cast<int>(e->GetSide())).Add(registry->IsVisible(*e));
            if (const auto squad = entity.As<BQInterfaces::ISquad>()) {
                for (const auto& unit : squad->Units()) {
                    const BQInterfaces::IUnit* u = unit.Get();
                    if (!u) continue;
                    const engine::Vector3 p = u->transform().position();
                    h.Add(p.x).Add(p.y).Add(p.z);
                    const auto* brain = dynamic_cast<const SmartUnit*>(u);
                    // A unit that is not a SmartUnit folds in -1 as its state, so the sequence of
                    // values keeps its shape.
                    h.Add(brain ? static_cast<int>(brain->currentState) : -1);
                    const auto* health = u->sceneObject().GetComponent<BQInterfaces::IHealth>();
                    h.Add(health ? health->Points() : 0);
                }
                h.Add(placeOf(squad->CurrentTarget()));
            } else if (const auto* component = dynamic_cast<const engine::Component*>(e)) {
                const auto* health = component->GetComponent<BQInterfaces::IHealth>();
                h.Add(health ? health->Points() : 0);
            }
        }
    }
    // Added even without a registry, so that digest still follows the random generator.
    h.Add(engine::Random::StateDigest());
    return h.Value();
}
