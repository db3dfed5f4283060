#pragma once
// The one door through which the game reports analytics. Records queue until every provider
// is ready and are then handed to each provider in list order, oldest first.
#include <deque>
#include <memory>
#include <vector>

#include "analytics/IAnalyticProvider.h"
#include "analytics/StatEvent.h"

namespace Analytics {

class Analytic {
public:
    static void FireEvent(std::shared_ptr<Events::StatEvent> record);

    static std::vector<std::shared_ptr<Providers::IAnalyticProvider>>& ProvidersList();
    static std::deque<std::shared_ptr<Events::StatEvent>>& EventsQueue();

private:
    static void DequeEvents();
};

}  // namespace Analytics
