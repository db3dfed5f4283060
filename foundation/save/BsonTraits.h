#pragma once
// The traits behind the save-file macros of BsonTypes.h; include that header instead.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
class DateTime;
}

namespace Utility {

// The two module labels of every tag: one for the game's own types, one for the standard ones.
inline constexpr std::string_view BsonGameModule = "Atoll";
inline constexpr std::string_view BsonStdModule = "Std";

// A save file's text could not be written or read as the type asked for.
class BsonFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of records that are read back through a pointer to one of their bases.
class BsonRecord {
public:
    virtual ~BsonRecord() = default;
};

template <class T>
class BsonFieldList;

// Specialised by ATOLL_BSON_RECORD: Name (tag without module), Base (or void).
template <class T>
struct BsonRecordTraits;
// Specialised by ATOLL_BSON_ENUM: Name and Members, (value, member name) pairs.
template <class E>
struct BsonEnumTraits;
// Specialised by ATOLL_BSON_TEXT: the type is written as a plain JSON string, with no "$id"
// or "$type" (an id of a tutorial scenario, say).
template <class T>
struct BsonTextTraits;
// Specialised by ATOLL_BSON_KEY: how a type is written as a map key ("{0}:{1}" for a cell).
template <class T>
struct BsonKeyTraits;

// Marks field types that hold engine objects (scene objects, components, assets); a record
// field of such a type is left out of the file with an error. Engine handle types specialise it.
template <class T>
struct IsEngineObjectRef : std::false_type {};

namespace detail {
template <class T, class = void>
struct IsComplete : std::false_type {};
template <class T>
struct IsComplete<T, std::void_t<decltype(sizeof(T))>> : std::true_type {};

template <class... B>
struct BaseOrVoid {
    using type = void;
};
template <class B>
struct BaseOrVoid<B> {
    using type = B;
};

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsPair : std::false_type {};
template <class A, class B> struct IsPair<std::pair<A, B>> : std::true_type {};

// Any map type with key_type and mapped_type (std::map, Utility::OrderedMap).
template <class T, class = void>
struct IsMap : std::false_type {};
template <class T>
struct IsMap<T, std::void_t<typename T::key_type, typename T::mapped_type>> : std::true_type {};
}  // namespace detail

template <class T>
inline constexpr bool IsBsonRecord = detail::IsComplete<BsonRecordTraits<T>>::value;
template <class T>
inline constexpr bool IsBsonText = detail::IsComplete<BsonTextTraits<T>>::value;
template <class T>
inline constexpr bool IsBsonEnum = detail::IsComplete<BsonEnumTraits<T>>::value;

// Reaches the private field lists and constructors of records that befriend it.
class BsonAccess {
public:
    template <class T>
    static constexpr bool HasOwnFields = requires(BsonFieldList<T>& list) { T::BsonFields(list); };

    template <class T>
    static void OwnFields(BsonFieldList<T>& list) {
        T::BsonFields(list);
    }

    template <class T>
    static constexpr bool Creatable = !std::is_abstract_v<T> && requires { new T(); };

    template <class T>
    static std::shared_ptr<T> MakeShared() {
        return std::shared_ptr<T>(new T());
    }
    template <class T>
    static T Make() {
        return T();
    }
};

// A value as a reader starts it: a record by its parameterless constructor, anything else
// value-initialised.
template <class T>
T BsonFresh() {
    if constexpr (IsBsonRecord<T>) return BsonAccess::Make<T>();
    else return T{};
}

// "Name, Module" for any savable type; generic collections carry their argument tags.
template <class T>
const std::string& BsonTypeTag();

}  // namespace Utility

