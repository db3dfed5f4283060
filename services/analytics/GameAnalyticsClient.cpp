/*
 * Logs the game-analytics calls as JSON lines, with progression statuses written by name. Events
 * sent before Initialize completes wait in the base class's queue.
 */
#include "services/analytics/GameAnalyticsClient.h"

namespace services {

const char* ProgressionStatusName(GameAnalyticsClient::ProgressionStatus status) {
    switch (status) {
        case GameAnalyticsClient::ProgressionStatus::Start: return "Start";
        case GameAnalyticsClient::ProgressionStatus::Complete: return "Complete";
        case GameAnalyticsClient::ProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a value that matches no enumerator, such as a cast integer.
    return "Complete";
}

void GameAnalyticsClient::Initialize(const Settings& settings) {
    // settings.enabled is just an argument to log here; whether anything is recorded follows the
    // flag given to the constructor.
    Record("Initialize", {{"enabled", settings.enabled}, {"gameKeySet", !settings.gameKey.empty()}});
    StartAsync(nullptr);
}

void GameAnalyticsClient::NewDesignEvent(const std::string& name, float value) {
    Record("NewDesignEvent", {{"name", name}, {"value", value}});
}

// Shares its call name with the float overload; the value is logged as a JSON string instead of a
// number.
void GameAnalyticsClient::NewDesignEvent(const std::string& name, const std::string& value) {
    Record("NewDesignEvent", {{"name", name}, {"value", value}});
}

void GameAnalyticsClient::NewProgressionEvent(ProgressionStatus status, const std::string& environment,
                                              const std::string& stage) {
    Record("NewProgressionEvent", {{"status", ProgressionStatusName(status)}, {"environment", environment}, {"stage", stage}});
}

}  // namespace services
