#pragma once
// The clients of every analytics service, built once for the run. FromSettings makes the real
// stand-ins, each switched on or off by its "analytics.<service>.enabled" setting; tests build
// the bundle with fakes instead. A missing client is simply not used.
#include <memory>

#include "services/analytics/AttributionClientA.h"
#include "services/analytics/AttributionClientB.h"
#include "services/analytics/GameAnalyticsClient.h"
#include "services/analytics/LevelAnalyticsClient.h"
#include "services/analytics/MobileAnalyticsClient.h"
#include "services/analytics/SocialEventsClient.h"

namespace services {

struct AnalyticsServices {
    std::shared_ptr<SocialEventsClient> social;
    std::shared_ptr<MobileAnalyticsClient> mobile;
    std::shared_ptr<AttributionClientA> attributionA;
    std::shared_ptr<AttributionClientB> attributionB;
    std::shared_ptr<GameAnalyticsClient> game;
    std::shared_ptr<LevelAnalyticsClient> level;

    static AnalyticsServices FromSettings();
};

}  // namespace services
