#pragma once
// A short fingerprint of a village for the headless player's lines: 64-bit FNV-1a over the
// members in order, each written "Type.level@x,y" with "+" while a building is upgrading.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "village/IVillageMember.h"

class VillageDigest {
public:
    static std::string MemberText(const IVillageMember& member);
    static std::uint64_t Of(const std::vector<std::shared_ptr<IVillageMember>>& members);
    // Sixteen lower-case hex digits.
    static std::string Hex(std::uint64_t digest);
};
