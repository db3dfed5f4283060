#pragma once
// Client of the social network's app-events service.
#include <functional>
#include <optional>
#include <string>

#include "services/analytics/ServiceClient.h"

namespace services {

class SocialEventsClient : public ServiceClient {
public:
    explicit SocialEventsClient(bool enabled = true) : ServiceClient("social_events", enabled) {}

    virtual bool IsInitialized() const { return ready(); }
    // `onInitComplete` runs on the main thread once the library has started.
    virtual void Init(std::function<void()> onInitComplete);
    virtual void ActivateApp();
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const nlohmann::ordered_json& parameters);
};

}  // namespace services
