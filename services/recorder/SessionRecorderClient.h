#pragma once
// Stand-in client of the session-recording service: it cannot reach the service, so starting
// only logs that the recording began and with which project (the key is shown shortened).
#include <string>

namespace services {

class SessionRecorderClient {
public:
    struct SetupOptions {
        std::string projectKey;
    };

    virtual ~SessionRecorderClient() = default;
    virtual void StartRecording(const SetupOptions& options);
    bool recording() const { return recording_; }

    // From the "recorder.project_key" setting.
    static SetupOptions OptionsFromSettings();

private:
    bool recording_ = false;
};

}  // namespace services
