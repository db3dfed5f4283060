#pragma once
// Starts the session-recording service when created, so the session is recorded from the start.
#include <memory>

#include "engine/scene/Component.h"
#include "services/recorder/SessionRecorderClient.h"

class SmartLookRecorder : public engine::Component {
public:
    SmartLookRecorder() = default;
    explicit SmartLookRecorder(std::shared_ptr<services::SessionRecorderClient> client) : client_(std::move(client)) {}

    void Awake() override;
    const services::SessionRecorderClient* client() const { return client_.get(); }

private:
    std::shared_ptr<services::SessionRecorderClient> client_;
};
