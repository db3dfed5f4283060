#pragma once
// What can be destroyed in a battle, and the veto a component may put on a hit.
#include <functional>

#include "battle/units/AttackData.h"

namespace BQInterfaces {

class IHealth {
public:
    virtual ~IHealth() = default;
    virtual int Points() const = 0;
    // Raises the damage, heal and death events as the value changes.
    virtual void SetPoints(int points) = 0;
    virtual engine::EventToken AddOnDamageDetailed(std::function<void(const GameCore::AttackData&)> handler) = 0;
    virtual void RemoveOnDamageDetailed(engine::EventToken token) = 0;
    // Carry the new points; raised before the value is stored.
    virtual engine::EventToken AddOnDamage(std::function<void(int)> handler) = 0;
    virtual void RemoveOnDamage(engine::EventToken token) = 0;
    virtual engine::EventToken AddOnHeal(std::function<void(int)> handler) = 0;
    virtual void RemoveOnHeal(engine::EventToken token) = 0;
    virtual engine::EventToken AddOnDead(Action handler) = 0;
    virtual void RemoveOnDead(engine::EventToken token) = 0;
    // The defending element (units only).
    virtual ::UnitElement GetUnitElement() const = 0;
    virtual void Damage(GameCore::AttackData hit) = 0;
};

class IDamageBlocker {
public:
    virtual ~IDamageBlocker() = default;
    // False cancels the hit.
    virtual bool CanDamage(GameCore::AttackData hit) = 0;
};

}  // namespace BQInterfaces
