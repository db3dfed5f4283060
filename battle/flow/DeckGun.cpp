/*
 * Plays a gun's shot and, after a delay, hands its squads to the flight animator. Shoot starts the
 * sound, the recoil tweens and the Throw routine together, so the recoil and the throw run side by
 * side. throwPending_ covers the gap between the shot and the throw, when the gun has left its
 * deck but its squads are not yet under way.
 */
#include "battle/flow/DeckGun.h"

#include "battle/flow/SquadsFlightAnimator.h"
#include "battle/units/BattleHooks.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/camera/CameraController.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/sound/EventNames.h"

namespace tw = engine::tween;

void DeckGun::Shoot(Squads squads, engine::Vector3 landingPosition, engine::GameObject* /*impactParticles*/) {
    tw::SetUseSmoothDeltaTime(true);
    bool titan = false;
    // Only a gun loaded with exactly one squad can sound like a titan's.
    if (squads.size() == 1)
        if (const auto units = squads.front()->Units(); !units.empty() && units.front())
            titan = UnitTypeExtensions::IsTitan(units.front()->GetUnitType());
    AudioManager::Play(titan ? EventNames::Cannon_Shot_Giant : EventNames::Cannon_Shot);
    Recoil();
    // Set before Shoot returns, so the deck's shot listeners already see the throw as pending.
    throwPending_ = true;
    StartRoutine(Throw(std::move(squads), landingPosition));
}

// With the default scale of 0.5 the gun squashes to (0.7, 0.7, 0.35), stretches to (0.35, 0.35,
// 0.75) and settles at 0.5. It slides 3 units back during the stretch.
void DeckGun::Recoil() {
    engine::Transform& t = transform();
    const float k = _tweenScale;
    // The tween may complete after the gun is gone, so the callback tests this reference first.
    const engine::Ref<DeckGun> self(this);
    const engine::Vector3 back = t.localPosition() - (t.localRotation() * engine::Vector3::forward()) * 3.0f;
    tw::Scale(t, engine::Vector3(1.4f * k, 1.4f * k, 0.7f * k), 0.2f)
        .SetUpdate(true)
        .OnComplete([self, k, back] {
            if (!self) return;
            for (auto* particles : self->gameObject().GetComponentsInChildren<engine::ParticleSystem>()) particles->Play();
            if (Quenth::CameraController::InstanceExists()) Quenth::CameraController::Instance().DoShake(0.5f, 1.0f);
            engine::Transform& gun = self->transform();
            tw::NewSequence()
                .Append(tw::Scale(gun, engine::Vector3(0.7f * k, 0.7f * k, 1.5f * k), 0.3f))
                .Append(tw::Scale(gun, engine::Vector3(k, k, k), 0.5f))
                .SetUpdate(true)
                .SetTarget(gun);
            tw::LocalMove(gun, back, 0.3f).SetEase(tw::Ease::OutQuad).SetUpdate(true);
        });
}

// The squads are taken by value because the routine outlives the call that started it.
engine::Routine DeckGun::Throw(Squads squads, engine::Vector3 landingPosition) {
    co_await engine::Seconds(0.3f);
    // Cleared before the game-over check, or a dropped throw would stay pending for good.
    throwPending_ = false;
    // Decided meanwhile: the squads stay asleep where they wait.
    if (BattleHooks::GameOver()) co_return;
    // Read after the wait, so the units leave from where the recoil has moved the muzzle.
    const engine::Vector3 muzzle = _shootingPoint ? _shootingPoint->position() : transform().position();
    const engine::Vector3 forward = transform().forward();
    for (const auto& squad : squads) {
        if (!squad) continue;
        for (const auto& unit : squad->Units()) {
            BQInterfaces::IUnit* u = unit.Get();
            if (!u) continue;
            engine::Transform& body = u->transform();
            body.SetPosition(muzzle + engine::Random::insideUnitSphere() * _unitsSpawnPositionMaxDeviation);
            body.SetRotation(engine::Quaternion::LookRotation(forward));
            // Read after the unit was turned to the gun's facing, which y and z then vary by up to
            // 25 degrees; x ignores the facing and falls between 95 and 145.
            const engine::Vector3 euler = body.eulerAngles();
            const float r1 = engine::Random::Range(-25.0f, 25.0f);
            const float r2 = engine::Random::Range(-25.0f, 25.0f);
            const float r3 = engine::Random::Range(-25.0f, 25.0f);
            body.SetEulerAngles(engine::Vector3(120.0f + r1, euler.y + r2, euler.z + r3));
        }
        SquadsFlightAnimator::Instance().Animate(squad, muzzle, landingPosition);
    }
}
