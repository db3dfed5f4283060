/*
 * Turns mission JSON into a VillageData and back. Read parses the text, takes the members list
 * out, hands the remaining fields to the ordinary record reader and gives the list to
 * MemberReader, which reads entries one at a time. Both steps share one read context. A fault in a
 * single member costs at most that member, while a fault in the text, the list itself or the other
 * fields is logged and yields no mission.
 */
#include "campaign/MissionFile.h"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>

#include "engine/core/Log.h"
#include "foundation/enums/BuildingType.h"
#include "foundation/enums/PropType.h"
#include "foundation/enums/UnitType.h"
#include "foundation/save/BsonUtility.h"
#include "village/Building.h"
#include "village/Prop.h"
#include "village/RandomSquad.h"
#include "village/Squad.h"
#include "village/Temple.h"
#include "village/Wall.h"

namespace {

using Utility::BsonJson;

// The tag list is built once, on first use; an entry whose tag is not in it never reaches
// BsonRead.
bool IsMemberTag(const std::string& tag) {
    static const std::array<std::string, 6> tags{Utility::BsonTypeTag<Building>(), Utility::BsonTypeTag<Wall>(),
                                                 Utility::BsonTypeTag<Temple>(),   Utility::BsonTypeTag<Squad>(),
                                                 Utility::BsonTypeTag<RandomSquad>(), Utility::BsonTypeTag<Prop>()};
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// "(x, y)" of an entry, read from the text so that it can be named before it is read.
std::string PlaceText(const BsonJson& item) {
    auto position = item.find("_position");
    if (position == item.end() || !position->is_object()) return "(?)";
    auto part = [&](const char* key) {
        // A coordinate that is absent or not an integer prints as a question mark, so x = 3
        // without y gives "(3, ?)".
        auto it = position->find(key);
        return it != position->end() && it->is_number_integer() ? std::to_string(it->get<long long>()) : "?";
    };
    return "(" + part("x") + ", " + part("y") + ")";
}

std::string PlaceText(Utility::IntVector2 place) {
    return "(" + std::to_string(place.x) + ", " + std::to_string(place.y) + ")";
}

// Reads the members of one mission and logs problems under its file name. It holds the caller's
// context by reference, so that context must outlive it.
class MemberReader {
public:
    MemberReader(std::string_view fileName, Utility::BsonReadContext& context) : file_(fileName), context_(context) {}

    VillageData::Members Read(const BsonJson& list) {
        // The list may be a bare array or an object whose "$values" holds the array; a wrapped
        // list also has its collection tag checked.
        const BsonJson* items = &list;
        if (list.is_object()) {
            Utility::detail::CheckCollectionTag(list, Utility::BsonTypeTag<VillageData::Members>());
            auto values = list.find("$values");
            if (values == list.end()) throw Utility::BsonFailure("The members list has no \"$values\"");
            items = &*values;
        }
        if (!items->is_array()) throw Utility::BsonFailure("The members are not a list");
        VillageData::Members members;
        std::size_t entry = 0;
        for (const BsonJson& item : *items) {
            // A left-out entry still counts, so if entry 1 of 3 is dropped, the result has two
            // members but the last one is reported as entry 2. Empty pointers are kept in the
            // list.
            if (auto member = ReadEntry(item, entry)) members.push_back(std::move(*member));
            ++entry;
        }
        return members;
    }

private:
    // None when the member is left out; an empty pointer for an empty entry.
    std::optional<std::shared_ptr<IVillageMember>> ReadEntry(const BsonJson& item, std::size_t entry) {
        if (item.is_null()) return std::shared_ptr<IVillageMember>();
        auto tag = item.is_object() ? item.find("$type") : item.end();
        // The tests run left to right, so the tag is read only once the entry is known to be an
        // object that has one.
        if (!item.is_object() || tag == item.end() || !tag->is_string() || !IsMemberTag(tag->get<std::string>())) {
            engine::Debug::LogWarning("[Campaign] {0}: member {1} at {2} is of no known kind ({3}); it stays empty",
                                      file_, entry, item.is_object() ? PlaceText(item) : "(?)",
                                      item.is_object() && tag != item.end() ? tag->dump() : item.dump());
            return std::shared_ptr<IVillageMember>();
        }
        if (tag->get<std::string>() == Utility::BsonTypeTag<RandomSquad>()) ReportUnknownUnitTypes(item, entry);
        std::shared_ptr<IVillageMember> member;
        try {
            Utility::BsonRead(item, member, context_);
        } catch (const std::exception& e) {
            // Caught per entry, so the loop in Read goes on with the next one.
            Drop(entry, PlaceText(item), e.what());
            return std::nullopt;
        }
        if (!CheckEnumerations(*member, entry)) return std::nullopt;
        return member;
    }

    template <class E>
    bool Known(E value, std::size_t entry, const IVillageMember& member, const char* what) {
        if (EnumIsDefined(value)) return true;
        Drop(entry, PlaceText(member.Position()),
             std::string(what) + " " + std::to_string(static_cast<int>(value)) + " is out of range");
        return false;
    }

    // The first cast that fits decides which type value is tested; a member that fits none of them
    // is accepted.
    bool CheckEnumerations(IVillageMember& member, std::size_t entry) {
        if (auto* building = dynamic_cast<Building*>(&member))
            return Known(building->BuildingType(), entry, member, "building type");
        if (auto* squad = dynamic_cast<Squad*>(&member)) return Known(squad->UnitType(), entry, member, "unit type");
        if (auto* prop = dynamic_cast<Prop*>(&member)) return Known(prop->PropType(), entry, member, "prop type");
        if (auto* random = dynamic_cast<RandomSquad*>(&member)) {
            // Tested after the read, when unknown types are already gone: a list naming only
            // unknown types is empty by now.
            if (random->UnitTypes().empty()) {
                Drop(entry, PlaceText(member.Position()), "the random squad has no known unit type");
                return false;
            }
        }
        return true;
    }

    // The save reader leaves list entries naming no unit type out on its own; the mission still
    // names each one, so it is told from the text before the read.
    void ReportUnknownUnitTypes(const BsonJson& item, std::size_t entry) {
        auto list = item.find("_unitTypes");
        // Unexpected shapes are passed over silently, as this method only reports; BsonRead judges
        // the entry afterwards.
        if (list == item.end()) return;
        const BsonJson* values = &*list;
        if (values->is_object()) {
            auto it = values->find("$values");
            if (it == values->end()) return;
            values = &*it;
        }
        if (!values->is_array()) return;
        for (const BsonJson& value : *values) {
            if (!value.is_number_integer()) continue;
            // Held as long long so the range test below runs before the cast; 3000000000 is
            // skipped there instead of being cast to a different value.
            const long long number = value.get<long long>();
            // Numbers past the type's range are refused by the reader, which leaves the member out.
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) continue;
            if (EnumIsDefined(static_cast<UnitType>(number))) continue;
            engine::Debug::LogError("[Campaign] {0}: member {1} at {2}: unit type {3} is out of range; "
                                    "the random squad cannot turn into it",
                                    file_, entry, PlaceText(item), number);
        }
    }

    void Drop(std::size_t entry, const std::string& place, const std::string& why) {
        engine::Debug::LogError("[Campaign] {0}: member {1} at {2} is left out: {3}", file_, entry, place, why);
    }

    std::string file_;
    Utility::BsonReadContext& context_;
};

}  // namespace

std::optional<VillageData> MissionFile::Read(std::string_view fileName, std::string_view text) {
    try {
        BsonJson json;
        try {
            json = BsonJson::parse(text.begin(), text.end());
        } catch (const BsonJson::exception& e) {
            throw Utility::BsonFailure(std::string("not valid JSON: ") + e.what());
        }
        if (!json.is_object()) throw Utility::BsonFailure("the text is not a mission record");
        // The members are read one by one below; the rest is an ordinary record.
        BsonJson members;
        if (auto it = json.find("members"); it != json.end()) {
            members = std::move(*it);
            // Removed so the record reader does not read the members too, where one bad entry
            // could fail the whole mission.
            json.erase(it);
        }
        Utility::BsonReadContext context;
        VillageData mission = Utility::BsonFresh<VillageData>();
        Utility::BsonRead(json, mission, context);
        // A missing list and an explicit null both skip this, leaving the members of the fresh
        // record.
        if (!members.is_null()) mission.members = MemberReader(fileName, context).Read(members);
        return mission;
    } catch (const std::exception& e) {
        engine::Debug::LogError("[Campaign] The mission file {0} was skipped: {1}", fileName, e.what());
        // Failures end here as an empty result; exceptions derived from std::exception do not
        // reach the caller.
        return std::nullopt;
    }
}

std::string MissionFile::Write(const VillageData& mission) { return Utility::BsonUtility::ToJson(mission); }
