#pragma once
// The battle scene's list of what still brings the player's forces ashore (the decks with guns
// or throws left, squads in flight, and later ship cards and transports). Forces on their way
// do not count as lost, so the result rule asks this list; sources add themselves when they
// wake and read as gone once their objects are.
#include "battle/units/Handle.h"

class IDeploymentSource {
public:
    virtual ~IDeploymentSource() = default;
    // Forces left to deploy or on their way.
    virtual bool Deploying() const = 0;
};

class DeploymentSources {
public:
    static void Add(BQInterfaces::Handle<IDeploymentSource> source);
    static bool AnyDeploying();
};
