/*
 * Logs the calls made to the second attribution service; Start also makes the client ready through
 * StartAsync.
 */
#include "services/analytics/AttributionClientB.h"

namespace services {

void AttributionClientB::Start(const Config& config, std::function<void()> onStarted) {
    // For the app token the line says only whether one was given.
    Record("Start", {{"appTokenSet", !config.appToken.empty()},
                     {"environment", config.environment},
                     {"allowSuppressLogLevel", config.allowSuppressLogLevel},
                     {"logLevel", config.logLevel},
                     {"sendInBackground", config.sendInBackground}});
    StartAsync(std::move(onStarted));
}

void AttributionClientB::TrackEvent(const std::string& eventToken) { Record("TrackEvent", {{"eventToken", eventToken}}); }

}  // namespace services
