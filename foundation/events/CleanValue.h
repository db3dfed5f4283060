#pragma once
// A value that returns to a fresh default T at every change of the active scene.
#include <utility>

#include "engine/scene/Scene.h"
#include "foundation/events/SceneScoped.h"

namespace SmartValues {

template <class T>
class CleanValue : public SceneScoped {
public:
    const T& Value() const { return value_; }
    void SetValue(T value) {
        JoinRuntime();
        value_ = std::move(value);
    }

    void Clear() override { value_ = T{}; }
    void Clear(const engine::Scene&, const engine::Scene&) { Clear(); }

private:
    T value_{};
};

}  // namespace SmartValues
