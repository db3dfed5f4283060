#pragma once
// A typed value of an analytics record's maps. Values stay typed until a provider renders them:
// as text (the attribution services), as plain JSON (the social network's app events) or as
// the save files' tagged JSON text (the mobile backend).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "foundation/enums/EnumText.h"
#include "foundation/enums/UnitType.h"
#include "foundation/save/OrderedMap.h"

namespace Utility {
class JsonTextWriter;
}

namespace Analytics::Events {

class StatValue;
// Keys in the order they were added: the order is part of what the services receive.
using StatParameters = Utility::OrderedMap<std::string, StatValue>;

// An enumeration member: its number and its name.
struct EnumValue {
    std::int64_t value = 0;
    std::string name;
    bool operator==(const EnumValue&) const = default;
};

// Card counts by unit, in the order the chest gave them.
using UnitCounts = std::vector<std::pair<UnitType, int>>;

class StatValue {
public:
    using Variant = std::variant<std::monostate, bool, std::int64_t, double, std::string, engine::DateTime, EnumValue,
                                 UnitCounts, std::shared_ptr<const StatParameters>>;

    StatValue() = default;
    StatValue(bool v) : value_(v) {}
    StatValue(int v) : value_(static_cast<std::int64_t>(v)) {}
    StatValue(std::int64_t v) : value_(v) {}
    StatValue(double v) : value_(v) {}
    StatValue(float v) : value_(static_cast<double>(v)) {}
    StatValue(std::string v) : value_(std::move(v)) {}
    StatValue(const char* v) : value_(std::string(v)) {}
    StatValue(engine::DateTime v) : value_(v) {}
    StatValue(UnitCounts v) : value_(std::move(v)) {}
    StatValue(std::shared_ptr<const StatParameters> v) : value_(std::move(v)) {}
    template <NamedEnum E>
    StatValue(E v) : value_(EnumValue{static_cast<std::int64_t>(v), std::string(EnumName(v))}) {}

    const Variant& variant() const { return value_; }
    template <class T>
    const T* As() const { return std::get_if<T>(&value_); }

    // The value's default text form: numbers in decimal, flags "true"/"false", dates in ISO
    // form, enumeration members by name, maps as compact JSON.
    std::string ToText() const;
    // Plain JSON: enumeration members by name, maps as objects.
    nlohmann::ordered_json ToJson() const;

    bool operator==(const StatValue& other) const;

private:
    Variant value_;
};

nlohmann::ordered_json ToJson(const StatParameters& map);
// The save files' form: indented, "$id" and "$type" on every map, enumeration members as numbers.
std::string ToBsonText(const StatParameters& map);

}  // namespace Analytics::Events
