#pragma once
// A mortar the unit carries: when its target is within range it takes the mortar out, lobs a
// shell at it and every damageable thing of the other side around the landing point takes the
// unit's hit scaled by the mortar's factor; then it reloads.
#include "battle/units/AttackData.h"
#include "battle/units/BQInterfaces.h"
#include "battle/units/IAttack.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "foundation/config/Skills.h"

class ProjectileMover;

class PocketMortar : public engine::Component {
public:
    // Editor-set; the shot effect may be empty.
    engine::Template _projectileTemplate;
    engine::Template _explosionVfx;
    engine::Template _shotVfx;
    engine::Ref<engine::Transform> _shootingPoint;
    float _takeMortarTime = 0.0f;

    // The unit's current hit with its damage scaled (toward zero); kept for when the attacker is
    // gone.
    GameCore::AttackData AttackData();
    int AttackMask() const;
    float TimeToHitTarget() const;

    ProjectileMover* SpawnProjectile(engine::Transform& target, float speed);
    // Every damageable object of the mask within the area radius of `point` gets one hit.
    void Blast(const engine::Vector3& point);

    void Start() override;

private:
    engine::Routine ShootRoutine();
    engine::Vector3 ShootingPosition() const;

    GameCore::AttackData _savedAttackData;
    BQInterfaces::Handle<BQInterfaces::IUnit> _owner;
    Side _side = Side::Friend;
    Skills::PocketMortar _pocketMortar;
    engine::Ref<engine::Animator> _animator;
    int ShootMortar = 0;
    BQInterfaces::Handle<BQInterfaces::IAttack> _attacker;
};
