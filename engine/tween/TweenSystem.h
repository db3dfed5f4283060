#pragma once
// Steps every live tween once a frame: normal tweens after Update and routines, late tweens
// after LateUpdate, each on scaled or real time. Created on first use by the tween functions.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/runtime/EngineSystem.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

class TweenSystem : public EngineSystem {
public:
    TweenSystem() = default;
    ~TweenSystem() override;

    void OnPhase(FramePhase phase, Runtime& runtime) override;

    void Add(std::shared_ptr<detail::TweenCore> tween);
    // Steps the tweens of one update type by the given scaled and real seconds.
    void Step(UpdateType type, float scaledDelta, float unscaledDelta);

    // Each returns how many tweens it ended. Tweens inside sequences answer through their sequence.
    int Kill(const TweenTarget& target, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const TweenTarget& target, bool withCallbacks = true);
    bool IsTweening(const TweenTarget& target) const;
    std::size_t ActiveCount() const;

    // Tweens on scaled time step by Time::smoothDeltaTime while set.
    bool useSmoothDeltaTime = false;

private:
    void Merge();
    void Sweep();
    template <class Pred, class Act>
    int ForEachLive(Pred pred, Act act);

    std::vector<std::shared_ptr<detail::TweenCore>> live_;
    // Tweens made since the last step join at the next one, so a callback never sees the list change.
    std::vector<std::shared_ptr<detail::TweenCore>> added_;
};

}  // namespace engine::tween
