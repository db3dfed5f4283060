// The card screen's editor data: every army template builds, the pedestal has the parts the
// shelves and the portraits dress, and the shelves have a place for every ship the shipyard
// allows, six anchors each, all on the Shelves layer.
#include <gtest/gtest.h>

#include "army/ShipInfo.h"
#include "content/army/ArmyTemplates.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "foundation/assets/Layers.h"
#include "tests/army/CardScreenFixture.h"
#include "ui/ScreensScroll.h"

namespace army_test {
namespace {

class CardScreenContentTest : public CardScreenFixture {};

TEST_F(CardScreenContentTest, EveryArmyTemplateBuildsWithoutAnError) {
    OpenHome();
    const std::pair<const char*, engine::Template> templates[] = {
        {"card", content::army::SquadCardTemplate(false)},       {"draggable card", content::army::SquadCardTemplate(true)},
        {"building card", content::army::BuildingCardTemplate()}, {"resource card", content::army::ResourceCardTemplate()},
        {"chest card", content::army::ChestCardTemplate()},       {"level reward", content::army::LevelRewardCardTemplate()},
        {"opening", content::army::AnimatedChestTemplate()},      {"pedestal", content::army::PedestalTemplate()},
        {"placeholder", content::army::SawTemplate()},            {"new ship", content::army::NewShipEffectTemplate()},
        {"shipyard card", content::army::ShipyardCardTemplate()},
    };
    engine::Transform& canvas = engine::UIScript::Find("StartCanvas")->transform();
    for (const auto& [name, from] : templates) {
        SCOPED_TRACE(name);
        const auto errors = log.Of(engine::LogType::Error).size();
        engine::GameObject& made = engine::Instantiate(from, &canvas);
        Frames(1);
        EXPECT_EQ(log.Of(engine::LogType::Error).size(), errors);
        engine::DestroyImmediate(made);
    }
}

TEST_F(CardScreenContentTest, ThePedestalCarriesTheColouredMeshTheLevelTextAndTheElementSign) {
    OpenHome();
    engine::GameObject& pedestal = engine::Instantiate(content::army::PedestalTemplate());
    ASSERT_GE(pedestal.transform().childCount(), 4);
    auto* mesh = pedestal.transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(mesh && mesh->material());
    EXPECT_TRUE(mesh->material()->HasProperty("Pick_Color"));
    EXPECT_TRUE(pedestal.transform().GetChild(2)->gameObject().GetComponent<engine::TextMesh>());
    EXPECT_TRUE(pedestal.transform().GetChild(3)->gameObject().GetComponent<engine::SpriteRenderer>());
}

TEST_F(CardScreenContentTest, TheShelvesHoldAPlacePerPossibleShipOfSixAnchorsOnTheShelvesLayer) {
    OpenArmyTab();
    const int maxLevel = Configs::Instance().GetBuildingConfig(BuildingType::Shipyard, 0).maxLevel;
    ASSERT_GE(static_cast<int>(shelves->ShipPlaces().size()), maxLevel + 1);
    for (const ShipPlace& place : shelves->ShipPlaces()) {
        ASSERT_EQ(place._handlers.size(), 6u);
        for (const auto& anchor : place._handlers) EXPECT_EQ(anchor->layer(), Layers::ShelvesNumber);
    }
    // Only the shelves camera sees the Shelves layer.
    EXPECT_EQ(shelves->_renderCamera->cullingMask, Layers::ShelvesMask);
    // The village camera, which is off while the card screen is in view.
    engine::GameObject* village = ScreensScroll::Instance().villageCamera.Get();
    auto* camera = village ? village->GetComponentInChildren<engine::Camera>(true) : nullptr;
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->cullingMask & Layers::ShelvesMask, 0);
}

}  // namespace
}  // namespace army_test
