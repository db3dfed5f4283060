/*
 * Renders typed values and their maps in three forms: text, plain JSON and the save files' tagged
 * text. Each form visits the variant and picks a branch at compile time by the type held; types
 * not named in a branch fall to the last else, so a new alternative has to be considered in all
 * three visitors. Text relies on the JSON form for unit counts and maps, while the tagged form
 * passes one context down through nested maps.
 */
#include "analytics/StatValue.h"

#include "foundation/save/BsonValueIO.h"
#include "foundation/save/JsonTextWriter.h"

namespace Analytics::Events {

namespace {

// Joined on the first call and kept, so later calls return a reference to the same string.
const std::string& ParametersTag() {
    static const std::string tag = "Analytics.Events.StatParameters, " + std::string(Utility::BsonGameModule);
    return tag;
}
const std::string& UnitCountsTag() {
    static const std::string tag = "Analytics.Events.UnitCounts, " + std::string(Utility::BsonGameModule);
    return tag;
}

// Declared ahead because WriteValue and WriteMap call each other when a map holds another map.
void WriteMap(const StatParameters& map, Utility::BsonWriteContext& context);

// Enumeration members go out by number here: SpotType::Arena is written as 2, where the other two
// forms give "Arena".
void WriteValue(const StatValue& value, Utility::BsonWriteContext& context) {
    auto& out = context.out;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) out.Null();
            else if constexpr (std::is_same_v<T, bool>) out.Bool(v);
            else if constexpr (std::is_same_v<T, std::int64_t>) out.Int(v);
            else if constexpr (std::is_same_v<T, double>) out.Double(v);
            else if constexpr (std::is_same_v<T, std::string>) out.String(v);
            else if constexpr (std::is_same_v<T, engine::DateTime>) out.String(v.ToIsoString());
            else if constexpr (std::is_same_v<T, EnumValue>) out.Int(v.value);
            else if constexpr (std::is_same_v<T, UnitCounts>) {
                // Unit counts form a tagged object too, so they take an id from the same counter.
                // It is raised before use: directly inside a map numbered 1, the first nested
                // object gets 2.
                Utility::detail::BeginTagged(context, ++context.lastId, UnitCountsTag());
                for (const auto& [unit, count] : v) {
                    out.Key(EnumName(unit));
                    out.Int(count);
                }
                out.EndObject();
            } else {
                if (v) WriteMap(*v, context);
                else out.Null();
            }
        },
        value.variant());
}

void WriteMap(const StatParameters& map, Utility::BsonWriteContext& context) {
    Utility::detail::BeginTagged(context, ++context.lastId, ParametersTag());
    for (const auto& [key, value] : map) {
        context.out.Key(key);
        WriteValue(value, context);
    }
    context.out.EndObject();
}

}  // namespace

// An empty value gives empty text, and an enumeration member without a name gives its number. Unit
// counts and maps are wrapped again and dumped as JSON, so a null map pointer becomes the text
// "null".
std::string StatValue::ToText() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) return {};
            else if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::int64_t>) return std::to_string(v);
            else if constexpr (std::is_same_v<T, double>) return Utility::JsonTextWriter::FormatDouble(v);
            else if constexpr (std::is_same_v<T, std::string>) return v;
            else if constexpr (std::is_same_v<T, engine::DateTime>) return v.ToIsoString();
            else if constexpr (std::is_same_v<T, EnumValue>) return v.name.empty() ? std::to_string(v.value) : v.name;
            else return StatValue(v).ToJson().dump();
        },
        value_);
}

nlohmann::ordered_json StatValue::ToJson() const {
    // std::visit needs one result type from all branches; the declared return type converts null,
    // text, numbers and objects to it.
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<T, engine::DateTime>) return v.ToIsoString();
            else if constexpr (std::is_same_v<T, EnumValue>) {
                if (v.name.empty()) return v.value;
                return v.name;
            } else if constexpr (std::is_same_v<T, UnitCounts>) {
                nlohmann::ordered_json o = nlohmann::ordered_json::object();
                // A unit listed twice keeps its first position and its last count: 2 then 3 gives
                // 3. The tagged form writes both entries.
                for (const auto& [unit, count] : v) o[std::string(EnumName(unit))] = count;
                return o;
            } else if constexpr (std::is_same_v<T, std::shared_ptr<const StatParameters>>) {
                if (!v) return nullptr;
                return Events::ToJson(*v);
            } else {
                return v;
            }
        },
        value_);
}

bool StatValue::operator==(const StatValue& other) const {
    // The held types must match first, so the integer 1 is not equal to the double 1.0.
    if (value_.index() != other.value_.index()) return false;
    if (auto* a = As<std::shared_ptr<const StatParameters>>()) {
        auto* b = other.As<std::shared_ptr<const StatParameters>>();
        // Maps compare by content, so separate but equal maps match. The null test must come
        // before the dereference; a null pointer equals only another null.
        if (!*a || !*b) return *a == *b;
        return **a == **b;
    }
    return value_ == other.value_;
}

nlohmann::ordered_json ToJson(const StatParameters& map) {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    for (const auto& [key, value] : map) o[key] = value.ToJson();
    return o;
}

std::string ToBsonText(const StatParameters& map) {
    // A new context for each call keeps the ids independent of texts written earlier.
    Utility::BsonWriteContext context;
    WriteMap(map, context);
    return context.out.Take();
}

}  // namespace Analytics::Events
