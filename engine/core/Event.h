#pragma once
// Multicast event: handlers run in subscription order over a snapshot taken when the raise
// begins, so a handler added during a raise is called from the next one. A handler removed
// during a raise (or whose owner died, or whose event was destroyed) is not called for the rest
// of it: a handler that frees an object never leads to a call into that object.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Identifies one registration; removing it takes out exactly that registration. 0 is never a
// registration.
using EventToken = std::uint64_t;

namespace detail {
// Logs an exception that left an event handler (engine-raised events are boundaries per handler).
void LogHandlerException(std::exception_ptr error) noexcept;
}  // namespace detail

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

private:
    struct Slot {
        EventToken token;
        Handler handler;
        std::shared_ptr<detail::Life> owner;  // empty: not tied to an object

        bool OwnerGone() const { return owner && !owner->alive; }
    };
    using List = std::vector<Slot>;
    // Shared with raises in progress, which read the current list after each handler to see
    // what was removed meanwhile, even when a handler destroyed the event itself.
    struct State {
        std::shared_ptr<const List> list;
    };

public:
    // The registrations and the lists of one raise; see Snapshot() and Run().
    struct Raise {
        std::shared_ptr<State> state;
        std::shared_ptr<const List> list;
    };

    Event() = default;
    // A copy has the same registrations (same tokens) but its own list from then on.
    Event(const Event& other) : lastToken_(other.lastToken_) {
        if (other.state_ && other.state_->list) state_ = std::make_shared<State>(State{other.state_->list});
    }
    Event& operator=(const Event& other) {
        if (this != &other) {
            std::shared_ptr<const List> list = other.state_ ? other.state_->list : nullptr;
            Publish(std::move(list));
            lastToken_ = std::max(lastToken_, other.lastToken_);
        }
        return *this;
    }
    Event(Event&& other) noexcept : state_(std::move(other.state_)), lastToken_(other.lastToken_) {}
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Clear();
            state_ = std::move(other.state_);
            lastToken_ = std::max(lastToken_, other.lastToken_);
        }
        return *this;
    }
    // A raise in progress calls no further handler of a destroyed event.
    ~Event() { Clear(); }

    EventToken Add(Handler handler) { return Insert(std::move(handler), nullptr); }
    // Tied to `owner`: skipped once the owner has been destroyed, and dropped from the list at a
    // later Add. The usual form for a component's `[this]` handler.
    EventToken Add(const Object& owner, Handler handler) { return Insert(std::move(handler), owner.LifeToken()); }
    // An owner that is already gone adds nothing and returns 0.
    template <class T>
    EventToken Add(const Ref<T>& owner, Handler handler) {
        const T* object = owner.Get();
        if (!object) return 0;
        return Add(static_cast<const Object&>(*object), std::move(handler));
    }

    // Returns whether a registration was removed.
    bool Remove(EventToken token) { return state_ && RemoveFrom(*state_, token); }

    void Clear() {
        if (state_) state_->list.reset();
    }
    // Registrations whose owner is still alive.
    std::size_t Count() const {
        const List* list = Current();
        if (!list) return 0;
        return static_cast<std::size_t>(std::count_if(list->begin(), list->end(), [](const Slot& s) { return !s.OwnerGone(); }));
    }
    bool HasListeners() const { return Count() > 0; }

    // Exceptions pass to the raiser and end the raise.
    template <class... Call>
    void Invoke(Call&&... args) const {
        if (!state_ || !state_->list) return;
        Run(Snapshot(), args...);
    }
    template <class... Call>
    void operator()(Call&&... args) const { Invoke(std::forward<Call>(args)...); }

    // Each handler is its own error boundary: an exception is logged and the next handler runs.
    // Events the engine raises use this.
    template <class... Call>
    void InvokeGuarded(Call&&... args) const {
        if (!state_ || !state_->list) return;
        RunGuarded(Snapshot(), detail::LogHandlerException, args...);
    }

    // For owners that take the snapshots of several events before running any of them.
    Raise Snapshot() const {
        if (!state_) return {};
        return Raise{state_, state_->list};
    }
    template <class... Call>
    static void Run(const Raise& raise, Call&... args) {
        if (!raise.list) return;
        for (const Slot& slot : *raise.list) {
            if (!Callable(raise, slot)) continue;
            slot.handler(args...);
        }
    }
    // `onError(std::exception_ptr)` hears every exception; the raise goes on.
    template <class OnError, class... Call>
    static void RunGuarded(const Raise& raise, OnError&& onError, Call&... args) {
        if (!raise.list) return;
        for (const Slot& slot : *raise.list) {
            if (!Callable(raise, slot)) continue;
            try {
                slot.handler(args...);
            } catch (...) {
                onError(std::current_exception());
            }
        }
    }

private:
    friend class Subscription;

    static typename List::const_iterator Find(const List& list, EventToken token) {
        // Tokens only grow and slots keep their order, so every list is sorted by token.
        auto it = std::lower_bound(list.begin(), list.end(), token, [](const Slot& s, EventToken t) { return s.token < t; });
        return it != list.end() && it->token == token ? it : list.end();
    }
    static bool Callable(const Raise& raise, const Slot& slot) {
        if (!slot.handler || slot.OwnerGone()) return false;
        const List* now = raise.state->list.get();
        if (now == raise.list.get()) return true;  // nothing changed since the raise began
        return now && Find(*now, slot.token) != now->end();
    }
    const List* Current() const { return state_ ? state_->list.get() : nullptr; }
    void Publish(std::shared_ptr<const List> list) {
        if (!state_) {
            if (!list) return;
            state_ = std::make_shared<State>();
        }
        state_->list = std::move(list);
    }
    EventToken Insert(Handler handler, std::shared_ptr<detail::Life> owner) {
        auto next = std::make_shared<List>();
        if (const List* list = Current()) {
            next->reserve(list->size() + 1);
            for (const Slot& slot : *list)
                if (!slot.OwnerGone()) next->push_back(slot);
        }
        EventToken token = ++lastToken_;
        next->push_back(Slot{token, std::move(handler), std::move(owner)});
        Publish(std::move(next));
        return token;
    }
    // Lets a Subscription outlive its event safely.
    std::weak_ptr<State> WeakState() const { return state_; }
    static bool RemoveFrom(State& state, EventToken token) {
        const List* list = state.list.get();
        if (!list || Find(*list, token) == list->end()) return false;
        auto next = std::make_shared<List>();
        next->reserve(list->size() - 1);
        for (const Slot& slot : *list)
            if (slot.token != token) next->push_back(slot);
        state.list = std::move(next);
        return true;
    }

    std::shared_ptr<State> state_;
    EventToken lastToken_ = 0;
};

// Removes its registration when it goes out of scope; an event that died first is left alone.
class Subscription {
public:
    Subscription() = default;
    template <class... A>
    Subscription(Event<A...>& event, EventToken token) {
        std::weak_ptr<typename Event<A...>::State> weak = event.WeakState();
        remove_ = [weak, token] {
            if (auto state = weak.lock()) Event<A...>::RemoveFrom(*state, token);
        };
    }
    Subscription(Subscription&& other) noexcept : remove_(std::move(other.remove_)) { other.remove_ = nullptr; }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            remove_ = std::move(other.remove_);
            other.remove_ = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Reset() {
        if (remove_) remove_();
        remove_ = nullptr;
    }

private:
    std::function<void()> remove_;
};

}  // namespace engine
