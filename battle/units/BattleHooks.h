#pragma once
// Where the units and buildings reach the parts of a battle built on top of them: the kill
// ledger, the battle's lifecycle and its end signals, a unit's skill effects and the titan.
// Those register or implement themselves here; while one is absent its calls do nothing.
#include <memory>

#include "battle/units/BQInterfaces.h"
#include "foundation/config/TitanData.h"
#include "foundation/config/Skills.h"
#include "foundation/enums/BuildingType.h"
#include "foundation/events/CleanAction.h"

// The battle's record of destroyed buildings and killed enemy units.
class IKillLedger {
public:
    virtual ~IKillLedger() = default;
    virtual void AddBuilding(BQInterfaces::Handle<BQInterfaces::ISidedClasable> clasable, BuildingType buildingType,
                             int level) = 0;
    virtual void AddUnit(UnitType unitType, int level) = 0;
};

// The battle's manager as the units see it.
class IBattleLifecycle {
public:
    virtual ~IBattleLifecycle() = default;
    virtual bool GameOver() const = 0;
    virtual bool BattleStarted() const = 0;
};

// A unit's component that shows the effect of a running skill modifier.
class ISkillEffectSpawner {
public:
    virtual ~ISkillEffectSpawner() = default;
    virtual void Spawn(Skills::SkillId skill, float duration) = 0;
};

// The titan's own component on a titan's object; a transport hands it the roster's titan.
class ITitanComponent {
public:
    virtual ~ITitanComponent() = default;
    virtual void SetTitanData(std::shared_ptr<TitanData> titan) = 0;
};

class BattleHooks {
public:
    // Both scene-scoped: their listeners go at every scene change.
    static SmartValues::CleanAction<>& OnGameEnd();
    // Carries the winner.
    static SmartValues::CleanAction<Side>& OnGameEndResult();

    // Held by handle: a ledger or manager that ends with its scene reads absent.
    static void SetKillLedger(BQInterfaces::Handle<IKillLedger> ledger);
    static IKillLedger* KillLedger();
    static void SetLifecycle(BQInterfaces::Handle<IBattleLifecycle> lifecycle);
    // A battle manager is registered (the tutorial waits for one without making it).
    static bool HasLifecycle();
    // False while no battle manager is registered.
    static bool GameOver();
    static bool BattleStarted();
};
