#pragma once
// What a tween animates, as far as the tween system cares: an identity for kill/complete by
// target, and, for engine objects, a life token so a tween on a destroyed object ends quietly.
#include <memory>

#include "engine/core/Object.h"

namespace engine::tween {

class TweenTarget {
public:
    TweenTarget() = default;
    TweenTarget(const Object& object) : key_(&object), life_(object.LifeToken()) {}
    TweenTarget(const Object* object) : key_(object) {
        if (object) life_ = object->LifeToken();
    }
    // Any other thing (a material, a plain model object): identity only.
    TweenTarget(const void* key) : key_(key) {}
    template <class T>
    TweenTarget(const Ref<T>& ref) : TweenTarget(static_cast<const Object*>(ref.Get())) {}

    const void* key() const { return key_; }
    bool empty() const { return key_ == nullptr; }
    // The target was an engine object and it has been destroyed.
    bool dead() const { return life_ && !life_->alive; }

private:
    const void* key_ = nullptr;
    std::shared_ptr<detail::Life> life_;
};

}  // namespace engine::tween
