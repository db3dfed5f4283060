#pragma once
// Makes a building, wall or defence a battle entity: it registers itself in the scene's entity
// registry when it starts and, when its health runs out, removes itself, records the kill,
// plays the destruction sound, reports it and destroys its object. Inert in a scene without a
// registry (the village), which shares the building templates.
#include "battle/units/BQInterfaces.h"
#include "battle/units/BasingType.h"
#include "battle/units/SafeEvent.h"
#include "engine/scene/Component.h"
#include "foundation/enums/BuildingType.h"

class BattleBuilding : public engine::Component,
                       public virtual BQInterfaces::ISidedClasable,
                       public virtual BQInterfaces::IMortal {
public:
    EntityClass kind = EntityClass::Building;
    Side side = Side::Enemy;
    BasingType basingType = BasingType::Ground;
    EntityType entityType = EntityType::Building;
    ::BuildingType buildingType = ::BuildingType::TownHall;
    int level = 0;

    engine::Vector3 Position() const override;
    Side GetSide() const override { return side; }
    void SetSide(Side value) override { side = value; }
    EntityClass Kind() const override { return kind; }
    EntityType GetEntityType() const override { return entityType; }
    engine::EventToken AddOnDead(BQInterfaces::Action handler) override { return OnDead.Add(std::move(handler)); }
    void RemoveOnDead(engine::EventToken token) override { OnDead.Remove(token); }
    void Start() override;

    BasingType Basing() const { return basingType; }
    ::BuildingType GetBuildingType() const { return buildingType; }
    int Level() const { return level; }
    void SetParameters(EntityClass value) { kind = value; }

private:
    void OnDeath();

    BQInterfaces::SafeEvent<> OnDead;
};

// Gives a battle building its health points and entity class from the building configuration.
class BuildingParametersSetter : public engine::Component {
public:
    void Start() override;
};
