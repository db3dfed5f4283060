#pragma once
// The multicast event of the battle objects. Each handler is its own error boundary: one that
// throws is logged and the handlers after it still run, so a death or removal always reaches
// every listener (a throwing skill must not leave a building half dead).
#include <functional>
#include <utility>

#include "engine/core/Event.h"

namespace BQInterfaces {

template <class... Args>
class SafeEvent {
public:
    using Handler = std::function<void(Args...)>;

    // An empty handler adds nothing and returns 0.
    engine::EventToken Add(Handler handler) { return handler ? event_.Add(std::move(handler)) : 0; }
    // Skipped once `owner` has been destroyed.
    engine::EventToken Add(const engine::Object& owner, Handler handler) {
        return handler ? event_.Add(owner, std::move(handler)) : 0;
    }
    void Remove(engine::EventToken token) { event_.Remove(token); }
    void Clear() { event_.Clear(); }
    std::size_t Count() const { return event_.Count(); }
    bool HasListeners() const { return event_.HasListeners(); }

    template <class... Call>
    void Invoke(Call&&... args) const {
        event_.InvokeGuarded(std::forward<Call>(args)...);
    }

private:
    engine::Event<Args...> event_;
};

}  // namespace BQInterfaces
