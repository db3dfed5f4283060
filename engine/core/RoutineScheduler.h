#pragma once
// Runs the routines of one runtime: each sits on one wait and is resumed in the frame phase
// that wait belongs to. Routines started during a pass are not resumed again in that pass.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

enum class RoutinePhase { Frame, EndOfFrame, FixedStep };

class RoutineScheduler {
public:
    // Runs the routine at once to its first wait; an empty handle when it ended there.
    RoutineHandle Start(Routine routine, const Object& host);
    void Stop(RoutineHandle handle);
    void StopAllFor(const Object& host);
    bool IsRunning(RoutineHandle handle) const;
    void RunPhase(RoutinePhase phase);
    std::size_t Count() const { return live_; }
    void Clear();

private:
    struct Entry {
        std::uint64_t id;
        const Object* host;
        std::shared_ptr<detail::Life> hostLife;
        Routine routine;
        bool running = false;
        bool stopped = false;
    };
    // Resumes the innermost routine of the entry; false when the entry has ended.
    bool Resume(Entry& entry);
    static Routine::Handle Innermost(Routine::Handle top);
    static bool Ready(WaitRequest& wait, RoutinePhase phase);
    void Release(Entry& entry);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Object*, int> perHost_;
    std::uint64_t nextId_ = 0;
    std::size_t live_ = 0;
    int passDepth_ = 0;
};

}  // namespace engine
