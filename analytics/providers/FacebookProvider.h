#pragma once
// Provider of the social network's app events: each record becomes an app event named after it
// with the record's arguments as parameters. Ready once the library's start has called back.
#include <memory>

#include "analytics/IAnalyticProvider.h"
#include "services/analytics/SocialEventsClient.h"

namespace Analytics {

class FacebookProvider : public Providers::IAnalyticProvider {
public:
    explicit FacebookProvider(std::shared_ptr<services::SocialEventsClient> client);
    bool Inited() const override { return *inited_; }
    void FireEvent(const Events::StatEvent& event) override;

private:
    std::shared_ptr<services::SocialEventsClient> client_;
    std::shared_ptr<bool> inited_ = std::make_shared<bool>(false);  // shared with the start callback
};

}  // namespace Analytics
