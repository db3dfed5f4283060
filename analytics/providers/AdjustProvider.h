#pragma once
// Provider of the second attribution service: each record is tracked by its name as the event
// token, without parameters. Ready once the service has started.
#include <memory>
#include <string>

#include "analytics/ParameterEvent.h"
#include "analytics/IAnalyticProvider.h"
#include "services/analytics/AttributionClientB.h"

namespace Analytics {

class AdjustProvider : public Providers::IAnalyticProvider {
public:
    AdjustProvider(std::shared_ptr<services::AttributionClientB> client, std::string appToken);
    bool Inited() const override { return *inited_; }
    void FireEvent(const Events::StatEvent& event) override { FireEvent(event.EventName(), {}); }
    // The map is not sent.
    void FireEvent(const std::string& eventName, const Events::TextParameters& values);

private:
    void InitAdjust(const std::string& appToken);

    std::shared_ptr<services::AttributionClientB> client_;
    std::shared_ptr<bool> inited_ = std::make_shared<bool>(false);
};

}  // namespace Analytics
