#pragma once
// The hooker throws its hook at a ranged unit standing in the squad it fights, drags it out to
// its own feet and hurts it, then reloads. A building across the line of sight, a titan, a
// melee unit or a unit that fights alone cannot be hooked; a hooked unit is marked for a while
// so the others of its squad are taken first.
#include <string>

#include "battle/units/BQInterfaces.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "foundation/config/DistanceField.h"

class Hook : public engine::Component {
public:
    // Put on a hooked unit; it takes itself off after Delay seconds of scaled time.
    class HookMarker : public engine::Component {
    public:
        float Delay = 0.0f;
        void Start() override;

    private:
        engine::Routine RemoveAfterDelay();
    };

    // Layers 12 and 19: the buildings that block the line of sight.
    static constexpr int BuildingMask = 0x81000;
    static constexpr float MarkerDelay = 2.0f;
    static constexpr float ArrivedSqr = 0.5f;

    // Editor-set; the distances are replaced by the record's at start.
    DistanceField _minDistance;
    DistanceField _maxDistance;
    engine::Template _hook;
    engine::Ref<engine::LineRenderer> _hookHandler;
    const std::string _shootHookAnimationName = "ShootHook";
    const std::string _pullUpHookAnimationName = "PullUpHook";

    float ReloadTime() const;
    float HookSpeed() const;
    int Damage() const;

    // The unit to hook for the owner's target object, or none.
    engine::Transform* SelectTarget(engine::GameObject& target) const;
    // Whether the victim can be hooked from here now.
    bool Qualifies(engine::GameObject& victim) const;
    engine::GameObject* HookCopy() const { return hookCopy_.Get(); }

    void Start() override;
    void OnDisable() override;

private:
    engine::Routine HookEnemy();
    void MoveHook(const engine::Vector3& toward);
    void UpdateLine();

    BQInterfaces::Handle<BQInterfaces::IUnit> _owner;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> hookCopy_;
};
