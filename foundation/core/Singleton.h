#pragma once
// Base of components of which a scene holds one, reached from anywhere through Instance().
// Reading Instance() where the scene has none makes an empty one (with a warning); a second
// instance logs an error and loses its component, while its object stays.
//
// C++ has no class names at run time, so every T names itself for the object made on demand
// and for the log lines:  static constexpr const char* ClassName = "MonoUpdater";
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Quenth {

template <class T>
class Singleton : public engine::Component {
public:
    static T& Instance() {
        if (T* live = _instance.Get()) return *live;
        engine::GameObject& object = engine::GameObject::Create(T::ClassName);
        // Stored here too: inside a scene build the creation step waits until the build ends.
        T& created = object.AddComponent<T>();
        _instance = &created;
        engine::Debug::LogWarning("[Singleton] New instance of " + std::string(T::ClassName) + " was created.");
        return created;
    }

    // A destroyed instance counts as none; never creates anything.
    static bool InstanceExists() { return static_cast<bool>(_instance); }

    // Deriving classes that override it call it first.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (InstanceExists() && _instance.Get() != self) {
            engine::Debug::LogError("Singleton of type " + std::string(T::ClassName) +
                                    " already exists! New instance is destroyed.");
            engine::Destroy(*this);
            return;
        }
        _instance = self;
    }

    // Deriving classes that override it call it too.
    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) _instance.Reset();
    }

    // True once this component was turned away as a second instance.
    bool IsDuplicate() const { return IsDestroyRequested(); }

private:
    // A weak handle, so an instance that died with its scene (or its runtime) reads as none.
    static inline engine::Ref<T> _instance;
};

}  // namespace Quenth
