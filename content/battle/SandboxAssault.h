#pragma once
// The sandbox's base assault: a town hall and three buildings on a 2 × 2 block of cells inside a
// closed ring of eight walls, two enemy squads inside, and four awake friend squads outside (a
// melee, a ranged, a splashing and a big one) that have to break through the ring.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/units/SquadCommander.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace content::battle {

// A rock on "Obstacle": it blocks the movement grid and writes the obstacle tag, which no reach
// path may cross. `size` is on the ground plane (x, z).
engine::GameObject& PlaceRock(const engine::Vector3& centre, const engine::Vector3& size);

// Spawns the assault when it starts and watches it: once every enemy building of the base but
// its walls has fallen it prints "[Sandbox] assault destroyed frame F seed S hash H", H being
// the battle state digest of that frame.
class SandboxAssault : public engine::Component {
public:
    void Start() override;
    void Update() override;

    bool Destroyed() const { return destroyedFrame_.has_value(); }
    std::optional<std::int64_t> DestroyedFrame() const { return destroyedFrame_; }
    // A friend squad has committed to one of the ring's walls.
    bool WallCommitted() const { return wallCommitted_; }
    int BuildingsLeft() const;
    const std::vector<std::shared_ptr<Kelmora::SquadCommander>>& FriendSquads() const { return friends_; }

private:
    std::vector<engine::Ref<engine::GameObject>> buildings_;
    std::vector<engine::Ref<engine::GameObject>> walls_;
    std::vector<std::shared_ptr<Kelmora::SquadCommander>> friends_;
    std::vector<std::shared_ptr<Kelmora::SquadCommander>> enemies_;
    std::optional<std::int64_t> destroyedFrame_;
    bool wallCommitted_ = false;
};

}  // namespace content::battle
