/*
 * Moves an object toward a target by searching a path on each fixed tick, and records the cell it
 * reaches in the scene's shared map.
 */
#include "battle/cells/AIDestinationSetter.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace Kelmora {

void AIDestinationSetter::Awake() {
    map_ = Map::SceneMap();
    // The finder works on the map held by map_, which is declared first and so outlives it.
    pathfind_ = std::make_unique<Pathfind>(*map_);
}

void AIDestinationSetter::Start() { animator_ = gameObject().GetComponent<engine::Animator>(); }

void AIDestinationSetter::OnDisable() {
    MonoFixedUpdateable::OnDisable();
    // The map is held here too, so leaving it is safe while the scene is torn down.
    if (map_) map_->RemoveUnit(gameObject());
}

void AIDestinationSetter::FixedTick() {
    if (!target) {
        if (animator_) animator_->SetFloat("NormalizedSpeed", 0.0f);
        return;
    }
    engine::Transform& self = transform();
    auto path = pathfind_->FindPath(VectorExtensions::ToTuple(self.position()),
                                    VectorExtensions::ToTuple(target->position()));
    if (!path || path->empty()) return;
    // Only the path's first point is used, since the next tick searches again. MoveTowards does
    // not overshoot it.
    self.SetPosition(engine::Vector3::MoveTowards(self.position(), path->front(), Speed * engine::Time::deltaTime()));
    map_->SetUnit(gameObject());
    if (animator_) animator_->SetFloat("NormalizedSpeed", Speed);
}

}  // namespace Kelmora
