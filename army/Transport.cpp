/*
 * Runs the ship's arrival as a routine that starts with the component: sail in, then turn and sink
 * together, then hand over to the crew. A second routine lowers the ropes once the turn completes,
 * alongside the sinking. Positions are measured from the world origin, which serves as the
 * island's centre. AddUnits stores the squads and boards them, and the crew on the same object is
 * looked up again for the landing.
 */
#include "army/Transport.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/geometry/VectorExtensions.h"

namespace tw = engine::tween;

namespace {

engine::Vector3 Flat(const engine::Vector3& v) { return engine::Vector3(v.x, 0.0f, v.z); }

// From the island's centre toward a point; straight south for the centre itself.
engine::Vector3 DirectionOf(const engine::Vector3& point) {
    const engine::Vector3 flat = Flat(point);
    // A vector this short, under 0.0001 units long, has no usable direction to normalise.
    if (flat.sqrMagnitude() < 1e-8f) return engine::Vector3(0.0f, 0.0f, -1.0f);
    return flat.normalized();
}

}  // namespace

bool Transport::AddUnits(const Units& units) {
    // Stored before the crew is asked, so BoardedUnits returns these slots even when boarding
    // fails; the result is what tells whether they boarded.
    units_ = units;
    auto* crew = GetComponent<ITransportCrew>();
    if (!crew) {
        engine::Debug::LogError("[Transport] {0} has no crew to board its squads", gameObject().name());
        return false;
    }
    return crew->Board(*this, units);
}

// Clamps the point to a square inset by half a hull, then adds one hull depth along the dominant
// axis. With a hull depth of 8, half is (48 - 8) / 2 = 20, so a ship coming from (60, 0, 0) stops
// at (28, 5, 0). The depth must not exceed 48, or the clamp's lower bound would pass its upper
// one.
engine::Vector3 Transport::TargetFrom(const engine::Vector3& sea) const {
    const float depth = _shipBounds.size().z;
    const float half = (static_cast<float>(islandSize) - depth) * 0.5f;
    const engine::Vector3 axis = VectorExtensions::MaxDim(Flat(sea));
    const engine::Vector3 edge(std::clamp(sea.x, -half, half), 0.0f, std::clamp(sea.z, -half, half));
    return edge + engine::Vector3(0.0f, deckHeight, 0.0f) + axis * depth;
}

// The axis comes from the rope's own position, not from the ship's. A rope at (28, 5, 3) lies
// mainly along x, so its goal is (18, 0, 3).
engine::Vector3 Transport::RopeGoal(const engine::Vector3& rope) {
    const engine::Vector3 axis = VectorExtensions::MaxDim(Flat(rope));
    return engine::Vector3(rope.x - ropeInland * axis.x, 0.0f, rope.z - ropeInland * axis.z);
}

void Transport::Start() { StartRoutine(Sail()); }

engine::Routine Transport::Sail() {
    // The spawn position matters for its direction only; the distance from the centre is replaced
    // by seaDistance.
    const engine::Vector3 out = DirectionOf(transform().position()) * seaDistance;
    transform().SetPosition(out + engine::Vector3(0.0f, deckHeight, 0.0f));
    // Taken while the ship is still out at sea; the turn and the crew's landing both use this
    // value.
    axis_ = VectorExtensions::MaxDim(Flat(transform().position()));
    const engine::Vector3 target = TargetFrom(out);

    phase_ = Phase::Sailing;
    transform().LookAt(target);
    // A zero or negative speed falls back to 1, which keeps the duration below finite and
    // positive.
    const float speed = movementSpeed > 0.0f ? movementSpeed : 1.0f;
    // The flag is shared between the tween's callback and this routine, so it lives as long as
    // either needs it. It is set on kill and not on completion, so a tween stopped early does not
    // leave the routine waiting.
    auto arrived = std::make_shared<bool>(false);
    tw::Move(transform(), target, (target - out).magnitude() / speed)
        .SetEase(tw::Ease::InOutQuad)
        .OnKill([arrived] { *arrived = true; });
    auto sailed = [arrived] { return *arrived; };
    co_await engine::Until(sailed);

    phase_ = Phase::Turning;
    // A right angle from facing the island puts the ship's side to the shore.
    const float yaw = engine::Quaternion::LookRotation(-axis_).eulerAngles().y + 90.0f;
    const float current = transform().eulerAngles().y;
    // DeltaAngle takes the short way round, so 350 to 10 degrees counts as 20. A quarter turn at
    // 180 degrees per second takes half a second.
    const float turn = std::fabs(engine::Mathf::DeltaAngle(current, yaw)) / turnSpeed;
    // The callback may run after the ship is gone; the reference then tests false and no routine
    // is started.
    const engine::Ref<Transport> self(this);
    tw::Rotate(transform(), engine::Vector3(0.0f, yaw, 0.0f), turn)
        .SetEase(tw::Ease::InOutQuad)
        .OnComplete([self] {
            if (self) self->StartRoutine(self->LowerRopes());
        });
    auto settled = std::make_shared<bool>(false);
    // Taking off the deck height brings the ship from y = 5 down to y = 0 within sinkTime, while
    // it turns.
    const engine::Vector3 sunk = transform().position() - engine::Vector3(0.0f, deckHeight, 0.0f);
    tw::Move(transform(), sunk, sinkTime).SetEase(tw::Ease::Linear).OnKill([settled] { *settled = true; });
    auto down = [settled] { return *settled; };
    // Waits for the sinking alone; the ropes may still be moving when the crew is told to land.
    co_await engine::Until(down);

    phase_ = Phase::Landing;
    if (auto* crew = GetComponent<ITransportCrew>()) crew->Land(*this, axis_);
}

engine::Routine Transport::LowerRopes() {
    std::vector<engine::Ref<engine::LineRenderer>> ropes;
    for (const auto& rope : _ropes)
        if (rope) ropes.push_back(rope);
    if (ropes.empty()) co_return;
    for (const auto& rope : ropes) {
        const engine::Vector3 at = rope->transform().position();
        // Both ends start at the rope's own position, so it grows out of the ship from zero
        // length.
        rope->SetPositions({at, at});
    }
    while (true) {
        // The share of the remaining way covered this frame: 0.08 for a frame of 0.02 s. The clamp
        // keeps a frame longer than 0.25 s from overshooting the goal.
        const float step = std::clamp(4.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
        bool done = false;
        for (std::size_t i = 0; i < ropes.size(); ++i) {
            if (!ropes[i]) continue;
            // Worked out afresh each frame, as the ship may still be sinking and carrying the
            // ropes with it.
            const engine::Vector3 goal = RopeGoal(ropes[i]->transform().position());
            const engine::Vector3 end = ropes[i]->GetPosition(1);
            ropes[i]->SetPosition(0, ropes[i]->transform().position());
            ropes[i]->SetPosition(1, end + (goal - end) * step);
            // The first rope decides for the others: once its end is within 0.01 units of the
            // goal, the routine finishes after this pass.
            if (i == 0 && (ropes[i]->GetPosition(1) - goal).sqrMagnitude() < 1e-4f) done = true;
        }
        // If the first rope is destroyed midway, nothing could report the end any more, so the
        // routine stops.
        if (done || !ropes[0]) co_return;
        co_await engine::NextFrame();
    }
}
