#pragma once
// The text form of a mission (VillageData), in the save-file format. Reading is forgiving the
// way a designer's file needs: a text that is not a mission at all is refused with one error
// naming the file and the reason; a member entry that is null or of an unknown class becomes
// an empty entry (the base generator skips it); a member with a number outside its
// enumeration, or a random squad left without a known unit type, is left out with an error
// naming the file, the entry's place and the value.
#include <optional>
#include <string>
#include <string_view>

#include "campaign/VillageData.h"

class MissionFile {
public:
    static std::optional<VillageData> Read(std::string_view fileName, std::string_view text);
    static std::string Write(const VillageData& mission);
};
