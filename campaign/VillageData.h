#pragma once
// One campaign mission: the enemy village with its name, number, chapter, the level it needs,
// what winning pays and the briefing. Written and read as a mission file (see MissionFile).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/save/BsonTypes.h"
#include "village/IVillageMember.h"

class VillageData {
public:
    using Members = std::vector<std::shared_ptr<IVillageMember>>;

    static constexpr const char* DefaultDescription =
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore et "
        "dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip "
        "ex ea commodo consequat. ";

    explicit VillageData(std::string name) : name(std::move(name)) {}

    std::string name;
    int index = 0;
    int logs = 0;
    int boards = 0;
    int treasures = 0;
    int coins = 0;
    int rating = 0;
    int recommendedPower = 0;  // carried in the file; nothing reads it
    int chapter = 0;
    int requiredLevel = 0;  // counted from 1, as the player sees levels
    std::string description = DefaultDescription;
    // No list until one is assigned; an entry is empty where the file held no known member.
    std::optional<Members> members;

private:
    friend class Utility::BsonAccess;
    VillageData() = default;
    static void BsonFields(Utility::BsonFieldList<VillageData>& f) {
        f.Add("name", &VillageData::name);
        f.Add("index", &VillageData::index);
        f.Add("logs", &VillageData::logs);
        f.Add("boards", &VillageData::boards);
        f.Add("treasures", &VillageData::treasures);
        f.Add("coins", &VillageData::coins);
        f.Add("rating", &VillageData::rating);
        f.Add("recommendedPower", &VillageData::recommendedPower);
        f.Add("chapter", &VillageData::chapter);
        f.Add("requiredLevel", &VillageData::requiredLevel);
        f.Add("description", &VillageData::description);
        f.Add("members", &VillageData::members);
    }
};

ATOLL_BSON_RECORD(VillageData, "VillageData");
