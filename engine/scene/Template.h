#pragma once
// A template object: a named factory that fills a fresh root object with components and
// children, the way an editor prefab would. Instantiate wakes the result once it is complete.
#include <functional>
#include <string>

namespace engine {

class GameObject;

struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
