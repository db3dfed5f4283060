/*
 * Writes each member as text and hashes the characters into one number, so a different level,
 * place or list order normally gives another digest, and so does a change to the text format.
 */
#include "village/VillageDigest.h"

#include <fmt/format.h>

#include "village/Building.h"
#include "village/Prop.h"
#include "village/RandomSquad.h"
#include "village/Squad.h"

std::string VillageDigest::MemberText(const IVillageMember& member) {
    std::string type = "RandomSquad";
    bool upgrading = false;
    if (auto* b = dynamic_cast<const Building*>(&member)) {
        type = EnumName(b->BuildingType());
        upgrading = b->Upgrading();
    } else if (auto* s = dynamic_cast<const Squad*>(&member)) {
        type = EnumName(s->UnitType());
    } else if (auto* p = dynamic_cast<const Prop*>(&member)) {
        type = EnumName(p->PropType());
    }
    const auto place = member.Position();
    return fmt::format("{0}.{1}@{2},{3}{4}", type, member.Level(), place.x, place.y, upgrading ? "+" : "");
}

std::uint64_t VillageDigest::Of(const std::vector<std::shared_ptr<IVillageMember>>& members) {
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](char c) {
        // Without the cast a negative char would be sign-extended and disturb the upper bits too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    };
    for (const auto& member : members) {
        // An empty entry leaves no trace in the digest.
        if (!member) continue;
        for (char c : MemberText(*member)) add(c);
        // The line end keeps the texts of two neighbours apart.
        add('\n');
    }
    return hash;
}

std::string VillageDigest::Hex(std::uint64_t digest) { return fmt::format("{:016x}", digest); }
