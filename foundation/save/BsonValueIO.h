/*
 * BsonWrite and BsonRead choose a branch by the static type of the value and recurse into fields,
 * elements and map values, so a save or load is one descent through the object graph. For records,
 * the function pointers in BsonTypeEntry lead from a tag or runtime type back to the templates of
 * the concrete class. The context handed down carries what spans the descent: the text, last id
 * and addresses seen when writing, the ids met and entries dropped when reading. Ids have meaning
 * only within one context.
 */
#pragma once
// Writing and reading one value of any savable type in the save-file format: records and
// collections as objects with "$id" and "$type" (a record met again as "$ref"), plain values
// as JSON values. BsonSerializer is the entry point; this is the machinery underneath.
#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/storage/JsonLimits.h"
#include "foundation/save/BsonContractResolver.h"
#include "foundation/save/BsonTypeRegistry.h"
#include "foundation/save/BsonTraits.h"
#include "foundation/save/JsonTextWriter.h"

namespace Utility {

// lastId is raised before use, so the first object gets id 1. Records held by value, vectors,
// pairs and maps use up ids too, but only records held by shared_ptr enter written and can later
// become a "$ref".
struct BsonWriteContext {
    JsonTextWriter out;
    int lastId = 0;
    // An address identifies a record only while it stays alive and in place, so the object graph
    // must not change during a write.
    std::unordered_map<const void*, int> written;  // records held by pointer, by address
};

// What a read dropped: map entries and list elements whose enumeration value (or map key) names
// no member. The first few keys are kept for the warning.
struct BsonReadReport {
    std::size_t droppedCount = 0;
    std::vector<std::string> droppedKeys;
    void Drop(std::string key) {
        if (droppedKeys.size() < 5) droppedKeys.push_back(std::move(key));
        // Counted for each drop, also past the five keys that are kept: seven drops give a count
        // of 7 and five keys.
        ++droppedCount;
    }
    // "dropped 2 entries naming no member of their enumeration (keys "99", "-7")".
    std::string Describe() const;
};

struct BsonReadContext {
    // The record is kept in two forms because a pointer cast back from void is valid only for the
    // exact type. A slot of some base type has to go through the BsonRecord pointer, where
    // dynamic_pointer_cast can find its way.
    struct Slot {
        std::shared_ptr<void> object;  // the most-derived object
        std::type_index type;
        std::shared_ptr<BsonRecord> record;  // set when the type derives from BsonRecord
    };
    // The slots share ownership, so a record stays alive until the context goes, even when the
    // value it was read into is dropped.
    std::unordered_map<std::string, Slot> ids;
    BsonReadReport report;
};

namespace detail {

// Depends on T so that the static_assert in a final else fires only when that branch is
// instantiated for a real type.
template <class T>
inline constexpr bool AlwaysFalse = false;

template <class T>
std::string DescribeType() {
    // A type without record traits, such as an interface, has no tag, so messages fall back on its
    // typeid name, whose spelling depends on the compiler.
    if constexpr (IsBsonRecord<T>) return BsonTypeTag<T>();
    else return typeid(T).name();
}

std::string JsonKind(const BsonJson& json);
[[noreturn]] void FailExpected(const BsonJson& json, const std::string& expected);
[[noreturn]] void FailIncompatible(const std::string& found, const std::string& declared);
const BsonTypeEntry& ResolveTag(const BsonJson& json, const BsonTypeEntry* declared);
void CheckCollectionTag(const BsonJson& json, const std::string& declared);
std::string NumberKey(std::int64_t value);
std::int64_t ReadInteger(const BsonJson& json, std::int64_t min, std::int64_t max, const char* type);
std::uint64_t ReadUnsigned(const BsonJson& json, std::uint64_t max, const char* type);
double ReadFloating(const BsonJson& json);
void BeginTagged(BsonWriteContext& context, int id, const std::string& tag);

// The result of FindType is dereferenced as it is, so T must be registered before the first call.
template <class T>
const BsonTypeEntry& EntryOf() {
    static const bool registered = BsonRecordTraits<T>::Registered;
    (void)registered;
    return *BsonTypeRegistry::FindType(typeid(T));
}

template <class T>
void WriteFields(const void* object, BsonWriteContext& context) {
    // The void pointer carries no type to adjust by, so it must be the address of the T itself and
    // not of one of its base parts. WriteShared and ReadShared take care to pass that address.
    const T& record = *static_cast<const T*>(object);
    for (const BsonField<T>& field : BsonContractResolver::Fields<T>()) {
        context.out.Key(field.name);
        field.write(record, context);
    }
}

template <class T>
void ReadFields(void* object, const BsonJson& json, BsonReadContext& context) {
    T& record = *static_cast<T*>(object);
    for (const BsonField<T>& field : BsonContractResolver::Fields<T>()) {
        // Fields are looked up by name, so their order in the text does not matter. A field the
        // text lacks keeps the value the record was created with, and a member that no field
        // claims is ignored.
        auto it = json.find(field.name);
        if (it != json.end()) field.read(record, *it, context);
    }
}

// How a key or an enumeration value was read. Dropping an entry that names no member is the
// common case of a hostile file, so it is told apart without an exception.
enum class Decoded { Read, Unreadable, NoMember };

// The member an enumeration's number names: a number outside the underlying type is unreadable,
// never wrapped; one inside it that names no listed member is NoMember, and is still handed out
// (a record field keeps it for its owner's repair; collections drop it).
template <class E>
Decoded EnumFromNumber(long long number, E& out) {
    using Under = std::underlying_type_t<E>;
    // The lower limit is compared as signed and the upper as unsigned, so that a 64-bit unsigned
    // maximum is not misread. The test for number > 0 keeps a negative from becoming a huge
    // unsigned value. With an 8-bit unsigned type, -1 fails the first test, 256 fails the second
    // and 255 passes.
    if (number < static_cast<long long>(std::numeric_limits<Under>::min()) ||
        (number > 0 && static_cast<unsigned long long>(number) > static_cast<unsigned long long>(std::numeric_limits<Under>::max())))
        return Decoded::Unreadable;
    const E value = static_cast<E>(number);
    out = value;
    // An enumeration declared without ATOLL_BSON_ENUM has no list to test against, so a number in
    // range counts as Read.
    if constexpr (IsBsonEnum<E>) {
        bool member = false;
        for (const auto& entry : BsonEnumTraits<E>::Members) member = member || entry.first == value;
        if (!member) return Decoded::NoMember;
    }
    return Decoded::Read;
}

// The base pointer returned may not point at the start of the T; ReadShared finds the start again
// with a dynamic_cast to void.
template <class T>
std::shared_ptr<BsonRecord> CreateRecord() {
    return BsonAccess::MakeShared<T>();
}

// The order of the branches is their precedence: a key trait wins over a text trait, and both win
// over the handling of enumerations. KeyFromText must test in the same order, or keys would be
// written in one form and read in another.
template <class K>
std::string KeyToText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (requires { BsonKeyTraits<K>::ToKey(key); }) {
        return BsonKeyTraits<K>::ToKey(key);
    } else if constexpr (IsBsonText<K>) {
        return BsonTextTraits<K>::ToText(key);
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (IsBsonEnum<K>) {
            // When two members share a value, the first one listed gives the key; reading accepts
            // either name.
            for (const auto& [value, name] : BsonEnumTraits<K>::Members)
                if (value == key) return std::string(name);
        }
        // For an enumeration with listed members, an unlisted value 99 becomes the key "99", which
        // KeyFromText reports as NoMember, so the entry is dropped when it is read back.
        return NumberKey(static_cast<std::int64_t>(key));  // a value outside the named members
    } else if constexpr (std::is_same_v<K, bool>) {
        return key ? "True" : "False";
    } else if constexpr (std::is_integral_v<K>) {
        return std::to_string(key);
    } else {
        static_assert(AlwaysFalse<K>, "this type cannot be a saved map key; declare ATOLL_BSON_KEY for it");
    }
}

// On Unreadable the key is left as it was. On NoMember it does hold the number that was read.
template <class K>
Decoded KeyFromText(const std::string& text, K& key) {
    auto done = [](bool ok) { return ok ? Decoded::Read : Decoded::Unreadable; };
    if constexpr (std::is_same_v<K, std::string>) {
        key = text;
        return Decoded::Read;
    } else if constexpr (requires { BsonKeyTraits<K>::FromKey(text); }) {
        auto parsed = BsonKeyTraits<K>::FromKey(text);
        if (parsed) key = std::move(*parsed);
        return done(parsed.has_value());
    } else if constexpr (IsBsonText<K>) {
        auto parsed = BsonTextTraits<K>::FromText(text);
        if (parsed) key = std::move(*parsed);
        return done(parsed.has_value());
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (IsBsonEnum<K>) {
            for (const auto& [value, name] : BsonEnumTraits<K>::Members) {
                if (name == text) {
                    key = value;
                    return Decoded::Read;
                }
            }
        }
        // Reached when no name matched. from_chars must use up the whole text, so "7x" and "+7"
        // are unreadable while "-7" is a number.
        long long number = 0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, number);
        if (error != std::errc() || stop != end) return Decoded::Unreadable;
        return EnumFromNumber(number, key);
    } else if constexpr (std::is_same_v<K, bool>) {
        if (text != "True" && text != "False") return Decoded::Unreadable;
        key = text == "True";
        return Decoded::Read;
    } else if constexpr (std::is_integral_v<K>) {
        try {
            // Parsing as JSON lets ReadInteger do the range check. It also sets which spellings
            // count: "7.0" reads as 7, but "007" is no JSON number and the parse error becomes
            // Unreadable.
            BsonJson number = BsonJson::parse(text);
            key = static_cast<K>(ReadInteger(number, std::numeric_limits<K>::min(),
                                             static_cast<std::int64_t>(std::numeric_limits<K>::max()), "integer key"));
            return Decoded::Read;
        } catch (const std::exception&) {
            return Decoded::Unreadable;
        }
    } else {
        static_assert(AlwaysFalse<K>, "this type cannot be a saved map key; declare ATOLL_BSON_KEY for it");
    }
}

// An enumeration value by member name or number; NoMember for one that names nothing. A value
// of another kind, or a number past the underlying type, fails the read.
template <class E>
Decoded ReadEnum(const BsonJson& json, E& value) {
    if (json.is_string()) {
        const Decoded byText = KeyFromText(json.get_ref<const std::string&>(), value);
        // Unreadable text goes on to ReadInteger, which throws because the value is a string.
        // Without a key or text trait, digits in quotes have been taken by then: "2" reads like
        // the number 2.
        if (byText != Decoded::Unreadable) return byText;
    }
    using Under = std::underlying_type_t<E>;
    const std::int64_t number = ReadInteger(json, std::numeric_limits<Under>::min(),
                                            static_cast<std::int64_t>(std::numeric_limits<Under>::max()), "an enumeration value");
    return EnumFromNumber(number, value);
}

// Reads one element of a list or value of a map; false when it is an enumeration value naming
// no member, which the collection drops.
template <class T>
bool ReadElement(const BsonJson& json, T& value, BsonReadContext& context) {
    if constexpr (std::is_enum_v<T>) {
        (void)context;
        // Only an element that is itself an enumeration can be dropped here. An optional
        // enumeration goes through BsonRead and is kept even when its number names no member.
        return ReadEnum(json, value) != Decoded::NoMember;
    } else {
        BsonRead(json, value, context);
        return true;
    }
}

// Composes the tag from the tags of the parts. With M for the value of BsonStdModule, a vector of
// 32-bit ints gives "std.vector`1[[std.int32, M]], M". CheckCollectionTag compares these strings
// on reading, so a change of spelling here makes saves that carry the old one unreadable.
template <class T>
std::string MakeTag() {
    const std::string stdSuffix = std::string(", ") + std::string(BsonStdModule);
    const std::string gameSuffix = std::string(", ") + std::string(BsonGameModule);
    // Tested before the integral branch, because bool is an unsigned integral type and would
    // otherwise get a "std.uint" tag.
    if constexpr (std::is_same_v<T, bool>) {
        return "std.bool" + stdSuffix;
    } else if constexpr (IsBsonEnum<T>) {
        return std::string(BsonEnumTraits<T>::Name) + gameSuffix;
    } else if constexpr (std::is_integral_v<T>) {
        return std::string(std::is_signed_v<T> ? "std.int" : "std.uint") + std::to_string(sizeof(T) * 8) + stdSuffix;
    } else if constexpr (std::is_same_v<T, float>) {
        return "std.float" + stdSuffix;
    } else if constexpr (std::is_same_v<T, double>) {
        return "std.double" + stdSuffix;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "std.string" + stdSuffix;
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        return "std.DateTime" + stdSuffix;
    } else if constexpr (IsBsonText<T>) {
        return std::string(BsonTextTraits<T>::Name) + gameSuffix;
    } else if constexpr (IsBsonRecord<T>) {
        return std::string(BsonRecordTraits<T>::Name) + gameSuffix;
    } else if constexpr (IsSharedPtr<T>::value) {
        // A pointer takes the tag of what it points to, so a vector of shared records and a vector
        // of the same records held by value have the same tag.
        return BsonTypeTag<typename T::element_type>();
    } else if constexpr (IsOptional<T>::value) {
        return "std.optional`1[[" + BsonTypeTag<typename T::value_type>() + "]]" + stdSuffix;
    } else if constexpr (IsVector<T>::value) {
        return "std.vector`1[[" + BsonTypeTag<typename T::value_type>() + "]]" + stdSuffix;
    } else if constexpr (IsPair<T>::value) {
        return "std.pair`2[[" + BsonTypeTag<typename T::first_type>() + "],[" +
               BsonTypeTag<typename T::second_type>() + "]]" + stdSuffix;
    } else if constexpr (IsMap<T>::value) {
        return "std.map`2[[" + BsonTypeTag<typename T::key_type>() + "],[" +
               BsonTypeTag<typename T::mapped_type>() + "]]" + stdSuffix;
    } else {
        static_assert(AlwaysFalse<T>, "this type has no save-file tag; declare it with an ATOLL_BSON_ macro");
    }
}

// The object must have exactly the type the entry describes, since writeFields casts the address
// straight back to it.
template <class T>
void WriteRecordBody(const BsonTypeEntry& entry, const void* object, int id, BsonWriteContext& context) {
    BeginTagged(context, id, entry.tag);
    entry.writeFields(object, context);
    context.out.EndObject();
}

template <class U>
void WriteShared(const std::shared_ptr<U>& pointer, BsonWriteContext& context) {
    if (!pointer) {
        context.out.Null();
        return;
    }
    const BsonTypeEntry* entry = nullptr;
    const void* object = nullptr;
    if constexpr (std::is_polymorphic_v<U>) {
        // The cast to void yields the start of the complete object. Two pointers to one record
        // through different bases thus give the same key in written, and it is the address that
        // writeFields of the concrete type expects.
        object = dynamic_cast<const void*>(pointer.get());
        entry = BsonTypeRegistry::FindType(typeid(*pointer));
        if (!entry) throw BsonFailure(std::string("The type ") + typeid(*pointer).name() +
                                      " is not registered for save files");
    } else {
        // Without virtual functions the runtime type cannot be asked for, so the object is written
        // as the declared type U.
        object = pointer.get();
        entry = &EntryOf<U>();
    }
    // A record met again is written as its id alone: if it first got id 3, the second place holds
    // {"$ref": "3"}.
    if (auto seen = context.written.find(object); seen != context.written.end()) {
        context.out.BeginObject();
        context.out.Key("$ref");
        context.out.String(std::to_string(seen->second));
        context.out.EndObject();
        return;
    }
    const int id = ++context.lastId;
    // Noted before the fields are written, so a record that leads back to itself meets its own id
    // and becomes a "$ref" instead of recursing without end.
    context.written.emplace(object, id);
    WriteRecordBody<U>(*entry, object, id, context);
}

template <class U>
void ReadShared(const BsonJson& json, std::shared_ptr<U>& out, BsonReadContext& context) {
    if (json.is_null()) {
        out.reset();
        return;
    }
    if (!json.is_object()) FailExpected(json, DescribeType<U>());
    // A reference resolves only to an id already read, so the record itself must come earlier in
    // the text. A "$ref" that is not a string counts as unresolved, and other members beside a
    // "$ref" are ignored.
    if (auto ref = json.find("$ref"); ref != json.end()) {
        auto slot = ref->is_string() ? context.ids.find(ref->get<std::string>()) : context.ids.end();
        if (slot == context.ids.end())
            throw BsonFailure("Unresolved reference " + engine::json::Excerpt(*ref) + " in save text");
        if (slot->second.type == typeid(U)) {
            out = std::static_pointer_cast<U>(slot->second.object);
            return;
        }
        if constexpr (std::is_base_of_v<BsonRecord, U>) {
            if (slot->second.record) out = std::dynamic_pointer_cast<U>(slot->second.record);
            if (out) return;
        }
        FailIncompatible(slot->second.type.name(), DescribeType<U>());
    }
    const BsonTypeEntry* declared = nullptr;
    // A type without record traits has no entry to fall back on, so declared stays null and
    // ResolveTag insists on a "$type".
    if constexpr (IsBsonRecord<U>) declared = &EntryOf<U>();
    const BsonTypeEntry& entry = ResolveTag(json, declared);

    // Four views of one new record: made is the typed result, object owns it under the address of
    // the whole object, record is its BsonRecord side if it has one, and raw is the address that
    // readFields casts back.
    std::shared_ptr<U> made;
    std::shared_ptr<void> object;
    std::shared_ptr<BsonRecord> record;
    void* raw = nullptr;
    if (entry.type == typeid(U)) {
        // Decided at compile time because MakeShared<U> must not be instantiated for a type that
        // cannot be created, such as an abstract class.
        if constexpr (BsonAccess::Creatable<U>) {
            made = BsonAccess::MakeShared<U>();
            object = made;
            raw = made.get();
            if constexpr (std::is_base_of_v<BsonRecord, U>) record = made;
        } else {
            throw BsonFailure("The type " + entry.tag + " cannot be created");
        }
    } else {
        if constexpr (std::is_base_of_v<BsonRecord, U>) {
            if (!entry.createRecord) throw BsonFailure("The type " + entry.tag + " cannot be created");
            record = entry.createRecord();
            // The tag comes from the text and may name a registered record unrelated to U; the
            // cast then gives null and the read fails.
            made = std::dynamic_pointer_cast<U>(record);
            if (!made) FailIncompatible(entry.tag, DescribeType<U>());
            // The BsonRecord part may lie at an offset inside the object, above all with virtual
            // bases, while readFields needs the start of the whole. The shared_ptr below stores
            // that start and shares ownership with record.
            raw = dynamic_cast<void*>(record.get());
            object = std::shared_ptr<void>(record, raw);
        } else {
            FailIncompatible(entry.tag, DescribeType<U>());
        }
    }
    // Known before the fields are read, so a reference back into the record resolves.
    if (auto id = json.find("$id"); id != json.end() && id->is_string())
        context.ids.insert_or_assign(id->get<std::string>(), BsonReadContext::Slot{object, entry.type, record});
    entry.readFields(raw, json, context);
    // Assigned last, so when reading the fields throws, out still holds what it held before.
    out = std::move(made);
}

}  // namespace detail

template <class T>
const std::string& BsonTypeTag() {
    // Built on first use and kept, one string for each T; MakeTag comes back through here for the
    // types nested in T.
    static const std::string tag = detail::MakeTag<T>();
    return tag;
}

template <class T>
bool BsonTypeRegistry::RegisterRecord() {
    std::shared_ptr<BsonRecord> (*create)() = nullptr;
    // create stays null for a type that does not derive from BsonRecord or cannot be created. Such
    // a record can still be registered and written, but ReadShared refuses it where the slot is of
    // another type.
    if constexpr (std::is_base_of_v<BsonRecord, T> && BsonAccess::Creatable<T>) create = &detail::CreateRecord<T>;
    // The name and module are joined the same way as in MakeTag, so a record has one tag whether
    // it stands alone or inside a collection's tag.
    return Register(BsonTypeEntry{std::string(BsonRecordTraits<T>::Name) + ", " + std::string(BsonGameModule),
                                  std::type_index(typeid(T)), &detail::WriteFields<T>, &detail::ReadFields<T>,
                                  create});
}

// The branches are tried from the top: bool is also an integral type and would come out as a
// number if it stood further down. BsonRead has to agree on the form of each type, so a type added
// here needs its counterpart there.
template <class T>
void BsonWrite(const T& value, BsonWriteContext& context) {
    JsonTextWriter& out = context.out;
    if constexpr (std::is_same_v<T, bool>) {
        out.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        // As the number is saved, renaming a member leaves saved values readable and only affects
        // map keys, while renumbering changes what saved values mean.
        out.Int(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        out.Int(value);
    } else if constexpr (std::is_integral_v<T>) {
        out.UInt(value);
    } else if constexpr (std::is_same_v<T, float>) {
        out.Float(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        out.Double(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        out.String(value);
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        out.String(value.ToIsoString());
    } else if constexpr (IsBsonText<T>) {
        out.String(BsonTextTraits<T>::ToText(value));
    } else if constexpr (detail::IsOptional<T>::value) {
        // An optional adds no wrapper of its own. One that holds a null pointer is therefore
        // written as null and reads back as empty.
        if (value) BsonWrite(*value, context);
        else out.Null();
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        detail::WriteShared(value, context);
    } else if constexpr (IsBsonRecord<T>) {
        // A record held by value takes an id but is not entered in written, so it is written in
        // full each time it occurs.
        detail::WriteRecordBody<T>(detail::EntryOf<T>(), &value, ++context.lastId, context);
    } else if constexpr (detail::IsVector<T>::value) {
        // The id is taken before the elements are written, so a container has a lower id than its
        // contents: a vector at the top holding two flat records gives ids 1, 2 and 3.
        detail::BeginTagged(context, ++context.lastId, BsonTypeTag<T>());
        out.Key("$values");
        out.BeginArray();
        for (const auto& element : value) BsonWrite(element, context);
        out.EndArray();
        out.EndObject();
    } else if constexpr (detail::IsPair<T>::value) {
        detail::BeginTagged(context, ++context.lastId, BsonTypeTag<T>());
        out.Key("Item1");
        BsonWrite(value.first, context);
        out.Key("Item2");
        BsonWrite(value.second, context);
        out.EndObject();
    } else if constexpr (detail::IsMap<T>::value) {
        detail::BeginTagged(context, ++context.lastId, BsonTypeTag<T>());
        // Entries are written straight into the tagged object, beside "$id" and "$type", in the
        // iteration order of the map.
        for (const auto& [key, mapped] : value) {
            out.Key(detail::KeyToText(key));
            BsonWrite(mapped, context);
        }
        out.EndObject();
    } else {
        static_assert(detail::AlwaysFalse<T>, "this type cannot be saved; declare it with an ATOLL_BSON_ macro");
    }
}

// A failed read can leave a record, pair or collection partly filled, because these are reset and
// then filled in place; after an exception the value should not be used.
template <class T>
void BsonRead(const BsonJson& json, T& value, BsonReadContext& context) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) detail::FailExpected(json, "a flag");
        value = json.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        // A value naming no member is kept as read here; the collection it stands in drops it.
        detail::ReadEnum(json, value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        // The limits are those of T, so the cast cannot change the number: 300 for an 8-bit type
        // fails inside ReadInteger.
        value = static_cast<T>(detail::ReadInteger(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                                                   "an integer"));
    } else if constexpr (std::is_integral_v<T>) {
        value = static_cast<T>(detail::ReadUnsigned(json, std::numeric_limits<T>::max(), "an unsigned integer"));
    } else if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(detail::ReadFloating(json));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) detail::FailExpected(json, "a text");
        value = json.get<std::string>();
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        if (!json.is_string()) detail::FailExpected(json, "a date");
        auto parsed = engine::DateTime::ParseIso(json.get<std::string>());
        if (!parsed) throw BsonFailure("Could not read the date " + engine::json::Excerpt(json));
        value = *parsed;
    } else if constexpr (IsBsonText<T>) {
        if (!json.is_string()) detail::FailExpected(json, BsonTypeTag<T>());
        auto parsed = BsonTextTraits<T>::FromText(json.get<std::string>());
        if (!parsed) throw BsonFailure("Could not read " + engine::json::Excerpt(json) + " as " + BsonTypeTag<T>());
        value = std::move(*parsed);
    } else if constexpr (detail::IsOptional<T>::value) {
        if (json.is_null()) {
            value.reset();
        } else {
            // Read into a separate value first, so a failure leaves the optional as it was.
            auto inner = BsonFresh<typename T::value_type>();
            BsonRead(json, inner, context);
            value = std::move(inner);
        }
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        detail::ReadShared(json, value, context);
    } else if constexpr (IsBsonRecord<T>) {
        // A "$ref" is refused because a record held by value cannot share an object with another
        // place.
        if (!json.is_object() || json.contains("$ref")) detail::FailExpected(json, BsonTypeTag<T>());
        const BsonTypeEntry& entry = detail::ResolveTag(json, &detail::EntryOf<T>());
        // The type must match exactly; unlike a pointer slot, a value slot has no room for a
        // derived record.
        if (entry.type != typeid(T)) detail::FailIncompatible(entry.tag, BsonTypeTag<T>());
        // Starting from a fresh record gives fields missing from the text their defaults instead
        // of what value held before.
        value = BsonFresh<T>();
        entry.readFields(&value, json, context);
    } else if constexpr (detail::IsVector<T>::value) {
        // A bare array is accepted as well as the tagged object with "$values"; it carries no tag
        // to check.
        const BsonJson* items = &json;
        if (json.is_object()) {
            detail::CheckCollectionTag(json, BsonTypeTag<T>());
            auto it = json.find("$values");
            if (it == json.end()) detail::FailExpected(json, BsonTypeTag<T>());
            items = &*it;
        }
        if (!items->is_array()) detail::FailExpected(*items, BsonTypeTag<T>());
        value.clear();
        value.reserve(items->size());
        for (std::size_t i = 0; i < items->size(); ++i) {
            auto element = BsonFresh<typename T::value_type>();
            if (!detail::ReadElement((*items)[i], element, context)) {
                // The index is the position in the text, not in the result: if elements 1 and 3
                // are dropped, the report names "[1]" and "[3]" although the list has closed up.
                context.report.Drop("[" + std::to_string(i) + "]");
                continue;
            }
            value.push_back(std::move(element));
        }
    } else if constexpr (detail::IsPair<T>::value) {
        if (!json.is_object()) detail::FailExpected(json, BsonTypeTag<T>());
        detail::CheckCollectionTag(json, BsonTypeTag<T>());
        // Both halves are reset, so an absent "Item1" or "Item2" leaves a default value and is no
        // failure.
        value = T{};
        if (auto it = json.find("Item1"); it != json.end()) BsonRead(*it, value.first, context);
        if (auto it = json.find("Item2"); it != json.end()) BsonRead(*it, value.second, context);
    } else if constexpr (detail::IsMap<T>::value) {
        if (!json.is_object()) detail::FailExpected(json, BsonTypeTag<T>());
        detail::CheckCollectionTag(json, BsonTypeTag<T>());
        value.clear();
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& name = it.key();
            // These belong to the wrapper and sit among the entries; read as keys, they would fail
            // the whole map for an integer key type.
            if (name == "$id" || name == "$type") continue;
            typename T::key_type key{};
            const detail::Decoded read = detail::KeyFromText(name, key);
            if (read == detail::Decoded::Unreadable)
                throw BsonFailure("Could not read the map key " + engine::json::Excerpt(BsonJson(name)) + " as " +
                                  BsonTypeTag<typename T::key_type>());
            auto mapped = BsonFresh<typename T::mapped_type>();
            // The key is tested first, so the value behind a key naming no member is not read at
            // all: it cannot fail the read, and ids inside it are not registered.
            if (read == detail::Decoded::NoMember || !detail::ReadElement(it.value(), mapped, context)) {
                context.report.Drop(name);
                continue;
            }
            // Two names in the text can stand for one key, such as a member's name and its number;
            // the later entry then replaces the earlier.
            value[key] = std::move(mapped);
        }
    } else {
        static_assert(detail::AlwaysFalse<T>, "this type cannot be read; declare it with an ATOLL_BSON_ macro");
    }
}

}  // namespace Utility
