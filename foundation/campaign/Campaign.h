#pragma once
// The campaign's progress as the rest of the game reads it: the index of the last mission won.
#include "foundation/values/SavedIntValue.h"

class Campaign {
public:
    static constexpr const char* LastCompletedCampaignKey = "LastCompletedCampaign";

    // A preference integer, -1 until a mission is won; made on first use and kept for the run.
    static SmartValues::SavedIntValue& LastCompletedCampaignIndex();
};
