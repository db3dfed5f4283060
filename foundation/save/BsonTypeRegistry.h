#pragma once
// The closed list of record types that save files may name in "$type". Reading creates only
// types found here; an unknown tag is a read failure. Records join through ATOLL_BSON_RECORD
// (see BsonTypes.h), which registers them before main runs.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/save/BsonTraits.h"

namespace Utility {

using BsonJson = nlohmann::ordered_json;
struct BsonWriteContext;
struct BsonReadContext;

struct BsonTypeEntry {
    std::string tag;  // "Name, Module"
    std::type_index type;
    void (*writeFields)(const void* object, BsonWriteContext& context);
    void (*readFields)(void* object, const BsonJson& json, BsonReadContext& context);
    // Only for concrete records derived from BsonRecord: what a base-typed slot is read into.
    std::shared_ptr<BsonRecord> (*createRecord)();
};

class BsonTypeRegistry {
public:
    template <class T>
    static bool RegisterRecord();

    // A tag already taken by another type is refused with an error; the first one stays.
    static bool Register(BsonTypeEntry entry);
    static const BsonTypeEntry* FindTag(std::string_view tag);
    static const BsonTypeEntry* FindType(std::type_index type);
    static std::vector<std::string> Tags();
};

}  // namespace Utility
