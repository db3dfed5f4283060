#pragma once
// The saved record of one titan: its type, level and current stamina. Stamina is kept within
// 0 .. the maximum of its titan record, and every assignment is announced.
#include "engine/core/Event.h"
#include "foundation/enums/UnitType.h"
#include "foundation/save/BsonTypes.h"
#include "foundation/save/SharedEnumTraits.h"

class TitanData {
public:
    // Level 0 at the full stamina of the type's level-0 record.
    explicit TitanData(UnitType type);

    UnitType type = UnitType::FireTitan;
    int level = 0;
    // Raised by every assignment of Stamina, also one that changes nothing.
    engine::Event<> OnStaminaChanged;

    float Stamina() const { return _stamina; }
    void SetStamina(float value);
    // The maximum: the stamina of the titan record of (type, level).
    float MaxStamina() const;

private:
    friend class Utility::BsonAccess;
    TitanData() = default;
    static void BsonFields(Utility::BsonFieldList<TitanData>& f);

    float _stamina = 0;
};

ATOLL_BSON_RECORD(TitanData, "TitanData");
