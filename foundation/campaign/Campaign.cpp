/*
 * Builds the saved value on the first call, default -1.
 */
#include "foundation/campaign/Campaign.h"

SmartValues::SavedIntValue& Campaign::LastCompletedCampaignIndex() {
    static SmartValues::SavedIntValue value(LastCompletedCampaignKey, -1);
    return value;
}
