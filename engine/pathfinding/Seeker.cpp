/*
 * Sends one path request at a time to the system and filters what comes back. The path carries a
 * wrapper callback that compares it with current_, so replacing or clearing current_ is enough to
 * silence an older request.
 */
#include "engine/pathfinding/Seeker.h"

#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/runtime/Runtime.h"

namespace engine {

std::shared_ptr<Path> Seeker::StartPath(const Vector3& start, const Vector3& end, OnPathDelegate callback) {
    return StartPath(Path::Construct(start, end), std::move(callback));
}

std::shared_ptr<Path> Seeker::StartPath(std::shared_ptr<Path> path, OnPathDelegate callback) {
    if (!path) return path;
    CancelCurrentPathRequest();
    // The seeker's own mask, tags and penalties overwrite those set on the path.
    path->graphMask = graphMask;
    path->traversableTags = traversableTags;
    path->tagPenalties = tagPenalties;
    // Taken before the wrapper replaces path->callback, or the path's own callback would be lost.
    OnPathDelegate user = callback ? std::move(callback) : std::move(path->callback);
    Ref<Seeker> self(this);
    std::weak_ptr<Path> weak = path;
    path->callback = [self, user = std::move(user), weak](Path& done) {
        Seeker* seeker = self.Get();
        // A destroyed seeker, or one that moved on to another request, hears nothing.
        if (!seeker || seeker->current_.get() != &done) return;
        if (user) user(done);
        // The callback may have destroyed the seeker.
        if (Seeker* still = self.Get()) still->onPathComplete_.InvokeGuarded(done);
    };
    current_ = path;
    PathfindingSystem::Instance().StartPath(path);
    return path;
}

void Seeker::CancelCurrentPathRequest() {
    // Only an unfinished path is cancelled and dropped; a finished one stays readable through
    // GetCurrentPath.
    if (current_ && !current_->IsDone()) current_->cancelled_ = true;
    if (current_ && current_->cancelled_) current_.reset();
}

bool Seeker::IsDone() const { return !current_ || current_->IsDone(); }

void Seeker::OnDisable() { CancelCurrentPathRequest(); }

}  // namespace engine
