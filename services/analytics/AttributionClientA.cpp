/*
 * Turns each call on the first attribution service into a Record line with the method's name and
 * arguments. StartSDK also starts the client through StartAsync.
 */
#include "services/analytics/AttributionClientA.h"

namespace services {

void AttributionClientA::SetIsDebug(bool debug) { Record("SetIsDebug", {{"debug", debug}}); }

void AttributionClientA::InitSDK(const std::string& devKey, const std::string& appId) {
    // The key identifies the account: the log says whether one was given, not which.
    Record("InitSDK", {{"devKeySet", !devKey.empty()}, {"appId", appId}});
}

void AttributionClientA::StartSDK(std::function<void()> onStarted) {
    // Recorded first: StartAsync may run onStarted before it returns, and calls made there would
    // otherwise be logged ahead of the start.
    Record("StartSDK");
    StartAsync(std::move(onStarted));
}

void AttributionClientA::SendEvent(const std::string& name, const TextMap& values) {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    // For a repeated key the last value wins, in the first one's place.
    for (const auto& [key, value] : values) map[key] = value;
    Record("SendEvent", {{"name", name}, {"values", std::move(map)}});
}

void AttributionClientA::Log(const std::string& method, const std::string& data) {
    Record("Log", {{"method", method}, {"data", data}});
}

}  // namespace services
