#pragma once
// A weak handle to a battle interface (IHealth, IUnit, ISquad, ...). The implementer is either an
// engine object (a component), whose death the handle follows like engine::Ref, or a plain object
// deriving from SharedObject and made with std::make_shared (a squad commander), followed through
// a weak pointer. Either way a handle reads absent once its object is gone, so hits, events and
// reads through it do nothing.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace BQInterfaces {

// Base of the battle objects that are not engine objects; they must be owned by a shared_ptr.
class SharedObject : public std::enable_shared_from_this<SharedObject> {
public:
    virtual ~SharedObject() = default;
};

template <class I>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(I* object) { Bind(object); }
    Handle(I& object) { Bind(&object); }
    Handle(const std::shared_ptr<I>& object) {
        if (!object) return;
        ptr_ = object.get();
        key_ = dynamic_cast<const void*>(ptr_);
        owner_ = object;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, I*> && !std::is_same_v<U, I>>>
    Handle(const Handle<U>& other)
        : ptr_(other.ptr_), key_(other.key_), life_(other.life_), owner_(other.owner_) {}

    I* Get() const {
        if (!ptr_) return nullptr;
        if (life_) return life_->alive ? ptr_ : nullptr;
        return owner_.expired() ? nullptr : ptr_;
    }
    explicit operator bool() const { return Get() != nullptr; }
    I* operator->() const { return Get(); }
    I& operator*() const { return *Get(); }
    void Reset() { *this = Handle(); }

    // The implementer's address, kept after its death: tells which object a dead handle named.
    const void* Key() const { return key_; }
    bool Names(const void* object) const { return key_ && key_ == object; }

    // Same live object, or both absent (as engine::Ref compares).
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return static_cast<const void*>(KeyIfAlive()) == static_cast<const void*>(other.KeyIfAlive());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // A handle to another interface of the same object; absent when the object lacks it.
    template <class U>
    Handle<U> As() const {
        Handle<U> out;
        if (U* cast = dynamic_cast<U*>(Get())) {
            out.ptr_ = cast;
            out.key_ = key_;
            out.life_ = life_;
            out.owner_ = owner_;
        }
        return out;
    }

private:
    template <class>
    friend class Handle;

    const void* KeyIfAlive() const { return Get() ? key_ : nullptr; }

    void Bind(I* object) {
        if (!object) return;
        key_ = dynamic_cast<const void*>(object);
        if (const auto* engineObject = dynamic_cast<const engine::Object*>(object)) {
            life_ = engineObject->LifeToken();
            ptr_ = object;
        } else if (const auto* shared = dynamic_cast<const SharedObject*>(object)) {
            owner_ = shared->weak_from_this();
            if (!owner_.expired()) ptr_ = object;
        }
        // Anything else cannot be followed safely: the handle reads absent.
    }

    I* ptr_ = nullptr;
    const void* key_ = nullptr;
    std::shared_ptr<engine::detail::Life> life_;
    std::weak_ptr<const void> owner_;
};

// The handle of an interface implemented by the object `anyInterface` points at.
template <class I, class J>
Handle<I> HandleOf(J* anyInterface) {
    return Handle<I>(dynamic_cast<I*>(anyInterface));
}

}  // namespace BQInterfaces
