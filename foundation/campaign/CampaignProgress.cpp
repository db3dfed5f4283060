/*
 * Keeps the saved value in a function-local static, default -1.
 */
#include "foundation/campaign/CampaignProgress.h"

SmartValues::SavedIntValue& CampaignProgress::LastCompletedCampaignIndex() {
    static SmartValues::SavedIntValue value(LastCompletedCampaignKey, -1);
    return value;
}
