#pragma once
// Save-file names of the shared enumerations, taken from their one list of member names, so a
// map keyed by one of them writes "Pirate" rather than 13. Add an enumeration here when a save
// file first keys a map by it or lists it.
#include <array>
#include <string_view>
#include <utility>

#include "foundation/enums/BuildingType.h"
#include "foundation/enums/EnumText.h"
#include "foundation/enums/BuildingType.h"
#include "foundation/enums/UnitType.h"
#include "foundation/save/BsonTypes.h"

namespace Utility {

template <NamedEnum E>
constexpr std::array<std::pair<E, std::string_view>, EnumCount<E>()> NamedEnumMembers() {
    std::array<std::pair<E, std::string_view>, EnumCount<E>()> members{};
    for (std::size_t i = 0; i < members.size(); ++i) members[i] = {static_cast<E>(i), EnumNames<E>::names[i]};
    return members;
}

}  // namespace Utility

#define ATOLL_BSON_NAMED_ENUM(Type, Tag)                                             \
    template <>                                                                      \
    struct Utility::BsonEnumTraits<Type> {                                           \
        static constexpr std::string_view Name = Tag;                                \
        static constexpr auto Members = ::Utility::NamedEnumMembers<Type>();         \
    }

ATOLL_BSON_NAMED_ENUM(UnitType, "UnitType");
ATOLL_BSON_NAMED_ENUM(BuildingType, "BuildingType");
