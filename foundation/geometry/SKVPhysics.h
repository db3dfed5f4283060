#pragma once
// Physics queries for scenes that drive the simulation by hand: each query first steps the
// simulation by one fixed step, at most once a frame, so colliders moved since the last step
// are seen where they are now. The once-a-frame mark follows the engine's frame counter, so a
// scene without the component still steps again in every frame that queries.
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/EngineSystem.h"
#include "foundation/core/Singleton.h"

namespace engine {
class Collider;
}

class SKVPhysics : public Quenth::Singleton<SKVPhysics> {
public:
    static constexpr const char* ClassName = "SKVPhysics";
    using QTI = engine::QueryTriggerInteraction;
    static constexpr float Infinity = engine::Physics::Infinity;
    static constexpr int DefaultLayers = engine::Physics::DefaultRaycastLayers;

    // Steps the simulation by the fixed time step unless this frame has stepped it already.
    static void TryUpdate();

    static std::vector<engine::Collider*> OverlapSphere(const engine::Vector3& position, float radius,
                                                        int layerMask = engine::Physics::AllLayers,
                                                        QTI q = QTI::UseGlobal);
    static std::vector<engine::Collider*> OverlapBox(const engine::Vector3& center, const engine::Vector3& halfExtents,
                                                     const engine::Quaternion& orientation = engine::Quaternion::identity(),
                                                     int layerMask = engine::Physics::AllLayers);
    static bool Raycast(const engine::Ray& ray, engine::RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultLayers, QTI q = QTI::UseGlobal);
    static bool Raycast(const engine::Ray& ray, float maxDistance = Infinity, int layerMask = DefaultLayers,
                        QTI q = QTI::UseGlobal);
    static bool Raycast(const engine::Vector3& origin, const engine::Vector3& direction, engine::RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultLayers, QTI q = QTI::UseGlobal);
    static bool Raycast(const engine::Vector3& origin, const engine::Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultLayers, QTI q = QTI::UseGlobal);
    static bool SphereCast(const engine::Ray& ray, float radius, engine::RaycastHit& hit, float maxDistance = Infinity,
                           int layerMask = DefaultLayers);
};

// The frame in which SKVPhysics last stepped, kept per runtime so that a new runtime's frame
// counter starting again from 0 never reads as "already stepped".
class SKVPhysicsStepMark : public engine::EngineSystem {
public:
    std::int64_t steppedFrame = -1;
};
