#include "content/Scenes.h"

#include "content/SceneBuilders.h"
#include "content/battle/BattleSandbox.h"
#ifdef ATOLL_DEVELOPER
#include "content/tools/DebugScenes.h"
#endif

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

namespace content {
namespace {

// The demo island: a turning beacon that reports once a second, so a headless run shows life.
class Beacon : public engine::Component {
public:
    float degreesPerSecond = 45.0f;
    void Start() override { StartRoutine(Report()); }
    void Update() override {
        transform().Rotate(engine::Vector3(0.0f, degreesPerSecond * engine::Time::deltaTime(), 0.0f));
    }

private:
    engine::Routine Report() {
        for (int second = 1;; ++second) {
            co_await engine::Seconds(1.0f);
            engine::Debug::Log("[Demo] {0} s: beacon at {1:.0f} degrees", second, transform().eulerAngles().y);
        }
    }
};

void BuildDemo(engine::Scene&) {
    auto& island = engine::GameObject::Create("Island");
    auto& beacon = engine::GameObject::Create("Beacon", island.transform());
    beacon.transform().SetLocalPosition(engine::Vector3(0.0f, 2.0f, 0.0f));
    beacon.AddComponent<Beacon>();
}

}  // namespace

void RegisterScenes(engine::World& world) {
    // Build order: the loading scene is index 0, the home scene 1 and the battle 3, which the
    // music player tells apart by index.
    world.RegisterScene(LoadingSceneName, BuildLoadingScene);
    world.RegisterScene(StartSceneName, BuildStartScene);
    world.RegisterScene(SelectionEnemySceneName, BuildSelectionEnemyScene);
    world.RegisterScene(GameSceneName, BuildGameScene);
    world.RegisterScene(VillageEditorSceneName, BuildVillageEditorScene);
    world.RegisterScene("Demo", BuildDemo);
    world.RegisterScene(battle::BattleSandboxSceneName, battle::BuildBattleSandbox);
#ifdef ATOLL_DEVELOPER
    world.RegisterScene(tools::DebugSandboxSceneName, [](engine::Scene&) { tools::BuildDebugSandbox(); });
    world.RegisterScene(tools::UnitViewerSceneName, [](engine::Scene&) { tools::BuildUnitViewer(); });
#endif
}

const char* FirstScene() { return LoadingSceneName; }

}  // namespace content
