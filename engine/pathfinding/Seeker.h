#pragma once
// Asks the path-finding system for paths on behalf of its object: which graphs, which tags may
// be walked and what each tag costs. One request at a time: a new one cancels the previous.
// Results and callbacks arrive on the main thread in FramePhase::EarlyUpdate.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/pathfinding/Path.h"
#include "engine/scene/Component.h"

namespace engine {

class Seeker : public Component {
public:
    std::uint32_t graphMask = ~0u;
    std::uint32_t traversableTags = ~0u;
    std::array<int, 32> tagPenalties{};
    bool drawGizmos = false;

    // Starts a path from start to end; the callback (or, without one, the path's own) runs once
    // the path is done, unless it was cancelled first. OnPathComplete is raised too.
    std::shared_ptr<Path> StartPath(const Vector3& start, const Vector3& end, OnPathDelegate callback = nullptr);
    std::shared_ptr<Path> StartPath(std::shared_ptr<Path> path, OnPathDelegate callback = nullptr);
    // The current request is dropped: it will not call back. IsDone() is true afterwards.
    void CancelCurrentPathRequest();
    // No request, or the current one is done.
    bool IsDone() const;
    const std::shared_ptr<Path>& GetCurrentPath() const { return current_; }
    Event<Path&>& OnPathComplete() { return onPathComplete_; }

    void OnDisable() override;

private:
    std::shared_ptr<Path> current_;
    Event<Path&> onPathComplete_;
};

}  // namespace engine
