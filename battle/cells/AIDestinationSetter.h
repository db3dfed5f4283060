#pragma once
// Walks its object one cell search at a time toward `target` over the scene's cell map, at
// 2 units a second, and tells its animator how fast it goes. Nothing in the game places it; it
// is a tool for trying the cell path finder on a scene.
#include <memory>

#include "battle/cells/CellMap.h"
#include "battle/cells/Pathfind.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "foundation/core/MonoFixedUpdateable.h"

namespace Kelmora {

class AIDestinationSetter : public Quenth::MonoFixedUpdateable {
public:
    static constexpr float Speed = 2.0f;

    engine::Ref<engine::Transform> target;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void FixedTick() override;

    const std::shared_ptr<Map>& SharedMap() const { return map_; }

private:
    std::shared_ptr<Map> map_;
    std::unique_ptr<Pathfind> pathfind_;
    engine::Ref<engine::Animator> animator_;
};

}  // namespace Kelmora
