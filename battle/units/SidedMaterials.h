#pragma once
// Components that give a unit or building model the material of its side (the first material
// slot of a renderer; a renderer here has that one slot).
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "foundation/enums/EntityType.h"
#include "foundation/enums/Side.h"
#include "foundation/enums/UnitType.h"

// At its start: the side of the unit's squad (Friend without one).
class SidedMaterialSetter : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> _meshRenderer;

    void Start() override;
};

// At creation: a building's parts take the enemy's or the friend's material, a unit model the
// friend's; the developer unit viewer switches a unit's side.
class FriendMeshSet : public engine::Component {
public:
    ::UnitType unitType = ::UnitType::BoneHound;
    engine::Ref<engine::MeshRenderer> _skinnedMeshRenderer;
    std::vector<engine::Ref<engine::MeshRenderer>> _meshRenderers;
    EntityType entityType = EntityType::Unit;
    bool IsEnemy = false;

    void Awake() override;
    void SetEnemyStatus(Side side);
};
