#pragma once
// Client of the game-analytics service: custom events with one value and progression events.
// Calls made before it has started are kept and sent once it has.
#include <string>

#include "services/analytics/ServiceClient.h"

namespace services {

class GameAnalyticsClient : public ServiceClient {
public:
    enum class ProgressionStatus { Start, Complete, Fail };
    struct Settings {
        bool enabled = true;
        std::string gameKey;
        std::string secretKey;
    };

    explicit GameAnalyticsClient(bool enabled = true) : ServiceClient("game_analytics", enabled) {}

    virtual void Initialize(const Settings& settings);
    virtual void NewDesignEvent(const std::string& name, float value);
    virtual void NewDesignEvent(const std::string& name, const std::string& value);
    virtual void NewProgressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage);
};

const char* ProgressionStatusName(GameAnalyticsClient::ProgressionStatus status);

}  // namespace services
