#pragma once
// Loads a scene by name (single mode, the new scene replaces the loaded ones) or the active
// scene again; buttons and the battle screens reach it through Instance().
#include <string>

#include "foundation/core/Singleton.h"

namespace Quenth {

class SceneLoader : public Singleton<SceneLoader> {
public:
    static constexpr const char* ClassName = "SceneLoader";

    void LoadScene(const std::string& sceneName);
    void ReloadScene();
};

}  // namespace Quenth
