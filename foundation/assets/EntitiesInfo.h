#pragma once
// The template object of each unit type, looked up through a table built from the editor array.
#include <map>
#include <optional>
#include <vector>

#include "engine/scene/Template.h"
#include "foundation/assets/DataAsset.h"
#include "foundation/assets/IDictionaryKey.h"
#include "foundation/enums/UnitType.h"

class EntityInfo {
public:
    EntityInfo() = default;
    explicit EntityInfo(engine::Template templateObject) : _template(std::move(templateObject)) {}
    virtual ~EntityInfo() = default;

    const engine::Template& Template() const { return _template; }

private:
    engine::Template _template;
};

class UnitInfo : public EntityInfo, public IDictionaryKey<UnitType> {
public:
    UnitInfo() = default;
    UnitInfo(UnitType unitType, engine::Template templateObject)
        : EntityInfo(std::move(templateObject)), unitType(unitType) {}

    UnitType DictionaryKey() const override { return unitType; }

private:
    UnitType unitType{};
};

// A unit type files itself under itself.
inline UnitType DictionaryKey(UnitType type) { return type; }

class EntitiesInfo : public DataAsset {
public:
    EntitiesInfo() = default;
    explicit EntitiesInfo(std::vector<UnitInfo> units) : unitsInfo(std::move(units)) {}

    // Nothing, with a logged error, for a type without entry.
    std::optional<UnitInfo> GetUnitInfo(UnitType unitType) const;
    std::vector<UnitInfo> GetUnitsInfo() const { return unitsInfo; }

private:
    std::vector<UnitInfo> unitsInfo;
    mutable std::map<UnitType, UnitInfo> table_;
};
