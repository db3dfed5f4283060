#pragma once
// The builders of the game's scenes, registered by Scenes.cpp in build order.
namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* LoadingSceneName = "LoadingScene";
inline constexpr const char* StartSceneName = "StartScene";
inline constexpr const char* SelectionEnemySceneName = "SelectionEnemy";
inline constexpr const char* GameSceneName = "Game";
inline constexpr const char* VillageEditorSceneName = "VillageEditor";

void BuildLoadingScene(engine::Scene& scene);
void BuildStartScene(engine::Scene& scene);
void BuildSelectionEnemyScene(engine::Scene& scene);
void BuildGameScene(engine::Scene& scene);
void BuildVillageEditorScene(engine::Scene& scene);

}  // namespace content
