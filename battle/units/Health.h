#pragma once
// The one health of everything that can be destroyed in a battle: applies hits (scaled by the
// elemental table between units), and tells its listeners about damage, healing and death.
// It dies once: after the first death it raises nothing again, also to listeners added later,
// and further hits only lower its points.
#include "battle/units/IHealth.h"
#include "battle/units/ParametersHandler.h"
#include "battle/units/SafeEvent.h"

namespace Kelmora {

class Health : public ParametersHandler, public virtual BQInterfaces::IHealth {
public:
    void Tick() override {}

    int Points() const override { return points; }
    void SetPoints(int value) override;
    engine::EventToken AddOnDamageDetailed(std::function<void(const GameCore::AttackData&)> handler) override;
    void RemoveOnDamageDetailed(engine::EventToken token) override { OnDamageDetailed.Remove(token); }
    engine::EventToken AddOnDamage(std::function<void(int)> handler) override;
    void RemoveOnDamage(engine::EventToken token) override { OnDamage.Remove(token); }
    engine::EventToken AddOnHeal(std::function<void(int)> handler) override;
    void RemoveOnHeal(engine::EventToken token) override { OnHeal.Remove(token); }
    engine::EventToken AddOnDead(BQInterfaces::Action handler) override;
    void RemoveOnDead(engine::EventToken token) override { OnDead.Remove(token); }
    ::UnitElement GetUnitElement() const override;
    void Damage(GameCore::AttackData hit) override;

    bool IsDead() const { return dead_; }

    // Raise the event when it has listeners; nothing in the game calls them.
    void RiseOnDamage(int value);
    void RiseOnHeal(int value);
    void RiseOnDead();

private:
    void Die();

    int points = 0;
    bool dead_ = false;
    BQInterfaces::SafeEvent<const GameCore::AttackData&> OnDamageDetailed;
    BQInterfaces::SafeEvent<int> OnDamage;
    BQInterfaces::SafeEvent<int> OnHeal;
    BQInterfaces::SafeEvent<> OnDead;
};

}  // namespace Kelmora
