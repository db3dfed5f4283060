/*
 * Logs the social network's app-events calls. Init also starts the client, which IsInitialized
 * then reflects.
 */
#include "services/analytics/SocialEventsClient.h"

namespace services {

void SocialEventsClient::Init(std::function<void()> onInitComplete) {
    Record("Init");
    StartAsync(std::move(onInitComplete));
}

void SocialEventsClient::ActivateApp() { Record("ActivateApp"); }

void SocialEventsClient::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                     const nlohmann::ordered_json& parameters) {
    nlohmann::ordered_json args;
    args["name"] = name;
    // An absent value is written as null, so the key is present in each line and differs from a
    // real 0.
    args["valueToSum"] = valueToSum ? nlohmann::ordered_json(*valueToSum) : nlohmann::ordered_json();
    args["parameters"] = parameters;
    Record("LogAppEvent", std::move(args));
}

}  // namespace services
