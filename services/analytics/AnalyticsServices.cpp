/*
 * Builds the bundle of analytics clients, reading one flag for each from ServiceSettings. The flag
 * goes in through the constructor, so a setting changed later does not reach a client already
 * built.
 */
#include "services/analytics/AnalyticsServices.h"

#include "services/settings/ServiceSettings.h"

namespace services {

AnalyticsServices AnalyticsServices::FromSettings() {
    auto on = [](const char* name) { return ServiceSettings::GetFlag(name, true); };
    AnalyticsServices s;
    // A client that is switched off is still created, so all six pointers are set.
    s.social = std::make_shared<SocialEventsClient>(on("analytics.social.enabled"));
    s.mobile = std::make_shared<MobileAnalyticsClient>(on("analytics.mobile.enabled"));
    s.attributionA = std::make_shared<AttributionClientA>(on("analytics.attribution_a.enabled"));
    s.attributionB = std::make_shared<AttributionClientB>(on("analytics.attribution_b.enabled"));
    s.game = std::make_shared<GameAnalyticsClient>(on("analytics.game.enabled"));
    s.level = std::make_shared<LevelAnalyticsClient>(on("analytics.level.enabled"));
    return s;
}

}  // namespace services
