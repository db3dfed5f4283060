/*
 * Changes of points go through SetPoints, which compares the new value with the old, raises the
 * matching event and, at zero or below, runs the death sequence once. Damage works out the scaled
 * hit, hands the result to SetPoints and then reports the hit's details if the object survived.
 */
#include "battle/units/Health.h"

#include "battle/units/CombatMath.h"
#include "battle/units/UnitParametersSetter.h"
#include "engine/scene/GameObject.h"
#include "foundation/config/Configs.h"

namespace Kelmora {

void Health::SetPoints(int value) {
    if (dead_) {
        points = value;
        return;
    }
    // Listeners get the new value, not the difference, and points is stored only at the end: going
    // from 10 to 4 passes 4 while Points() still reads 10.
    if (value < points && OnDamage.HasListeners()) OnDamage.Invoke(value);
    // dead_ is tested again because a damage listener may itself have caused the death. An equal
    // value raises neither event.
    if (!dead_ && points < value && OnHeal.HasListeners()) OnHeal.Invoke(value);
    if (!dead_ && value <= 0) {
        // Marked first, so nothing a death listener does raises anything again.
        dead_ = true;
        OnDead.Invoke();
        // Listeners are dropped after OnDead has reached them, which also releases whatever their
        // handlers captured.
        Die();
    }
    points = value;
}

void Health::Die() {
    OnDamageDetailed.Clear();
    OnDamage.Clear();
    OnHeal.Clear();
    OnDead.Clear();
}

// After death the handler is discarded and the token is 0.
engine::EventToken Health::AddOnDamageDetailed(std::function<void(const GameCore::AttackData&)> handler) {
    return dead_ ? 0 : OnDamageDetailed.Add(std::move(handler));
}
engine::EventToken Health::AddOnDamage(std::function<void(int)> handler) {
    return dead_ ? 0 : OnDamage.Add(std::move(handler));
}
engine::EventToken Health::AddOnHeal(std::function<void(int)> handler) { return dead_ ? 0 : OnHeal.Add(std::move(handler)); }
engine::EventToken Health::AddOnDead(BQInterfaces::Action handler) { return dead_ ? 0 : OnDead.Add(std::move(handler)); }

::UnitElement Health::GetUnitElement() const {
    const UnitParametersSetter* parameters = UnitParameters();
    return parameters ? parameters->HealthElement() : ::UnitElement::Physical;
}

void Health::Damage(GameCore::AttackData hit) {
    // A blocker on the same object can refuse the whole hit: no points change and no event is
    // raised.
    if (auto* blocker = GetComponent<BQInterfaces::IDamageBlocker>(); blocker && !blocker->CanDamage(hit)) return;
    float multiplier = 1.0f;
    // Only units use the elemental table; anything else takes the damage at a multiplier of 1.
    if (GetComponent<BQInterfaces::IUnit>())
        multiplier = Configs::Instance().Elemental().GetMultiplier(hit.unitElement, GetUnitElement());
    SetPoints(Combat::Sub(points, Combat::Trunc(multiplier * static_cast<float>(hit.damage))));
    // A killing hit never gets here with listeners to tell, so the details are reported for
    // survived hits only.
    if (!dead_ && OnDamageDetailed.HasListeners()) OnDamageDetailed.Invoke(hit);
}

void Health::RiseOnDamage(int value) {
    if (OnDamage.HasListeners()) OnDamage.Invoke(value);
}
void Health::RiseOnHeal(int value) {
    if (OnHeal.HasListeners()) OnHeal.Invoke(value);
}
void Health::RiseOnDead() {
    if (OnDead.HasListeners()) OnDead.Invoke();
}

}  // namespace Kelmora
