// Squad flight from the muzzle to the island, and the landing zone that picks where.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "battle/units/SquadCommander.h"
#include "content/battle/BattlePlacement.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/pathfinding/GridGraph.h"
#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/battle/flow/DeckFixture.h"

namespace battle_test {
namespace {

using engine::Vector3;

// Hands squads straight to the animator, without firing a gun, so that start, target and squad
// size are the test's own. The decks stay in the scene but are not tapped.
class SquadsFlightAnimatorTest : public DeckFixture {
protected:
    void SetUp() override {
        DeckFixture::SetUp();
        // Fetched after the base SetUp, because BuildDecks creates the animator there.
        flights = &SquadsFlightAnimator::Instance();
    }
    // A squad asleep and out of sight, as a deck makes them.
    std::shared_ptr<Kelmora::SquadCommander> SleepingSquad(UnitType type = UnitType::Legionary, int count = 3) {
        auto squad = content::battle::SpawnSquad(type, 0, count, Side::Friend, Deck::tempPosition, Vector3::forward());
        Registry().ChangeEntityVisibility(*squad, false);
        squad->SetEnabled(false);
        squad->Sleep();
        return squad;
    }
    bool InFlight() const { return flights->AnyUnitsInFlight(); }

    SquadsFlightAnimator* flights = nullptr;
};

// At 60 frames a second the landing is pinned between frame 58 (0.97 s) and frame 61 (1.02 s).
// Both squads start together, so the count has to fall from 2 to 0 in that gap.
TEST_F(SquadsFlightAnimatorTest, AHundredAndSeventyUnitsTakeAboutASecondAndTheCountGoesBackToNought) {
    auto first = SleepingSquad();
    auto second = SleepingSquad();
    flights->Animate(first, Vector3(0.0f, 0.0f, -170.0f), Vector3::zero());
    flights->Animate(second, Vector3(0.0f, 0.0f, -170.0f), Vector3::zero());
    // The count and Deploying rise inside Animate itself, before a frame has run, so nobody can
    // see a gap between the throw and the flight.
    EXPECT_EQ(flights->GunsInFlightCount(), 2);
    EXPECT_TRUE(flights->Deploying());
    Frames(58);
    EXPECT_TRUE(InFlight());
    // A squad stays hidden from the registry for the whole flight; landing is what makes it
    // visible and enables it.
    EXPECT_FALSE(Registry().IsVisible(*first));
    Frames(3);
    EXPECT_EQ(flights->GunsInFlightCount(), 0);
    EXPECT_TRUE(Registry().IsVisible(*first));
    EXPECT_TRUE(first->Enabled());
    EXPECT_TRUE(second->Enabled());
}

TEST_F(SquadsFlightAnimatorTest, UnitsComeDownAtTheirOffsetsAroundTheTargetFacingTheCentre) {
    auto squad = SleepingSquad(UnitType::Legionary, 5);
    const Vector3 target(6.0f, 0.0f, -12.0f);
    // Read before the flight starts, since the flight shrinks the units and has to give back
    // exactly this scale.
    const Vector3 full = squad->Units()[0]->transform().localScale();
    flights->Animate(squad, Vector3(0.0f, 4.0f, -27.0f), target);
    // The path is about 16.6 long; at 170 units a second that is some six frames, so two frames
    // catch the units in mid-air.
    Frames(2);
    EXPECT_LT(squad->Units()[0]->transform().localScale().x, full.x);  // smaller on the way
    ASSERT_TRUE(RunUntil([&] { return !InFlight(); }, 2.0f));
    // The island's centre is the world origin, so the way to it from the target is simply -target:
    // (6, 0, -12) gives a facing of about (-0.45, 0, 0.89).
    const engine::Quaternion facing = engine::Quaternion::LookRotation((-target).normalized(), Vector3::up());
    for (const auto& unit : squad->Units()) {
        const Vector3 at = unit->transform().position();
        // Height is dropped here and checked on its own below; the offset from the target is at
        // most 1 along the ground.
        EXPECT_LE(Vector3::Distance(Vector3(at.x, 0.0f, at.z), target), 1.0f + 1e-4f);
        EXPECT_NEAR(at.y, 0.0f, 1e-4f);
        EXPECT_EQ(unit->transform().localScale(), full);
        EXPECT_LT(engine::Quaternion::Angle(unit->transform().rotation(), facing), 0.1f);
    }
}

TEST_F(SquadsFlightAnimatorTest, ATimeScaleOfNoughtHoldsTheFlightInTheAir) {
    auto squad = SleepingSquad();
    flights->Animate(squad, Vector3(0.0f, 4.0f, -30.0f), Vector3::zero());
    Frames(3);
    engine::Time::SetTimeScale(0.0f);
    Frames(1);  // the step already taken shows
    const Vector3 held = squad->Units()[0]->transform().position();
    // Two seconds of frames, far longer than this flight of about 30 units needs, so it can only
    // still be up if it runs on scaled time.
    Frames(120);
    EXPECT_TRUE(InFlight());
    EXPECT_EQ(squad->Units()[0]->transform().position(), held);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(RunUntil([&] { return !InFlight(); }, 2.0f));
}

// With start and target equal, both the duration and the direction are zero, and dividing by
// either would put NaN into the positions. The landing still belongs to the frame step: right
// after Animate the squad counts as in flight.
TEST_F(SquadsFlightAnimatorTest, AFlightOfNoLengthLandsInTheNextFrame) {
    auto squad = SleepingSquad();
    flights->Animate(squad, Vector3::zero(), Vector3::zero());
    EXPECT_TRUE(InFlight());
    Frames(1);
    EXPECT_FALSE(InFlight());
    for (const auto& unit : squad->Units()) {
        const Vector3 at = unit->transform().position();
        EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y) || std::isnan(at.z));
    }
    EXPECT_TRUE(Registry().IsVisible(*squad));
}

TEST_F(SquadsFlightAnimatorTest, AfterTheEndASquadLandsAsleep) {
    auto squad = SleepingSquad();
    // A reference to the scene object, tested after the landing to show that the unit was brought
    // down and not destroyed.
    engine::Ref<engine::GameObject> unit(&squad->Units()[0]->sceneObject());
    flights->Animate(squad, Vector3(0.0f, 4.0f, -30.0f), Vector3::zero());
    Frames(2);
    manager->EndGame(BattleResult(ResourcePack(), Side::Enemy), true);
    // The flight has to finish and leave the count even though the battle is over; only the waking
    // of the squad is left out.
    ASSERT_TRUE(RunUntil([&] { return !InFlight(); }, 2.0f));
    EXPECT_FALSE(Registry().IsVisible(*squad));
    EXPECT_FALSE(squad->Enabled());
    ASSERT_TRUE(unit);
    EXPECT_NEAR(unit->transform().position().y, 0.0f, 1e-4f);  // brought down all the same
}

TEST_F(SquadsFlightAnimatorTest, EachSquadIsSnappedWithItsOwnUnitsTags) {
    // A strip of nodes tagged 5 along x = 10: only squads that may walk tag 5 land there.
    auto* graphs = engine::PathfindingSystem::active();
    engine::GridGraph* main = graphs->FindGraph("Main");
    graphs->AddWorkItem([main] {
        for (int z = 0; z < main->depth(); ++z) main->GetNode(main->CellOf(Vector3(10.0f, 0.0f, 0.0f)).x, z)->SetTag(5);
    });
    // The tags are written by a queued work item; flushing applies it before the queries below
    // read the nodes.
    graphs->FlushWorkItems();
    const Vector3 onStrip(10.0f, 0.0f, 0.0f);
    // Bit n of the mask admits tag n, so 1 allows plain nodes only and 33 allows tag 5 as well.
    // The strip is one node wide around x = 10, which leaves 9.5 or 10.5 as the nearest plain
    // edge; the check accepts either.
    const Vector3 plain = SquadsFlightAnimator::GetClosestTraversableNode(onStrip, 1 << 0);
    const Vector3 tagged = SquadsFlightAnimator::GetClosestTraversableNode(onStrip, (1 << 0) | (1 << 5));
    EXPECT_EQ(tagged, onStrip);
    EXPECT_NEAR(std::abs(plain.x - 10.0f), 0.5f, 1e-3f);  // the edge of the next node over
}

class LandingZoneTest : public DeckFixture {};

// Distances decide each row: z = -17.5 is 0.5 from the outer line and 1.5 from the inner, so it
// goes out to -18, while z = -10 is 8 and 6 away and goes to -16.
TEST_F(LandingZoneTest, APointGoesToTheNearerOutlineAndATieToTheInnerOne) {
    struct Row {
        Vector3 point;
        Vector3 landing;
    };
    // Outer rounded square ±18 with corners of 5; inner square ±16.
    for (const Row& r : std::vector<Row>{{{0.0f, 0.0f, -25.0f}, {0.0f, 0.0f, -18.0f}},
                                         {{3.0f, 0.0f, -17.5f}, {3.0f, 0.0f, -18.0f}},
                                         {{3.0f, 0.0f, -16.5f}, {3.0f, 0.0f, -16.0f}},
                                         {{3.0f, 0.0f, -10.0f}, {3.0f, 0.0f, -16.0f}},
                                         {{17.0f, 0.0f, 2.0f}, {16.0f, 0.0f, 2.0f}}})  // 1 from either
        EXPECT_LT(Vector3::Distance(zone->GetClosestPoint(r.point), r.landing), 1e-3f) << r.point;
}

TEST_F(LandingZoneTest, ATapOnTheZoneLandsWhereItHitsAndOtherTapsOnTheOutline) {
    auto& beach = engine::GameObject::Create("Beach");
    beach.SetLayer(Layers::LandingZoneNumber);
    beach.transform().SetPosition(Vector3(0.0f, 0.0f, -17.0f));
    auto& box = beach.AddComponent<engine::BoxCollider>();
    box.size = Vector3(36.0f, 0.2f, 4.0f);
    zone->_primaryCollider = &box;
    // The box spans z from -19 to -15 with its top at y = 0.1. The outline nearest to this hit is
    // 0.7 away at z = -18, so the tolerance of 0.15 tells a direct hit from a snapped one.
    const engine::Ray down(Vector3(4.0f, 10.0f, -17.3f), Vector3::down());
    EXPECT_LT(Vector3::Distance(zone->Cast(down), Vector3(4.0f, 0.1f, -17.3f)), 0.15f);
    // Falling 10 while drifting 1 forward, this ray meets the ground at z = -24, clear of the box,
    // and is moved to the outer line.
    const engine::Ray sea(Vector3(4.0f, 10.0f, -25.0f), Vector3(0.0f, -1.0f, 0.1f));
    EXPECT_LT(Vector3::Distance(zone->Cast(sea), Vector3(4.0f, 0.0f, -18.0f)), 1e-3f);
    // Along the ground plane: the ray's origin stands for the point.
    const engine::Ray flat(Vector3(4.0f, 0.0f, -10.0f), Vector3::right());
    EXPECT_LT(Vector3::Distance(zone->Cast(flat), Vector3(4.0f, 0.0f, -16.0f)), 1e-3f);
}

TEST_F(LandingZoneTest, ATapOnTheSelectedGunLandsOnTheOutlineNearestTheCameraRig) {
    const Vector3 expected = zone->GetClosestPoint(engine::Camera::main()->transform().position());
    // Copied before the tap, so the squad is still in hand once its gun has been fired.
    auto squads = Units().CachedSquads()[0];
    Tap(ScreenOf(*Units().Guns()[0]));
    // Both conditions are needed: between the shot and the take-off nothing is in flight yet, and
    // only Deploying covers that wait.
    ASSERT_TRUE(RunUntil([] { return !SquadsFlightAnimator::Instance().AnyUnitsInFlight() && !Decks::Instance().Deploying(); }, 3.0f));
    const Vector3 at = squads[0]->Units()[0]->transform().position();
    // Leaves room for the unit's own offset of up to 1 around the target and half a unit more.
    EXPECT_LE(Vector3::Distance(Vector3(at.x, 0.0f, at.z), expected), 1.5f);
}

TEST_F(LandingZoneTest, BlinksUntilTheFirstShotAndNeverAgain) {
    auto& outline = engine::GameObject::Create("Outline");
    auto& renderer = outline.AddComponent<engine::MeshRenderer>();
    renderer.sharedMaterial = std::make_shared<engine::Material>("Zone", engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    auto& blinking = engine::GameObject::Create("Blinking").AddComponent<LandingZone>();
    blinking._visual = &renderer;
    Frames(72);  // 1.2 s: up to the top
    EXPECT_TRUE(blinking.Blinking());
    EXPECT_NEAR(blinking.Alpha(), blinking._blinkAplha, 0.02f);
    // Raising the event by hand stands for a shot without firing a gun. Blinking ends at once,
    // while the alpha takes about a second to fade, hence the 61 frames.
    Decks::OnAnyGunShot().Invoke();
    EXPECT_FALSE(blinking.Blinking());
    Frames(61);
    EXPECT_NEAR(blinking.Alpha(), 0.0f, 1e-4f);
    Decks::OnAnyGunShot().Invoke();
    Frames(150);
    EXPECT_NEAR(blinking.Alpha(), 0.0f, 1e-4f);
    // Checked on the material as well, and exactly: what is drawn must end fully transparent, not
    // just nearly so.
    EXPECT_EQ(renderer.sharedMaterial->color().a, 0.0f);
}

}  // namespace
}  // namespace battle_test
