#include "analytics/Analytic.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"

namespace Analytics {
namespace {

// "Analytics.FirebaseProvider": the provider's namespace and class, as the error line names it.
std::string QualifiedName(const Providers::IAnalyticProvider& provider) {
    int status = 0;
    char* raw = abi::__cxa_demangle(typeid(provider).name(), nullptr, nullptr, &status);
    const std::string full = status == 0 && raw ? raw : typeid(provider).name();
    std::free(raw);
    std::string name;
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += full[i];
        }
    }
    return name;
}

}  // namespace

std::vector<std::shared_ptr<Providers::IAnalyticProvider>>& Analytic::ProvidersList() {
    static std::vector<std::shared_ptr<Providers::IAnalyticProvider>> providers;
    return providers;
}

std::deque<std::shared_ptr<Events::StatEvent>>& Analytic::EventsQueue() {
    static std::deque<std::shared_ptr<Events::StatEvent>> queue;
    return queue;
}

void Analytic::FireEvent(std::shared_ptr<Events::StatEvent> record) {
    if (!record) return;
    EventsQueue().push_back(std::move(record));
    for (const auto& provider : ProvidersList())
        if (!provider->Inited()) return;
    DequeEvents();
}

void Analytic::DequeEvents() {
    auto& queue = EventsQueue();
    while (!queue.empty()) {
        std::shared_ptr<Events::StatEvent> record = std::move(queue.front());
        queue.pop_front();
        // A copy of the list: a provider may be added while records are handed over.
        const auto providers = ProvidersList();
        for (const auto& provider : providers) {
            try {
                provider->FireEvent(*record);
            } catch (const std::exception&) {
                engine::Debug::LogError("Unable to log event {0} using {1} provider", record->EventName(), QualifiedName(*provider));
            }
        }
    }
}

}  // namespace Analytics
