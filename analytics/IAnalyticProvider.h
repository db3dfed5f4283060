#pragma once
// One analytics service as the hub sees it: whether it accepts events yet, and the hand-over of
// one record.
#include "analytics/StatEvent.h"

namespace Analytics::Providers {

class IAnalyticProvider {
public:
    virtual ~IAnalyticProvider() = default;
    virtual bool Inited() const = 0;
    virtual void FireEvent(const Events::StatEvent& event) = 0;
};

}  // namespace Analytics::Providers
