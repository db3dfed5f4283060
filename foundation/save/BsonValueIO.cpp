/*
 * Holds the non-template half of the value reader and writer: range-checked number reading, type
 * tag lookup, the opening of a tagged object and the wording of failures. The templates in
 * BsonValueIO.h call it with limits and descriptions taken from the C++ type at hand. Input that
 * does not fit ends in a BsonFailure, so callers need not test the results they get back. Nothing
 * here keeps state between calls.
 */
#include "foundation/save/BsonValueIO.h"

#include <cmath>

namespace Utility::detail {

std::string JsonKind(const BsonJson& json) {
    switch (json.type()) {
        case BsonJson::value_t::null: return "null";
        case BsonJson::value_t::boolean: return "a flag";
        case BsonJson::value_t::string: return "a string";
        case BsonJson::value_t::array: return "an array";
        case BsonJson::value_t::object: return "an object";
        default: return "a number";
    }
}

void FailExpected(const BsonJson& json, const std::string& expected) {
    throw BsonFailure("Unexpected " + JsonKind(json) + " where " + expected + " was expected");
}

void FailIncompatible(const std::string& found, const std::string& declared) {
    throw BsonFailure("The type " + found + " in save text is not compatible with " + declared);
}

const BsonTypeEntry& ResolveTag(const BsonJson& json, const BsonTypeEntry* declared) {
    auto it = json.find("$type");
    if (it == json.end()) {
        if (!declared) throw BsonFailure("A record without \"$type\" where the type cannot be told otherwise");
        return *declared;
    }
    if (!it->is_string()) FailExpected(*it, "a type tag");
    const std::string& tag = it->get_ref<const std::string&>();
    const BsonTypeEntry* entry = BsonTypeRegistry::FindTag(tag);
    if (!entry) throw BsonFailure("Unknown type tag \"" + tag + "\" in save text");
    // Whether this type fits the slot being read is left to the caller, which compares entry.type
    // with its own.
    return *entry;
}

void CheckCollectionTag(const BsonJson& json, const std::string& declared) {
    auto it = json.find("$type");
    if (it == json.end()) return;
    if (!it->is_string()) FailExpected(*it, "a type tag");
    // The whole text must match, element types included, so a list saved with another element type
    // is refused before its elements are read.
    if (it->get_ref<const std::string&>() != declared) FailIncompatible(it->get<std::string>(), declared);
}

std::string NumberKey(std::int64_t value) { return std::to_string(value); }

std::int64_t ReadInteger(const BsonJson& json, std::int64_t min, std::int64_t max, const char* type) {
    if (json.is_number_integer()) {
        // Compared as unsigned first, because a value above the signed 64-bit range would turn
        // negative in the signed get below: 18446744073709551615 would pass as -1.
        if (json.is_number_unsigned() && json.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
            throw BsonFailure("The number " + engine::json::Excerpt(json) + " is out of range for " + type);
        const std::int64_t value = json.get<std::int64_t>();
        if (value < min || value > max)
            throw BsonFailure("The number " + engine::json::Excerpt(json) + " is out of range for " + type);
        return value;
    }
    if (json.is_number_float()) {
        const double value = json.get<double>();
        // A whole number written with a fraction part is accepted: 3.0 reads as 3, while 3.5
        // fails.
        if (value != std::trunc(value) || value < static_cast<double>(min) || value > static_cast<double>(max))
            throw BsonFailure("The number " + engine::json::Excerpt(json) + " is not " + type);
        return static_cast<std::int64_t>(value);
    }
    FailExpected(json, type);
}

std::uint64_t ReadUnsigned(const BsonJson& json, std::uint64_t max, const char* type) {
    // Unlike ReadInteger this takes no floating form, so 3.0 fails here just as -1 does, both with
    // the "is not" message below.
    if (json.is_number_unsigned() || (json.is_number_integer() && json.get<std::int64_t>() >= 0)) {
        const std::uint64_t value = json.get<std::uint64_t>();
        if (value > max) throw BsonFailure("The number " + engine::json::Excerpt(json) + " is out of range for " + type);
        return value;
    }
    if (json.is_number()) throw BsonFailure("The number " + engine::json::Excerpt(json) + " is not " + type);
    FailExpected(json, type);
}

double ReadFloating(const BsonJson& json) {
    if (json.is_number()) return json.get<double>();
    // JSON has no number literal for these three values, so they are read from strings, spelled
    // exactly like this.
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        if (text == "NaN") return std::nan("");
        if (text == "Infinity") return HUGE_VAL;
        if (text == "-Infinity") return -HUGE_VAL;
    }
    FailExpected(json, "a number");
}

// The object is left open: the caller adds its members and must then call EndObject.
void BeginTagged(BsonWriteContext& context, int id, const std::string& tag) {
    context.out.BeginObject();
    context.out.Key("$id");
    context.out.String(std::to_string(id));
    context.out.Key("$type");
    context.out.String(tag);
}

}  // namespace Utility::detail
