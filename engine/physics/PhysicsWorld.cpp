/*
 * Keeps an array of collider proxies with stored world shapes and answers ray, sweep and overlap
 * queries from it, through a bounding-volume tree plus a short list of proxies not yet in the
 * tree. A proxy's array index ties it together: the collider's proxy_, the tree's items and loose_
 * all hold it, so slots move only in Rebuild, which renews all three. Casts go through CastAll and
 * overlaps through Collect, and both let a due rebuild happen before they gather indices. A step
 * integrates bodies, stores poses, then compares trigger pairs with the previous step's and calls
 * listeners.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// New colliders are searched one by one until there are this many; then the tree is rebuilt.
constexpr std::size_t kMaxLoose = 32;
// Refitting loosens the tree as bodies wander; rebuild it now and then.
constexpr int kRefitsPerRebuild = 50;
// From this radius on, sphere overlaps test tree boxes against the sphere rather than its box:
// measured on a battle-sized scene, smaller spheres gain too little to pay for the longer test.
constexpr float kSphereWalkRadius = 4.0f;

// A zero component, negative zero included, maps to positive infinity instead of being divided by:
// (0, 2, -4) gives (infinity, 0.5, -0.25).
Vector3 InverseDirection(const Vector3& d) {
    auto inv = [](float v) { return v == 0.0f ? Mathf::Infinity : 1.0f / v; };
    return {inv(d.x), inv(d.y), inv(d.z)};
}

// For casts whose exact test fills the whole hit already.
constexpr auto kComplete = [](const shapes::Shape&, shapes::Hit&) {};

// The id breaks ties, so hits at equal distance come out in the same order whichever way the tree
// was walked.
bool HitOrder(const RaycastHit& p, const RaycastHit& q) {
    if (p.distance != q.distance) return p.distance < q.distance;
    return p.collider()->GetInstanceID() < q.collider()->GetInstanceID();
}

}  // namespace

PhysicsWorld* PhysicsWorld::current_ = nullptr;

// The check keeps a dying instance from clearing the cache when it points to another one.
PhysicsWorld::~PhysicsWorld() {
    if (current_ == this) current_ = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
    // One runtime at a time, and its systems die with it: the cached instance is never stale.
    if (!current_) current_ = &Runtime::Current().System<PhysicsWorld>();
    return *current_;
}

void PhysicsWorld::OnPhase(FramePhase phase, Runtime& /*runtime*/) {
    if (phase == FramePhase::FixedStep && autoSimulation) Simulate(Time::fixedDeltaTime());
}

// A proxy_ of 0 or more means the collider is already in, so adding twice does nothing. The shape
// is stored here, which lets queries find the collider before the next step. Passing kMaxLoose, at
// the 33rd loose entry, only sets a flag; the rebuild waits for the next query or sync, so
// enabling many colliders in a row costs one rebuild.
void PhysicsWorld::Add(Collider& collider) {
    if (collider.proxy_ >= 0) return;
    collider.proxy_ = static_cast<int>(proxies_.size());
    proxies_.push_back({&collider, collider.GetInstanceID(), BitsOf(collider), collider.ComputeWorldShape()});
    loose_.push_back(collider.proxy_);
    if (loose_.size() > kMaxLoose) needsRebuild_ = true;
}

// Empties the slot but leaves it in place, because the tree, loose_ and other colliders' proxy_
// values refer to slots by index. Until the next rebuild, searches can still come across the slot
// and must reject it by its null collider.
void PhysicsWorld::Remove(Collider& collider) {
    if (collider.proxy_ < 0) return;
    proxies_[static_cast<std::size_t>(collider.proxy_)].collider = nullptr;
    proxies_[static_cast<std::size_t>(collider.proxy_)].bits = {};
    collider.proxy_ = -1;
    ++dead_;
    // Both limits must be passed, so that small scenes don't rebuild for a few removals: 33 dead
    // among 131 slots is more than a quarter and sets the flag, 33 among 132 is not.
    if (dead_ > static_cast<int>(kMaxLoose) && dead_ * 4 > static_cast<int>(proxies_.size())) needsRebuild_ = true;

    // Its contacts end now, while the collider still exists to be named.
    const std::uint64_t id = collider.GetInstanceID();
    // The pairs are taken out of pairs_ before any listener runs. A listener that removes another
    // collider changes pairs_ itself, which would break a loop still walking it, and a pair
    // already erased can't be reported as ended twice.
    std::vector<Pair> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first == id || it->first.second == id) {
            ended.push_back(it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Pair& pair : ended) {
        Collider* a = pair.a.Get();
        Collider* b = pair.b.Get();
        if (!a || !b) continue;
        Notify(*a, *b, Contact::Exit);
        // Asked again because the listeners just called may have destroyed either collider.
        if (pair.a && pair.b) Notify(*b, *a, Contact::Exit);
    }
}

void PhysicsWorld::Add(Rigidbody& body) {
    for (const auto& b : bodies_)
        if (b.Get() == &body) return;
    bodies_.emplace_back(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    // Also sweeps out references whose body no longer exists.
    std::erase_if(bodies_, [&](const Ref<Rigidbody>& b) { return !b || b.Get() == &body; });
}

// The pointer leads into proxies_, so it is good only until the next Add or rebuild, either of
// which can move the array.
const shapes::Shape* PhysicsWorld::ShapeOf(const Collider& collider) const {
    if (collider.proxy_ < 0) return nullptr;
    return &proxies_[static_cast<std::size_t>(collider.proxy_)].shape;
}

// Works in two passes: the first drops removed slots and builds the tree over what is left, the
// second reorders the slots to match the tree. Indices taken before this call mean nothing after
// it.
void PhysicsWorld::Rebuild() {
    std::vector<Proxy> alive;
    alive.reserve(proxies_.size());
    for (Proxy& p : proxies_) {
        if (!p.collider) continue;
        p.collider->proxy_ = static_cast<int>(alive.size());
        alive.push_back(p);
    }
    proxies_ = std::move(alive);
    std::vector<int> items(proxies_.size());
    std::vector<shapes::Bvh::Leaf> leaves(proxies_.size());
    for (std::size_t i = 0; i < proxies_.size(); ++i) {
        items[i] = static_cast<int>(i);
        leaves[i] = {proxies_[i].shape.aabb, proxies_[i].bits};
    }
    tree_.Build(items, leaves);
    // Proxies follow the tree's order, so that a query's candidates sit close in memory.
    tree_.RenumberInTreeOrder(items);
    std::vector<Proxy> ordered;
    ordered.reserve(proxies_.size());
    // Position in items is the new slot and the value is the old one: {2, 0, 1} moves old slot 2
    // to slot 0, old 0 to 1 and old 1 to 2. Each collider's proxy_ must follow, or Remove and
    // ShapeOf would reach another collider's slot.
    for (int old : items) {
        ordered.push_back(proxies_[static_cast<std::size_t>(old)]);
        ordered.back().collider->proxy_ = static_cast<int>(ordered.size() - 1);
    }
    proxies_ = std::move(ordered);
    loose_.clear();
    dead_ = 0;
    refits_ = 0;
    needsRebuild_ = false;
}

void PhysicsWorld::Maintain() {
    if (needsRebuild_) Rebuild();
}

// Shapes and layer bits are refreshed first, since both the rebuild and the refit take their boxes
// and bits from the proxies.
void PhysicsWorld::SyncTransforms() {
    for (Proxy& p : proxies_)
        if (p.collider) {
            p.shape = p.collider->ComputeWorldShape();
            p.bits = BitsOf(*p.collider);
        }
    // A refit keeps the tree's structure, so it can neither take in loose proxies nor drop dead
    // ones; either forces a rebuild. The counter goes up only when there are none: 50 syncs in a
    // row refit and the 51st rebuilds.
    if (!loose_.empty() || dead_ > 0 || ++refits_ > kRefitsPerRebuild) {
        Rebuild();
    } else {
        tree_.Refit([this](int item) {
            const Proxy& p = proxies_[static_cast<std::size_t>(item)];
            return shapes::Bvh::Leaf{p.shape.aabb, p.bits};
        });
    }
}

// RunTriggers compares stored shapes, so it has to come after SyncTransforms or it would report
// contacts from before the bodies moved.
void PhysicsWorld::Simulate(float step) {
    // Loops over a copy, so that bodies added or removed while one integrates can't invalidate the
    // loop.
    std::vector<Ref<Rigidbody>> bodies = bodies_;
    for (const auto& body : bodies)
        if (Rigidbody* b = body.Get()) {
            try {
                b->Integrate(step, gravity);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    SyncTransforms();
    RunTriggers();
}

// The first half of LayerBits is for solid colliders and the second for triggers: on layer 3 a
// solid gives {8, 0} and a trigger {0, 8}. The layer must lie in 0 to 31 for the shift to be
// defined.
shapes::Bvh::LayerBits PhysicsWorld::BitsOf(const Collider& collider) {
    const std::uint32_t bit = 1u << collider.gameObject().layer();
    return collider.isTrigger ? shapes::Bvh::LayerBits{0, bit} : shapes::Bvh::LayerBits{bit, 0};
}

// Solids are matched against the mask in any case; the trigger half repeats the mask when triggers
// take part and is 0 otherwise, which shuts them out on all layers.
shapes::Bvh::LayerBits PhysicsWorld::Filter(int mask, QueryTriggerInteraction q) const {
    const bool triggers =
        q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    const auto bits = static_cast<std::uint32_t>(mask);
    return {bits, triggers ? bits : 0u};
}

// Offers candidates by box and layer only, so visit must do the exact shape test and reject
// removed proxies. Returning true from visit ends the search; the flag carries that past the tree
// walk, so the loose proxies aren't searched after a stop.
template <class Visit>
void PhysicsWorld::VisitBox(const shapes::Aabb& box, const shapes::Bvh::LayerBits& filter, Visit&& visit) {
    bool stopped = false;
    tree_.Query(box, filter, [&](int item) { return stopped = visit(item); });
    if (stopped) return;
    for (int item : loose_) {
        const Proxy& p = proxies_[static_cast<std::size_t>(item)];
        if (p.bits.Meets(filter) && p.shape.aabb.Overlaps(box) && visit(item)) return;
    }
}

// Common path of the ray and sphere casts. With all set, each hit within maxDistance is gathered
// and the limit never shrinks; otherwise each better hit lowers the limit, so farther candidates
// drop out early. The caller's nearest hit is written only on success.
template <class Cast, class Finish>
void PhysicsWorld::CastAll(const Ray& ray, float maxDistance, float inflate, int mask, QueryTriggerInteraction q,
                           std::vector<RaycastHit>* all, RaycastHit* nearest, bool& found, Cast&& cast,
                           Finish&& finish) {
    Maintain();
    found = false;
    const shapes::Bvh::LayerBits filter = Filter(mask, q);
    // The nearest hit is kept as a proxy index; handles are made only for what is returned.
    int bestItem = -1;
    shapes::Hit best;
    // A sphere sweep is tested as a ray through its centre against boxes grown by the radius: with
    // radius 0.5, a box starting at x = 2 is entered at 1.5. Plain rays pass 0 and leave the boxes
    // as they are.
    const shapes::Aabb grow{Vector3::one() * -inflate, Vector3::one() * inflate};
    auto visit = [&](int item, float& limit) {
        const Proxy& p = proxies_[static_cast<std::size_t>(item)];
        if (!Accepts(p, filter)) return;
        shapes::Hit h;
        if (!cast(p.shape, limit, h)) return;
        if (all) {
            all->push_back(RaycastHit{h.point, h.normal, h.distance, Ref<Collider>(p.collider)});
            return;
        }
        // On equal distance the lower instance id wins, the same rule HitOrder applies to lists.
        const bool nearer = bestItem < 0 || h.distance < best.distance ||
                            (h.distance == best.distance && p.id < proxies_[static_cast<std::size_t>(bestItem)].id);
        if (!nearer) return;
        bestItem = item;
        best = h;
        limit = h.distance;
    };
    tree_.Raycast(ray.origin, ray.direction, maxDistance, inflate, filter, visit);
    if (!loose_.empty()) {
        const Vector3 inv = InverseDirection(ray.direction);
        for (int item : loose_) {
            // Starts from the best distance the tree gave, so loose proxies compete with its
            // result. Boxes entered exactly at the limit are still visited, because a tie may be
            // won on id.
            float limit = bestItem >= 0 ? best.distance : maxDistance;
            const shapes::Aabb& b = proxies_[static_cast<std::size_t>(item)].shape.aabb;
            if (shapes::RayAabbEnter({b.min + grow.min, b.max + grow.max}, ray.origin, inv, limit) <= limit) visit(item, limit);
        }
    }
    if (all) {
        std::sort(all->begin(), all->end(), HitOrder);
        found = !all->empty();
        return;
    }
    if (bestItem < 0) return;
    found = true;
    if (nearest) {
        const Proxy& p = proxies_[static_cast<std::size_t>(bestItem)];
        finish(p.shape, best);
        *nearest = RaycastHit{best.point, best.normal, best.distance, Ref<Collider>(p.collider)};
    }
}

// Candidates are compared by distance alone, and point and normal are worked out once, for the
// winner, and only when hit is given.
bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int mask, QueryTriggerInteraction q, RaycastHit* hit) {
    bool found = false;
    CastAll(
        ray, maxDistance, 0.0f, mask, q, nullptr, hit, found,
        [&](const shapes::Shape& s, float limit, shapes::Hit& h) {
            return shapes::RaycastDistance(s, ray.origin, ray.direction, limit, h.distance);
        },
        [&](const shapes::Shape& s, shapes::Hit& h) {
            // The same test again, for the winner only: it gives the same distance.
            shapes::Raycast(s, ray.origin, ray.direction, h.distance, h);
        });
    return found;
}

// Each hit is returned, so each needs its point and normal; the full test runs at once and nothing
// is left to finish.
void PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int mask, QueryTriggerInteraction q,
                              std::vector<RaycastHit>& out) {
    out.clear();
    bool found = false;
    CastAll(ray, maxDistance, 0.0f, mask, q, &out, nullptr, found, [&](const shapes::Shape& s, float limit, shapes::Hit& h) {
        return shapes::Raycast(s, ray.origin, ray.direction, limit, h);
    }, kComplete);
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, float maxDistance, int mask, QueryTriggerInteraction q,
                              RaycastHit* hit) {
    bool found = false;
    CastAll(ray, maxDistance, radius, mask, q, nullptr, hit, found, [&](const shapes::Shape& s, float limit, shapes::Hit& h) {
        return shapes::SphereCast(s, ray.origin, radius, ray.direction, limit, h);
    }, kComplete);
    return found;
}

void PhysicsWorld::SphereCastAll(const Ray& ray, float radius, float maxDistance, int mask, QueryTriggerInteraction q,
                                 std::vector<RaycastHit>& out) {
    out.clear();
    bool found = false;
    CastAll(ray, maxDistance, radius, mask, q, &out, nullptr, found, [&](const shapes::Shape& s, float limit, shapes::Hit& h) {
        return shapes::SphereCast(s, ray.origin, radius, ray.direction, limit, h);
    }, kComplete);
}

// Leaves its result in scratch_, which the next overlap query overwrites, so callers must read it
// before starting another. The item indices hold only until the next rebuild, which is why
// Maintain comes before the search and the callers read the proxies right after it.
void PhysicsWorld::Collect(const shapes::Shape& query, int mask, QueryTriggerInteraction q, bool firstOnly) {
    scratch_.clear();
    Maintain();
    const shapes::Bvh::LayerBits filter = Filter(mask, q);
    auto take = [&](int item) {
        scratch_.push_back({proxies_[static_cast<std::size_t>(item)].id, item});
        // Returned through visit as the stop signal: true ends a yes-or-no query at its first
        // match, false keeps collecting.
        return firstOnly;
    };
    if (query.kind == shapes::Kind::Sphere) {
        // A large sphere walks the tree testing boxes against the sphere itself, which skips the
        // corners of its box; the box test here keeps the answer the same as Overlaps gives,
        // which starts with the boxes.
        auto visit = [&](int item) {
            const Proxy& p = proxies_[static_cast<std::size_t>(item)];
            return Accepts(p, filter) && p.shape.aabb.Overlaps(query.aabb) &&
                   shapes::OverlapsSphere(p.shape, query.center, query.radius) && take(item);
        };
        if (query.radius >= kSphereWalkRadius) {
            tree_.QuerySphere(query.center, query.radius, filter, visit);
        } else {
            tree_.Query(query.aabb, filter, visit);
        }
        // The tree walk may have ended early on a match, and going on to the loose proxies could
        // add a second.
        if (!scratch_.empty() && firstOnly) return;
        for (int item : loose_)
            if (visit(item)) return;
    } else {
        VisitBox(query.aabb, filter, [&](int item) {
            const Proxy& p = proxies_[static_cast<std::size_t>(item)];
            return Accepts(p, filter) && shapes::Overlaps(query, p.shape) && take(item);
        });
    }
    // Overlaps are short lists: insertion sort on the ids at hand beats a general sort that
    // looks each id up.
    if (scratch_.size() > 24) {
        std::sort(scratch_.begin(), scratch_.end(), [](const Found& a, const Found& b) { return a.id < b.id; });
        return;
    }
    // Shifts larger ids right until the current one fits: 7, 3, 5 becomes 3, 7, 5 and then 3, 5,
    // 7. Zero or one entry skips the loop.
    for (std::size_t i = 1; i < scratch_.size(); ++i) {
        const Found f = scratch_[i];
        std::size_t j = i;
        for (; j > 0 && scratch_[j - 1].id > f.id; --j) scratch_[j] = scratch_[j - 1];
        scratch_[j] = f;
    }
}

void PhysicsWorld::Overlap(const shapes::Shape& query, int mask, QueryTriggerInteraction q, std::vector<Collider*>& out) {
    Collect(query, mask, q, false);
    out.clear();
    for (const Found& f : scratch_) out.push_back(proxies_[static_cast<std::size_t>(f.item)].collider);
}

bool PhysicsWorld::CheckOverlap(const shapes::Shape& query, int mask, QueryTriggerInteraction q) {
    Collect(query, mask, q, true);
    return !scratch_.empty();
}

// With ids 4, 9 and 12 found and room for 2, it writes the colliders of 4 and 9 and returns 2; the
// count can't tell the caller that more were found.
int PhysicsWorld::OverlapNonAlloc(const shapes::Shape& query, int mask, QueryTriggerInteraction q,
                                  std::span<Collider*> results) {
    Collect(query, mask, q, false);
    const std::size_t n = std::min(scratch_.size(), results.size());
    for (std::size_t i = 0; i < n; ++i) results[i] = proxies_[static_cast<std::size_t>(scratch_[i].item)].collider;
    return static_cast<int>(n);
}

// Finds this step's contacts with at least one trigger in them, then reports the differences from
// pairs_. Listeners are called only after the search, since one that enables a collider can grow
// proxies_ and invalidate the references used in it.
void PhysicsWorld::RunTriggers() {
    std::map<PairKey, Pair> now;
    for (std::size_t i = 0; i < proxies_.size(); ++i) {
        const Proxy& p = proxies_[i];
        if (!p.collider || !p.collider->isTrigger) continue;
        // Null for a collider without a body; the same-body test is then skipped, so two such
        // colliders can still touch.
        Rigidbody* body = p.collider->attachedRigidbody();
        VisitBox(p.shape.aabb, shapes::Bvh::LayerBits::All(), [&](int item) {
            const Proxy& o = proxies_[static_cast<std::size_t>(item)];
            if (static_cast<std::size_t>(item) == i || !o.collider) return false;
            // Shapes of one body do not touch each other.
            if (body && o.collider->attachedRigidbody() == body) return false;
            if (!shapes::Overlaps(p.shape, o.shape)) return false;
            // The lower id goes first, so two triggers that find each other from both sides make
            // the same key, and emplace keeps a single pair.
            const bool first = p.id < o.id;
            now.emplace(PairKey{first ? p.id : o.id, first ? o.id : p.id},
                        Pair{first ? p.collider : o.collider, first ? o.collider : p.collider});
            return false;
        });
    }

    struct Event {
        Contact contact;
        PairKey key;
        Pair pair;
    };
    // Events are queued in the order Exit, Enter, Stay. If pairs A and B touched before and B and
    // C touch now, A exits, C enters and B stays.
    std::vector<Event> events;
    for (const auto& [key, pair] : pairs_)
        if (!now.count(key)) events.push_back({Contact::Exit, key, pair});
    for (const auto& [key, pair] : now)
        if (!pairs_.count(key)) events.push_back({Contact::Enter, key, pair});
    for (const auto& [key, pair] : now)
        if (pairs_.count(key)) events.push_back({Contact::Stay, key, pair});
    // Replaced before any listener runs, so that a Remove made by one works on the current
    // contacts: it erases the pair and sends its Exit, and the queued Enter or Stay for that pair
    // is then skipped below.
    pairs_ = std::move(now);

    // Listeners may enable, disable or destroy colliders: every event re-checks its pair.
    for (const Event& e : events) {
        // Exit events are exempt because their pairs are by definition no longer in pairs_.
        if (e.contact != Contact::Exit && !pairs_.count(e.key)) continue;
        Collider* a = e.pair.a.Get();
        Collider* b = e.pair.b.Get();
        if (!a || !b) continue;
        Notify(*a, *b, e.contact);
        // The first call may have ended the contact, in which case the other side must not hear of
        // an Enter or Stay after its Exit.
        if (e.pair.a && e.pair.b && (e.contact == Contact::Exit || pairs_.count(e.key))) Notify(*b, *a, e.contact);
    }
}

// Tells one side of a contact about the other; callers call it twice with the arguments swapped.
// Listeners on the collider's own object come first, then those on its body's object.
void PhysicsWorld::Notify(Collider& self, Collider& other, Contact contact) {
    // Held as references, because one listener may destroy another that is still waiting its turn.
    std::vector<Ref<Component>> listeners;
    auto collect = [&](GameObject& go) {
        for (ITriggerListener* l : go.GetComponents<ITriggerListener>())
            if (auto* c = dynamic_cast<Component*>(l); c && c->isActiveAndEnabled()) listeners.emplace_back(c);
    };
    collect(self.gameObject());
    // When the body sits on the collider's own object, collecting again would call its listeners
    // twice.
    if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &self.gameObject())
        collect(body->gameObject());
    const Ref<Collider> otherRef(other);
    for (const auto& ref : listeners) {
        Component* c = ref.Get();
        // Checked before each call, since an earlier listener may have destroyed this one or the
        // other collider.
        if (!c || !otherRef) continue;
        auto* l = dynamic_cast<ITriggerListener*>(c);
        try {
            switch (contact) {
                case Contact::Enter: l->OnTriggerEnter(other); break;
                case Contact::Stay: l->OnTriggerStay(other); break;
                case Contact::Exit: l->OnTriggerExit(other); break;
            }
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

}  // namespace engine
