/*
 * Both AddLocalTime overloads append a field that converts to local time when written and back
 * through AsInstant when read, so the conversion happens only at the save boundary. The type of
 * the member, optional or plain, picks the overload.
 */
#pragma once
// Member times are kept as instants (universal time), so a change of the local offset moves no
// timer; the village file keeps them in the local-offset form all the same.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "foundation/save/BsonTypes.h"

namespace village_detail {

inline engine::DateTime AsInstant(const engine::DateTime& time) { return time.ToUniversalTime(); }

// An empty time is written as nullopt and becomes nullopt again on reading.
template <class T>
void AddLocalTime(Utility::BsonFieldList<T>& fields, std::string_view name, std::optional<engine::DateTime> T::*member) {
    // The name is copied and the member pointer captured by value, because the field outlives this
    // call.
    fields.Append(Utility::BsonField<T>{
        std::string(name),
        [member](const T& record, Utility::BsonWriteContext& context) {
            const auto& value = record.*member;
            Utility::BsonWrite(value ? std::optional<engine::DateTime>(value->ToLocalTime()) : std::nullopt, context);
        },
        [member](T& record, const Utility::BsonJson& json, Utility::BsonReadContext& context) {
            std::optional<engine::DateTime> read;
            Utility::BsonRead(json, read, context);
            record.*member = read ? std::optional<engine::DateTime>(AsInstant(*read)) : std::nullopt;
        }});
}

// At an offset of +2 hours, 10:00 universal is written as 12:00 local and read back as 10:00
// universal.
template <class T>
void AddLocalTime(Utility::BsonFieldList<T>& fields, std::string_view name, engine::DateTime T::*member) {
    fields.Append(Utility::BsonField<T>{
        std::string(name),
        [member](const T& record, Utility::BsonWriteContext& context) {
            Utility::BsonWrite((record.*member).ToLocalTime(), context);
        },
        [member](T& record, const Utility::BsonJson& json, Utility::BsonReadContext& context) {
            engine::DateTime read;
            Utility::BsonRead(json, read, context);
            record.*member = AsInstant(read);
        }});
}

}  // namespace village_detail
