/*
 * Logs the mobile analytics calls and stands in for the dependency check, which reports Available
 * once the client has started.
 */
#include "services/analytics/MobileAnalyticsClient.h"

namespace services {

const char* DependencyStatusName(MobileAnalyticsClient::DependencyStatus status) {
    switch (status) {
        case MobileAnalyticsClient::DependencyStatus::Available: return "Available";
        case MobileAnalyticsClient::DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case MobileAnalyticsClient::DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case MobileAnalyticsClient::DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Covers a value that matches no enumerator, which the switch lets through.
    return "UnavailableOther";
}

void MobileAnalyticsClient::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    Record("CheckAndFixDependencies");
    // StartAsync takes a callback without arguments, so the status is supplied by this wrapper.
    StartAsync([continuation = std::move(continuation)] {
        // The wrapper itself is never empty, so StartAsync's own check cannot catch an empty
        // continuation, and calling one would throw std::bad_function_call.
        if (continuation) continuation(DependencyStatus::Available);
    });
}

void MobileAnalyticsClient::LogEvent(const std::string& name, const std::string& parameterName,
                                     const std::string& parameterValue) {
    nlohmann::ordered_json args;
    args["name"] = name;
    args["parameterName"] = parameterName;
    args["parameterValue"] = parameterValue;
    Record("LogEvent", std::move(args));
}

}  // namespace services
