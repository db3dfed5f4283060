/*
 * Membership lives in one master list, while two side lists hold only the visible members. The
 * sided queries read the side lists and the type queries read the master list, so a hidden member
 * shows up only in the latter. Adding and removing first drop dead handles, then edit the lists,
 * then raise events, so listeners that query the registry see the new state. A removed shared
 * object waits in released_ until the next Update, which lets it remove itself during its own
 * step.
 */
#include "battle/units/Entities.h"

#include <algorithm>

#include "battle/units/SquadCommander.h"

namespace Quenth {

using BQInterfaces::ISidedClasable;

void Entities::AddEntity(ISidedClasable& entity) { Add(Entity(entity), nullptr); }

void Entities::AddEntity(std::shared_ptr<ISidedClasable> entity) {
    if (!entity) return;
    // Built before the pointer is moved: with both in one call the order of evaluation is open,
    // and the handle could be made from an already emptied pointer.
    Entity handle(entity);
    Add(std::move(handle), std::move(entity));
}

void Entities::Add(Entity entity, std::shared_ptr<ISidedClasable> owned) {
    Prune();
    ISidedClasable* live = entity.Get();
    // A dead handle or a second add ends here without an event.
    if (!live || Find(entity.Key()) != entityPoolVisible.end()) return;
    Member member{entity, std::move(owned), entity.As<IUpdatable>(), true};
    entityPoolVisible.push_back(std::move(member));
    // The side is read once, at this moment; a later change of side does not move the entity
    // between the lists.
    SetOf(live->GetSide()).push_back(entity);
    OnEntityAdded.Invoke(entity);
}

void Entities::RemoveEntity(ISidedClasable& entity) {
    Prune();
    // The cast to void gives the address of the complete object, so the key matches whichever
    // interface the caller's reference came through.
    const void* key = dynamic_cast<const void*>(&entity);
    Entity handle(entity);
    // Kept alive until the listeners have seen it.
    std::shared_ptr<ISidedClasable> owned;
    if (auto it = Find(key); it != entityPoolVisible.end()) {
        owned = std::move(it->owned);
        // The handle is rebuilt from the shared owner, so it follows that ownership and reads live
        // for the listeners even after the member is erased.
        if (owned) handle = Entity(owned);
        entityPoolVisible.erase(it);
    }
    // Both lists are searched because the entity may have changed side since it joined one.
    Erase(_friends, key);
    Erase(_enemies, key);
    OnEntityRemoved.Invoke(handle);
    // Checked after the removal listeners have run, so an enemy they add holds this event back. It
    // is tested on every removal, a friend's too.
    if (Live(_enemies).empty()) OnLastEnemyEntityRemoved.Invoke(handle);
    // A squad usually removes itself from inside its own step: it is let go at the next step.
    if (owned) released_.push_back(std::move(owned));
}

void Entities::ChangeEntityVisibility(ISidedClasable& entity, bool visible) {
    Prune();
    const void* key = dynamic_cast<const void*>(&entity);
    auto it = Find(key);
    if (it == entityPoolVisible.end()) return;
    it->visible = visible;
    std::vector<Entity>& set = SetOf(entity.GetSide());
    const bool present = std::any_of(set.begin(), set.end(), [key](const Entity& e) { return e.Names(key); });
    // A member shown again joins at the back of its side's list, not at its former place.
    if (visible && !present) set.push_back(it->entity);
    // The entity may have changed side since it joined a set; it leaves whichever holds it.
    if (!visible) {
        Erase(_friends, key);
        Erase(_enemies, key);
    }
}

std::vector<Entities::Entity> Entities::GetSidedVisibleEntities(Side side) const {
    return Live(side == Side::Enemy ? _enemies : _friends);
}

std::vector<Entities::Entity> Entities::GetAliveEntities(Side side) const { return GetSidedVisibleEntities(side); }

std::vector<Entities::Entity> Entities::GetFilteredEntities(EntityType type) const {
    std::vector<Entity> out;
    for (const Member& m : entityPoolVisible)
        if (ISidedClasable* e = m.entity.Get(); e && e->GetEntityType() == type) out.push_back(m.entity);
    return out;
}

// Asks each object for its present side, unlike the sided lists, which keep the side from when the
// entity joined.
std::vector<Entities::Entity> Entities::GetFilteredEntities(EntityType type, Side side) const {
    std::vector<Entity> out;
    for (const Member& m : entityPoolVisible)
        if (ISidedClasable* e = m.entity.Get(); e && e->GetEntityType() == type && e->GetSide() == side)
            out.push_back(m.entity);
    return out;
}

void Entities::StopAllEntities() {
    // Squad commanders stop their units; other unit entities are skipped.
    for (const Entity& entity : GetFilteredEntities(EntityType::Unit))
        if (auto* squad = dynamic_cast<Kelmora::SquadCommander*>(entity.Get())) squad->StopUnits();
}

bool Entities::IsRegistered(const ISidedClasable& entity) const {
    auto it = Find(dynamic_cast<const void*>(&entity));
    // The handle is tested as well, since a const query cannot prune and may find a member whose
    // object is gone.
    return it != entityPoolVisible.end() && it->entity;
}

bool Entities::IsVisible(const ISidedClasable& entity) const {
    auto it = Find(dynamic_cast<const void*>(&entity));
    return it != entityPoolVisible.end() && it->entity && it->visible;
}

void Entities::Update() {
    // Drops the squads removed since the last step; one that nobody else shares is destroyed here,
    // outside its own code.
    released_.clear();
    // Steps can add and remove members, which would invalidate iterators into the master list, so
    // the loop runs on a copy. With A, B and C listed, if A removes B and adds D, then B is
    // skipped, C still steps and D waits for the next frame.
    std::vector<std::pair<Entity, BQInterfaces::Handle<IUpdatable>>> snapshot;
    for (const Member& m : entityPoolVisible)
        if (m.updatable) snapshot.emplace_back(m.entity, m.updatable);
    for (const auto& [entity, updatable] : snapshot) {
        if (!entity || Find(entity.Key()) == entityPoolVisible.end()) continue;
        IUpdatable* u = updatable.Get();
        if (!u || !u->Enabled()) continue;
        // Caught per member, so one failing squad does not stop the others from stepping.
        try {
            u->Update();
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
        } catch (...) {
            engine::Debug::LogException("unknown exception in a squad step");
        }
    }
}

// Silent: a member whose object died without RemoveEntity leaves the lists with no removal event.
void Entities::Prune() {
    std::erase_if(entityPoolVisible, [](const Member& m) { return !m.entity; });
    std::erase_if(_friends, [](const Entity& e) { return !e; });
    std::erase_if(_enemies, [](const Entity& e) { return !e; });
}

std::vector<Entities::Member>::iterator Entities::Find(const void* key) {
    return std::find_if(entityPoolVisible.begin(), entityPoolVisible.end(),
                        [key](const Member& m) { return m.entity.Names(key); });
}

std::vector<Entities::Member>::const_iterator Entities::Find(const void* key) const {
    return std::find_if(entityPoolVisible.begin(), entityPoolVisible.end(),
                        [key](const Member& m) { return m.entity.Names(key); });
}

void Entities::Erase(std::vector<Entity>& set, const void* key) {
    std::erase_if(set, [key](const Entity& e) { return e.Names(key); });
}

// Filters instead of pruning, so const queries can use it.
std::vector<Entities::Entity> Entities::Live(const std::vector<Entity>& set) {
    std::vector<Entity> out;
    out.reserve(set.size());
    for (const Entity& e : set)
        if (e) out.push_back(e);
    return out;
}

}  // namespace Quenth
