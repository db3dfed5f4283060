#pragma once
// A squad drawn from a list of unit types when a base is made (campaign bases, the village
// editor); shown with placeholder units.
#include <vector>

#include "foundation/enums/UnitType.h"
#include "foundation/save/SharedEnumTraits.h"
#include "village/IVillageMember.h"
#include "village/VillageMemberTweener.h"

class RandomSquad : public VillageMemberTweener, public IVillageMember {
public:
    explicit RandomSquad(int level) : _level(level) {}

    // A copy: changing it does not change the member.
    std::vector<::UnitType> UnitTypes() const { return _unitTypes; }
    void SetUnitTypes(std::vector<::UnitType> unitTypes);

    void SetWorldPosition(const engine::Vector3& point) override;
    Utility::IntVector2 Position() const override { return _position; }
    void SetPosition(Utility::IntVector2 place) override;
    int Level() const override { return _level; }
    // The model is not rebuilt: the new count shows the next time the member is shown.
    void SetLevel(int level) override;
    engine::Event<>& OnValuesChanged() override { return onValuesChanged_; }
    void Show() override;
    void Hide() override { DestroyModel(); }
    engine::GameObject* Visualization() const override { return _model.Get(); }

    // The unit whose count and model stand for any random squad.
    static constexpr ::UnitType PlaceholderUnit = ::UnitType::AFlockOfShards;

private:
    friend class Utility::BsonAccess;
    friend class VillageLoader;
    RandomSquad() = default;
    static void BsonFields(Utility::BsonFieldList<RandomSquad>& f) {
        f.Add("_position", &RandomSquad::_position);
        f.Add("_level", &RandomSquad::_level);
        f.Add("_unitTypes", &RandomSquad::_unitTypes);
    }

    Utility::IntVector2 _position;
    int _level = 0;
    std::vector<::UnitType> _unitTypes{::UnitType::BoneHound};
    engine::Event<> onValuesChanged_;
};

ATOLL_BSON_RECORD(RandomSquad, "RandomSquad", VillageMemberTweener);
