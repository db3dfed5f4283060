#pragma once
// A derived value's subscription to its source's change event. It ends with whichever of the
// two dies first: the handler is dropped from a living source when the follower goes, and a
// dead source is never touched.
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Event.h"

namespace SmartValues {

class SourceLink {
public:
    SourceLink() = default;
    // `sourceLife` expires with the event's owner; pass an empty one when the event's owner
    // outlives the follower by design (the handler is then guarded by `followerLife`).
    template <class... A, class F>
    SourceLink(engine::Event<A...>& event, std::weak_ptr<void> sourceLife, std::weak_ptr<void> followerLife, F handler) {
        engine::EventToken token = event.Add([followerLife, handler = std::move(handler)](A... args) {
            if (!followerLife.expired()) handler(args...);
        });
        if (!sourceLife.expired())
            remove_ = [&event, sourceLife, token] {
                if (!sourceLife.expired()) event.Remove(token);
            };
    }
    SourceLink(const SourceLink&) = delete;
    SourceLink& operator=(const SourceLink&) = delete;
    ~SourceLink() {
        if (remove_) remove_();
    }

private:
    std::function<void()> remove_;
};

}  // namespace SmartValues
