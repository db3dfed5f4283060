/*
 * Builds the hub on first use and passes game records through it. A record goes into the hub's
 * queue, and once each provider reports Inited the queue is drained front to back, handing every
 * record to the providers in list order. The side channels skip the queue and call one client or
 * provider directly, if it exists. All of this state sits in a single function-local slot that
 * EnsureCreated fills, and the test helpers replace or clear that slot.
 */
#include "analytics/Analytic.h"

#include <deque>
#include <exception>
#include <optional>

#include "analytics/providers/AdjustProvider.h"
#include "analytics/providers/AppsflyerProvider.h"
#include "analytics/providers/FacebookProvider.h"
#include "analytics/providers/FirebaseProvider.h"
#include "analytics/providers/MAXProvider.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "services/settings/ServiceSettings.h"

namespace Analytics {

struct Analytic::Hub {
    ProviderList providers;
    std::deque<std::shared_ptr<const Events::StatEvent>> eventsQueue;
    // The same object as the entry in `providers`, kept under its concrete type so that
    // FireAppsflyer needs no cast; null when its creation failed.
    std::shared_ptr<Providers::AppsflyerProvider> appsflyerProvider;
    services::AnalyticsServices services;
    // True while DequeEvents runs, so that a nested FireEvent does not start a second drain.
    bool draining = false;
    bool overflowWarned = false;
};

namespace {

// An empty slot means "not created yet". QueuedEvents relies on this to answer 0 without building
// the hub.
std::optional<Analytic::Hub>& hubSlot() {
    static std::optional<Analytic::Hub> hub;
    return hub;
}

std::optional<services::AnalyticsServices>& injected() {
    static std::optional<services::AnalyticsServices> services;
    return services;
}

// Runs f and logs whatever it throws, including types not derived from std::exception, so the
// caller carries on.
template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
}

}  // namespace

// The slot is filled before the providers are built, so a nested call during creation gets this
// same hub, with the providers added so far, instead of starting another. It also means that a
// provider which failed to build is not tried again on later calls.
Analytic::Hub& Analytic::EnsureCreated() {
    auto& slot = hubSlot();
    if (slot) return *slot;
    Hub& hub = slot.emplace();
    hub.services = injected() ? *injected() : services::AnalyticsServices::FromSettings();
    const auto& s = hub.services;
    using services::ServiceSettings;

    // The first two providers each have their own try block: if one fails, it is logged and the
    // next is still created.
    try {
        hub.providers.push_back(std::make_shared<FacebookProvider>(s.social));
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
    }
    try {
        hub.providers.push_back(std::make_shared<FirebaseProvider>(s.mobile));
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
    }
    // One unit: a failure ends the creation, keeping what was appended before it.
    try {
        auto appsflyer = std::make_shared<Providers::AppsflyerProvider>(
            s.attributionA, Providers::AppsFlyerProviderConfig{ServiceSettings::GetOr("attribution_a.dev_key", ""),
                                                               ServiceSettings::GetOr("attribution_a.app_id", "")});
        // Set before the remaining steps, so the attribution channel keeps working even if a later
        // provider in this block throws.
        hub.appsflyerProvider = appsflyer;
        hub.providers.push_back(appsflyer);
        hub.providers.push_back(std::make_shared<MAXProvider>());
        if (s.game) {
            s.game->Initialize(services::GameAnalyticsClient::Settings{
                true, ServiceSettings::GetOr("game_analytics.game_key", ""),
                ServiceSettings::GetOr("game_analytics.secret_key", "")});
        }
        hub.providers.push_back(
            std::make_shared<AdjustProvider>(s.attributionB, ServiceSettings::GetOr("attribution_b.app_token", "")));
    } catch (const std::exception& e) {
        engine::Debug::LogError("[Analytic] Creation of the providers stopped: {0}", e.what());
    }
    Guarded([&] {
        if (s.level) s.level->Activate();
    });
    return hub;
}

// A null record is ignored. The record is queued even when all providers are ready, so it cannot
// overtake older ones that still wait.
void Analytic::FireEvent(std::shared_ptr<const Events::StatEvent> event) {
    if (!event) return;
    Guarded([&] {
        Hub& hub = EnsureCreated();
        // Room is made before the push, so the queue never exceeds the limit: with 10,000 records
        // waiting, the next one pushes out the oldest and the size stays 10,000.
        if (hub.eventsQueue.size() >= MaxQueuedEvents) {
            hub.eventsQueue.pop_front();
            if (!hub.overflowWarned)
                engine::Debug::LogWarning(
                    "[Analytic] More than {0} events wait for the analytics providers; the oldest are dropped.",
                    MaxQueuedEvents);
            hub.overflowWarned = true;
        }
        hub.eventsQueue.push_back(std::move(event));
        // One provider that is not ready holds back delivery to all of them; the record stays
        // queued for a later call. With an empty provider list the check passes and the drain
        // simply discards the records.
        for (const auto& provider : hub.providers)
            if (!provider->Inited()) return;
        // A provider that fires a record while handling one only queues it; this loop delivers it.
        if (hub.draining) return;
        DequeEvents(hub);
    });
}

void Analytic::DequeEvents(Hub& hub) {
    hub.draining = true;
    while (!hub.eventsQueue.empty()) {
        // The record leaves the queue before delivery. A provider may fire new records meanwhile,
        // and an overflow then pops the front, which must not be the record being delivered.
        auto event = std::move(hub.eventsQueue.front());
        hub.eventsQueue.pop_front();
        // Iterating over a copy keeps the loop valid, and the providers alive, if the hub's list
        // changes during delivery.
        const ProviderList providers = hub.providers;
        for (const auto& provider : providers) {
            try {
                provider->FireEvent(*event);
            } catch (...) {
                // A failure concerns one provider and one record: the remaining providers still
                // get the record, and it is not queued again. EventName is virtual and may itself
                // throw, in which case the name is logged empty.
                std::string name;
                Guarded([&] { name = event->EventName(); });
                engine::Debug::LogError("Unable to log event {0} using {1} provider", name, QualifiedTypeName(*provider));
            }
        }
    }
    // The backlog is gone, so a later overflow may warn again.
    hub.overflowWarned = false;
    hub.draining = false;
}

void Analytic::FireAppsflyer(const Events::ParameterEvent& event) {
    Guarded([&] {
        Hub& hub = EnsureCreated();
        if (hub.appsflyerProvider) hub.appsflyerProvider->FireEvent(event.EventName(), event.EventData);
    });
}

void Analytic::FireBbEvent(const std::string& eventName, float value) {
    Guarded([&] {
        Hub& hub = EnsureCreated();
        if (hub.services.game) hub.services.game->NewDesignEvent(eventName, value);
    });
}

void Analytic::FireBbEvent(const std::string& eventName, const std::string& value) {
    Guarded([&] {
        Hub& hub = EnsureCreated();
        if (hub.services.game) hub.services.game->NewDesignEvent(eventName, value);
    });
}

void Analytic::FireBbProgress(ProgressionStatus status, const std::string& environment, const std::string& stage) {
    Guarded([&] {
        Hub& hub = EnsureCreated();
        if (hub.services.game) hub.services.game->NewProgressionEvent(status, environment, stage);
    });
}

const Analytic::ProviderList& Analytic::ProvidersList() {
    // Gives the failure path something to refer to, since the method returns a reference.
    static const ProviderList none;
    try {
        return EnsureCreated().providers;
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        return none;
    }
}

std::size_t Analytic::QueuedEvents() { return hubSlot() ? hubSlot()->eventsQueue.size() : 0; }

const services::AnalyticsServices& Analytic::Services() { return EnsureCreated().services; }

void Analytic::UseServices(services::AnalyticsServices services) { injected() = std::move(services); }

// Fills the slot directly, so EnsureCreated finds a hub and skips its own setup, including
// Initialize on the game client and Activate on the level client.
void Analytic::UseProvidersForTests(ProviderList providers, services::AnalyticsServices services) {
    hubSlot().reset();
    Hub& hub = hubSlot().emplace();
    hub.providers = std::move(providers);
    hub.services = std::move(services);
    for (const auto& provider : hub.providers)
        if (auto appsflyer = std::dynamic_pointer_cast<Providers::AppsflyerProvider>(provider)) hub.appsflyerProvider = appsflyer;
}

void Analytic::ResetForTests() {
    hubSlot().reset();
    injected().reset();
}

std::string Analytic::QualifiedTypeName(const Providers::IAnalyticProvider& provider) {
    // typeid on a reference to a polymorphic type yields the object's real class, not the
    // interface.
    const std::string full = engine::TypeName(typeid(provider));
    std::string name;
    name.reserve(full.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        // Each "::" pair becomes one dot and the extra step skips its second colon, so "A::B"
        // gives "A.B"; a single colon is copied as it is.
        if (full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += full[i];
        }
    }
    return name;
}

}  // namespace Analytics
