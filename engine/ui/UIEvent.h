#pragma once
// A widget event with two listener sets: persistent listeners (what an editor wires up) and
// listeners added from code. RemoveAllListeners clears only the code-added ones. Each raise
// calls the persistent set, then the code set, over a snapshot taken when it begins, so
// listeners added or removed meanwhile count from the next raise. A listener's exception is
// logged and the others still run.
#include <exception>
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    EventToken AddPersistentListener(Listener l) { return persistent_.Add(Guard(std::move(l))); }
    bool RemovePersistentListener(EventToken t) { return persistent_.Remove(t); }
    EventToken AddListener(Listener l) { return runtime_.Add(Guard(std::move(l))); }
    bool RemoveListener(EventToken t) { return runtime_.Remove(t); }
    void RemoveAllListeners() { runtime_.Clear(); }
    std::size_t persistentCount() const { return persistent_.Count(); }
    std::size_t listenerCount() const { return runtime_.Count(); }

    template <class... Call>
    void Invoke(Call&&... args) const {
        // Both sets are snapshotted before any listener runs.
        Event<Args...> persistent = persistent_, runtime = runtime_;
        persistent.Invoke(args...);
        runtime.Invoke(args...);
    }

private:
    static Listener Guard(Listener l) {
        return [l = std::move(l)](Args... args) {
            try {
                l(args...);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            } catch (...) {
                Debug::LogException("unknown exception in a UI listener");
            }
        };
    }
    Event<Args...> persistent_;
    Event<Args...> runtime_;
};

}  // namespace engine
