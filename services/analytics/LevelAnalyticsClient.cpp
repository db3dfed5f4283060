/*
 * Logs the calls made to the level-analytics service. SendEventsBuffer only adds its own line; no
 * event is held back for it here.
 */
#include "services/analytics/LevelAnalyticsClient.h"

namespace services {

void LevelAnalyticsClient::Activate() {
    Record("Activate");
    StartAsync(nullptr);
}

void LevelAnalyticsClient::ReportEvent(const std::string& name, const nlohmann::ordered_json& parameters) {
    Record("ReportEvent", {{"name", name}, {"parameters", parameters}});
}

void LevelAnalyticsClient::SendEventsBuffer() { Record("SendEventsBuffer"); }

}  // namespace services
