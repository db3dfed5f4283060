#pragma once
// Client of the mobile analytics backend.
#include <functional>
#include <string>

#include "services/analytics/ServiceClient.h"

namespace services {

class MobileAnalyticsClient : public ServiceClient {
public:
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
    // The backend's default app, known once its dependencies are resolved.
    struct AppHandle {
        std::string name;
    };

    explicit MobileAnalyticsClient(bool enabled = true) : ServiceClient("mobile_analytics", enabled) {}

    // The continuation runs on the main thread on a later frame.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    virtual AppHandle DefaultInstance() const { return AppHandle{"[DEFAULT]"}; }
    virtual void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
};

const char* DependencyStatusName(MobileAnalyticsClient::DependencyStatus status);

}  // namespace services
