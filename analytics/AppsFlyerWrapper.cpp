/*
 * Links the attribution provider to two sources: callbacks passed on by Forward, and play minutes
 * sent through the hub's attribution channel.
 */
#include "analytics/AppsFlyerWrapper.h"

#include "analytics/Analytic.h"
#include "analytics/ParameterEvent.h"
#include "analytics/PlayTimeManager.h"
#include "analytics/ProfileAccess.h"
#include "analytics/providers/AppsflyerProvider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Analytics::MonoWrappers {

void AppsFlyerWrapper::Start() {
    engine::World::Current().DontDestroyOnLoad(gameObject());
    // This lookup creates the hub if nothing has touched it yet.
    provider_ = Analytic::GetProvider<Providers::AppsflyerProvider>();
    if (subscribed_) return;
    subscribed_ = true;
    // The listener is static and uses no member of this component. The flag above keeps a repeated
    // Start from sending each minute twice.
    PlayTimeManager::Instance().OnTrackPlaytimeMinute.Add(&AppsFlyerWrapper::OnPlayMinute);
}

void AppsFlyerWrapper::OnPlayMinute(int minutes) {
    // Minutes that pass without a profile are skipped, not saved up.
    if (!ProfileAccess::HasProfile()) return;
    Events::TextParameters data;
    data["time"] = std::to_string(minutes);
    Analytic::FireAppsflyer(Events::ParameterEvent(Events::EventType::Progress, "timer", data));
}

void AppsFlyerWrapper::Forward(const std::string& method, const std::string& data) {
    if (provider_ && provider_->Inited()) provider_->Log(method, data);
}

}  // namespace Analytics::MonoWrappers
