#pragma once
// Client of the first attribution service: events by name with a text map, and its own log.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "services/analytics/ServiceClient.h"

namespace services {

class AttributionClientA : public ServiceClient {
public:
    using TextMap = std::vector<std::pair<std::string, std::string>>;  // in the caller's order

    explicit AttributionClientA(bool enabled = true) : ServiceClient("attribution_a", enabled) {}

    virtual void SetIsDebug(bool debug);
    virtual void InitSDK(const std::string& devKey, const std::string& appId);
    // `onStarted` runs on the main thread on a later frame.
    virtual void StartSDK(std::function<void()> onStarted);
    virtual void SendEvent(const std::string& name, const TextMap& values);
    virtual void Log(const std::string& method, const std::string& data);
};

}  // namespace services
