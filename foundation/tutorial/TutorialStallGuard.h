#pragma once
// Watches what the running lesson waits for, so that a wait that can never end does not hold
// the player for ever: a wait for something to appear, for game time while the tutorial has
// stopped it, or for the player while the player cannot act. Each wait opens a ticket for as
// long as it waits; the executor ticks the guard every frame with real time and the state of
// the game, and abandons the lesson whose ticket has stalled for the limit.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class TutorialStallGuard {
public:
    enum class WaitKind {
        Existence,   // an element, slot, scene, manager, camera or hand to appear: always counts
        ScaledTime,  // game seconds: counts while the tutorial holds time at 0
        Player,      // a click, drag, turn or condition: counts while the player cannot act
    };

    // Where the waiting action stands: its step ("3", "3.2"), its key ("WaitScene") and the
    // lesson it belongs to.
    struct Place {
        std::string step;
        std::string key;
        const void* owner = nullptr;
    };

    struct Stalled {
        WaitKind kind;
        std::string what;
        Place place;
        float seconds;
    };

    class Ticket {
    public:
        Ticket() = default;
        Ticket(Ticket&& other) noexcept;
        Ticket& operator=(Ticket&& other) noexcept;
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;
        ~Ticket() { Close(); }
        void Close();
        bool open() const { return _id != 0; }

    private:
        friend class TutorialStallGuard;
        struct State;
        std::weak_ptr<State> _state;
        std::uint64_t _id = 0;
    };

    TutorialStallGuard();

    // The place's owner is the lesson that waits; ticks for other lessons leave it alone.
    Ticket Open(WaitKind kind, std::string what, Place place);

    // One frame of `realSeconds`. Returns the first ticket of `owner` that has now stalled
    // `limit` seconds in a row; a ticket that could end again starts counting afresh.
    std::optional<Stalled> Tick(const void* owner, float realSeconds, bool timeFrozenByTutorial, bool playerCanAct,
                                float limit);

    std::size_t OpenCount() const;
    // Every open ticket is forgotten (a stopped lesson's routines may not close theirs at once).
    void Clear();

private:
    std::shared_ptr<Ticket::State> _state;
};
