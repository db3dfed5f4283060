#pragma once
// Reads a village file for Village: missing gives no members; unreadable is moved aside by the
// save layer and gives none; otherwise each element is read on its own and repaired where it
// must be, and the file as read is kept aside before the repair is written.
#include <memory>
#include <string>
#include <vector>

#include "village/IVillageMember.h"

class VillageLoader {
public:
    struct Result {
        std::vector<std::shared_ptr<IVillageMember>> members;  // every one on a free place of its own
        bool repaired = false;  // something was dropped, changed or moved; the file was copied aside
    };

    // Never throws; every repair is logged as a warning naming the member.
    static Result Load(const std::string& fileName);
    // The same rules over a list already read; `problems` gets one line per repair.
    static std::vector<std::shared_ptr<IVillageMember>> Repair(std::vector<std::shared_ptr<IVillageMember>> members,
                                                               std::vector<std::string>& problems);

    // "Building TownHall.0@-1,-1", how repairs name a member.
    static std::string Describe(const IVillageMember& member);
};
