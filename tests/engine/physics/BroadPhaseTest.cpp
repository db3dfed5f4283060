// The tree against a brute-force scan of every stored shape: after builds, refits, adds that wait
// outside the tree, removals and rebuilds, every query kind must answer exactly as the scan does.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::Collider;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::Ray;
using engine::RaycastHit;
using engine::Vector3;
namespace shapes = engine::shapes;

namespace atoll_test {
namespace {

// Answers each random query twice, once through Physics and once with a plain loop over the stored
// shapes, and demands the same result. Spawn feeds both sides: it puts a collider into the world
// and records it in live, which Stored later pairs with the shapes the world holds. A test changes
// the set of colliders or their poses, calls SyncTransforms where poses moved, then calls
// CompareQueries. A destroyed collider has to be erased from live before the next comparison,
// because Stored dereferences the pointers there. The stages share one random generator, so an
// extra draw anywhere changes what follows it.
class BroadPhaseTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // With automatic stepping off, moved colliders reach the stored shapes only when a test
        // syncs.
        Physics::SetAutoSimulation(false);
    }

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    // Gives 0 to n - 1, so n must be at least 1; Pick(0) would ask for the invalid range 0 to -1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    // The braces fix the order of the three draws, left to right, so the same seed gives the same
    // point.
    Vector3 Point() { return {Uniform(-60, 60), Uniform(-4, 8), Uniform(-60, 60)}; }

    Collider& Spawn(const Vector3& at) {
        // Set up inactive, so that the world takes the collider in as configured.
        engine::GameObject& go = engine::GameObject::Create("c" + std::to_string(spawned++));
        go.SetActive(false);
        // Layers 8 to 11, which the masks in CompareQueries are chosen around.
        go.SetLayer(Pick(4) + 8);
        go.transform().SetPosition(at);
        // Some stay axis-aligned, so that rays can run exactly along their faces.
        if (Pick(3) != 0) go.transform().SetRotation(engine::Quaternion::Euler(Uniform(0, 360), Uniform(0, 360), 0));
        Collider* c = nullptr;
        switch (Pick(3)) {
            case 0: {
                auto& box = go.AddComponent<engine::BoxCollider>();
                box.size = {Uniform(0.2f, 6), Uniform(0.2f, 3), Uniform(0.2f, 6)};
                c = &box;
                break;
            }
            case 1: {
                auto& sphere = go.AddComponent<engine::SphereCollider>();
                sphere.radius = Uniform(0.1f, 2);
                c = &sphere;
                break;
            }
            default: {
                auto& capsule = go.AddComponent<engine::CapsuleCollider>();
                capsule.radius = Uniform(0.1f, 1);
                // The height may come out below twice the radius, for example 0.5 with radius 1,
                // so squat capsules are covered too.
                capsule.height = Uniform(0.5f, 5);
                capsule.direction = Pick(3);
                c = &capsule;
            }
        }
        // About one in five is a trigger, enough for the two trigger settings to give different
        // answers.
        c->isTrigger = Pick(5) == 0;
        go.SetActive(true);
        live.push_back(c);
        return *c;
    }

    // The colliders the world holds now, with their stored shapes.
    std::vector<std::pair<Collider*, const shapes::Shape*>> Stored() const {
        std::vector<std::pair<Collider*, const shapes::Shape*>> out;
        // ShapeOf gives null for a collider the world does not hold, a disabled one for instance,
        // and the scan then leaves it out.
        for (Collider* c : live)
            if (const shapes::Shape* s = Physics::world().ShapeOf(*c)) out.emplace_back(c, s);
        return out;
    }
    // Shifts the layer's bit down to bit 0: mask 1 << 9 gives 1 for layer 9, but 2 for layer 8,
    // whose lowest bit is 0. It reads the collider's current layer and flag, while the world
    // answers with those of the last sync, so a comparison holds only if neither has changed
    // since.
    static bool Accepts(const Collider& c, int mask, bool triggers) {
        return ((mask >> c.gameObject().layer()) & 1) && (triggers || !c.isTrigger);
    }

    // Every ray hit the scan finds, nearest first, equal distances by id.
    std::vector<std::pair<float, Collider*>> ScanCast(const Ray& ray, float radius, float maxDistance, int mask,
                                                      bool triggers) const {
        std::vector<std::pair<float, Collider*>> hits;
        for (auto [c, s] : Stored()) {
            if (!Accepts(*c, mask, triggers)) continue;
            shapes::Hit h;
            // A radius of 0 selects the ray test, so one scan serves both rays and sweeps.
            const bool hit = radius > 0 ? shapes::SphereCast(*s, ray.origin, radius, ray.direction, maxDistance, h)
                                        : shapes::Raycast(*s, ray.origin, ray.direction, maxDistance, h);
            if (hit) hits.emplace_back(h.distance, c);
        }
        // The id settles equal distances because std::sort does not keep the order of equal
        // elements, and the results are compared position by position.
        std::sort(hits.begin(), hits.end(), [](const auto& p, const auto& q) {
            return p.first != q.first ? p.first < q.first : p.second->GetInstanceID() < q.second->GetInstanceID();
        });
        return hits;
    }
    // Sorted by id, since the callers compare the whole vector with what Physics returns, order
    // included.
    std::vector<Collider*> ScanOverlap(const shapes::Shape& query, int mask, bool triggers) const {
        std::vector<Collider*> found;
        for (auto [c, s] : Stored())
            if (Accepts(*c, mask, triggers) && shapes::Overlaps(query, *s)) found.push_back(c);
        std::sort(found.begin(), found.end(),
                  [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
        return found;
    }

    // A batch of random queries of every kind, each compared with the scan.
    void CompareQueries(const std::string& stage, int count) {
        // Adds the stage name to each failure message until this function returns.
        SCOPED_TRACE(stage);
        // Spawned colliders sit on layers 8 to 11, so these masks let through all of them, all of
        // them again, one layer, two layers and none. The last one checks the empty result.
        const int masks[] = {Physics::AllLayers, Physics::DefaultRaycastLayers, 1 << 9, (1 << 8) | (1 << 11), 1 << 20};
        for (int i = 0; i < count; ++i) {
            const int mask = masks[Pick(5)];
            const bool triggers = Pick(2) == 0;
            const auto q = triggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;
            Vector3 direction{Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
            if (i % 4 == 0) direction.y = 0;  // flat rays, a zero slope in the slab test
            Vector3 origin = Point();
            if (i % 8 == 0) {
                // A flat ray level with a stored box's top or bottom face.
                const auto stored = Stored();
                // Needs at least one stored collider, or Pick would be given 0.
                const shapes::Aabb& box = stored[static_cast<std::size_t>(Pick(static_cast<int>(stored.size())))].second->aabb;
                origin.y = Pick(2) ? box.max.y : box.min.y;
                // Aims at the box's centre and then drops the height, which keeps the ray exactly
                // in the plane of the chosen face while it still crosses the box.
                direction = box.Center() - origin;
                direction.y = 0;
            }
            // A vector shorter than 0.01 (squared, 1e-4) is too small to give a dependable
            // direction, so the x axis stands in for it.
            if (direction.sqrMagnitude() < 1e-4f) direction = {1, 0, 0};
            const Ray ray(origin, direction);
            // Every third query is unbounded; the others end after 1 to 80 units, so that the
            // length limit cuts off some hits.
            const float length = i % 3 == 0 ? Physics::Infinity : Uniform(1, 80);
            const float radius = Uniform(0.1f, 2);

            const auto rayHits = ScanCast(ray, 0, length, mask, triggers);
            RaycastHit hit;
            // An assertion rather than an expectation, because the lines below read the hit and
            // rayHits[0] together. It leaves this batch only, and the test goes on to its next
            // stage.
            ASSERT_EQ(Physics::Raycast(ray, hit, length, mask, q), !rayHits.empty()) << "query " << i;
            if (!rayHits.empty()) {
                EXPECT_EQ(hit.collider(), rayHits[0].second) << "query " << i;
                // Compared without tolerance: the world has to arrive at the very float that the
                // direct shape test gives.
                EXPECT_EQ(hit.distance, rayHits[0].first) << "query " << i;
            }
            const auto all = Physics::RaycastAll(ray, length, mask, q);
            // The sizes must agree first, as the loop uses one index for both lists.
            ASSERT_EQ(all.size(), rayHits.size()) << "query " << i;
            for (std::size_t k = 0; k < all.size(); ++k) EXPECT_EQ(all[k].collider(), rayHits[k].second);

            const auto sweepHits = ScanCast(ray, radius, length, mask, triggers);
            ASSERT_EQ(Physics::SphereCast(ray, radius, hit, length, mask, q), !sweepHits.empty()) << "query " << i;
            if (!sweepHits.empty()) {
                EXPECT_EQ(hit.collider(), sweepHits[0].second) << "query " << i;
            }
            const auto sweepAll = Physics::SphereCastAll(ray, radius, length, mask, q);
            // Sweeps are compared by count here; the nearest collider was checked above.
            ASSERT_EQ(sweepAll.size(), sweepHits.size()) << "query " << i;

            const Vector3 at = Point();
            const float r = Uniform(0.5f, 12);
            const auto inSphere = ScanOverlap(shapes::Shape::MakeSphere(at, r), mask, triggers);
            EXPECT_EQ(Physics::OverlapSphere(at, r, mask, q), inSphere) << "query " << i;
            // The yes-or-no form has to agree with the same scan, so it gets no scan of its own.
            EXPECT_EQ(Physics::CheckSphere(at, r, mask, q), !inSphere.empty()) << "query " << i;
            const Vector3 half{Uniform(0.2f, 8), Uniform(0.2f, 4), Uniform(0.2f, 8)};
            const auto turned = engine::Quaternion::Euler(0, Uniform(0, 90), 0);
            EXPECT_EQ(Physics::OverlapBox(at, half, turned, mask, q),
                      ScanOverlap(shapes::Shape::MakeBox(at, half, turned), mask, triggers))
                << "query " << i;
        }
    }

    // The fixed seed repeats the same scene and queries on each run. The generator's sequence is
    // set by the C++ standard but the distributions are not, so another standard library may draw
    // a different scene.
    std::mt19937 rng{20240611};
    // Pointers to components owned by their objects, not by this list.
    std::vector<Collider*> live;
    // Counts up and is not lowered on removal, so names stay unique within a test.
    int spawned = 0;
};

// Runs through the stages on one growing and shrinking scene: 340 colliders when built, 350 with
// the loose ones, 290 after the removals and 340 again after the last adds. Each stage starts from
// the state the one before left, so their order matters.
TEST_F(BroadPhaseTest, TreeAnswersLikeAScanThroughAddsMovesRemovalsAndRebuilds) {
    for (int i = 0; i < 300; ++i) Spawn(Point());
    // A pile of coincident colliders: no split plane separates them.
    const Vector3 pile{5, 1, 5};
    for (int i = 0; i < 40; ++i) Spawn(pile);
    Physics::SyncTransforms();
    CompareQueries("built", 120);

    // Fewer new colliders than it takes to rebuild: they are searched beside the tree.
    for (int i = 0; i < 10; ++i) Spawn(Point());
    CompareQueries("loose", 40);

    // Removed ones stay in the tree until the next rebuild and must not be reported.
    for (int i = 0; i < 60; ++i) {
        const auto k = static_cast<std::size_t>(Pick(static_cast<int>(live.size())));
        // Takes turns between the two ways out of the world, disabling the component and
        // destroying its object.
        if (i % 2) {
            live[k]->SetEnabled(false);
        } else {
            // Destroyed on the spot, since no frame runs here that would carry out a delayed
            // destruction.
            engine::DestroyImmediate(live[k]->gameObject());
        }
        // Must follow at once: after a destruction the pointer dangles, and a later pick could
        // land on it.
        live.erase(live.begin() + static_cast<std::ptrdiff_t>(k));
    }
    CompareQueries("removed", 40);

    // Many adds at once force a rebuild on the next query.
    for (int i = 0; i < 50; ++i) Spawn(Point());
    CompareQueries("rebuilt after adds", 40);

    // Moves are refitted; after enough refits the tree is rebuilt.
    for (int round = 0; round < 55; ++round) {
        for (int i = 0; i < 20; ++i) {
            engine::Transform& t = live[static_cast<std::size_t>(Pick(static_cast<int>(live.size())))]->transform();
            t.SetPosition(t.position() + Vector3(Uniform(-3, 3), Uniform(-1, 1), Uniform(-3, 3)));
        }
        Physics::SyncTransforms();
        // Round 5 compares after six syncs, round 54 after all 55, so both an early refitted tree
        // and a late one are checked.
        if (round == 5 || round == 54) CompareQueries("refitted, round " + std::to_string(round), 40);
    }
}

TEST_F(BroadPhaseTest, LayerAndTriggerChangesShowAfterTheNextSync) {
    // The shape is random but centred on the origin, so a small sphere there touches whichever
    // kind was drawn.
    Collider& c = Spawn({0, 0, 0});
    // Overrides the random flag and layer from Spawn; the sync below makes them count.
    c.isTrigger = false;
    c.gameObject().SetLayer(9);
    Physics::SyncTransforms();
    ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f, 1 << 9, QueryTriggerInteraction::Ignore).size(), 1u);

    c.gameObject().SetLayer(10);
    c.isTrigger = true;
    // Still found as a solid collider on layer 9, because queries use the layer and flag taken at
    // the last sync.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f, 1 << 9, QueryTriggerInteraction::Ignore).size(), 1u);
    Physics::SyncTransforms();
    // The three queries tell the two changes apart: the old layer finds nothing even with
    // triggers, the new layer finds nothing without them, and only the new layer with triggers
    // finds it.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f, 1 << 9, QueryTriggerInteraction::Collide).empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f, 1 << 10, QueryTriggerInteraction::Ignore).empty());
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f, 1 << 10, QueryTriggerInteraction::Collide).size(), 1u);
}

}  // namespace
}  // namespace atoll_test
