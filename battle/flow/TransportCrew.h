#pragma once
// A transport's squads: created on board at spawn (asleep in the registry, out of sight) and
// landed in pairs when the ship has settled, each squad unit by unit. Squads still aboard count
// as forces on their way.
#include <memory>
#include <vector>

#include "army/Transport.h"
#include "battle/flow/DeploymentSources.h"
#include "battle/units/SquadCommander.h"

class TransportCrew : public engine::Component, public ITransportCrew, public IDeploymentSource {
public:
    using UnitList = std::vector<engine::Ref<engine::GameObject>>;

    static constexpr float turnTime = 0.1f;
    static constexpr float jumpTime = 0.3f;
    static constexpr float jumpHeight = 2.0f;
    static constexpr float unitGap = 0.15f;
    static constexpr float landingStep = 5.0f;

    bool Board(Transport& transport, const Transport::Units& units) override;
    void Land(Transport& transport, const engine::Vector3& axis) override;
    bool Deploying() const override { return !squads.empty() && landed_ < static_cast<int>(squads.size()); }

    // In boarding order until the landing reorders them.
    std::vector<UnitList> passangers;
    std::vector<std::shared_ptr<Kelmora::SquadCommander>> squads;
    int Landed() const { return landed_; }

    // Sets the unit's type and level on its IUnit.
    static void SetTypeAndLevel(engine::GameObject& unit, const UnitAndLevel& squad);
    // The landing order of `count` boarded squads on a ship of `places` seats: seats k and
    // k + places / 2 land together, in boarding order within a key.
    static std::vector<int> LandingOrder(int count, int places);

    void Awake() override;

private:
    bool BoardTitan(const UnitAndLevel& titan);
    engine::Routine LandSquad(int order, UnitList units, std::shared_ptr<Kelmora::SquadCommander> squad, engine::Vector3 axis);

    int landed_ = 0;
};
