#include "foundation/config/TitanData.h"

#include <algorithm>

#include "foundation/config/Configs.h"

TitanData::TitanData(UnitType titanType) : type(titanType), level(0) {
    _stamina = Configs::Instance().GetTitan(type, 0).stamina;
}

float TitanData::MaxStamina() const { return Configs::Instance().GetTitan(type, level).stamina; }

void TitanData::SetStamina(float value) {
    _stamina = std::clamp(value, 0.0f, std::max(0.0f, MaxStamina()));
    OnStaminaChanged.Invoke();
}

void TitanData::BsonFields(Utility::BsonFieldList<TitanData>& f) {
    f.Add("type", &TitanData::type);
    f.Add("_stamina", &TitanData::_stamina);
    f.Add("level", &TitanData::level);
    // The event is a member of the stored record; its listeners are not saved, and a reader
    // ignores whatever the member holds.
    f.Append(Utility::BsonField<TitanData>{
        "OnStaminaChanged", [](const TitanData&, Utility::BsonWriteContext& context) { context.out.Null(); },
        [](TitanData&, const Utility::BsonJson&, Utility::BsonReadContext&) {}});
}
