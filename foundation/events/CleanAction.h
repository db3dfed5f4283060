#pragma once
// An event whose listeners are all dropped at every change of the active scene, so static
// events never call components of a scene that has ended. Scene components add their
// listeners when they start or later. CleanAction<> takes no argument, CleanAction<T> one.
#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Scene.h"
#include "foundation/events/SceneScoped.h"

namespace SmartValues {

template <class... T>
class CleanAction : public SceneScoped {
public:
    static_assert(sizeof...(T) <= 1, "a clean event carries no argument or one");
    using Handler = std::function<void(T...)>;

    // Adding a handler twice calls it twice; removing an absent token does nothing.
    engine::EventToken Add(Handler handler) {
        JoinRuntime();
        return onAction_.Add(std::move(handler));
    }
    void Remove(engine::EventToken token) { onAction_.Remove(token); }

    // In the order added, over the listeners present when the raise begins.
    template <class... A>
    void Invoke(A&&... args) const {
        onAction_.Invoke(std::forward<A>(args)...);
    }

    // Each listener its own error boundary (logged), so one failing listener stops no other.
    template <class... A>
    void InvokeGuarded(A&&... args) const {
        onAction_.InvokeGuarded(std::forward<A>(args)...);
    }

    void Clear() override { onAction_.Clear(); }
    void Clear(const engine::Scene&, const engine::Scene&) { Clear(); }

    std::size_t Count() const { return onAction_.Count(); }

private:
    engine::Event<T...> onAction_;
};

}  // namespace SmartValues
