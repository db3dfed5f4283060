/*
 * Owns the running tweens and steps them in two phases of the frame. New tweens wait in added_
 * until the next Step merges them, so a callback can create tweens without disturbing the list
 * being walked. Ending a tween only clears its active flag; the entry is removed by Sweep after
 * the loop. Children of sequences are passed over throughout, since their sequence steps them.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::tween {

TweenSystem::~TweenSystem() {
    // The runtime is going away: tweens end without callbacks, and handles read them as ended.
    for (auto* list : {&live_, &added_}) {
        for (auto& t : *list) {
            // Set directly, because Kill would fire onKill.
            t->active = false;
            t->ReleaseCallbacks();
        }
    }
}

void TweenSystem::Add(std::shared_ptr<detail::TweenCore> tween) { added_.push_back(std::move(tween)); }

void TweenSystem::OnPhase(FramePhase phase, Runtime&) {
    // Smoothing affects scaled time only; unscaled tweens get the plain delta.
    const float scaled = useSmoothDeltaTime ? Time::smoothDeltaTime() : Time::deltaTime();
    if (phase == FramePhase::Tweens) Step(UpdateType::Normal, scaled, Time::unscaledDeltaTime());
    else if (phase == FramePhase::LateTweens) Step(UpdateType::Late, scaled, Time::unscaledDeltaTime());
}

void TweenSystem::Merge() {
    if (added_.empty()) return;
    live_.insert(live_.end(), std::make_move_iterator(added_.begin()), std::make_move_iterator(added_.end()));
    added_.clear();
}

// A handle may keep an ended tween in memory after it leaves the list, so its callbacks and what
// they captured are released first. Owned tweens leave with their callbacks intact.
void TweenSystem::Sweep() {
    for (auto& t : live_)
        if (!t->active) t->ReleaseCallbacks();
    std::erase_if(live_, [](const auto& t) { return !t->active || t->owned; });
}

void TweenSystem::Step(UpdateType type, float scaledDelta, float unscaledDelta) {
    Merge();
    const std::size_t count = live_.size();
    bool anyEnded = false;
    for (std::size_t i = 0; i < count; ++i) {
        // A plain pointer is enough here: killing leaves the entry in live_ until Sweep.
        detail::TweenCore* t = live_[i].get();
        // Also catches tweens killed between steps or by an earlier tween's callback in this one.
        if (!t->active || t->owned) {
            anyEnded = true;
            continue;
        }
        if (t->updateType != type || !t->playing) continue;
        try {
            t->Step(t->unscaled ? unscaledDelta : scaledDelta);
        } catch (...) {
            // A getter or setter that throws would throw every frame: the tween ends here.
            Debug::LogException(std::current_exception());
            // Still fires onKill, but not onComplete.
            t->Kill(false);
        }
        anyEnded = anyEnded || !t->active;
    }
    if (anyEnded) Sweep();
}

// Acting on a tween can run callbacks that add more. The size is therefore read on each pass, and
// the pointer is copied so that the tween outlives a reallocation of the list. Matching tweens
// added to added_ meanwhile are visited and counted too.
template <class Pred, class Act>
int TweenSystem::ForEachLive(Pred pred, Act act) {
    int n = 0;
    for (auto* list : {&live_, &added_}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::shared_ptr<detail::TweenCore> t = (*list)[i];
            if (!t->active || t->owned || !pred(*t)) continue;
            act(*t);
            ++n;
        }
    }
    return n;
}

// An empty target selects nothing.
int TweenSystem::Kill(const TweenTarget& target, bool complete) {
    if (target.empty()) return 0;
    return ForEachLive([&](const detail::TweenCore& t) { return t.target.key() == target.key(); },
                       [&](detail::TweenCore& t) { t.Kill(complete); });
}

int TweenSystem::KillById(std::string_view id, bool complete) {
    return ForEachLive([&](const detail::TweenCore& t) { return t.id == id; },
                       [&](detail::TweenCore& t) { t.Kill(complete); });
}

int TweenSystem::KillAll(bool complete) {
    return ForEachLive([](const detail::TweenCore&) { return true; },
                       [&](detail::TweenCore& t) { t.Kill(complete); });
}

int TweenSystem::Complete(const TweenTarget& target, bool withCallbacks) {
    if (target.empty()) return 0;
    // Tweens kept after completion are left out, so the result counts only those this call
    // finishes.
    return ForEachLive([&](const detail::TweenCore& t) { return t.target.key() == target.key() && !t.complete; },
                       [&](detail::TweenCore& t) { t.Complete(withCallbacks); });
}

// Paused and delayed tweens count as tweening; completed ones that were kept do not.
bool TweenSystem::IsTweening(const TweenTarget& target) const {
    if (target.empty()) return false;
    for (auto* list : {&live_, &added_})
        for (const auto& t : *list)
            if (t->active && !t->owned && t->target.key() == target.key() && !t->complete) return true;
    return false;
}

// Includes tweens still waiting to be merged and, unlike IsTweening, completed ones that were
// kept.
std::size_t TweenSystem::ActiveCount() const {
    std::size_t n = 0;
    for (auto* list : {&live_, &added_})
        for (const auto& t : *list) n += t->active && !t->owned;
    return n;
}

}  // namespace engine::tween
