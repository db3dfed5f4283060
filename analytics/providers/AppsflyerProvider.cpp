/*
 * Settles the service's settings, starts it, and sends records as text maps. Sending and logging
 * both depend on the flag that the start callback sets.
 */
#include "analytics/providers/AppsflyerProvider.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace Analytics::Providers {

// Without a resource the build's settings stand. With one they are not merged: a text holding only
// "devKey" leaves "appId" empty even if the build had one.
AppsFlyerProviderConfig AppsflyerProvider::PreloadConfiguration(AppsFlyerProviderConfig buildSettings) {
    const auto text = engine::Resources::LoadText(ConfigResource);
    if (!text) return buildSettings;
    // The false turns off exceptions: malformed text gives a discarded value, which is not an
    // object and so takes the warning branch.
    const auto json = nlohmann::json::parse(text->text, nullptr, false);
    AppsFlyerProviderConfig read;
    if (!json.is_object()) {
        engine::Debug::LogWarning("[AppsflyerProvider] {0} is not a JSON object.", ConfigResource);
        return read;
    }
    if (auto it = json.find("devKey"); it != json.end() && it->is_string()) read.devKey = it->get<std::string>();
    if (auto it = json.find("appId"); it != json.end() && it->is_string()) read.appId = it->get<std::string>();
    return read;
}

AppsflyerProvider::AppsflyerProvider(std::shared_ptr<services::AttributionClientA> client,
                                     AppsFlyerProviderConfig buildSettings)
    : client_(std::move(client)), config_(PreloadConfiguration(std::move(buildSettings))) {
    if (!client_) throw std::runtime_error("The first attribution client is missing");
    client_->SetIsDebug(false);
    // The settings were read in the initializer list, so they are final before the service gets
    // them.
    client_->InitSDK(config_.devKey, config_.appId);
    client_->StartSDK([inited = inited_] { *inited = true; });
}

void AppsflyerProvider::FireEvent(const Events::StatEvent& event) {
    Events::TextParameters values;
    // The nested "Parameters" map becomes one entry holding compact JSON text.
    for (const auto& [key, value] : event.Arguments) values[key] = value.ToText();
    FireEvent(event.EventName(), values);
}

void AppsflyerProvider::FireEvent(const std::string& eventName, const Events::TextParameters& values) {
    if (!Inited()) return;
    client_->SendEvent(eventName, services::AttributionClientA::TextMap(values.begin(), values.end()));
}

void AppsflyerProvider::Log(const std::string& method, const std::string& data) {
    if (!Inited()) return;
    client_->Log(method, data);
}

}  // namespace Analytics::Providers
