#pragma once
// Provider of the mobile analytics backend: each record becomes an event named after it with one
// unnamed parameter, the save-file JSON text of its arguments. Ready once the backend's
// dependency check has completed, whatever its result.
#include <memory>
#include <optional>

#include "analytics/IAnalyticProvider.h"
#include "services/analytics/MobileAnalyticsClient.h"

namespace Analytics {

class FirebaseProvider : public Providers::IAnalyticProvider {
public:
    explicit FirebaseProvider(std::shared_ptr<services::MobileAnalyticsClient> client);
    bool Inited() const override { return state_->inited; }
    void FireEvent(const Events::StatEvent& event) override;
    const std::optional<services::MobileAnalyticsClient::AppHandle>& app() const { return state_->app; }

private:
    struct State {
        bool inited = false;
        std::optional<services::MobileAnalyticsClient::AppHandle> app;
    };
    std::shared_ptr<services::MobileAnalyticsClient> client_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Analytics
