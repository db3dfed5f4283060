/*
 * Starts session recording when the component awakes, logging before and after.
 */
#include "analytics/SmartLookRecorder.h"

#include "engine/core/Log.h"

void SmartLookRecorder::Awake() {
    engine::Debug::Log("[SmartLookRecorder] Start of the session recorder begins.");
    // A repeated Awake reuses the client and only asks it to start again.
    if (!client_) client_ = std::make_shared<services::SessionRecorderClient>();
    client_->StartRecording(services::SessionRecorderClient::OptionsFromSettings());
    engine::Debug::Log("[SmartLookRecorder] Start of the session recorder has ended.");
}
