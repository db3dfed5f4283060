#pragma once
// The great titan's rain of meteors on the enemy island, fired from the battle interface in
// the campaign mission that brings the titan. The skill animation calls Erupt three times;
// each wave sends a third of the record's meteors along arcs to random points of the island,
// and each meteor's landing hurts everything of the enemy side around it.
#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/tween/Ease.h"
#include "foundation/events/CleanAction.h"

class MeteorRain : public engine::Component, public engine::IAnimationEventReceiver {
public:
    // Added to each meteor when it is made.
    class Meteor : public engine::Component {
    public:
        float time = 0.0f;
        int damage = 0;
        float radius = 0.0f;
        engine::Template explosion;
        engine::Vector3 target;
        float height = 0.0f;
        engine::tween::Ease ease = engine::tween::Ease::Linear;

        void Start() override;
        // Everything the player's side hits within the radius loses `damage` points, each health
        // once; no blocker or element takes part.
        void Impact();
    };

    static constexpr int EruptionsCount = 3;

    // Editor-set.
    engine::Ref<engine::Animator> _giantAnimator;
    engine::Ref<engine::GameObject> _meteorSpawnPoint;
    engine::Template _meteorTemplate;
    float _islandSize = 40.0f;
    engine::Template _explosion;
    engine::Ref<engine::ParticleSystem> _eruption;
    engine::tween::Ease ease = engine::tween::Ease::Linear;
    float height = 10.0f;

    // Scene-scoped: the battle countdown starts when it is raised.
    static SmartValues::CleanAction<>& OnSkillUsed();

    void Skill();
    void Appear();
    void Erupt();
    int MeteorsSpawned() const { return _meteorsSpawned; }

    void Awake() override;
    bool OnAnimationEvent(const engine::AnimationEvent& event) override;

private:
    int _meteorsSpawned = 0;
    int _skillHash = 0;
};
