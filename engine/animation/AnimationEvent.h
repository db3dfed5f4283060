#pragma once
// A named call a state makes at a point of its timeline, and the receiving side: components
// on the animator's object implement IAnimationEventReceiver; AnimationEventTable maps names to
// member functions so a component can expose its operations without writing the dispatch.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/animation/AnimatorStateInfo.h"

namespace engine {

struct AnimationEvent {
    float time = 0.0f;  // normalized time within one pass of the state, usually in [0, 1]
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
    // Filled in when the event fires: the state that carries it.
    AnimatorStateInfo animatorStateInfo;
    int layerIndex = 0;
};

// Every component of the animator's object implementing this gets each event, enabled or
// not, in component order. Return whether the event was one of yours.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

// Name -> member function table. Keep one static table per class and dispatch from
// OnAnimationEvent; member pointers (not captured `this`) keep copies of the component correct.
template <class T>
class AnimationEventTable {
public:
    using Plain = void (T::*)();
    using WithEvent = void (T::*)(const AnimationEvent&);
    using WithString = void (T::*)(const std::string&);
    using WithFloat = void (T::*)(float);
    using WithInt = void (T::*)(int);
    using Target = std::variant<Plain, WithEvent, WithString, WithFloat, WithInt>;

    AnimationEventTable(std::initializer_list<std::pair<std::string_view, Target>> entries) {
        for (const auto& [name, target] : entries) entries_.emplace_back(std::string(name), target);
    }

    bool Dispatch(T& receiver, const AnimationEvent& event) const {
        for (const auto& [name, target] : entries_) {
            if (name != event.functionName) continue;
            std::visit(
                [&](auto member) {
                    using M = decltype(member);
                    if constexpr (std::is_same_v<M, Plain>) (receiver.*member)();
                    else if constexpr (std::is_same_v<M, WithEvent>) (receiver.*member)(event);
                    else if constexpr (std::is_same_v<M, WithString>) (receiver.*member)(event.stringParameter);
                    else if constexpr (std::is_same_v<M, WithFloat>) (receiver.*member)(event.floatParameter);
                    else (receiver.*member)(event.intParameter);
                },
                target);
            return true;
        }
        return false;
    }

private:
    std::vector<std::pair<std::string, Target>> entries_;
};

}  // namespace engine
