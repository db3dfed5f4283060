#pragma once
// The player's level index as the army screens read it: 0 while there is no profile or level.
#include "foundation/profile/PlayerData.h"

namespace ArmyProfile {

inline int LevelIndex() {
    auto profile = PlayerData::Registered();
    return profile && profile->Level().HasValue() ? profile->Level().Value() : 0;
}

}  // namespace ArmyProfile
