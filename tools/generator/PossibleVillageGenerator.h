#pragma once
// What a generated mission village may hold: candidate building, unit and wall kinds with
// their count and level ranges, derived from the player and town-hall levels of one row of
// the mission generation table. Draws only from engine::Random.
#include <string>
#include <vector>

#include "foundation/enums/BuildingType.h"
#include "foundation/enums/UnitType.h"

template <class T>
struct PossibleVillageMember {
    T type{};
    int minCount = 0;
    int maxCount = 0;
    int minLevel = 0;
    int maxLevel = 0;

    PossibleVillageMember() = default;
    PossibleVillageMember(T type, int minCount, int maxCount, int minLevel, int maxLevel);

    int RandomCount() const;
    // A minimum above the maximum gives the maximum, so a squad never exceeds its unit's top level.
    int RandomLevel() const;
};

extern template struct PossibleVillageMember<BuildingType>;
extern template struct PossibleVillageMember<UnitType>;

class PossibleVillageGenerator {
public:
    // The unit kinds a generated mission may field, in draw order.
    static std::vector<UnitType> Units();

    std::vector<PossibleVillageMember<BuildingType>> GetPossibleBuildings(int playerLvl, int thLevel, int thLevelDeviation,
                                                                          int buildingsLevelDeviation) const;
    // -1 when the town-hall level does not allow the type.
    int GetPossibleBuildingLevel(BuildingType buildingType, int playerLvl, int thLvl, int targetLvl, int levelDev) const;
    // Counts add up to exactly the drawn squad count. Without any unit allowed at playerLevel
    // the list is empty (with a warning).
    std::vector<PossibleVillageMember<UnitType>> GetPossibleSquads(int count, int countMaxDeviation, int playerLevel,
                                                                   int squadsLevel, int squadsLevelDev) const;
    std::vector<PossibleVillageMember<BuildingType>> GetPossibleWalls(int playerLevel) const;
};

// "{min}-{max}x {type} lvl.{min}-{max}", as the generator's log prints a candidate.
std::string DescribeCandidate(const PossibleVillageMember<BuildingType>& c);
std::string DescribeCandidate(const PossibleVillageMember<UnitType>& c);
