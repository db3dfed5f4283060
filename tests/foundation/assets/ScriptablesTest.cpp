/*
 * Checks the registry that holds one shared asset per exact type and runs the Init calls. Register
 * files the whole list first and then initialises in list order, so an Init can look up assets
 * that come later. The table is static and outlives a test, so the fixture forgets it before and
 * after. The last two tests look at the shipped list and catalogues instead of hand-made steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <typeindex>

#include "content/catalogues/Catalogues.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "foundation/assets/IInitable.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/profile/PlayerData.h"
#include "tests/foundation/assets/LogCapture.h"
#include "tests/support/TestSupport.h"

namespace {

using assets_test::LogCapture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::string> g_inits;

// Records its Init, and what the registry held at that moment.
template <int N>
class Step : public DataAsset, public IInitable {
public:
    void Init() override {
        // The suffix records whether Step<2> was already registered when this Init ran. Where
        // Step<1> stands before Step<2> in a list, its "sees 2" proves that registration is
        // finished before initialisation starts.
        g_inits.push_back("Step" + std::to_string(N) + (Scriptables::Has<Step<2>>() ? " sees 2" : ""));
        if (fail) throw std::runtime_error("Init failed");
    }
    bool fail = false;
};

class Plain : public DataAsset {};
// Registered under its own type alone: a lookup by the base class Plain does not find it. Neither
// class is IInitable, so they add nothing to `g_inits`.
class DerivedPlain : public Plain {};

class ScriptablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_inits.clear();
        Scriptables::Forget();
    }
    void TearDown() override { Scriptables::Forget(); }
    LogCapture log;
};

TEST_F(ScriptablesTest, LookupBeforeTheRegistryExistsLogsAndGivesNone) {
    EXPECT_FALSE(Scriptables::Has<PlayerData>());
    EXPECT_EQ(Scriptables::GetScriptable<PlayerData>(), nullptr);
    EXPECT_THAT(log.Errors(), ElementsAre("Can't find scriptable PlayerData"));
    log.Reset();
    EXPECT_EQ(Scriptables::GetScriptable<DataAssets::MemberDescription>(), nullptr);
    EXPECT_THAT(log.Errors(), ElementsAre("Can't find scriptable DataAssets::MemberDescription"));
}

TEST_F(ScriptablesTest, RegistersByExactTypeThenInitsInListOrder) {
    auto plain = std::make_shared<DerivedPlain>();
    EXPECT_TRUE(Scriptables::Register({std::make_shared<Step<1>>(), plain, std::make_shared<Step<2>>()}));
    // Every asset is registered before the first Init runs.
    EXPECT_THAT(g_inits, ElementsAre("Step1 sees 2", "Step2 sees 2"));
    EXPECT_EQ(Scriptables::GetScriptable<DerivedPlain>(), plain);
    EXPECT_FALSE(Scriptables::Has<Plain>());
    EXPECT_TRUE(log.lines.empty());

    // A new registry replaces the table.
    EXPECT_TRUE(Scriptables::Register({std::make_shared<Step<2>>()}));
    EXPECT_FALSE(Scriptables::Has<DerivedPlain>());
}

TEST_F(ScriptablesTest, EmptyAndRepeatedEntriesAreReportedAndLeftOut) {
    auto first = std::make_shared<Step<1>>();
    // The null at index 1 and the second Step<1> at index 2 are reported by their zero-based
    // position. The first Step<1> stays, the entry after them is still registered and initialised,
    // and the result is false because something was left out.
    EXPECT_FALSE(Scriptables::Register({first, nullptr, std::make_shared<Step<1>>(), std::make_shared<Step<2>>()}));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Entry 1"), HasSubstr("Entry 2 of the data-asset list is a second (anonymous namespace)::Step<1>")));
    EXPECT_EQ(Scriptables::GetScriptable<Step<1>>(), first);
    EXPECT_TRUE(Scriptables::Has<Step<2>>());
    EXPECT_THAT(g_inits, ElementsAre("Step1 sees 2", "Step2 sees 2"));
}

TEST_F(ScriptablesTest, AFailedInitEndsTheInitialisation) {
    auto failing = std::make_shared<Step<1>>();
    failing->fail = true;
    // The exception does not leave Register: it is logged as type Exception and turned into false,
    // and the Init calls after it are not run.
    EXPECT_FALSE(Scriptables::Register({failing, std::make_shared<Step<2>>()}));
    EXPECT_THAT(g_inits, ElementsAre("Step1 sees 2"));
    EXPECT_THAT(log.Of(engine::LogType::Exception), ElementsAre(HasSubstr("Init failed")));
    EXPECT_TRUE(Scriptables::Has<Step<2>>());  // still registered, only not initialised
}

TEST_F(ScriptablesTest, TheComponentRegistersOnCreationAndASecondOneChangesNothing) {
    atoll_test::TempDir dir("atoll-assets");
    engine::RuntimeOptions options;
    options.dataDir = dir.path();
    engine::Runtime runtime(options);
    // The scene's builder runs during Boot, and adding the component is what registers the list.
    // Step<2> is not in it, so the record is a plain "Step1".
    runtime.world().RegisterScene("Boot", [](engine::Scene&) {
        engine::GameObject::Create("Registry").AddComponent<Scriptables>(
            Scriptables::AssetList{std::make_shared<Step<1>>()});
    });
    ASSERT_TRUE(runtime.Boot("Boot"));
    EXPECT_THAT(g_inits, ElementsAre("Step1"));
    EXPECT_TRUE(Scriptables::InstanceExists());

    engine::GameObject::Create("Second").AddComponent<Scriptables>(Scriptables::AssetList{std::make_shared<Step<2>>()});
    EXPECT_THAT(g_inits, ElementsAre("Step1"));
    EXPECT_TRUE(Scriptables::Has<Step<1>>());
    EXPECT_FALSE(Scriptables::Has<Step<2>>());
}

TEST_F(ScriptablesTest, ShippedListStartsWithTheProfileAndHoldsEachAssetOnce) {
    const auto list = content::ScriptablesList();
    ASSERT_FALSE(list.empty());
    EXPECT_NE(std::dynamic_pointer_cast<PlayerData>(list.front()), nullptr);
    std::set<std::type_index> types;
    for (const auto& asset : list) {
        ASSERT_NE(asset, nullptr);
        // insert reports false for a type already in the set. The registry is keyed by exact type
        // and would leave such a repeat out.
        EXPECT_TRUE(types.insert(typeid(*asset)).second) << TypeFullName(typeid(*asset));
    }
}

TEST_F(ScriptablesTest, ShippedCataloguesCoverEveryKey) {
    const auto sprites = content::MakeSpriteList();
    const auto descriptions = content::MakeMemberDescription();
    const auto buildings = content::MakeBuildingsInfo();
    const auto entities = content::MakeEntitiesInfo();
    for (UnitType t : EnumValues<UnitType>()) {
        // A missing row would fall back to the default sprite, so this line alone does not prove
        // that the row exists. The miss would log an error, and the empty log demanded at the end
        // catches it.
        EXPECT_TRUE(sprites->FindUnitSprite(t));
        EXPECT_FALSE(descriptions->GetDescription(t).empty());
        EXPECT_TRUE(entities->GetUnitInfo(t));
    }
    for (BuildingType t : EnumValues<BuildingType>()) {
        EXPECT_TRUE(sprites->FindBuildingSprite(t, 0));
        EXPECT_FALSE(descriptions->GetDescription(t).empty());
        // -1 is clamped to level 0, and the count minus one is the top level, so both ends of the
        // level list are tried.
        EXPECT_TRUE(buildings->GetTemplate(t, -1));
        EXPECT_TRUE(buildings->GetTemplate(t, buildings->GetLevelsCount(t) - 1));
    }
    for (auto t : EnumValues<Skills::SkillId>()) EXPECT_FALSE(descriptions->GetDescription(t).empty());
    for (auto t : EnumValues<Enums::ParameterType>()) EXPECT_TRUE(sprites->FindParameterSprite(t));
    for (auto t : EnumValues<ResourceType>()) EXPECT_TRUE(sprites->FindResourceSprite(t));
    for (auto t : EnumValues<Enums::ChestType>()) EXPECT_TRUE(sprites->FindChestSprite(t));
    for (auto t : EnumValues<UnitElement>()) EXPECT_TRUE(sprites->FindUnitElementSprite(t));
    // A rarity without a row is silent and gives the clear colour, so the log cannot show the miss
    // and the colour itself has to be compared.
    for (auto t : EnumValues<Rarity>()) EXPECT_NE(content::MakeRarityToColor()->GetColorForRarity(t), engine::Color::clear());
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
