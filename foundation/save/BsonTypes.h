#pragma once
// What the save-file format knows about a C++ type: its "$type" tag, the fields of a record,
// enum member names, and types that write themselves as a plain string. Game types declare
// this once, next to the type, with the macros at the end of this header:
//
//   class Temple : public Building {
//       int titanIndex = -1;
//       friend class Utility::BsonAccess;         // when BsonFields or the constructor is private
//       static void BsonFields(Utility::BsonFieldList<Temple>& f) { f.Add("titanIndex", &Temple::titanIndex); }
//   };
//   ATOLL_BSON_RECORD(Temple, "Temple", Building)  // at global scope, after the class
//
// A record lists only its own fields, in declaration order; the fields of the base named in
// the macro follow it (so a derived record's own fields come first, then its base's, then the
// base's base), and a name already taken is dropped. A class with no fields of its own simply
// has no BsonFields. A record read through a pointer to a base or interface (a list of
// members, say) must derive from Utility::BsonRecord, virtually when several bases do.
#include "foundation/save/BsonTraits.h"
#include "foundation/save/BsonTypeRegistry.h"
#include "foundation/save/BsonValueIO.h"

// Declares a record type: its tag and, optionally, the base whose fields follow its own.
#define ATOLL_BSON_RECORD(Type, Tag, ...)                                                         \
    template <>                                                                                   \
    struct Utility::BsonRecordTraits<Type> {                                                      \
        using Base = typename ::Utility::detail::BaseOrVoid<__VA_ARGS__>::type;                   \
        static constexpr std::string_view Name = Tag;                                             \
        static inline const bool Registered = ::Utility::BsonTypeRegistry::RegisterRecord<Type>(); \
    }

// Declares an enum's tag and member names: ATOLL_BSON_ENUM(E, "Enums.E", {E::A, "A"}, {E::B, "B"}).
// Values are saved as their numbers; the names serve map keys.
#define ATOLL_BSON_ENUM(Type, Tag, ...)                                               \
    template <>                                                                       \
    struct Utility::BsonEnumTraits<Type> {                                            \
        static constexpr std::string_view Name = Tag;                                 \
        static constexpr std::pair<Type, std::string_view> Members[] = {__VA_ARGS__}; \
    }

// A type saved as a plain string. Needs `std::string ToBsonText() const` and
// `static std::optional<Type> FromBsonText(std::string_view)`.
#define ATOLL_BSON_TEXT(Type, Tag)                                                                 \
    template <>                                                                                    \
    struct Utility::BsonTextTraits<Type> {                                                         \
        static constexpr std::string_view Name = Tag;                                              \
        static std::string ToText(const Type& value) { return value.ToBsonText(); }                \
        static std::optional<Type> FromText(std::string_view text) { return Type::FromBsonText(text); } \
    }

// A type usable as a map key. Needs `std::string ToBsonKey() const` and
// `static std::optional<Type> FromBsonKey(std::string_view)`.
#define ATOLL_BSON_KEY(Type)                                                                      \
    template <>                                                                                   \
    struct Utility::BsonKeyTraits<Type> {                                                         \
        static std::string ToKey(const Type& value) { return value.ToBsonKey(); }                 \
        static std::optional<Type> FromKey(std::string_view text) { return Type::FromBsonKey(text); } \
    }
