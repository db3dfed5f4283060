#pragma once
// Client of the level-analytics service that the battle reports level start and finish to,
// outside the analytics hub. Events are buffered by the service until SendEventsBuffer.
#include <string>

#include "services/analytics/ServiceClient.h"

namespace services {

class LevelAnalyticsClient : public ServiceClient {
public:
    explicit LevelAnalyticsClient(bool enabled = true) : ServiceClient("level_analytics", enabled) {}

    virtual void Activate();
    // `parameters` is an object whose members keep the caller's order.
    virtual void ReportEvent(const std::string& name, const nlohmann::ordered_json& parameters);
    virtual void SendEventsBuffer();
};

}  // namespace services
