#pragma once
// The building that houses a titan: it keeps the index of its titan in the titan roster and,
// while shown, the titan hovering above it.
#include "village/Building.h"

class Temple : public Building {
public:
    explicit Temple(int level) : Building(level, ::BuildingType::Temple) {}

    int TitanIndex() const { return titanIndex; }
    // Stores the index, then sets Position to itself, which writes the village file.
    void SetTitanIndex(int index);
    bool HasTitan() const { return titanIndex != -1; }

    // The building, then the hovering titan when it has one.
    void Show() override;
    // Forgets the titan model too, so a second Show in the same frame makes it again.
    void Hide() override;

    static constexpr float TitanLowHeight = 2.0f;
    static constexpr float TitanHighHeight = 3.5f;
    static constexpr float TitanHoverSeconds = 4.0f;

private:
    friend class Utility::BsonAccess;
    friend class VillageLoader;
    Temple() { _buildingType = ::BuildingType::Temple; }
    static void BsonFields(Utility::BsonFieldList<Temple>& f) { f.Add("titanIndex", &Temple::titanIndex); }

    int titanIndex = -1;
    engine::Ref<engine::GameObject> titanModel_;
};

ATOLL_BSON_RECORD(Temple, "Temple", Building);
