/*
 * Pays the leftover reward on Start, and does nothing when no initialized profile is registered.
 */
#include "foundation/profile/PendingRewardPayer.h"

#include "foundation/profile/PendingReward.h"
#include "foundation/profile/PlayerData.h"

void PendingRewardPayer::Start() {
    if (auto profile = PlayerData::Registered()) PendingReward::PayLeftover(*profile);
}
