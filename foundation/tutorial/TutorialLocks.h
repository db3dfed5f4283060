#pragma once
// Everything tutorial actions switched in other parts of the game (input, time, widgets, glows,
// the hand), each with the way to put it back as it was before the tutorial first touched it.
// The executor puts everything back when every lesson is done, skipped or abandoned, so no run
// of the tutorial can leave the player with a locked or paused screen.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class TutorialLocks {
public:
    using Restore = std::function<void()>;

    // Soft switches persist between lessons; hard ones (input off, the full-screen locker on, a
    // tutorial time scale) are given back by the lesson that made them when it ends.
    enum class Kind { Soft, Hard };

    // Before an action switches `what` of the object with `objectId` (0 for something global):
    // only the first record of a pair is kept, so restoring returns to the state the tutorial
    // found. `owner` names the lesson that switched a hard lock.
    void Record(std::uint64_t objectId, const std::string& what, Restore restore, Kind kind = Kind::Soft,
                const void* owner = nullptr);
    bool Has(std::uint64_t objectId, const std::string& what) const;
    // Forgets a record without restoring it (the action itself put the thing back).
    void Forget(std::uint64_t objectId, const std::string& what);

    // Restores every record, newest first; each restore is its own error boundary.
    void ResetAll();
    // Restores the hard records `owner` made.
    void ReleaseHard(const void* owner);

    // Objects an action made or hid, under a key of its own, so that a later action finds them
    // again (a hidden element has left the registry). Forgotten by ResetAll.
    void Keep(const std::string& key, engine::GameObject& object);
    engine::GameObject* Kept(const std::string& key) const;
    void Drop(const std::string& key);

    std::size_t Count() const { return _records.size(); }
    // "what" of every record, oldest first.
    std::vector<std::string> Recorded() const;

private:
    struct Entry {
        std::uint64_t objectId;
        std::string what;
        Restore restore;
        Kind kind;
        const void* owner;
    };
    static void Run(Entry& entry);

    std::vector<Entry> _records;
    std::map<std::string, engine::Ref<engine::GameObject>> _kept;
};
