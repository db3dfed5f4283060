#pragma once
// Chooses the saved fields of every record type, once per type for the whole run: the
// record's own fields in declaration order, then those of its base (and the base's base), a
// name already taken dropped, fields that hold engine objects left out with an error.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/save/BsonTypeRegistry.h"
#include "foundation/save/BsonTraits.h"

namespace Utility {

template <class T>
void BsonWrite(const T& value, BsonWriteContext& context);
template <class T>
void BsonRead(const BsonJson& json, T& value, BsonReadContext& context);

template <class T>
struct BsonField {
    std::string name;
    std::function<void(const T&, BsonWriteContext&)> write;
    std::function<void(T&, const BsonJson&, BsonReadContext&)> read;
};

// What a record's BsonFields fills in.
template <class T>
class BsonFieldList {
public:
    // A data member of T or of one of its bases; the property is named `name` exactly.
    template <class C, class M>
    void Add(std::string_view name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the record or a base of it");
        if constexpr (IsEngineObjectRef<M>::value) {
            ReportEngineReference(BsonRecordTraits<T>::Name, name);
        } else {
            Append(BsonField<T>{
                std::string(name),
                [member](const T& record, BsonWriteContext& context) {
                    ::Utility::BsonWrite<M>(static_cast<const C&>(record).*member, context);
                },
                [member](T& record, const BsonJson& json, BsonReadContext& context) {
                    // Every field is made anew from the text.
                    M fresh = BsonFresh<M>();
                    ::Utility::BsonRead<M>(json, fresh, context);
                    static_cast<C&>(record).*member = std::move(fresh);
                }});
        }
    }

    void Append(BsonField<T> field) {
        for (const auto& kept : fields_)
            if (kept.name == field.name) return;
        fields_.push_back(std::move(field));
    }

    std::vector<BsonField<T>> Take() { return std::move(fields_); }

private:
    static void ReportEngineReference(std::string_view record, std::string_view field);
    std::vector<BsonField<T>> fields_;
};

class BsonContractResolver {
public:
    template <class T>
    static const std::vector<BsonField<T>>& Fields() {
        static const std::vector<BsonField<T>> fields = Build<T>();
        return fields;
    }

    static void LogEngineReference(std::string_view record, std::string_view field);

private:
    template <class T>
    static std::vector<BsonField<T>> Build() {
        BsonFieldList<T> list;
        if constexpr (BsonAccess::HasOwnFields<T>) BsonAccess::OwnFields<T>(list);
        using Base = typename BsonRecordTraits<T>::Base;
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>, "the base named for a record must be a base class of it");
            for (const BsonField<Base>& inherited : Fields<Base>()) {
                list.Append(BsonField<T>{
                    inherited.name,
                    [write = inherited.write](const T& record, BsonWriteContext& context) {
                        write(static_cast<const Base&>(record), context);
                    },
                    [read = inherited.read](T& record, const BsonJson& json, BsonReadContext& context) {
                        read(static_cast<Base&>(record), json, context);
                    }});
            }
        }
        return list.Take();
    }
};

template <class T>
void BsonFieldList<T>::ReportEngineReference(std::string_view record, std::string_view field) {
    BsonContractResolver::LogEngineReference(record, field);
}

}  // namespace Utility
