#pragma once
// Carried by older scenes; it does nothing.
#include "engine/scene/Component.h"

class CampaignLoader : public engine::Component {
public:
    int campaignMapIndex = 0;
    static inline bool loaded = false;
};
