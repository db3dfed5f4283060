// What floats over the village: the progress bars of running steps, the collect markers of the
// Treasury and the Workshop, and the money that flies to its counter.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/layout/SafeAreaSingletone.h"
#include "tests/village/VillageSceneFixture.h"
#include "village/CollectResourcesMarkerSpawn.h"
#include "village/ProgressBar.h"
#include "village/ResourcesCollectionEffect.h"
#include "village/ResourcesMarker.h"
#include "village/SpawnProgressBar.h"

namespace village_test {
namespace {

// The list holds references that turn false once their bar is destroyed, and such entries may stay
// in it for a while. Its size could therefore be too high, so the live ones are counted.
int LiveBars(const SpawnProgressBar& spawner) {
    int n = 0;
    for (const auto& bar : spawner.ProgressBars()) n += static_cast<bool>(bar);
    return n;
}

class SpawnProgressBarTest : public VillageSceneFixture {
protected:
    // The spawner is looked up afresh on each call, starting from the parent of the menus, so it
    // is found only once the village is open.
    SpawnProgressBar& Spawner() { return *menus->gameObject().transform().parent()->gameObject().GetComponentInChildren<SpawnProgressBar>(); }
    // Null means that the building has no live bar. The pointer doesn't keep the bar alive, so ask
    // again after frames in which its step may have ended.
    ProgressBar* BarOf(const std::shared_ptr<Building>& building) {
        for (const auto& bar : Spawner().ProgressBars())
            if (bar && bar->FollowedBuilding() == building) return bar.Get();
        return nullptr;
    }
};

TEST_F(SpawnProgressBarTest, EveryRunningStepHasABarFromItsStartToItsEnd) {
    std::shared_ptr<Building> townHall, shipyard, due;
    // The function given to OpenVillage sets up steps that are already running when the screen
    // opens, so their bars must come from the state found there and not from a start notice.
    OpenVillage([&] {
        townHall = FirstOf(BuildingType::TownHall);
        shipyard = FirstOf(BuildingType::Shipyard);
        upgrades->StartOrResumeUpgrade(townHall);
        upgrades->StartOrResumeUpgrade(shipyard);
        // A third one whose time has already run out when the screen opens.
        due = village().AddBuilding(0, BuildingType::Workshop);
        upgrades->StartOrResumeUpgrade(due);
        clock->AdvanceSeconds(61.0);  // the town hall's 60 s and the Workshop's 60 s are over
    });
    EXPECT_EQ(LiveBars(Spawner()), 1) << "only the Shipyard's 120 s are still running";
    EXPECT_TRUE(BarOf(shipyard));

    // A building added at level −1 begins its construction by itself; one added at level 0, like
    // `store` below, needs StartOrResumeUpgrade.
    auto treasury = village().AddBuilding(-1, BuildingType::Treasury);
    EXPECT_EQ(LiveBars(Spawner()), 2) << "a step started while open gets its bar at once";
    upgrades->CancelUpgrade(shipyard);
    // A frame is run before looking, to let the removal of the bar's object complete.
    Frames(1);
    EXPECT_FALSE(BarOf(shipyard)) << "a cancelled step's bar goes at once";
    upgrades->ForceFinishUpgrade(treasury);
    Frames(1);
    EXPECT_EQ(LiveBars(Spawner()), 0) << "so does a step finished for Gems";

    auto store = village().AddBuilding(0, BuildingType::Treasury);
    upgrades->StartOrResumeUpgrade(store);
    // The reference is taken while the spawner is active, so nothing has to be searched for after
    // it is switched off.
    SpawnProgressBar& spawner = Spawner();
    ASSERT_EQ(LiveBars(spawner), 1);
    // A Ref is used because it turns false when its bar is destroyed, which a plain pointer would
    // not show. The list empties at once, the bar itself within the next frame.
    engine::Ref<ProgressBar> last = spawner.ProgressBars().back();
    spawner.gameObject().SetActive(false);
    EXPECT_TRUE(spawner.ProgressBars().empty());
    Frames(1);
    EXPECT_FALSE(last) << "switched off, the spawner removes them all";
}

TEST_F(SpawnProgressBarTest, ABarCountsDownInRealTimeWithItsTwoLargestUnits) {
    std::shared_ptr<Building> treasury;
    OpenVillage([&] {
        // TIME of row 7 is 14400 s; 7500 s (2 h 5 min) are left.
        treasury = village().AddBuilding(6, BuildingType::Treasury);
        upgrades->StartOrResumeUpgrade(treasury);
        clock->AdvanceSeconds(6900.0);
    });
    ProgressBar* bar = BarOf(treasury);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->_upgradeTimeText->text(), "2h 5m ");
    // The slider shows the share done, 6900 of 14400 s or about 0.48, while the text shows the
    // time left.
    EXPECT_NEAR(bar->_slider->value(), 6900.0f / 14400.0f, 1e-4f);

    engine::Time::SetTimeScale(0.0f);
    clock->AdvanceSeconds(3600.0);
    // 3900 s are left by now, 1 h 5 min. The wait is longer than a second because the text need
    // not be renewed in each frame.
    Frames(70);  // a second of real time at a paused game
    EXPECT_EQ(bar->_upgradeTimeText->text(), "1h 5m ") << "the pause stops no bar";
    // The time scale is set for the whole engine, so it is put back before other tests run.
    engine::Time::SetTimeScale(1.0f);
}

// The scale is baseSizeModifier divided by the distance to the followed point, so twice the
// distance gives half the size.
TEST_F(SpawnProgressBarTest, ABarShrinksWithTheCamerasDistance) {
    std::shared_ptr<Building> treasury;
    OpenVillage([&] {
        treasury = village().AddBuilding(-1, BuildingType::Treasury);
    });
    Frames(2);
    ProgressBar* bar = BarOf(treasury);
    ASSERT_TRUE(bar && bar->WorldTarget());
    engine::Transform& camera = engine::Camera::main()->transform();
    const float near = Vector3::Distance(camera.position(), bar->WorldTarget()->position());
    const float nearScale = bar->transform().localScale().x;
    EXPECT_NEAR(nearScale, bar->baseSizeModifier / near, 1e-3f);
    EXPECT_EQ(bar->transform().localScale().z, 0.0f);
    // Moving back along the view direction keeps the target in sight. The distance doubles exactly
    // only if the camera looks straight at it, so the new distance is measured.
    camera.SetPosition(camera.position() - camera.forward() * near);  // about twice as far
    Frames(1);
    const float far = Vector3::Distance(camera.position(), bar->WorldTarget()->position());
    // Guards the last check, which would prove little if the camera had hardly moved.
    ASSERT_GT(far, 1.5f * near);
    EXPECT_NEAR(bar->transform().localScale().x, nearScale * near / far, 1e-3f * nearScale) << "in inverse proportion";
}

class CollectResourcesMarkerSpawnTest : public VillageSceneFixture {
protected:
    void SetUp() override {
        VillageSceneFixture::SetUp();
        OpenVillage();
        spawner = menus->gameObject().transform().parent()->gameObject().GetComponentInChildren<CollectResourcesMarkerSpawn>();
        ASSERT_TRUE(spawner);
        ASSERT_EQ(spawner->Markers().size(), 2u);
    }
    // A missing marker throws, so the test ends with a clear message instead of going on with a
    // null reference.
    ResourcesMarker& Marker(ResourceType type) {
        for (const auto& marker : spawner->Markers())
            if (marker->Type() == type) return *marker.Get();
        throw std::logic_error("no marker");
    }
    // `count` units converted and waiting in the building's record, settled by a timer round.
    void Convert(BuildingType type, int count) {
        // The stock is raised first, then the clock is moved by just the time it needs: 6 s a unit
        // at 600 an hour, 7.2 s at 500. The extra half second carries the last unit past its
        // boundary and is too short to make another.
        if (type == BuildingType::Treasury) profile->Treasures().SetValue(profile->Treasures().Value() + count);
        else profile->Logs().SetValue(profile->Logs().Value() + count);
        // PRODUCT 600 (Treasury) and 500 (Workshop) an hour.
        clock->AdvanceSeconds(count * (type == BuildingType::Treasury ? 6.0 : 7.2) + 0.5);
        // The round is run by hand, so the counts are settled before any frame passes.
        processor->RunRound();
    }
    // Belongs to the scene, not to the fixture, and is found anew for each test.
    CollectResourcesMarkerSpawn* spawner = nullptr;
};

// Nine waiting must stay hidden and the tenth shows the marker. Markers are evaluated about once a
// second, hence the 70 frames, a little over one second. The counts are asserted first, so a fault
// in the conversion is not taken for one in the marker.
TEST_F(CollectResourcesMarkerSpawnTest, AMarkerShowsFromTenWaitingWithinASecond) {
    village().AddBuilding(0, BuildingType::Treasury);
    Convert(BuildingType::Treasury, 9);
    ASSERT_EQ(processor->GetCount(ResourceType::Coins), 9);
    Frames(70);
    EXPECT_FALSE(Marker(ResourceType::Coins).gameObject().activeSelf());
    Convert(BuildingType::Treasury, 1);
    ASSERT_EQ(processor->GetCount(ResourceType::Coins), 10);
    Frames(70);
    EXPECT_TRUE(Marker(ResourceType::Coins).gameObject().activeSelf());
    EXPECT_FALSE(Marker(ResourceType::Boards).gameObject().activeSelf());
}

TEST_F(CollectResourcesMarkerSpawnTest, ATapOnAMarkerCollectsHidesItAndBursts) {
    village().AddBuilding(0, BuildingType::Treasury);
    auto workshop = village().AddBuilding(0, BuildingType::Workshop);
    // Different rows give the two markers different heights on the screen; without that their
    // drawing order would have nothing to go by.
    village().MoveMember(workshop, Vector3(-5, 0, 5));  // a row farther from the camera
    Convert(BuildingType::Treasury, 20);
    Convert(BuildingType::Workshop, 15);
    Frames(70);
    ResourcesMarker& boards = Marker(ResourceType::Boards);
    ResourcesMarker& coins = Marker(ResourceType::Coins);
    ASSERT_TRUE(boards.gameObject().activeSelf());
    ASSERT_TRUE(coins.gameObject().activeSelf());
    // The Treasury at (0, 0) stands nearer the camera than the Workshop at (-1, 1): lower on the
    // screen, so drawn later, from the round after the markers have found their places.
    Frames(70);
    EXPECT_LT(coins.transform().position().y, boards.transform().position().y);
    // Among siblings the later one is drawn on top, so the nearer building's marker needs the
    // higher index.
    EXPECT_GT(coins.transform().GetSiblingIndex(), boards.transform().GetSiblingIndex());

    const int before = profile->Boards().Value();
    // Both numbers are read before the tap, because collecting empties what waits.
    const int waiting = processor->GetCount(ResourceType::Boards);
    TapObject(boards.gameObject());
    EXPECT_EQ(profile->Boards().Value(), before + waiting);
    EXPECT_FALSE(boards.gameObject().activeSelf());
    // The 20 coins still waiting are above the threshold of 10, so the new evaluation must leave
    // this marker on.
    EXPECT_TRUE(coins.gameObject().activeSelf()) << "evaluated again in the same step";
    EXPECT_TRUE(SafeAreaSingletone::Instance().transform().Find("BoardsBurst")) << "the burst plays over everything";
}

class ResourcesCollectionEffectTest : public VillageSceneFixture {
protected:
    void SetUp() override {
        VillageSceneFixture::SetUp();
        OpenVillage();
    }
    // Sprites are told apart by name, so those of one resource can be counted while another's are
    // in flight. The pointers hold only until the sprites are removed.
    std::vector<engine::GameObject*> Sprites(const std::string& name) {
        std::vector<engine::GameObject*> found;
        for (engine::Transform* child : ResourcesCollectionEffect::Instance().spritesParent->children())
            if (child->gameObject().name() == name) found.push_back(&child->gameObject());
        return found;
    }
};

// The amount is divided by 20 in whole numbers and then held between 3 and 30: 79 gives 3, 599
// gives 29, and 5000 would give 250 but stops at 30. Even an amount of 0 sends 3.
TEST_F(ResourcesCollectionEffectTest, AmountsFlyAsATwentiethOfThemInSpritesFromThreeToThirty) {
    for (const auto& [amount, sprites] : std::vector<std::pair<int, int>>{{0, 3}, {45, 3}, {79, 3}, {200, 10}, {599, 29}, {600, 30}, {5000, 30}})
        EXPECT_EQ(ResourcesCollectionEffect::SpriteCount(amount), sprites) << amount;
}

TEST_F(ResourcesCollectionEffectTest, TheSpritesFlyToWhereTheCounterWasWhenTheyLeft) {
    auto& effect = ResourcesCollectionEffect::Instance();
    engine::Transform& counter = *effect.GetResourceData(ResourceType::Coins)->target.Get();
    // A copy made before the counter moves, so it still names the old place afterwards.
    const Vector3 destination = counter.position();
    effect.CreateEffect(Vector3(500, 900, 0), ResourceType::Coins, 200);
    ASSERT_EQ(Sprites("FlyingCoins").size(), 10u);
    counter.SetPosition(destination + Vector3(300, 0, 0));
    Frames(60 + 42 + 30);  // burst, wait, and most of the flight
    // The counter has moved by 300, so a sprite within 60 of the old place is at least 240 from
    // the new one and cannot have followed it.
    for (engine::GameObject* sprite : Sprites("FlyingCoins")) EXPECT_LT(Vector3::Distance(sprite->transform().position(), destination), 60.0f);
    Frames(30);
    EXPECT_TRUE(Sprites("FlyingCoins").empty()) << "gone after 1.8 s";

    // Gems have no record here and so no counter to fly to; the call must pass quietly.
    effect.CreateEffect(Vector3(500, 900, 0), ResourceType::Gems, 200);
    EXPECT_TRUE(Sprites("FlyingGems").empty()) << "a type without a record flies nothing";
}

}  // namespace
}  // namespace village_test
