#pragma once
// A battle scene for the flow's tests: the shipped tables, a player profile with its village, an
// entity registry, the kill ledger, the lifecycle components and stand-ins for the defender's
// buildings and for the player's forces on their way. The analytics hub records every record
// and the level-analytics service's calls; the wall clock is fake.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/Analytic.h"
#include "analytics/providers/AppsflyerProvider.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleResultProvider.h"
#include "battle/flow/BattleTimer.h"
#include "battle/flow/DeploymentSources.h"
#include "battle/flow/KilledEnemies.h"
#include "battle/units/BattleHooks.h"
#include "battle/units/Entities.h"
#include "content/village/VillageContent.h"
#include "village/Village.h"
#include "engine/core/Clock.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "foundation/campaign/CampaignProgress.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/profile/PlayerData.h"
#include "services/analytics/AnalyticsServices.h"
#include "tests/battle/BattleFixture.h"
#include "tests/battle/Fakes.h"

namespace battle_test {

// A defender's (or attacker's) building of a kind, registered while it lives; Destroy goes the
// way a battle building dies: the ledger, the registry, the object.
class FakeBuilding : public engine::Component, public BQInterfaces::ISidedClasable {
public:
    Side side = Side::Enemy;
    EntityClass kind = EntityClass::MianBuildings;
    BuildingType type = BuildingType::TownHall;
    int level = 0;

    Side GetSide() const override { return side; }
    void SetSide(Side s) override { side = s; }
    EntityClass Kind() const override { return kind; }
    EntityType GetEntityType() const override { return EntityType::Building; }
    engine::Vector3 Position() const override { return transform().position(); }

    void Destroy() {
        if (IKillLedger* ledger = BattleHooks::KillLedger()) ledger->AddBuilding(BQInterfaces::Handle<BQInterfaces::ISidedClasable>(this), type, level);
        Quenth::Entities::Instance().RemoveEntity(*this);
        engine::Destroy(gameObject());
    }

protected:
    void Awake() override { Quenth::Entities::Instance().AddEntity(*this); }
};

// Forces still to come ashore, as the test says.
class FakeDeployment : public engine::Component, public IDeploymentSource {
public:
    bool deploying = false;
    bool Deploying() const override { return deploying; }

protected:
    void Awake() override { DeploymentSources::Add(BQInterfaces::Handle<IDeploymentSource>(static_cast<IDeploymentSource*>(this))); }
};

// The level-analytics service, noting "name {parameters}" for every event.
class RecordingLevelClient : public services::LevelAnalyticsClient {
public:
    void ReportEvent(const std::string& name, const nlohmann::ordered_json& parameters) override {
        events.emplace_back(name, parameters);
    }
    void SendEventsBuffer() override { ++flushes; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> events;
    int flushes = 0;
};

// Every record with its own parameters as text: "FinishBattle Result=False Elo=0 ...".
class ParameterRecorder : public Analytics::Providers::IAnalyticProvider {
public:
    bool Inited() const override { return true; }
    void FireEvent(const Analytics::Events::StatEvent& record) override {
        std::string line = record.EventName();
        for (const auto& [key, value] : record.ParametersView())
            if (key != "PlayerLevel" && key != "LastCampaign" && key != "PlayTime" && key != "SpotType") line += " " + key + "=" + value.ToText();
        lines.push_back(line);
    }
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& line : lines)
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        return found;
    }
    std::vector<std::string> lines;
};

// The attribution service: every event's name and text map.
class RecordingAttribution : public services::AttributionClientA {
public:
    void SetIsDebug(bool) override {}
    void InitSDK(const std::string&, const std::string&) override {}
    void StartSDK(std::function<void()> started) override { started(); }
    void SendEvent(const std::string& name, const TextMap& values) override { events.emplace_back(name, values); }
    void Log(const std::string&, const std::string&) override {}
    std::vector<std::pair<std::string, TextMap>> events;
};

// The game-analytics service: "environment stage" of every progression event.
class RecordingGameAnalytics : public services::GameAnalyticsClient {
public:
    void Initialize(const Settings&) override {}
    void NewDesignEvent(const std::string&, float) override {}
    void NewDesignEvent(const std::string&, const std::string&) override {}
    void NewProgressionEvent(ProgressionStatus, const std::string& environment, const std::string& stage) override {
        progressions.push_back(environment + " " + stage);
    }
    std::vector<std::string> progressions;
};

class FlowFixture : public BattleFixture {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::FakeWallClock>(1'767'225'600'000'000, 0);
        engine::Clock::SetWall(clock);
        BattleFixture::SetUp();
    }
    // Records to the recorders; level, attribution and progression events to their services.
    void UseRecorders() {
        services::AnalyticsServices services;
        services.level = level;
        services.attributionA = attribution;
        services.game = game;
        Analytics::Analytic::UseProvidersForTests(
            {analytics, records, std::make_shared<Analytics::Providers::AppsflyerProvider>(attribution, Analytics::Providers::AppsFlyerProviderConfig{})},
            services);
    }
    void TearDown() override {
        BattleFixture::TearDown();
        engine::Clock::SetWall(nullptr);
    }
    Scriptables::AssetList Assets() override {
        profile = std::make_shared<PlayerData>(content::village::MakeVillageStore());
        auto assets = BattleFixture::Assets();
        assets.insert(assets.begin(), profile);
        return assets;
    }
    void BuildScene(engine::Scene& scene) override {
        // Once, in the first build: a 0 s countdown reports the start while the scene wakes. The
        // campaign's progress is a value kept for the whole process: back to none.
        if (!booted_) {
            booted_ = true;
            // Where a battle leaves to.
            runtime->world().RegisterScene("StartScene", [](engine::Scene&) {});
            runtime->world().RegisterScene("SelectionEnemy", [](engine::Scene&) {});
            UseRecorders();
            CampaignProgress::LastCompletedCampaignIndex().Clear();
        }
        // The selection lives with the runtime: set before anything in the scene wakes.
        GameStartType::SetSavedGameType(gameType);
        GameStartType::SetCampaignMapIndex(campaignIndex);
        BattleFixture::BuildScene(scene);
        engine::GameObject::Create("KilledEnemies").AddComponent<KilledEnemies>();
        deployment = &engine::GameObject::Create("Deployment").AddComponent<FakeDeployment>();
        if (withLifecycle) {
            auto& flow = engine::GameObject::Create("BattleFlow");
            timer = &flow.AddComponent<BattleTimer>();
            timer->battleStartSeconds = startSeconds;
            timer->battleSeconds = battleSeconds;
            manager = &flow.AddComponent<BattleManager>();
            manager->_battleTimer = timer;
        }
        if (extraScene) extraScene();
    }

    FakeBuilding& Building(EntityClass kind, BuildingType type = BuildingType::TownHall, int buildingLevel = 0, Side side = Side::Enemy) {
        auto& object = engine::GameObject::Create("Building");
        object.SetActive(false);
        auto& b = object.AddComponent<FakeBuilding>();
        b.kind = kind;
        b.type = type;
        b.level = buildingLevel;
        b.side = side;
        object.SetActive(true);
        return b;
    }
    std::shared_ptr<FakeSquad> Squad(Side side, bool visible) {
        auto squad = std::make_shared<FakeSquad>(side);
        squad->enabled = false;  // takes no turns
        Registry().AddEntity(std::static_pointer_cast<BQInterfaces::ISidedClasable>(squad));
        Registry().ChangeEntityVisibility(*squad, visible);
        return squad;
    }
    KilledEnemies& Ledger() { return KilledEnemies::Instance(); }
    std::optional<BattleResult> Result() {
        std::optional<BattleResult> result;
        BattleResultProvider::HasResult(result);
        return result;
    }
    void SetTownHall(int townHall) {
        for (const auto& building : profile->Village()->BuildingsData())
            if (building->BuildingType() == BuildingType::TownHall) building->SetLevel(townHall);
    }
    std::vector<std::string> LevelEvents() const {
        std::vector<std::string> names;
        for (const auto& [name, p] : level->events) names.push_back(name);
        return names;
    }

    GameType gameType = GameType::Usual;
    int campaignIndex = 0;
    bool withLifecycle = false;
    int startSeconds = 5;
    int battleSeconds = 180;
    std::function<void()> extraScene;

    std::shared_ptr<engine::FakeWallClock> clock;
    std::shared_ptr<RecordingLevelClient> level = std::make_shared<RecordingLevelClient>();
    std::shared_ptr<ParameterRecorder> records = std::make_shared<ParameterRecorder>();
    std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
    std::shared_ptr<RecordingGameAnalytics> game = std::make_shared<RecordingGameAnalytics>();
    std::shared_ptr<PlayerData> profile;
    FakeDeployment* deployment = nullptr;
    bool booted_ = false;
    BattleTimer* timer = nullptr;
    BattleManager* manager = nullptr;
};

}  // namespace battle_test
