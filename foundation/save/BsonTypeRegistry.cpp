/*
 * Keeps the save types findable by tag and by C++ type. byTag owns the entries and byType points
 * into them, which holds because a rehash does not move map elements and nothing here erases one.
 */
#include "foundation/save/BsonTypeRegistry.h"

#include <unordered_map>

#include "engine/core/Log.h"

namespace Utility {
namespace {

struct Tables {
    std::unordered_map<std::string, BsonTypeEntry> byTag;
    std::unordered_map<std::type_index, const BsonTypeEntry*> byType;
};

// Built on the first call, so a registration made during static initialisation finds the tables
// ready.
Tables& Registry() {
    static Tables tables;
    return tables;
}

}  // namespace

bool BsonTypeRegistry::Register(BsonTypeEntry entry) {
    Tables& tables = Registry();
    if (auto it = tables.byTag.find(entry.tag); it != tables.byTag.end()) {
        // Registering the same pair again succeeds and keeps the first entry.
        if (it->second.type == entry.type) return true;
        engine::Debug::LogError("[BsonTypeRegistry] The tag {0} is already taken by another type; {1} is not registered",
                                entry.tag, entry.type.name());
        return false;
    }
    const std::string tag = entry.tag;
    const std::type_index type = entry.type;
    auto [it, inserted] = tables.byTag.emplace(tag, std::move(entry));
    (void)inserted;
    // A type registered under a second tag is found by both tags, but FindType keeps giving the
    // first.
    tables.byType.emplace(type, &it->second);
    return true;
}

const BsonTypeEntry* BsonTypeRegistry::FindTag(std::string_view tag) {
    Tables& tables = Registry();
    auto it = tables.byTag.find(std::string(tag));
    return it == tables.byTag.end() ? nullptr : &it->second;
}

const BsonTypeEntry* BsonTypeRegistry::FindType(std::type_index type) {
    Tables& tables = Registry();
    auto it = tables.byType.find(type);
    return it == tables.byType.end() ? nullptr : it->second;
}

// The order is unspecified, so sort before comparing or showing.
std::vector<std::string> BsonTypeRegistry::Tags() {
    std::vector<std::string> tags;
    for (const auto& [tag, entry] : Registry().byTag) tags.push_back(tag);
    return tags;
}

}  // namespace Utility
