#pragma once
// A squad standing on a village cell: a unit type at a level index 0..9, shown as its units in
// their formation.
#include "foundation/enums/UnitType.h"
#include "foundation/save/SharedEnumTraits.h"
#include "village/IVillageMember.h"
#include "village/VillageMemberTweener.h"

class Squad : public VillageMemberTweener, public IVillageMember {
public:
    Squad(int level, ::UnitType unitType) : _level(level), _unitType(unitType) {}

    ::UnitType UnitType() const { return _unitType; }

    void SetWorldPosition(const engine::Vector3& point) override;
    Utility::IntVector2 Position() const override { return _position; }
    void SetPosition(Utility::IntVector2 place) override;
    int Level() const override { return _level; }
    // Rebuilds a shown model, so it has the new level's unit count.
    void SetLevel(int level) override;
    engine::Event<>& OnValuesChanged() override { return onValuesChanged_; }
    void Show() override;
    void Hide() override { DestroyModel(); }
    engine::GameObject* Visualization() const override { return _model.Get(); }

    // A squad model: an empty root on the cell holding the units of `modelType`, as many as
    // `countType` has at `level`, at their formation offsets. None (logged) when it cannot be built.
    static engine::GameObject* BuildFormation(::UnitType countType, ::UnitType modelType, int level,
                                              Utility::IntVector2 place);

protected:
    Squad() = default;

    Utility::IntVector2 _position;
    int _level = 0;
    ::UnitType _unitType = ::UnitType::BoneHound;
    engine::Event<> onValuesChanged_;

private:
    friend class Utility::BsonAccess;
    friend class VillageLoader;
    static void BsonFields(Utility::BsonFieldList<Squad>& f) {
        f.Add("_position", &Squad::_position);
        f.Add("_level", &Squad::_level);
        f.Add("_unitType", &Squad::_unitType);
    }
};

ATOLL_BSON_RECORD(Squad, "Squad", VillageMemberTweener);
