#pragma once
// The battle's registry of everything that can be chosen as a target, a squad or a building, by
// side and visibility; it also steps the squads once a frame. Buildings are held by handle (they
// die with their objects), squads shared (the registry keeps them alive). Every list it hands
// out is a fresh copy in insertion order, without members whose objects are gone.
#include <memory>
#include <vector>

#include "battle/units/BQInterfaces.h"
#include "battle/units/SafeEvent.h"
#include "foundation/core/Singleton.h"

namespace Quenth {

class Entities : public Singleton<Entities> {
public:
    static constexpr const char* ClassName = "Entities";
    using Entity = BQInterfaces::Handle<BQInterfaces::ISidedClasable>;

    // A component or other engine object, held by handle. A second add is ignored.
    void AddEntity(BQInterfaces::ISidedClasable& entity);
    // A plain object, held shared until it is removed.
    void AddEntity(std::shared_ptr<BQInterfaces::ISidedClasable> entity);
    // Raises OnEntityRemoved even for an unregistered entity, then OnLastEnemyEntityRemoved when
    // no enemy is visible.
    void RemoveEntity(BQInterfaces::ISidedClasable& entity);
    // Ignored for an unregistered entity.
    void ChangeEntityVisibility(BQInterfaces::ISidedClasable& entity, bool visible);

    std::vector<Entity> GetSidedVisibleEntities(Side side) const;
    // The same as GetSidedVisibleEntities: an invisible squad (in flight, aboard) is not alive.
    std::vector<Entity> GetAliveEntities(Side side) const;
    // Every registered entity of that type, visible or not.
    std::vector<Entity> GetFilteredEntities(EntityType type) const;
    std::vector<Entity> GetFilteredEntities(EntityType type, Side side) const;
    // Stops the squads at the end of the battle; they stay registered.
    void StopAllEntities();

    bool IsRegistered(const BQInterfaces::ISidedClasable& entity) const;
    bool IsVisible(const BQInterfaces::ISidedClasable& entity) const;

    BQInterfaces::SafeEvent<Entity> OnEntityRemoved;
    BQInterfaces::SafeEvent<Entity> OnEntityAdded;
    BQInterfaces::SafeEvent<Entity> OnLastEnemyEntityRemoved;

    // Steps every enabled updatable member present when the step begins and still registered
    // when its turn comes.
    void Update() override;

private:
    struct Member {
        Entity entity;
        std::shared_ptr<BQInterfaces::ISidedClasable> owned;  // plain objects only
        BQInterfaces::Handle<IUpdatable> updatable;
        bool visible = true;
    };

    void Add(Entity entity, std::shared_ptr<BQInterfaces::ISidedClasable> owned);
    // Forgets members whose objects are gone, so a reused address never matches a dead one.
    void Prune();
    std::vector<Member>::iterator Find(const void* key);
    std::vector<Member>::const_iterator Find(const void* key) const;
    static void Erase(std::vector<Entity>& set, const void* key);
    static std::vector<Entity> Live(const std::vector<Entity>& set);
    std::vector<Entity>& SetOf(Side side) { return side == Side::Enemy ? _enemies : _friends; }

    // entityPoolVisible: every registered entity with its visibility, in insertion order.
    std::vector<Member> entityPoolVisible;
    std::vector<Entity> _friends;
    std::vector<Entity> _enemies;
    std::vector<std::shared_ptr<BQInterfaces::ISidedClasable>> released_;
};

}  // namespace Quenth
