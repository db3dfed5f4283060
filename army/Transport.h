#pragma once
// The transport ship a ship card sends into battle: it sails from the sea to one hull depth
// outside the island's edge, turns broadside, lowers its ropes while it settles, and hands over
// to its crew, which boards the squads at spawn and lands them. The crew belongs to the battle
// and sits on the same template.
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "foundation/army/UnitAndLevel.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

class Transport;

class ITransportCrew {
public:
    virtual ~ITransportCrew() = default;
    // All or nothing: false, with nothing created, when a squad cannot board.
    virtual bool Board(Transport& transport, const std::map<int, UnitAndLevel>& units) = 0;
    // Sends the squads ashore; `axis` points from the island out to the ship.
    virtual void Land(Transport& transport, const engine::Vector3& axis) = 0;
};

class Transport : public engine::Component {
public:
    using Units = std::map<int, UnitAndLevel>;
    enum class Phase { Docked, Sailing, Turning, Landing };

    static constexpr int islandSize = 48;
    static constexpr float seaDistance = 60.0f;
    static constexpr float deckHeight = 5.0f;
    static constexpr float sinkTime = 1.0f;
    static constexpr float turnSpeed = 180.0f;
    static constexpr float ropeInland = 10.0f;

    // Editor-set.
    float movementSpeed = 10.0f;
    std::vector<engine::Ref<engine::GameObject>> places;
    std::vector<engine::Ref<engine::LineRenderer>> _ropes;
    engine::Bounds _shipBounds;

    // The deck size, written by the ship's transport spawn.
    engine::Vector2 Dimensions;

    int PlacesCount() const { return static_cast<int>(places.size()); }
    // Keeps a copy of a ship's slots and boards them through the crew; false when the crew
    // refused or there is none.
    bool AddUnits(const Units& units);
    const Units& BoardedUnits() const { return units_; }

    // Where it stops: one hull depth outside the island's edge, seen from `sea`.
    engine::Vector3 TargetFrom(const engine::Vector3& sea) const;
    // The signed unit axis that points from the island to the ship.
    engine::Vector3 Axis() const { return axis_; }
    Phase CurrentPhase() const { return phase_; }
    // The point 10 units inland of a rope at the waterline.
    static engine::Vector3 RopeGoal(const engine::Vector3& rope);

    void Start() override;

private:
    engine::Routine Sail();
    engine::Routine LowerRopes();

    Units units_;
    engine::Vector3 axis_;
    Phase phase_ = Phase::Docked;
};
