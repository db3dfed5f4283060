#pragma once
// The one set of serializer settings used for every save file, mission file and analytics
// text, and the conversions between a value and its save text built on them.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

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
    // `source` names the file in warnings about dropped entries.
    template <class T>
    static std::optional<T> DeserializeOrNone(std::string_view text, std::string_view source = {}) {
        BsonJson json = Parse(text);
        if constexpr (!IsBsonPlainValue<T>) {
            if (json.is_null()) return std::nullopt;
        }
        BsonReadContext context;
        T value = BsonFresh<T>();
        BsonRead(json, value, context);
        if (context.droppedCount > 0) WarnDropped(context, source);
        return value;
    }

private:
    static BsonJson Parse(std::string_view text);
    static void WarnDropped(const BsonReadContext& context, std::string_view source);
};

}  // namespace Utility
