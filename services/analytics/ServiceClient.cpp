/*
 * Turns service calls into JSON lines and holds them in memory until the client has started.
 * Record queues a line while the client is not ready and appends it to the log afterwards;
 * StartAsync makes the switch, writing the queue out before it runs the callback.
 */
#include "services/analytics/ServiceClient.h"

#include <deque>
#include <mutex>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "services/analytics/JsonLineLog.h"
#include "services/settings/MainThreadQueue.h"

namespace services {

struct ServiceClient::State {
    // log copies the service member, not name, which has been moved from by then; this relies on
    // service being declared before log.
    explicit State(std::string name, bool on) : service(std::move(name)), enabled(on), log(service) {}
    std::string service;
    bool enabled;
    bool ready = false;
    bool starting = false;
    bool droppedEarly = false;
    std::deque<std::string> early;
    JsonLineLog log;

    void BecomeReady() {
        ready = true;
        while (!early.empty()) {
            log.Append(early.front());
            early.pop_front();
        }
    }
};

ServiceClient::ServiceClient(std::string service, bool enabled)
    : state_(std::make_shared<State>(std::move(service), enabled)) {}

const std::string& ServiceClient::service() const { return state_->service; }
bool ServiceClient::enabled() const { return state_->enabled; }
bool ServiceClient::ready() const { return state_->ready; }
std::filesystem::path ServiceClient::LogPath() const { return state_->log.Path(); }

void ServiceClient::StartAsync(std::function<void()> onReady) {
    // The posted start shares ownership of the state, so it can still run after the client is
    // destroyed.
    auto state = state_;
    auto finish = [state, onReady = std::move(onReady)] {
        state->BecomeReady();
        if (onReady) onReady();
    };
    if (state->ready) {
        // On a client that is already ready the callback runs inside this call, not on a later
        // frame.
        if (onReady) finish();
        return;
    }
    if (!engine::Runtime::HasCurrent()) {
        finish();
        return;
    }
    state->starting = true;
    MainThreadQueue::Inbox()->Post(std::move(finish));
}

void ServiceClient::Record(std::string_view call, nlohmann::ordered_json args) {
    State& s = *state_;
    if (!s.enabled) return;
    nlohmann::ordered_json line;
    line["call"] = call;
    // The time is that of the call, even when the line is written later.
    line["utc"] = engine::DateTime::UtcNow().ToIsoString();
    line["args"] = std::move(args);
    // Indent -1 keeps the text on one line, and invalid UTF-8 is replaced where the default
    // handler would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (s.ready) {
        s.log.Append(text);
        return;
    }
    // With 1000 lines waiting, the next call pushes out the first and the queue stays at 1000.
    if (s.early.size() >= MaxEarlyCalls) {
        s.early.pop_front();
        if (!s.droppedEarly)
            engine::Debug::LogWarning("[{0}] More than {1} calls before the service started; the oldest are dropped.",
                                      s.service, MaxEarlyCalls);
        s.droppedEarly = true;
    }
    s.early.push_back(std::move(text));
}

}  // namespace services
