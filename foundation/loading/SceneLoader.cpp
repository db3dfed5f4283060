/*
 * Forwards scene changes to the engine's scene manager; a reload passes it the active scene's own
 * name.
 */
#include "foundation/loading/SceneLoader.h"

#include "engine/scene/World.h"

namespace Quenth {

void SceneLoader::LoadScene(const std::string& sceneName) { engine::SceneManager::LoadScene(sceneName); }

void SceneLoader::ReloadScene() { engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name()); }

}  // namespace Quenth
