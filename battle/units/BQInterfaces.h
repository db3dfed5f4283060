#pragma once
// The small interfaces through which battle objects see each other: sides and target kinds,
// mortality, the squads and their units. Squads are plain objects (SharedObject, held shared by
// the registry); units and buildings are components. Other objects are reached through
// Handle<I>, which reads absent once its object is gone.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "battle/units/Handle.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "foundation/enums/EntityClass.h"
#include "foundation/enums/EntityType.h"
#include "foundation/enums/Side.h"
#include "foundation/enums/UnitType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ISided {
public:
    virtual ~ISided() = default;
    virtual Side GetSide() const = 0;
    virtual void SetSide(Side side) = 0;
};

// A plain object the entity registry steps once a frame while it is enabled.
class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    virtual void Update() = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

namespace BQInterfaces {

using Action = std::function<void()>;

class IClasable {
public:
    virtual ~IClasable() = default;
    virtual EntityClass Kind() const = 0;
    virtual EntityType GetEntityType() const = 0;
};

// What the entity registry holds: a squad or a building.
class ISidedClasable : public virtual ISided, public virtual IClasable {
public:
    virtual engine::Vector3 Position() const = 0;
};

class IMortal {
public:
    virtual ~IMortal() = default;
    virtual engine::EventToken AddOnDead(Action handler) = 0;
    virtual void RemoveOnDead(engine::EventToken token) = 0;
};

class IComponent {
public:
    virtual ~IComponent() = default;
    virtual engine::Transform& transform() const = 0;
    virtual engine::GameObject& sceneObject() const = 0;
};

class IUnit;

class ISquad : public virtual ISidedClasable {
public:
    virtual std::vector<Handle<IUnit>> Units() const = 0;
    // First = most wanted.
    virtual std::vector<EntityClass> PriorKinds() const = 0;
    virtual engine::EventToken AddOnDead(Action handler) = 0;
    virtual void RemoveOnDead(engine::EventToken token) = 0;
    virtual engine::EventToken AddOnEngage(Action handler) = 0;
    virtual void RemoveOnEngage(engine::EventToken token) = 0;
    virtual engine::EventToken AddOnDisengage(Action handler) = 0;
    virtual void RemoveOnDisengage(engine::EventToken token) = 0;
    virtual bool Enabled() const = 0;
    virtual Handle<ISidedClasable> CurrentTarget() const = 0;
    virtual void Sleep() = 0;
    virtual void WakeUp() = 0;
};

class IUnit : public virtual IComponent {
public:
    // The current target's scene object, or none; valid for the call only.
    virtual engine::GameObject* Target() const = 0;
    virtual ::UnitType GetUnitType() const = 0;
    virtual void SetUnitType(::UnitType type) = 0;
    // Level index, 0 to 9.
    virtual int Level() const = 0;
    virtual void SetLevel(int level) = 0;
    virtual float AttackRadius() const = 0;
    // The body's radius.
    virtual float Radius() const = 0;
    virtual int GridRadius() const = 0;
    // On the ground plane (height 0).
    virtual engine::Vector3 Position() const = 0;
    virtual Handle<ISquad> Squad() const = 0;
    virtual void SetSquad(Handle<ISquad> squad) = 0;
    virtual void SetTarget(engine::GameObject* target) = 0;
    virtual engine::EventToken AddOnTargetChanged(std::function<void(engine::GameObject*)> handler) = 0;
    virtual void RemoveOnTargetChanged(engine::EventToken token) = 0;
    virtual engine::EventToken AddOnEngage(Action handler) = 0;
    virtual void RemoveOnEngage(engine::EventToken token) = 0;
    virtual engine::EventToken AddOnDisengage(Action handler) = 0;
    virtual void RemoveOnDisengage(engine::EventToken token) = 0;
    // Bit mask of the graph tags the unit may walk.
    virtual int GetTraversableTags() const = 0;
    // One path penalty per graph tag.
    virtual std::array<int, 32> GetTagPenalties() const = 0;
};

// Declared for completeness of the battle's interfaces; nothing implements or uses it.
class ISquadFactory {
public:
    virtual ~ISquadFactory() = default;
    virtual std::shared_ptr<ISquad> CreateSquad(int count) = 0;
};

}  // namespace BQInterfaces
