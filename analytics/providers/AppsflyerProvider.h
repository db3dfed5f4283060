#pragma once
// Provider of the first attribution service. Records are sent as a text map of their arguments;
// the attribution channel sends its own events by name and map. Ready once the service has
// started.
#include <memory>
#include <string>

#include "analytics/ParameterEvent.h"
#include "analytics/IAnalyticProvider.h"
#include "services/analytics/AttributionClientA.h"

namespace Analytics::Providers {

// The service's settings; also the form of the optional JSON settings text.
struct AppsFlyerProviderConfig {
    std::string devKey;
    std::string appId;
};

class AppsflyerProvider : public IAnalyticProvider {
public:
    // Resource read by PreloadConfiguration when present.
    static constexpr const char* ConfigResource = "Analytics/AppsFlyerProviderRelease";

    AppsflyerProvider(std::shared_ptr<services::AttributionClientA> client, AppsFlyerProviderConfig buildSettings);
    bool Inited() const override { return *inited_; }
    void FireEvent(const Events::StatEvent& event) override;
    // Sent only when ready; dropped otherwise.
    void FireEvent(const std::string& eventName, const Events::TextParameters& values);
    void Log(const std::string& method, const std::string& data);

    const AppsFlyerProviderConfig& config() const { return config_; }
    // The settings text, when shipped, replaces the build's settings; a member it lacks is empty.
    static AppsFlyerProviderConfig PreloadConfiguration(AppsFlyerProviderConfig buildSettings);

private:
    std::shared_ptr<services::AttributionClientA> client_;
    AppsFlyerProviderConfig config_;
    std::shared_ptr<bool> inited_ = std::make_shared<bool>(false);
};

}  // namespace Analytics::Providers
