#pragma once
// The one set of serializer settings used for every save file, mission file and analytics
// text, and the conversions between a value and its save text built on them.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/save/BsonContractResolver.h"
#include "foundation/save/BsonTraits.h"
#include "foundation/save/BsonValueIO.h"

namespace Utility {

// The settings are fixed; they are spelled out here so callers can see what the text holds.
struct BsonSerializerSettings {
    bool indented = true;                  // two spaces a level, line feeds, no final one
    bool referencesPreserved = true;       // every object and collection gets "$id"; repeats are "$ref"
    bool typeNamesWritten = true;          // "$type" on every object and collection
    bool objectsReplacedOnRead = true;     // record and collection fields are created anew
    bool nonPublicConstructorsUsed = true; // through BsonAccess
    bool nullsWritten = true;
    const BsonContractResolver* contractResolver = nullptr;
};

template <class T>
inline constexpr bool IsBsonPlainValue = std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                                         std::is_same_v<T, engine::DateTime> || detail::IsOptional<T>::value;

// A list read element by element: what could be read, and why each other element was left out.
template <class E>
struct BsonListRead {
    std::vector<E> values;
    std::vector<std::string> dropped;  // "element 3: <reason>", in list order
};

class BsonSerializer {
public:
    // Built on first use.
    static const BsonSerializerSettings& Settings();

    template <class T>
    static std::string Serialize(const T& value) {
        BsonWriteContext context;
        BsonWrite(value, context);
        return context.out.Take();
    }

    // Throws BsonFailure when the text does not parse or does not hold a T. A text that is
    // just null gives a fresh T.
    template <class T>
    static T Deserialize(std::string_view text) {
        auto value = DeserializeOrNone<T>(text);
        return value ? std::move(*value) : BsonFresh<T>();
    }

    // As Deserialize, but a null text gives none for types the game holds by reference
    // (records, collections, texts), which is what lets a save file holding null fall back.
    // What was dropped goes to `report` when given, else into one warning naming `source`.
    template <class T>
    static std::optional<T> DeserializeOrNone(std::string_view text, std::string_view source = {},
                                              BsonReadReport* report = nullptr) {
        BsonJson json = Parse(text);
        if constexpr (!IsBsonPlainValue<T>) {
            if (json.is_null()) return std::nullopt;
        }
        BsonReadContext context;
        T value = BsonFresh<T>();
        BsonRead(json, value, context);
        if (report) {
            *report = std::move(context.report);
        } else if (context.report.droppedCount > 0) {
            WarnDropped(context.report, source);
        }
        return value;
    }

    // Reads a list whose elements may be damaged one by one (an unknown "$type", a field of
    // the wrong kind): each element that cannot be read is left out and reported, the rest
    // is kept in order. Throws BsonFailure only when the text does not parse or is not a list
    // at all; a text that is just null gives an empty list.
    template <class E>
    static BsonListRead<E> DeserializeListTolerant(std::string_view text) {
        BsonJson json = Parse(text);
        BsonListRead<E> read;
        if (json.is_null()) return read;
        const BsonJson* items = &json;
        if (json.is_object()) {
            detail::CheckCollectionTag(json, BsonTypeTag<std::vector<E>>());
            auto it = json.find("$values");
            if (it == json.end()) detail::FailExpected(json, BsonTypeTag<std::vector<E>>());
            items = &*it;
        }
        if (!items->is_array()) detail::FailExpected(*items, BsonTypeTag<std::vector<E>>());
        BsonReadContext context;
        std::size_t index = 0;
        for (const BsonJson& item : *items) {
            try {
                E element = BsonFresh<E>();
                BsonRead(item, element, context);
                read.values.push_back(std::move(element));
            } catch (const std::exception& e) {
                read.dropped.push_back("element " + std::to_string(index) + ": " + e.what());
            }
            ++index;
        }
        return read;
    }

private:
    static BsonJson Parse(std::string_view text);
    static void WarnDropped(const BsonReadReport& report, std::string_view source);
};

}  // namespace Utility
