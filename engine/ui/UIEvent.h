#pragma once
// A widget event with two listener sets: persistent listeners (what an editor wires up) and
// listeners added from code. RemoveAllListeners clears only the code-added ones. Each raise
// calls the persistent set, then the code set, over snapshots of both taken when it begins, so
// listeners added meanwhile count from the next raise; one removed meanwhile, or tied to an
// owner that died, is not called. A listener's exception is logged and the others still run.
#include <functional>

#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    EventToken AddPersistentListener(Listener l) { return persistent_.Add(std::move(l)); }
    EventToken AddPersistentListener(const Object& owner, Listener l) { return persistent_.Add(owner, std::move(l)); }
    bool RemovePersistentListener(EventToken t) { return persistent_.Remove(t); }
    EventToken AddListener(Listener l) { return runtime_.Add(std::move(l)); }
    // Tied to `owner`: skipped once it has been destroyed.
    EventToken AddListener(const Object& owner, Listener l) { return runtime_.Add(owner, std::move(l)); }
    template <class T>
    EventToken AddListener(const Ref<T>& owner, Listener l) { return runtime_.Add(owner, std::move(l)); }
    bool RemoveListener(EventToken t) { return runtime_.Remove(t); }
    void RemoveAllListeners() { runtime_.Clear(); }
    std::size_t persistentCount() const { return persistent_.Count(); }
    std::size_t listenerCount() const { return runtime_.Count(); }

    template <class... Call>
    void Invoke(Call&&... args) const {
        // Both sets are snapshotted before any listener runs.
        auto persistent = persistent_.Snapshot();
        auto runtime = runtime_.Snapshot();
        Event<Args...>::RunGuarded(persistent, detail::LogHandlerException, args...);
        Event<Args...>::RunGuarded(runtime, detail::LogHandlerException, args...);
    }

private:
    Event<Args...> persistent_;
    Event<Args...> runtime_;
};

}  // namespace engine
