#pragma once
// The one door through which the game reports analytics. The first touch creates one provider
// per service, in a fixed order, and from then on every record goes to all of them. Records
// fired before every provider is ready wait in a queue (bounded: the oldest go first, with one
// warning) and are delivered, oldest first, with the first record fired once all are ready.
// Beside the queue are side channels straight to one service. Nothing here throws into game
// code; all calls come on the main thread.
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "analytics/ParameterEvent.h"
#include "analytics/IAnalyticProvider.h"
#include "services/analytics/AnalyticsServices.h"

namespace Analytics {

namespace Providers {
class AppsflyerProvider;
}

class Analytic {
public:
    using ProviderList = std::vector<std::shared_ptr<Providers::IAnalyticProvider>>;
    using ProgressionStatus = services::GameAnalyticsClient::ProgressionStatus;

    static constexpr std::size_t MaxQueuedEvents = 10'000;

    static void FireEvent(std::shared_ptr<const Events::StatEvent> event);
    template <class E, class = std::enable_if_t<std::is_base_of_v<Events::StatEvent, std::decay_t<E>> &&
                                               !std::is_lvalue_reference_v<E>>>
    static void FireEvent(E&& event) {
        FireEvent(std::shared_ptr<const Events::StatEvent>(std::make_shared<std::decay_t<E>>(std::move(event))));
    }

    // Attribution channel: the record's name and text map to the attribution provider, without
    // the queue; dropped when that provider is missing or not ready.
    static void FireAppsflyer(const Events::ParameterEvent& event);
    // Game-analytics channel: a custom event with one value, and a progression event.
    static void FireBbEvent(const std::string& eventName, float value);
    static void FireBbEvent(const std::string& eventName, const std::string& value);
    static void FireBbProgress(ProgressionStatus status, const std::string& environment, const std::string& stage);

    // The first provider of class T that is ready; nullptr otherwise.
    template <class T>
    static T* GetProvider() {
        for (const auto& provider : ProvidersList())
            if (auto* typed = dynamic_cast<T*>(provider.get()); typed && typed->Inited()) return typed;
        return nullptr;
    }

    static const ProviderList& ProvidersList();
    static std::size_t QueuedEvents();
    // The clients in use; the battle reports its level events to `level` directly.
    static const services::AnalyticsServices& Services();

    // Before the first touch: the clients to use instead of those the settings describe.
    static void UseServices(services::AnalyticsServices services);
    // Tests only: back to "not created", with every provider and queued record dropped.
    static void ResetForTests();
    // Tests: a hub with exactly these providers and these service clients (none by default); an
    // attribution provider among them also serves the attribution channel.
    static void UseProvidersForTests(ProviderList providers, services::AnalyticsServices services = {});

    // "Namespace.Class" of a provider, as the delivery error names it.
    static std::string QualifiedTypeName(const Providers::IAnalyticProvider& provider);

    // The hub's state; defined where it is created.
    struct Hub;

private:
    static Hub& EnsureCreated();
    static void DequeEvents(Hub& hub);
};

}  // namespace Analytics
