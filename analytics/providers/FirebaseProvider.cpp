/*
 * Checks the backend's dependencies on construction, then sends records as tagged text.
 */
#include "analytics/providers/FirebaseProvider.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace Analytics {

FirebaseProvider::FirebaseProvider(std::shared_ptr<services::MobileAnalyticsClient> client) : client_(std::move(client)) {
    if (!client_) throw std::runtime_error("The mobile analytics client is missing");
    // The callback shares the state, so it can outlive the provider.
    client_->CheckAndFixDependenciesAsync([client = client_, state = state_](services::MobileAnalyticsClient::DependencyStatus status) {
        if (status != services::MobileAnalyticsClient::DependencyStatus::Available) {
            engine::Debug::LogError("Could not resolve all analytics backend dependencies: {0}",
                                    services::DependencyStatusName(status));
        } else {
            state->app = client->DefaultInstance();
        }
        // Set after the handle, and also on failure; being ready does not mean app() holds a
        // value, so its users must test it.
        state->inited = true;
    });
}

void FirebaseProvider::FireEvent(const Events::StatEvent& event) {
    client_->LogEvent(event.EventName(), "", Events::ToBsonText(event.Arguments));
}

}  // namespace Analytics
