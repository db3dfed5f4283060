/*
 * Skill resets the wave counter, announces the use and triggers the giant's animation; the
 * animation's events then come back through OnAnimationEvent to Appear and Erupt. Erupt launches
 * meteors, which fly and strike by themselves through their own component. The counter links the
 * waves of one use, so it must be reset before the animation starts.
 */
#include "battle/skills/MeteorRain.h"

#include <algorithm>
#include <set>

#include "analytics/Analytic.h"
#include "analytics/NonParametricEvent.h"
#include "battle/skills/SkillSupport.h"
#include "battle/units/IHealth.h"
#include "battle/units/SidedData.h"
#include "campaign/Campaign.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "foundation/geometry/SKVPhysics.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/sound/EventNames.h"

namespace {
// The keys must match the event names in the animation; Dispatch uses this table to find the
// method.
const engine::AnimationEventTable<MeteorRain> events{
    {"Appear", &MeteorRain::Appear},
    {"Erupt", &MeteorRain::Erupt},
};
}  // namespace

// A function-local static: one event is shared by all callers and is created at the first call.
SmartValues::CleanAction<>& MeteorRain::OnSkillUsed() {
    static SmartValues::CleanAction<> event;
    return event;
}

// Outside a saved campaign game whose current campaign has the big titan, the object switches
// itself off. The campaign is asked only when the game type is Campaign.
void MeteorRain::Awake() {
    _skillHash = engine::Animator::StringToHash("Skill");
    const bool bigTitan = GameStartType::SavedGameType() == GameType::Campaign && Campaign::CurrentCampaignHasBigTitan();
    if (!bigTitan) gameObject().SetActive(false);
}

bool MeteorRain::OnAnimationEvent(const engine::AnimationEvent& event) { return events.Dispatch(*this, event); }

void MeteorRain::Skill() {
    Analytics::Analytic::FireEvent(
        Analytics::Events::NonParametricEvent("Giant skill used", Analytics::Events::EventType::Battle));
    _meteorsSpawned = 0;
    OnSkillUsed().Invoke();
    AudioManager::Play(EventNames::Buster_Giant_Attack);
    if (_giantAnimator) _giantAnimator->SetTrigger(_skillHash);
}

void MeteorRain::Appear() { AudioManager::Play(EventNames::Buster_Giant_Appear); }

void MeteorRain::Erupt() {
    const Skills::MeteorRain record = SkillSupport::Records().meteorRain;
    const int count = std::max(0, record.meteorCount);
    const int spawned = _meteorsSpawned;
    // The counter holds the running total and the loop launches the difference. With 9 meteors the
    // totals are 3, 6 and 9. The division is whole, so 10 also gives waves of 3, and the clamp
    // keeps further calls from exceeding the record's count.
    _meteorsSpawned = std::clamp(spawned + count / EruptionsCount, 0, count);
    const engine::Vector3 from = _meteorSpawnPoint ? _meteorSpawnPoint->transform().position() : transform().position();
    const float half = _islandSize / 2.0f;
    for (int i = spawned; i < _meteorsSpawned; ++i) {
        if (_eruption) _eruption->Play(true);
        const float x = engine::Random::Range(-half, half);
        const float z = engine::Random::Range(-half, half);
        if (!_meteorTemplate) continue;
        engine::GameObject& copy = engine::Instantiate(_meteorTemplate, from, engine::Quaternion::identity());
        auto& meteor = copy.AddComponent<Meteor>();
        // The point is absolute, around the world origin at height 0: an island size of 40 gives x
        // and z between -20 and 20. Meteor::Start passes these fields to the tween, so they must
        // be set before it runs.
        meteor.target = engine::Vector3(x, 0.0f, z);
        meteor.time = record.meteorFlyTime;
        meteor.damage = record.damage;
        meteor.radius = record.radius;
        meteor.explosion = _explosion;
        meteor.height = height;
        meteor.ease = ease;
    }
}

void MeteorRain::Meteor::Start() {
    engine::tween::Jump(transform(), target, height, 1, time).SetEase(ease).OnComplete([self = engine::Ref<Meteor>(this)] {
        if (self) self->Impact();
    });
}

void MeteorRain::Meteor::Impact() {
    const engine::Vector3 at = transform().position();
    // One loss for each health, however many colliders it has.
    std::set<const void*> hit;
    for (engine::Collider* collider : SKVPhysics::OverlapSphere(at, radius, SidedData::AttackMaskOf(Side::Friend))) {
        auto* health = collider->gameObject().GetComponent<BQInterfaces::IHealth>();
        // The cast to void yields the address of the complete object, so one health found through
        // several colliders gives the same key, and the second insert fails.
        if (!health || !hit.insert(dynamic_cast<const void*>(health)).second) continue;
        health->SetPoints(health->Points() - damage);
    }
    if (explosion) engine::Instantiate(explosion, at, engine::Quaternion::identity());
    if (auto* particles = GetComponent<engine::ParticleSystem>())
        particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
    // The particles stop emitting at once, and the one-second delay lets those already in the air
    // fade.
    engine::Destroy(gameObject(), 1.0f);
}
