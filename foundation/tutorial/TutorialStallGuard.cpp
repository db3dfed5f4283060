/*
 * Holds a list of open waits that tickets refer to by number, and adds up real seconds for those
 * that cannot end. Open adds a wait, closing or destroying its ticket removes it, and Tick
 * advances the waits of one lesson. Tickets hold the list weakly, so closing one after the guard
 * is gone only resets the ticket.
 */
#include "foundation/tutorial/TutorialStallGuard.h"

#include <utility>
#include <vector>

struct TutorialStallGuard::Ticket::State {
    struct Wait {
        std::uint64_t id;
        WaitKind kind;
        std::string what;
        Place place;
        double stalled = 0.0;
    };
    std::vector<Wait> waits;
    // Clear does not reset this, so a ticket closed late cannot remove a newer wait. The first id
    // given is 1, which leaves 0 to mean a closed ticket.
    std::uint64_t nextId = 0;
};

TutorialStallGuard::TutorialStallGuard() : _state(std::make_shared<Ticket::State>()) {}

TutorialStallGuard::Ticket::Ticket(Ticket&& other) noexcept
    : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}

TutorialStallGuard::Ticket& TutorialStallGuard::Ticket::operator=(Ticket&& other) noexcept {
    if (this != &other) {
        Close();
        _state = std::move(other._state);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void TutorialStallGuard::Ticket::Close() {
    if (_id == 0) return;
    if (auto state = _state.lock()) std::erase_if(state->waits, [this](const State::Wait& w) { return w.id == _id; });
    _id = 0;
    _state.reset();
}

TutorialStallGuard::Ticket TutorialStallGuard::Open(WaitKind kind, std::string what, Place place) {
    Ticket ticket;
    ticket._state = _state;
    ticket._id = ++_state->nextId;
    _state->waits.push_back({ticket._id, kind, std::move(what), std::move(place)});
    return ticket;
}

std::optional<TutorialStallGuard::Stalled> TutorialStallGuard::Tick(const void* owner, float realSeconds,
                                                                    bool timeFrozenByTutorial, bool playerCanAct,
                                                                    float limit) {
    std::optional<Stalled> first;
    for (auto& w : _state->waits) {
        if (w.place.owner != owner) continue;
        bool stuck = false;
        switch (w.kind) {
            case WaitKind::Existence: stuck = true; break;
            case WaitKind::ScaledTime: stuck = timeFrozenByTutorial; break;
            case WaitKind::Player: stuck = !playerCanAct; break;
        }
        // With a limit of 60, 59 stuck seconds, one free frame and 2 more stuck seconds count as
        // 2, not 61.
        w.stalled = stuck ? w.stalled + realSeconds : 0.0;
        // The loop goes on after the first find, so that later waits are also counted for this
        // frame.
        if (!first && w.stalled >= limit) first = Stalled{w.kind, w.what, w.place, static_cast<float>(w.stalled)};
    }
    return first;
}

std::size_t TutorialStallGuard::OpenCount() const { return _state->waits.size(); }

void TutorialStallGuard::Clear() { _state->waits.clear(); }
