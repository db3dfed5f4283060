/*
 * Starts the second attribution service on construction and then tracks records by name alone.
 */
#include "analytics/providers/AdjustProvider.h"

#include <stdexcept>

namespace Analytics {

AdjustProvider::AdjustProvider(std::shared_ptr<services::AttributionClientB> client, std::string appToken)
    : client_(std::move(client)) {
    // Tests the member, since the parameter has been moved from, and does so before InitAdjust
    // uses it.
    if (!client_) throw std::runtime_error("The second attribution client is missing");
    InitAdjust(appToken);
}

void AdjustProvider::InitAdjust(const std::string& appToken) {
    services::AttributionClientB::Config config;
    config.appToken = appToken;
    config.environment = "production";
    config.allowSuppressLogLevel = true;
    config.logLevel = "info";
    config.sendInBackground = true;
    // The callback holds the shared flag, not the provider, so it stays valid if the provider is
    // gone.
    client_->Start(config, [inited = inited_] { *inited = true; });
}

void AdjustProvider::FireEvent(const std::string& eventName, const Events::TextParameters&) {
    client_->TrackEvent(eventName);
}

}  // namespace Analytics
