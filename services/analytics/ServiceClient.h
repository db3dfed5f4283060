#pragma once
// Base of the stand-in clients of the analytics services. None of the services can be reached
// from here, so a client "starts" like the real libraries do: asynchronously, becoming ready on
// a later frame and reporting that on the main thread. Every call it receives is appended as
// one JSON line to its own file (JsonLineLog). A client switched off by its setting still
// starts, so nothing waits for it forever, but records nothing.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace services {

class ServiceClient {
public:
    ServiceClient(std::string service, bool enabled);
    virtual ~ServiceClient() = default;
    ServiceClient(const ServiceClient&) = delete;
    ServiceClient& operator=(const ServiceClient&) = delete;

    const std::string& service() const;
    bool enabled() const;
    bool ready() const;
    std::filesystem::path LogPath() const;

    // Calls received before the start completed are kept, up to this many, and written then.
    static constexpr std::size_t MaxEarlyCalls = 1000;

protected:
    // Ready on a later frame (at once when no runtime runs); `onReady` then runs on the main thread.
    void StartAsync(std::function<void()> onReady);
    void Record(std::string_view call, nlohmann::ordered_json args = nlohmann::ordered_json::object());

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace services
