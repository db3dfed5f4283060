#pragma once
// The headless player's chain: after the way in, each subsystem's routine runs in the game's
// order, the next starting once the one before has ended. Routines act through real input
// (set-up steps that say so excepted) and print "[Tag] ..." lines. Headless, the game quits
// a few frames after the last routine; a window keeps running.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace content {

class AutoplayChain : public engine::Component {
public:
    using Run = std::function<engine::Routine(AutoplayChain&)>;
    struct Entry {
        std::string tag;  // the routine's line tag, for a failure that escapes it
        Run run;
    };

    // The game's routines in chain order; an issue that lands adds its routine in its place.
    static std::vector<Entry> Routines();
    // A launch straight into a battle: the raid's battle part for a raid, nothing otherwise.
    static std::vector<Entry> BattleRoutines();
    // --autoplay editor (developer builds): the village editor's routine alone.
    static std::vector<Entry> EditorRoutines();

    // Starts the given routines on a persistent object; they begin with its first frame step.
    static AutoplayChain& Begin(std::vector<Entry> entries);

    // Runs at quit, in the order added, after everything the chain did ("final" lines).
    void AtQuit(std::function<void()> action) { atQuit_.push_back(std::move(action)); }

    bool finished() const { return finished_; }
    engine::Event<> onFinished;

    static constexpr int QuitDelayFrames = 3;

protected:
    void Start() override;
    void OnApplicationQuit() override;

private:
    engine::Routine RunAll();

    std::vector<Entry> entries_;
    std::vector<std::function<void()>> atQuit_;
    bool finished_ = false;
};

}  // namespace content
