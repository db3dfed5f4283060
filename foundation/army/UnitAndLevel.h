#pragma once
// One squad: a unit type with a level index 0 to 9 (shown plus one). A value, compared field
// by field; saved as a record with "unitType" then "level".
#include <cstddef>
#include <functional>

#include "foundation/enums/UnitType.h"
#include "foundation/save/BsonTypes.h"
#include "foundation/save/SharedEnumTraits.h"

struct UnitAndLevel {
    UnitType unitType = UnitType::BoneHound;
    int level = 0;

    constexpr UnitAndLevel() = default;
    constexpr UnitAndLevel(UnitType unitType, int level) : unitType(unitType), level(level) {}

    friend constexpr bool operator==(const UnitAndLevel&, const UnitAndLevel&) = default;

    static void BsonFields(Utility::BsonFieldList<UnitAndLevel>& f) {
        f.Add("unitType", &UnitAndLevel::unitType);
        f.Add("level", &UnitAndLevel::level);
    }
};

template <>
struct std::hash<UnitAndLevel> {
    std::size_t operator()(const UnitAndLevel& u) const noexcept {
        return (static_cast<std::size_t>(u.unitType) << 8) ^ static_cast<std::size_t>(static_cast<unsigned>(u.level));
    }
};

ATOLL_BSON_RECORD(UnitAndLevel, "UnitAndLevel");
