/*
 * Marks the session as recording and logs it; a missing project key becomes an empty one.
 */
#include "services/recorder/SessionRecorderClient.h"

#include "engine/core/Log.h"
#include "services/settings/ServiceSettings.h"

namespace services {

SessionRecorderClient::SetupOptions SessionRecorderClient::OptionsFromSettings() {
    return SetupOptions{ServiceSettings::GetOr("recorder.project_key", "")};
}

void SessionRecorderClient::StartRecording(const SetupOptions& options) {
    // Set before the key is checked, so recording() is true even without a key.
    recording_ = true;
    if (options.projectKey.empty()) {
        engine::Debug::Log("[SessionRecorder] Recording started without a project key.");
        return;
    }
    engine::Debug::Log("[SessionRecorder] Recording started for project {0}...", options.projectKey.substr(0, 6));
}

}  // namespace services
