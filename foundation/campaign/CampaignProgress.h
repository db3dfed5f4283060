#pragma once
// The campaign's progress as the lower layers read it: the index of the last mission won. The
// campaign itself (campaign/Campaign.h) reads and sets it and announces each change.
#include "foundation/values/SavedIntValue.h"

class CampaignProgress {
public:
    static constexpr const char* LastCompletedCampaignKey = "LastCompletedCampaign";

    // A preference integer, -1 until a mission is won; made on first use and kept for the run.
    static SmartValues::SavedIntValue& LastCompletedCampaignIndex();
};
