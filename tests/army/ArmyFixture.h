#pragma once
// A runtime over a throw-away data folder and a throw-away resource folder holding small tables
// (ten levels 10 XP apart; Militia, Pirate and Sailor common, Buccaneer and Raider rare,
// Centurion epic, Stormbringer legendary, AFlockOfShards unique, all unlocked at level 0, the
// other units never),
// the profile with its village (a level-0 Shipyard on a fresh start) and the upgrade timers,
// the army stores made as boot makes them, an "Army" object with the linked
// stores, and a recorder of analytics records and log lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analytics/Analytic.h"
#include "army/ArmyStores.h"
#include "army/CardCollectionController.h"
#include "army/ShipStorage.h"
#include "army/UnitCollectionController.h"
#include "content/village/VillageContent.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Resources.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/save/BsonUtility.h"
#include "tests/support/RecordingProvider.h"
#include "tests/support/TestSupport.h"

namespace army_test {

struct UnitRow {
    UnitType unit;
    int unlockLevel;
    const char* rarity;
};

// "UnitParameters" with every unit type: the given ones as given, the others never unlocked.
inline std::string UnitsTable(const std::vector<UnitRow>& rows) {
    std::string text = "Id,LVL,Rarity";
    for (UnitType type : EnumValues<UnitType>()) {
        UnitRow row{type, 99, "Unique"};
        for (const UnitRow& given : rows)
            if (given.unit == type) row = given;
        text += "\nu" + std::string(EnumName(type)) + "," + std::to_string(row.unlockLevel) + "," + row.rarity;
    }
    return text;
}

inline const std::vector<UnitRow> DefaultUnits{
    {UnitType::Militia, 0, "Common"},    {UnitType::Pirate, 0, "Common"},       {UnitType::Sailor, 0, "Common"},
    {UnitType::Buccaneer, 0, "Rare"},    {UnitType::Raider, 0, "Rare"},         {UnitType::Centurion, 0, "Epic"},
    {UnitType::Stormbringer, 0, "Legendary"}, {UnitType::AFlockOfShards, 0, "Unique"},
};

inline const char* const DefaultChests =
    "Type,Level,Count,RareChance,EpicChance,LegendaryChance,Price,UnitTypeCount,U1,U2,U3,Name\n"
    "SmallBox,0,3,0.25,0.05,0.01,100,2,,,,Small Chest\n"
    "SmallBox,2,3,0.25,0.05,0.01,100,2,,,,Small Chest\n"
    "LargeBox,0,8,0.4,0.12,0.03,400,3,,,,Large Chest";

// Also keeps each squad record as "<name> <unit>.<level>" (or "<name> <unit>" without a level).
class ArmyRecorder : public atoll_test::RecordingProvider {
public:
    void FireEvent(const Analytics::Events::StatEvent& record) override {
        RecordingProvider::FireEvent(record);
        const auto& parameters = record.ParametersView();
        auto unit = parameters.find("Unit");
        if (unit == parameters.end()) return;
        std::string text = record.EventName() + " " + unit->second.ToText();
        if (auto level = parameters.find("Level"); level != parameters.end()) text += "." + level->second.ToText();
        squads.push_back(text);
    }
    std::vector<std::string> squads;
};

class ArmyFixture : public ::testing::Test {
protected:
    // Tables written before Boot replace the defaults of the same name.
    void SetUp() override {
        ASSERT_FALSE(dataDir.empty());
        ASSERT_FALSE(resources.path().empty());
        tables_["ExpLVL"] = "Level,Exp\n0,0\n1,10\n2,20\n3,30\n4,40\n5,50\n6,60\n7,70\n8,80\n9,90";
        tables_["WallsCount"] = "Level,Count\n0,0";
        tables_["EnemyNames"] = "Name\nRival";
        // The buildings' levels as shipped, so the village's members keep theirs.
        std::ifstream buildings(std::filesystem::path(ATOLL_SOURCE_DIR) / "data" / "Configs" / "Buildings.csv");
        std::stringstream text;
        text << buildings.rdbuf();
        tables_["Buildings"] = text.str();
        tables_["UnitParameters"] = UnitsTable(DefaultUnits);
        tables_["Chests"] = DefaultChests;
    }

    void TearDown() override {
        army_.reset();
        Analytics::Analytic::ResetForTests();
        Scriptables::Forget();
        Configs::Reset();
        runtime.reset();
        engine::Resources::SetRoot({});
        engine::Clock::SetWall(nullptr);
    }

    void SetTable(const std::string& name, const std::string& text) { tables_[name] = text; }

    // The runtime, the profile and the stores, then the "Army" object; files written before
    // this are what the stores load.
    void Boot(Scriptables::AssetList extra = {}) {
        std::filesystem::create_directories(resources.path() / "Configs");
        for (const auto& [name, text] : tables_) std::ofstream(resources.path() / "Configs" / (name + ".csv")) << text;
        engine::Clock::SetWall(clock);
        // A second Boot is a restart: what was only in memory is gone.
        army_.reset();
        runtime.reset();
        engine::RuntimeOptions options;
        options.dataDir = dataDir;
        options.resourcesDir = resources.path();
        options.seed = 7;
        runtime = std::make_unique<engine::Runtime>(options);
        runtime->world().RegisterScene("Empty", [](engine::Scene&) {});
        runtime->Boot("Empty");
        Configs::Reset();
        Scriptables::Forget();
        provider = std::make_shared<ArmyRecorder>();
        Analytics::Analytic::UseProvidersForTests({provider});
        Scriptables::AssetList assets{withVillage ? std::make_shared<PlayerData>(content::village::MakeVillageStore())
                                                  : std::make_shared<PlayerData>(),
                                      std::make_shared<VillageUpgrades>()};
        for (auto& asset : extra) assets.push_back(std::move(asset));
        ASSERT_TRUE(Scriptables::Register(assets));
        ArmyStores::Create();
        MakeArmy();
    }

    void MakeArmy() {
        auto& army = engine::GameObject::Create("Army");
        storage = &army.AddComponent<ShipStorage>();
        cards = &army.AddComponent<CardCollectionController>();
        cards->_shipStorage = storage;
        barracks = &army.AddComponent<UnitCollectionController>();
        barracks->_cardCollection = cards;
        barracks->_shipStorage = storage;
        army_ = std::make_unique<engine::Ref<engine::GameObject>>(&army);
    }

    PlayerData& Profile() { return *PlayerData::Registered(); }
    Village& PlayerVillage() { return *Profile().Village(); }
    void SetLevel(int levelIndex) { Profile().Xp().SetValue(levelIndex * 10); }
    PlayerData::Cards& CardMap() { return CardCollectionController::UnitsCards()->Value(); }
    std::vector<UnitAndLevel>& Barracks() { return UnitCollectionController::UnitCollection().Value(); }
    Ship& ShipAt(int index) { return *ShipStorage::Ships().Value().at(static_cast<std::size_t>(index)); }

    // The file's text, or none when it does not exist.
    std::optional<std::string> Read(const std::string& file) const {
        std::ifstream in(dataDir / file, std::ios::binary);
        if (!in) return std::nullopt;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(dataDir / file, std::ios::binary) << text;
    }
    // The three army files, for checking that a refused operation wrote nothing.
    std::vector<std::optional<std::string>> Files() const {
        return {Read("AllCards.bson"), Read("AllUnits.bson"), Read("Shelves.bson")};
    }
    // Files in the data folder whose name starts with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) found.push_back(name);
        }
        return found;
    }

    // Writes the stores' files holding exactly these values.
    void SaveStores() {
        CardCollectionController::UnitsCards()->Save();
        UnitCollectionController::UnitCollection().Save();
        ShipStorage::Ships().Save();
    }

    int Fired(const std::string& name) const { return provider->Fired(name); }
    std::vector<std::string> Warnings() const { return capture.Of(engine::LogType::Warning); }
    // Only those about the army files.
    std::vector<std::string> RepairWarnings() const {
        std::vector<std::string> found;
        for (const auto& warning : Warnings())
            if (warning.find("The save file") != std::string::npos) found.push_back(warning);
        return found;
    }
    std::vector<std::string> Errors() const { return capture.Of(engine::LogType::Error); }

    // Without it the profile has no village (the count rule then adds no ship).
    bool withVillage = true;
    atoll_test::TempDir temp{"atoll-army"};
    atoll_test::TempDir resources{"atoll-army-res"};
    atoll_test::LogCapture capture;
    const std::filesystem::path dataDir = temp.path();
    std::shared_ptr<engine::FakeWallClock> clock = std::make_shared<engine::FakeWallClock>(1'767'268'800'000'000, 3600);
    std::unique_ptr<engine::Runtime> runtime;
    std::shared_ptr<ArmyRecorder> provider;
    ShipStorage* storage = nullptr;
    CardCollectionController* cards = nullptr;
    UnitCollectionController* barracks = nullptr;

private:
    std::map<std::string, std::string> tables_;
    std::unique_ptr<engine::Ref<engine::GameObject>> army_;
};

}  // namespace army_test
