#pragma once
// Receives the first attribution service's conversion callbacks and reports every play minute
// to it as "timer". Survives scene changes; subscribes once, when it starts.
#include <string>

#include "engine/scene/Component.h"

namespace Analytics::Providers {
class AppsflyerProvider;
}

namespace Analytics::MonoWrappers {

class AppsFlyerWrapper : public engine::Component {
public:
    void Start() override;

    void onConversionDataSuccess(const std::string& data) { Forward("onConversionDataSuccess", data); }
    void onConversionDataFail(const std::string& data) { Forward("onConversionDataFail", data); }
    void onAppOpenAttribution(const std::string& data) { Forward("onAppOpenAttribution", data); }
    void onAppOpenAttributionFailure(const std::string& data) { Forward("onAppOpenAttributionFailure", data); }

    bool HasProvider() const { return provider_ != nullptr; }

private:
    void Forward(const std::string& method, const std::string& data);
    static void OnPlayMinute(int minutes);

    // The provider found ready at the start, or none for the whole run. The hub keeps its
    // providers for the run, so the pointer stays valid.
    Providers::AppsflyerProvider* provider_ = nullptr;
    bool subscribed_ = false;
};

}  // namespace Analytics::MonoWrappers
