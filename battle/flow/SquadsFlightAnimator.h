#pragma once
// Carries thrown squads from a gun's muzzle to the island: each squad along the height curve,
// its units spread around it, growing from 60 % to full size and turning toward the island's
// centre; on landing the squad wakes (unless the battle has ended). A squad on its way counts as
// deploying, so the battle is not lost while it flies.
#include <memory>
#include <vector>

#include "battle/flow/DeploymentSources.h"
#include "battle/units/BQInterfaces.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/AnimationCurve.h"
#include "foundation/core/Singleton.h"

class SquadsFlightAnimator : public Quenth::Singleton<SquadsFlightAnimator>, public IDeploymentSource {
public:
    static constexpr const char* ClassName = "SquadsFlightAnimator";
    static constexpr float unitsInitialScaleMultiplier = 0.6f;
    static constexpr float flightTimeModifier = 0.00588235f;

    // Height over the flight as a multiple of the muzzle height, for t from 0 to 1.
    engine::AnimationCurve flightCurve;

    void Animate(std::shared_ptr<BQInterfaces::ISquad> squad, engine::Vector3 shootingPoint, engine::Vector3 targetPoint);
    bool AnyUnitsInFlight() const { return gunsInFlightCount > 0; }
    int GunsInFlightCount() const { return gunsInFlightCount; }
    // The nearest point on the nearest walkable node of the graph "Main" whose tag is in `tags`.
    static engine::Vector3 GetClosestTraversableNode(const engine::Vector3& position, int tags);

    bool Deploying() const override { return AnyUnitsInFlight(); }

    // Raised at every landing, after the squad woke (or stayed asleep after the end).
    engine::Event<std::shared_ptr<BQInterfaces::ISquad>> OnSquadLanded;

protected:
    void Awake() override;

private:
    struct Flight {
        std::shared_ptr<BQInterfaces::ISquad> squad;
        // The units' objects: a unit's brain (its IUnit) goes when the battle ends mid-flight.
        std::vector<engine::Ref<engine::GameObject>> units;
        engine::Vector3 shootingPoint;
        engine::Vector3 target;
        engine::Vector3 squadPosition;
        engine::Vector3 fullScale;
        std::vector<engine::Quaternion> takeOffRotations;
        std::vector<engine::Vector3> deviations;
        engine::Quaternion targetRotation;
        float flightTime = 0.0f;
    };
    engine::Routine Fly(Flight flight);
    void Place(Flight& flight, float t) const;
    void Land(Flight& flight);

    int gunsInFlightCount = 0;
};
