#pragma once
// Client of the second attribution service: events tracked by token only.
#include <functional>
#include <string>

#include "services/analytics/ServiceClient.h"

namespace services {

class AttributionClientB : public ServiceClient {
public:
    struct Config {
        std::string appToken;
        std::string environment = "production";
        bool allowSuppressLogLevel = true;
        std::string logLevel = "info";
        bool sendInBackground = true;
    };

    explicit AttributionClientB(bool enabled = true) : ServiceClient("attribution_b", enabled) {}

    // `onStarted` runs on the main thread on a later frame.
    virtual void Start(const Config& config, std::function<void()> onStarted);
    virtual void TrackEvent(const std::string& eventToken);
};

}  // namespace services
