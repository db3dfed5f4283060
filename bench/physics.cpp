// Physics queries against a battle-sized scene: 1,000 colliders (boxes, spheres, capsules) spread
// over a 200 x 200 island, 10,000 rays or sphere overlaps per iteration.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Builds one scene of 1,000 colliders with 10,000 rays and 10,000 sphere centres, and times ray
// casts, sphere overlaps and transform syncing against it. The scene is a function-local static,
// so the first benchmark to ask for it builds it before its timing loop and the later ones reuse
// it. The sync benchmark moves those shared colliders themselves. Placements and rays come from
// one seeded random stream, so adding or moving a draw changes everything drawn after it.
struct Scene1000 {
    std::unique_ptr<Runtime> runtime;
    std::vector<Ray> rays;
    std::vector<Vector3> points;

    Scene1000() {
        Debug::SetTerminalOutput(false);
        runtime = std::make_unique<Runtime>();
        runtime->world().RegisterScene("Bench", [](Scene&) {});
        runtime->Boot("Bench");
        Physics::SetAutoSimulation(false);
        Random::InitState(11);
        for (int i = 0; i < 1000; ++i) {
            GameObject& go = GameObject::Create("c");
            // 250 colliders land on layer 12 and 750 on layer 9. Shapes turn over every 3 and
            // layers every 4, so each shape occurs on both layers.
            go.SetLayer(i % 4 == 0 ? 12 : 9);
            go.transform().SetPosition({Random::Range(-100.0f, 100.0f), Random::Range(0.0f, 3.0f), Random::Range(-100.0f, 100.0f)});
            go.transform().SetRotation(Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0));
            switch (i % 3) {
                case 0: go.AddComponent<BoxCollider>().size = {3, 3, 3}; break;
                case 1: go.AddComponent<SphereCollider>().radius = 0.6f; break;
                default: go.AddComponent<CapsuleCollider>().radius = 0.4f; break;
            }
        }
        Physics::SyncTransforms();
        for (int i = 0; i < 10000; ++i) {
            // Camera-like rays from above, and flat rays across the island.
            const Vector3 from(Random::Range(-100.0f, 100.0f), i % 2 ? 40.0f : 1.5f, Random::Range(-100.0f, 100.0f));
            // Downward rays start at height 40 and box tops reach 4.5 at most (3 plus half of 3).
            // A cast of length 30 still ends at height 10 or more, so the downward rays need the
            // 1000 case to reach the boxes.
            const Vector3 dir = i % 2 ? Vector3(Random::Range(-0.5f, 0.5f), -1, Random::Range(-0.5f, 0.5f))
                                      : Vector3(Random::Range(-1.0f, 1.0f), 0, Random::Range(-1.0f, 1.0f));
            rays.emplace_back(from, dir);
            points.emplace_back(Random::Range(-100.0f, 100.0f), 1.0f, Random::Range(-100.0f, 100.0f));
        }
    }
};

Scene1000& Shared() {
    static Scene1000 scene;
    return scene;
}

void BM_Raycast10k(benchmark::State& state) {
    Scene1000& s = Shared();
    const float length = static_cast<float>(state.range(0));
    for (auto _ : state) {
        int hits = 0;
        RaycastHit hit;
        for (const Ray& ray : s.rays) hits += Physics::Raycast(ray, hit, length);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_Raycast10k)->Arg(30)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_OverlapSphere10k(benchmark::State& state) {
    Scene1000& s = Shared();
    // One buffer serves every query, so its allocation stays out of the timing. A sphere of radius
    // 8 covers about 200 of the 40,000 square units, roughly 5 colliders, well below 64.
    std::vector<Collider*> found(64);
    const float radius = static_cast<float>(state.range(0));
    for (auto _ : state) {
        int total = 0;
        for (const Vector3& p : s.points) total += Physics::OverlapSphereNonAlloc(p, radius, found);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_OverlapSphere10k)->Arg(3)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_SyncAfterMovingAll(benchmark::State& state) {
    Scene1000& s = Shared();
    // The farthest corner is about 141 from the centre, so this radius gathers the whole scene.
    std::vector<Collider*> all = Physics::OverlapSphere({0, 0, 0}, 1000.0f);
    float step = 0.01f;
    for (auto _ : state) {
        for (Collider* c : all) c->transform().SetPosition(c->transform().position() + Vector3(step, 0, 0));
        // Flipping the sign makes the colliders swing by 0.01 instead of drifting off, while each
        // pass still has every position to sync.
        step = -step;
        Physics::SyncTransforms();
    }
    (void)s;
}
BENCHMARK(BM_SyncAfterMovingAll)->Unit(benchmark::kMicrosecond);

}  // namespace
