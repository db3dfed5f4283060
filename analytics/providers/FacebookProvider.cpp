/*
 * Starts the social network's library when needed, activates the app, and sends records as plain
 * JSON.
 */
#include "analytics/providers/FacebookProvider.h"

#include <stdexcept>

namespace Analytics {

FacebookProvider::FacebookProvider(std::shared_ptr<services::SocialEventsClient> client) : client_(std::move(client)) {
    if (!client_) throw std::runtime_error("The social events client is missing");
    if (!client_->IsInitialized()) {
        // Captures shared pointers instead of this, so the callback does not depend on the
        // provider's lifetime. Activation comes before the flag is set.
        client_->Init([client = client_, inited = inited_] {
            client->ActivateApp();
            *inited = true;
        });
    } else {
        client_->ActivateApp();
        *inited_ = true;
    }
}

void FacebookProvider::FireEvent(const Events::StatEvent& event) {
    client_->LogAppEvent(event.EventName(), std::nullopt, Events::ToJson(event.Arguments));
}

}  // namespace Analytics
