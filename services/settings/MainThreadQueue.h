#pragma once
// Hands work done elsewhere (a worker thread, a service's start) back to the main thread: posts
// wait in an inbox that the runtime drains at the start of a later frame (EarlyUpdate). The
// inbox is shared, so a worker that outlives the runtime posts into it harmlessly.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/runtime/EngineSystem.h"

namespace services {

class MainThreadInbox {
public:
    // Safe from any thread. The work runs on the main thread in a frame after the one it was
    // posted in.
    void Post(std::function<void()> work);
    // Runs what is due (posted before `frame`); work posted while it runs waits for the next drain.
    void Drain(std::int64_t frame);
    // Everything, whatever its frame: at quit, when no further frame comes.
    void DrainAll();
    std::size_t Pending() const;

private:
    struct Item {
        std::int64_t frame;
        std::function<void()> work;
    };
    mutable std::mutex mutex_;
    std::vector<Item> items_;
};

class MainThreadQueue : public engine::EngineSystem {
public:
    // The running runtime's inbox; call on the main thread and keep the pointer for workers.
    static std::shared_ptr<MainThreadInbox> Inbox();
    void OnPhase(engine::FramePhase phase, engine::Runtime& runtime) override;

private:
    std::shared_ptr<MainThreadInbox> inbox_ = std::make_shared<MainThreadInbox>();
};

}  // namespace services
