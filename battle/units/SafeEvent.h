#pragma once
// The multicast event of the battle objects. Each handler is its own error boundary: one that
// throws is logged and the handlers after it still run, so a death or removal always reaches
// every listener (a throwing skill must not leave a building half dead).
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace BQInterfaces {

template <class... Args>
class SafeEvent {
public:
    using Handler = std::function<void(Args...)>;

    engine::EventToken Add(Handler handler) {
        if (!handler) return 0;
        return event_.Add([handler = std::move(handler)](Args... args) {
            try {
                handler(args...);
            } catch (const std::exception& e) {
                engine::Debug::LogException(e);
            } catch (...) {
                engine::Debug::LogException("unknown exception in a battle event handler");
            }
        });
    }
    void Remove(engine::EventToken token) { event_.Remove(token); }
    void Clear() { event_.Clear(); }
    std::size_t Count() const { return event_.Count(); }
    bool HasListeners() const { return event_.HasListeners(); }

    template <class... Call>
    void Invoke(Call&&... args) const {
        event_.Invoke(std::forward<Call>(args)...);
    }

private:
    engine::Event<Args...> event_;
};

}  // namespace BQInterfaces
