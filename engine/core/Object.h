#pragma once
// Base of everything that lives in a scene (game objects and components), and the weak
// handle Ref<T> through which code holds them: a Ref reads as absent once its object has been
// destroyed, wherever the Ref is kept (statics included).
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

namespace detail {
// Shared between an object and every Ref to it; outlives the object.
struct Life {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    // A copy is a new object with its own identity (used when a hierarchy is cloned).
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

    std::uint64_t GetInstanceID() const { return id_; }
    // Destroy was requested; the object is still usable until the destruction is applied.
    bool IsDestroyRequested() const { return destroyRequested_; }

    const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }

protected:
    void MarkDead() { life_->alive = false; }
    bool destroyRequested_ = false;

private:
    friend class World;
    std::shared_ptr<detail::Life> life_;
    std::uint64_t id_;
};

// A weak handle to an engine object. Copyable, cheap, and safe to read after the object died.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) life_ = static_cast<const Object*>(object)->LifeToken();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Two handles are equal when they name the same live object, or both read absent.
    template <class U>
    bool operator==(const Ref<U>& other) const { return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get()); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Life> life_;
};

// Shorthand for "this object exists": a live, not-yet-destroyed pointer.
template <class T>
bool IsAlive(const Ref<T>& ref) { return static_cast<bool>(ref); }

}  // namespace engine
