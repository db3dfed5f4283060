#pragma once
// One state of a unit's brain: entered, stepped once a frame while current, and left.
class SmartUnit;

class IUnitBehaviour {
public:
    virtual ~IUnitBehaviour() = default;
    virtual void Enter(SmartUnit& unit) = 0;
    virtual void Update() = 0;
    virtual void Exit() = 0;
};
