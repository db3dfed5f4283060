/*
 * Keeps coroutines in a list and resumes each when its wait is met. Start runs a routine to its
 * first wait; later RunPhase calls test the wait of its innermost nested routine with Ready and
 * continue it through Resume. Ended, stopped or hostless entries go to Release, which frees the
 * coroutine but leaves an empty slot. Compact drops those slots once passDepth_ is back at 0,
 * because outer passes still index entries_ and hold references into it.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Routine::Handle RoutineScheduler::Innermost(Routine::Handle top) {
    Routine::Handle h = top;
    while (h && h.promise().child) h = h.promise().child;
    return h;
}

namespace {
// A condition is its own boundary: one that throws makes the routine resume with the error at its
// wait, where it ends the routine unless the routine catches it.
bool Holds(WaitRequest& wait, bool expected) {
    // With no condition, both Until and While count as met, whatever value is expected.
    if (!wait.condition) return true;
    try {
        return wait.condition() == expected;
    } catch (...) {
        wait.error = std::current_exception();
        return true;
    }
}
}  // namespace

bool RoutineScheduler::Ready(WaitRequest& wait, RoutinePhase phase) {
    const Time::State& t = Time::Mutable();
    switch (wait.kind) {
        case WaitKind::EndOfFrame: return phase == RoutinePhase::EndOfFrame;
        case WaitKind::FixedStep: return phase == RoutinePhase::FixedStep;
        default: break;
    }
    // A wait stamped with frame 12 is first considered at frame 13. EndOfFrame and FixedStep waits
    // have returned above and ignore the stamp.
    if (phase != RoutinePhase::Frame || t.frameCount <= wait.frame) return false;
    switch (wait.kind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::ScaledSeconds: return t.time >= wait.until;
        case WaitKind::RealSeconds: return t.realtime >= wait.until;
        case WaitKind::Until: return Holds(wait, true);
        case WaitKind::While: return Holds(wait, false);
        default: return false;
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Object& host) {
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = ++nextId_;
    entry->host = &host;
    // The shared token can still be read after the host is destroyed; the raw pointer serves as a
    // map key and for comparison.
    entry->hostLife = host.LifeToken();
    entry->routine = std::move(routine);
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    ++live_;
    ++perHost_[&host];
    RoutineHandle handle{ref.id};
    // The vector may grow while the routine runs (it may start others); the entry itself stays put.
    if (!Resume(ref)) {
        Release(ref);
        if (passDepth_ == 0) Compact();
        return {};
    }
    return handle;
}

bool RoutineScheduler::Resume(Entry& entry) {
    Routine::Handle top = entry.routine.handle();
    Routine::Handle inner = Innermost(top);
    entry.running = true;
    ++passDepth_;
    try {
        inner.resume();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    --passDepth_;
    entry.running = false;
    // A routine can be stopped from inside its own run. Release then just sets this flag, and the
    // caller frees the entry now that the coroutine is no longer executing.
    if (entry.stopped) return false;
    // The outermost coroutine decides: a child that finished leaves the entry alive.
    if (top.done()) {
        if (auto error = top.promise().error) {
            Debug::LogException(error);
        }
        return false;
    }
    return true;
}

// An entry is counted out once: the Valid check turns a second call into a no-op, and the return
// for a running entry comes before perHost_ and live_ change.
void RoutineScheduler::Release(Entry& entry) {
    if (!entry.routine.Valid()) return;
    entry.stopped = true;
    if (entry.running) return;  // destroyed when its resume returns
    auto it = perHost_.find(entry.host);
    if (it != perHost_.end() && --it->second <= 0) perHost_.erase(it);
    entry.routine = Routine();
    --live_;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : entries_) {
        if (e->id == handle.id && e->routine.Valid()) {
            Release(*e);
            break;
        }
    }
}

void RoutineScheduler::StopAllFor(const Object& host) {
    if (perHost_.find(&host) == perHost_.end()) return;
    for (auto& e : entries_) {
        if (e->host == &host && e->routine.Valid()) Release(*e);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    // A routine stopped while executing still owns its coroutine, so the flag is checked as well.
    for (const auto& e : entries_)
        if (e->id == handle.id) return e->routine.Valid() && !e->stopped;
    return false;
}

void RoutineScheduler::RunPhase(RoutinePhase phase) {
    ++passDepth_;
    // The size is taken once: with 3 entries, a fourth started during the pass is left for a later
    // one. Indexing also survives growth of the vector.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (!e.routine.Valid() || e.stopped) continue;
        if (!e.hostLife->alive) {
            Release(e);
            continue;
        }
        Routine::Handle inner = Innermost(e.routine.handle());
        if (!Ready(inner.promise().wait, phase)) continue;
        if (!Resume(e)) {
            e.running = false;
            e.stopped = false;
            Release(e);
        }
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<Entry>& e) { return !e->routine.Valid(); }),
                   entries_.end());
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) e->routine = Routine();
    entries_.clear();
    perHost_.clear();
    live_ = 0;
}

}  // namespace engine
