#pragma once
// The physics scene: every enabled collider with its world shape as of the last step or sync, a
// bounding-volume tree over them, the rigid bodies, and the trigger contacts between steps.
// Queries see a moved collider only after Simulate or SyncTransforms; a collider enabled since
// the last step is seen at once, where it was when it was enabled. Its layer and trigger flag are
// kept the same way, so that a query never reads the components themselves.
#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Ray.h"
#include "engine/physics/Bvh.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld : public EngineSystem {
public:
    ~PhysicsWorld() override;
    // The running world's instance, cached so that the query facade skips the system lookup.
    static PhysicsWorld& Current();

    void OnPhase(FramePhase phase, Runtime& runtime) override;

    // These outlive scene loads: they belong to the runtime, not to a scene.
    bool autoSimulation = true;
    bool queriesHitTriggers = true;
    Vector3 gravity{0.0f, -9.81f, 0.0f};

    // Integrates the bodies, stores every collider's pose, then reports trigger contacts.
    void Simulate(float step);
    // Stores every collider's pose without moving bodies or reporting triggers.
    void SyncTransforms();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    // The stored shape of a collider in the world, else null.
    const shapes::Shape* ShapeOf(const Collider& collider) const;
    std::size_t colliderCount() const { return proxies_.size() - static_cast<std::size_t>(dead_); }

    // Queries. Hits come nearest first, equal distances by collider instance id; overlaps by id.
    bool Raycast(const Ray& ray, float maxDistance, int mask, QueryTriggerInteraction q, RaycastHit* hit);
    void RaycastAll(const Ray& ray, float maxDistance, int mask, QueryTriggerInteraction q, std::vector<RaycastHit>& out);
    bool SphereCast(const Ray& ray, float radius, float maxDistance, int mask, QueryTriggerInteraction q, RaycastHit* hit);
    void SphereCastAll(const Ray& ray, float radius, float maxDistance, int mask, QueryTriggerInteraction q,
                       std::vector<RaycastHit>& out);
    void Overlap(const shapes::Shape& query, int mask, QueryTriggerInteraction q, std::vector<Collider*>& out);
    bool CheckOverlap(const shapes::Shape& query, int mask, QueryTriggerInteraction q);
    int OverlapNonAlloc(const shapes::Shape& query, int mask, QueryTriggerInteraction q, std::span<Collider*> results);

private:
    struct Proxy {
        Collider* collider = nullptr;  // null once removed; removal happens in OnDisable, before destruction
        std::uint64_t id = 0;
        shapes::Bvh::LayerBits bits;  // its layer, as a solid or a trigger collider
        shapes::Shape shape;
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair {
        Ref<Collider> a;  // the one with the lower instance id
        Ref<Collider> b;
    };
    enum class Contact { Enter, Stay, Exit };

    void Maintain();
    void Rebuild();
    static shapes::Bvh::LayerBits BitsOf(const Collider& collider);
    static bool Accepts(const Proxy& proxy, const shapes::Bvh::LayerBits& filter) {
        return proxy.collider && proxy.bits.Meets(filter);
    }
    // What a query with this mask and trigger setting accepts.
    shapes::Bvh::LayerBits Filter(int mask, QueryTriggerInteraction q) const;
    template <class Visit>
    void VisitBox(const shapes::Aabb& box, const shapes::Bvh::LayerBits& filter, Visit&& visit);
    // Every hit into *all (sorted), or else the nearest into *nearest (when given).
    // cast may leave the hit's point and normal out; finish then fills them in for the nearest.
    template <class Cast, class Finish>
    void CastAll(const Ray& ray, float maxDistance, float inflate, int mask, QueryTriggerInteraction q,
                 std::vector<RaycastHit>* all, RaycastHit* nearest, bool& found, Cast&& cast, Finish&& finish);
    // The proxies overlapping `query` into scratch_, by instance id; with firstOnly, stops at one.
    void Collect(const shapes::Shape& query, int mask, QueryTriggerInteraction q, bool firstOnly);
    void RunTriggers();
    static void Notify(Collider& self, Collider& other, Contact contact);

    std::vector<Proxy> proxies_;
    std::vector<int> loose_;  // proxies added since the tree was built
    int dead_ = 0;
    int refits_ = 0;
    bool needsRebuild_ = false;
    shapes::Bvh tree_;
    std::vector<Ref<Rigidbody>> bodies_;
    std::map<PairKey, Pair> pairs_;
    static PhysicsWorld* current_;  // the runtime's instance once looked up; cleared as it goes
    struct Found {
        std::uint64_t id;
        int item;
    };
    std::vector<Found> scratch_;  // reused so that queries do not allocate
};

}  // namespace engine
