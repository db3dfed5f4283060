#pragma once
// Where a battle entity stands (ground or air) and which of them an attacker can reach.
#include "foundation/enums/EnumText.h"

enum class BasingType : int {
    Ground = 0,
    Air = 1,
    AntiAir = 2,
};

template <>
struct EnumNames<BasingType> {
    static constexpr std::array<std::string_view, 3> names{"Ground", "Air", "AntiAir"};
};

namespace Quenth {

class BasingAttack {
public:
    // Air and anti-air attackers reach everything; ground attackers reach ground and anti-air.
    static constexpr bool CanAttack(BasingType attacker, BasingType victim) {
        switch (attacker) {
            case BasingType::Air:
            case BasingType::AntiAir: return true;
            case BasingType::Ground: return victim == BasingType::Ground || victim == BasingType::AntiAir;
        }
        return false;
    }
};

}  // namespace Quenth
