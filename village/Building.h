#pragma once
// A building on a village cell (a wall on a cell edge, see Wall), with its level, type and
// build date, and the construction and upgrade rules read from its per-level table.
#include <memory>

#include "engine/core/DateTime.h"
#include "foundation/config/BuildingConfig.h"
#include "foundation/enums/BuildingType.h"
#include "village/IVillageMember.h"
#include "village/UpgradeableBuilding.h"

class Building : public UpgradeableBuilding, public IVillageMember {
public:
    // Built now, at the level (−1 while under construction).
    Building(int level, ::BuildingType type);

    // A Temple for Temple, a Wall for Wall, a Building otherwise.
    static std::shared_ptr<Building> CreateBuilding(int level, ::BuildingType type);
    // The cell of a world point: (round(x / 5), round(z / 5)), halves to even.
    static Utility::IntVector2 ToSpecPos(const engine::Vector3& point);

    ::BuildingType BuildingType() const { return _buildingType; }
    int MaxLevel() const;
    // The building record at the current level.
    const BuildingConfig& Config() const;

    int UpgradeCostTime() const override;
    void OnUpgrade() override;
    bool CanUpgrade() const override;
    bool CanCancelUpgrade() const override { return _level >= 0; }

    void SetWorldPosition(const engine::Vector3& point) override;
    Utility::IntVector2 Position() const override { return _position; }
    void SetPosition(Utility::IntVector2 place) override;
    int Level() const override { return _level; }
    // Clamped to −1..MaxLevel; a shown model's production component is linked to this member.
    void SetLevel(int level) override;
    engine::Event<>& OnValuesChanged() override { return onValuesChanged_; }
    // The model of (type, level) placed at once; nothing when no template exists.
    void Show() override;
    void Hide() override { DestroyModel(); }
    engine::GameObject* Visualization() const override { return _model.Get(); }

    const engine::DateTime& DateBuilt() const { return _dateBuilt; }

protected:
    Building() = default;
    // Builds the type's model at this level; false (and nothing shown) when there is none.
    bool ShowBuildingModel();
    // This member as held by its village; none for one not held by a shared pointer.
    std::weak_ptr<Building> Self();

    Utility::IntVector2 _position;
    int _level = 0;
    ::BuildingType _buildingType = ::BuildingType::TownHall;
    engine::DateTime _dateBuilt;  // an instant; written, never read

    engine::Event<> onValuesChanged_;

private:
    friend class Utility::BsonAccess;
    friend class VillageLoader;
    static void BsonFields(Utility::BsonFieldList<Building>& f);
};

ATOLL_BSON_RECORD(Building, "Building", UpgradeableBuilding);
