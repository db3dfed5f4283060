#pragma once
// Multicast event: handlers run in subscription order over a snapshot taken when the raise
// begins, so handlers added or removed during a raise take effect from the next one.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one registration; removing it takes out exactly that registration.
using EventToken = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler handler) {
        auto next = std::make_shared<std::vector<Slot>>(slots_ ? *slots_ : std::vector<Slot>{});
        EventToken token = ++lastToken_;
        next->push_back(Slot{token, std::move(handler)});
        slots_ = std::move(next);
        return token;
    }

    // Returns whether a registration was removed.
    bool Remove(EventToken token) {
        if (!slots_) return false;
        for (std::size_t i = 0; i < slots_->size(); ++i) {
            if ((*slots_)[i].token == token) {
                auto next = std::make_shared<std::vector<Slot>>(*slots_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                slots_ = std::move(next);
                return true;
            }
        }
        return false;
    }

    void Clear() { slots_.reset(); }
    std::size_t Count() const { return slots_ ? slots_->size() : 0; }
    bool HasListeners() const { return Count() > 0; }

    template <class... Call>
    void Invoke(Call&&... args) const {
        auto snapshot = slots_;  // keeps the raise's list alive while handlers edit the event
        if (!snapshot) return;
        for (const Slot& slot : *snapshot) {
            if (slot.handler) slot.handler(args...);
        }
    }

    template <class... Call>
    void operator()(Call&&... args) const { Invoke(std::forward<Call>(args)...); }

private:
    struct Slot {
        EventToken token;
        Handler handler;
    };
    std::shared_ptr<const std::vector<Slot>> slots_;
    EventToken lastToken_ = 0;
};

// Removes its registration when it goes out of scope; for owners that outlive nothing they
// subscribe to, keep the token instead.
class Subscription {
public:
    Subscription() = default;
    template <class E>
    Subscription(E& event, EventToken token)
        : remove_([&event, token] { event.Remove(token); }) {}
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
