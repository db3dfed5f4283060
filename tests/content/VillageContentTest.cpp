// The village's editor data: every building template at every level of its table carries the
// village's pick collider, every unit, prop and ship has a model, and the interface templates
// build with their components.
#include <gtest/gtest.h>

#include "content/battle/BattleCatalogue.h"
#include "content/catalogues/Catalogues.h"
#include "content/village/VillageContent.h"
#include "content/village/VillageModels.h"
#include "content/village/VillageTemplates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/assets/Layers.h"
#include "foundation/config/BuildingConfig.h"
#include "foundation/config/Configs.h"
#include "foundation/tutorial/RuleIdFiller.h"
#include "tests/support/TestSupport.h"
#include "village/BuildingProcessing.h"
#include "village/ProgressBar.h"
#include "village/ResourcesMarker.h"
#include "village/ui/StoreCard.h"
#include "village/ui/UIBuildingCard.h"
#include "village/ui/UIParameterElement.h"
#include "village/ui/UIRequirementElement.h"

namespace {

// Gives each test a freshly booted empty runtime and a clean configuration. The configs are
// global, so they are reset both before and after a test; otherwise values loaded by one test
// would still be there for the next. The log capture is a member and so exists before SetUp runs,
// which means errors logged while booting count in the tests too.
class VillageContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = atoll_test::BootEmptyRuntime(temp.path());
        Configs::Reset();
    }
    void TearDown() override {
        // The runtime goes first, so its objects are torn down before the configs are reset under
        // them.
        runtime.reset();
        Configs::Reset();
    }
    atoll_test::TempDir temp{"atoll-village-content"};
    atoll_test::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(VillageContentTest, EveryBuildingLevelHasATemplateWithItsVillagePickColliderAtTheOrigin) {
    const auto info = content::village::WithVillageParts(*content::MakeBuildingsInfo());
    for (BuildingType type : EnumValues<BuildingType>()) {
        // maxLevel is the highest level index, not a count: levels run from 0 to maxLevel
        // inclusive, so a type with maxLevel 3 needs 4 templates.
        const int maxLevel = Configs::Instance().GetBuildingConfig(type, 0).maxLevel;
        ASSERT_EQ(info->GetLevelsCount(type), maxLevel + 1) << EnumName(type);
        for (int level = 0; level <= maxLevel; ++level) {
            // Adds the type and level to each failure below, as one test walks through the whole
            // table.
            SCOPED_TRACE(std::string(EnumName(type)) + " " + std::to_string(level));
            engine::GameObject& model = engine::Instantiate(info->GetTemplate(type, level));
            engine::Transform* pick = model.transform().Find("VillagePick");
            ASSERT_TRUE(pick);
            EXPECT_EQ(pick->gameObject().layer(), Layers::VillageBuildingsNumber);
            EXPECT_TRUE(pick->gameObject().GetComponent<engine::BoxCollider>());
            // The local position is relative to the parent, so zero puts the collider's object
            // exactly where its parent is.
            EXPECT_TRUE(pick->localPosition() == engine::Vector3()) << "the tap pick reads the hit object's position";
            EXPECT_TRUE(model.GetComponentInChildren<engine::MeshRenderer>());
            const bool producer = type == BuildingType::Treasury || type == BuildingType::Workshop;
            // Compares both ways: a producer without the component fails, and so does another
            // building that carries it.
            EXPECT_EQ(model.GetComponent<BuildingProcessing>() != nullptr, producer);
            if (type != BuildingType::Wall) {
                engine::Transform* label = model.transform().Find("Label");
                ASSERT_TRUE(label);
                // The label counts from 1 while the table counts from 0, so level 0 shows 1 and
                // level 3 shows 4.
                EXPECT_EQ(label->gameObject().GetComponent<engine::TextMesh>()->text, std::string(EnumName(type)) + " " + std::to_string(level + 1));
            }
            // Removed at once, so the models of all types and levels don't pile up in the world
            // during the loop.
            engine::DestroyImmediate(model);
        }
    }
    // Catches problems that are only reported to the log while the templates are built and
    // instantiated.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(VillageContentTest, EveryUnitPropAndShipHasAModel) {
    const auto units = content::village::MakeVillageUnits();
    for (UnitType type : EnumValues<UnitType>()) {
        const auto unit = units->GetUnitInfo(type);
        // Stops the test here, because the next line dereferences both the unit and its template.
        ASSERT_TRUE(unit && unit->Template()) << EnumName(type);
        engine::GameObject& model = engine::Instantiate(unit->Template());
        EXPECT_TRUE(model.GetComponentInChildren<engine::MeshRenderer>()) << EnumName(type);
        engine::DestroyImmediate(model);
    }
    const auto props = content::village::MakeVillageProps();
    for (PropType type : EnumValues<PropType>()) {
        engine::GameObject& model = engine::Instantiate(props->GetPropModel(type));
        EXPECT_TRUE(model.GetComponentInChildren<engine::MeshRenderer>()) << EnumName(type);
        engine::DestroyImmediate(model);
    }
    const auto ships = content::village::MakeVillageShips();
    // Ships are checked only for having a template at each level; unlike units and props they are
    // not instantiated.
    for (int level = 0; level < content::village::ShipLevels; ++level) EXPECT_TRUE(ships->GetShipTemplate(level)) << level;
    // These instances are not destroyed here; they stay until TearDown drops the runtime.
    for (const auto& arrows : {content::village::BuildingArrows(), content::village::WallArrows()})
        EXPECT_FALSE(engine::Instantiate(arrows).GetComponentsInChildren<engine::MeshRenderer>().empty()) << arrows.name;
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(VillageContentTest, TheInterfaceTemplatesBuildWithTheirComponents) {
    // Instantiates a template, asks the probe about it and destroys the instance again. Probes may
    // return a component pointer; storing the answer as a bool before the destroy keeps a pointer
    // to a dead component from getting out.
    const auto has = [](const engine::Template& t, auto probe) {
        engine::GameObject& made = engine::Instantiate(t);
        const bool found = probe(made);
        engine::DestroyImmediate(made);
        return found;
    };
    EXPECT_TRUE(has(content::village::UIBuildingCardTemplate(), [](engine::GameObject& g) {
        auto* card = g.GetComponent<UIBuildingCard>();
        // The component alone is not enough: its references must be wired too. The checks
        // short-circuit, so a missing card or filler gives false instead of a null dereference.
        return card && card->idFiller && card->idFiller->_rule == "shop.card.{0}" && card->_buildingName && card->_priceText;
    }));
    EXPECT_TRUE(has(content::village::StoreCardTemplate(), [](engine::GameObject& g) { return g.GetComponent<UI::UIVillage::StoreCard>(); }));
    EXPECT_TRUE(has(content::village::ParameterRowTemplate(),
                    [](engine::GameObject& g) { return g.GetComponent<UI::UIVillage::UIParameterElement>(); }));
    EXPECT_TRUE(has(content::village::RequirementTemplate(),
                    [](engine::GameObject& g) { return g.GetComponent<UI::UIVillage::UIRequirementElement>(); }));
    EXPECT_TRUE(has(content::village::ProgressBarTemplate(), [](engine::GameObject& g) {
        auto* bar = g.GetComponent<ProgressBar>();
        // Both the slider and the time text must be assigned on the component, not merely exist
        // somewhere in the template.
        return bar && bar->_slider && bar->_upgradeTimeText;
    }));
    EXPECT_TRUE(has(content::village::MarkerTemplate(), [](engine::GameObject& g) {
        auto* marker = g.GetComponent<ResourcesMarker>();
        return marker && marker->_icon && marker->_boardsVfx && marker->_coinsVfx;
    }));
}

}  // namespace
