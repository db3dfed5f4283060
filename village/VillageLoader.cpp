/*
 * Rebuilds a usable member list from a village file that may hold damaged entries. Load reads the
 * file and hands the elements to Repair with a list of problem lines; if that list is still empty
 * afterwards, nothing had to change. Repair works in two stages: the first drops or corrects
 * members by identity, type and level, the second gives out places, so a member dropped in the
 * first never holds a place. Nothing is written back here.
 */
#include "village/VillageLoader.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "foundation/save/BsonObject.h"
#include "foundation/save/BsonUtility.h"
#include "village/Village.h"

using Utility::IntVector2;

namespace {

constexpr int MaxSquadLevel = 9;

// A place counts only if it occurs in the search order for its kind, the same list from which
// Repair hands out free places.
bool OnLattice(IntVector2 place, bool wall) {
    const auto& order = wall ? Village::SpiralWallsPlaces() : Village::SpiralMembersPlaces();
    return std::find(order.begin(), order.end(), place) != order.end();
}

// Walls and temples are also Buildings, so they are tested first; the other way round a wall would
// be reported as a plain Building.
const char* ClassName(const IVillageMember& member) {
    if (dynamic_cast<const Temple*>(&member)) return "Temple";
    if (dynamic_cast<const Wall*>(&member)) return "Wall";
    if (dynamic_cast<const Building*>(&member)) return "Building";
    if (dynamic_cast<const Squad*>(&member)) return "Squad";
    if (dynamic_cast<const RandomSquad*>(&member)) return "RandomSquad";
    return "Prop";
}

std::string TypeName(const IVillageMember& member) {
    if (auto* b = dynamic_cast<const Building*>(&member)) return std::string(EnumName(b->BuildingType()));
    if (auto* s = dynamic_cast<const Squad*>(&member)) return std::string(EnumName(s->UnitType()));
    if (auto* p = dynamic_cast<const Prop*>(&member)) return std::string(EnumName(p->PropType()));
    return "random";
}

}  // namespace

std::string VillageLoader::Describe(const IVillageMember& member) {
    const IntVector2 p = member.Position();
    return fmt::format("{0} {1}.{2}@{3},{4}", ClassName(member), TypeName(member), member.Level(), p.x, p.y);
}

// A friend of the member classes: it sets saved fields the way the file reader does.
std::vector<std::shared_ptr<IVillageMember>> VillageLoader::Repair(std::vector<std::shared_ptr<IVillageMember>> members,
                                                                   std::vector<std::string>& problems) {
    std::vector<std::shared_ptr<IVillageMember>> kept;
    // Compares addresses, not contents: two equal members in separate objects both stay.
    std::unordered_set<const IVillageMember*> seen;
    for (std::size_t i = 0; i < members.size(); ++i) {
        std::shared_ptr<IVillageMember> member = members[i];
        const std::string at = fmt::format("element {0}", i);
        // For a squad of level 12 the limits 0 and 9 give 9: the line is written before the
        // change, so it shows the member with .12 and then the level 9. A level within the limits
        // leaves no line.
        auto clampLevel = [&](int& level, int low, int high) {
            const int clamped = std::clamp(level, low, high);
            if (clamped == level) return;
            problems.push_back(fmt::format("{0}: {1} took the level {2}", at, Describe(*member), clamped));
            level = clamped;
        };
        auto unknown = [&](const char* what, int value) {
            problems.push_back(fmt::format("{0}: {1} type {2} names none; dropped", at, what, value));
        };
        if (!member) {
            problems.push_back(at + ": no member; dropped");
            continue;
        }
        if (!seen.insert(member.get()).second) {
            problems.push_back(at + ": " + Describe(*member) + " is listed twice; dropped");
            continue;
        }
        if (auto* building = dynamic_cast<Building*>(member.get())) {
            // Checked first because later steps turn the type into a name, which an undefined
            // value does not have.
            if (!EnumIsDefined(building->_buildingType)) {
                unknown("building", static_cast<int>(building->_buildingType));
                continue;
            }
            const bool isWall = dynamic_cast<Wall*>(building) != nullptr;
            const bool isTemple = dynamic_cast<Temple*>(building) != nullptr;
            if (isWall || isTemple) {
                // The class decides: its records always carry its own type.
                const BuildingType own = isWall ? BuildingType::Wall : BuildingType::Temple;
                if (building->_buildingType != own) {
                    problems.push_back(fmt::format("{0}: {1} took the type {2}", at, Describe(*member), EnumName(own)));
                    building->_buildingType = own;
                }
            } else if (building->_buildingType == BuildingType::Wall || building->_buildingType == BuildingType::Temple) {
                // A plain Building with the type of a wall or temple is replaced by a new object.
                // CreateBuilding is given just level and type, so place and dates are copied over
                // by hand.
                auto converted = Building::CreateBuilding(building->_level, building->_buildingType);
                converted->_position = building->_position;
                converted->_dateBuilt = building->_dateBuilt;
                converted->_upgradeStartTime = building->_upgradeStartTime;
                problems.push_back(fmt::format("{0}: {1} became a {2}", at, Describe(*member),
                                               EnumName(building->_buildingType)));
                // The line above still needed the old object for its text. From here both names
                // point at the new one, so the level is clamped on the object that is kept.
                member = converted;
                building = converted.get();
            }
            // A building may have level -1, while squads start at 0; -2 would become -1.
            clampLevel(building->_level, -1, building->MaxLevel());
        } else if (auto* squad = dynamic_cast<Squad*>(member.get())) {
            if (!EnumIsDefined(squad->_unitType)) {
                unknown("unit", static_cast<int>(squad->_unitType));
                continue;
            }
            clampLevel(squad->_level, 0, MaxSquadLevel);
        } else if (auto* random = dynamic_cast<RandomSquad*>(member.get())) {
            // One undefined unit type drops the whole random squad, and the line gives the first
            // such value. An empty list passes.
            const auto bad = std::find_if(random->_unitTypes.begin(), random->_unitTypes.end(),
                                          [](UnitType t) { return !EnumIsDefined(t); });
            if (bad != random->_unitTypes.end()) {
                unknown("unit", static_cast<int>(*bad));
                continue;
            }
            clampLevel(random->_level, 0, MaxSquadLevel);
        } else if (auto* prop = dynamic_cast<Prop*>(member.get())) {
            if (!EnumIsDefined(prop->_propType)) {
                unknown("prop", static_cast<int>(prop->_propType));
                continue;
            }
        }
        kept.push_back(std::move(member));
    }

    // Places: members on a free place of the grid keep it, in list order; the others then take
    // the first free place of their search order, or are dropped when there is none.
    std::unordered_set<IntVector2> cells, slots;
    std::vector<bool> placed(kept.size(), false);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const bool wall = Village::IsWallMember(*kept[i]);
        // Walls use half cells and the rest whole cells, so a wall and a building may have the
        // same coordinates without a clash.
        auto& taken = wall ? slots : cells;
        const IntVector2 place = kept[i]->Position();
        // The order of the test matters: a place off the grid must not enter the taken set. Of two
        // members on one place the first in the list keeps it.
        if (OnLattice(place, wall) && taken.insert(place).second) placed[i] = true;
    }
    std::vector<std::shared_ptr<IVillageMember>> result;
    // A second pass, since a misplaced member early in the list could otherwise take the place
    // that a later member rightly holds.
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (!placed[i]) {
            const bool wall = Village::IsWallMember(*kept[i]);
            auto& taken = wall ? slots : cells;
            const auto& order = wall ? Village::SpiralWallsPlaces() : Village::SpiralMembersPlaces();
            const auto free = std::find_if(order.begin(), order.end(), [&](IntVector2 p) { return !taken.contains(p); });
            // Taken before the move, so the line shows the place the member came from.
            const std::string what = Describe(*kept[i]);
            if (free == order.end()) {
                problems.push_back(what + " has no free place; dropped");
                continue;
            }
            taken.insert(*free);
            // Straight into the field: the member is not tied to any file yet and has no model.
            if (auto* b = dynamic_cast<Building*>(kept[i].get())) b->_position = *free;
            else if (auto* s = dynamic_cast<Squad*>(kept[i].get())) s->_position = *free;
            else if (auto* r = dynamic_cast<RandomSquad*>(kept[i].get())) r->_position = *free;
            else if (auto* p = dynamic_cast<Prop*>(kept[i].get())) p->_position = *free;
            problems.push_back(fmt::format("{0} moved to {1}", what, free->ToString()));
        }
        result.push_back(kept[i]);
    }
    return result;
}

VillageLoader::Result VillageLoader::Load(const std::string& fileName) {
    using Utility::BsonUtility;
    Result result;
    const auto path = BsonUtility::SavePath(fileName, SmartValues::BsonObject<int>::Extension);
    Utility::BsonListRead<std::shared_ptr<IVillageMember>> read;
    try {
        read = BsonUtility::FromFilesTolerant<std::shared_ptr<IVillageMember>>(fileName, SmartValues::BsonObject<int>::Extension);
    } catch (const Utility::BsonFileNotFound& e) {
        // A missing file leaves a plain log line. Its handler stands before the general one, which
        // would try to move the file aside.
        engine::Debug::Log(e.what());
        return result;
    } catch (const std::exception& e) {
        // The file as a whole could not be read. The result is empty and not marked repaired, just
        // as for a missing file.
        engine::Debug::Log(e.what());
        if (auto moved = BsonUtility::MoveAside(path))
            engine::Debug::LogWarning("[Village] The save file {0} could not be read and was moved to {1}", path.string(),
                                      moved->string());
        else
            engine::Debug::LogError("[Village] The save file {0} could not be read nor moved aside", path.string());
        return result;
    }
    std::vector<std::string> problems = std::move(read.dropped);
    // Must run before Repair, whose own lines already say what was done.
    for (auto& line : problems) line += "; dropped";
    result.members = Repair(std::move(read.values), problems);
    if (problems.empty()) return result;

    result.repaired = true;
    for (const std::string& line : problems) engine::Debug::LogWarning("[Village] {0}: {1}", fileName, line);
    // A copy, so the original stays under its name; if copying fails, the repaired members are
    // still returned.
    if (auto copy = BsonUtility::CopyAside(path))
        engine::Debug::LogWarning("[Village] {0} was repaired; the file as read is kept as {1}", fileName, copy->string());
    else
        engine::Debug::LogError("[Village] {0} was repaired but could not be copied aside", fileName);
    return result;
}
