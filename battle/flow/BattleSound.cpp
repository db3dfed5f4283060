/*
 * Keeps a tally of engaged squads and turns it into one sound level per weapon. One frame after
 * Start, it binds the units already registered, then listens for later ones. Engage and disengage
 * events then run through Engage and Count to UpdateParameters. The game-end hook calls Stop,
 * which zeroes the tally but leaves the squads bound.
 */
#include "battle/flow/BattleSound.h"

#include <algorithm>

#include "battle/units/BattleHooks.h"
#include "battle/units/SquadCommander.h"
#include "engine/core/Object.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/sound/EventNames.h"

// Six squads against units and two against buildings give 1 + 1 + 1 = 3; swapped, they give 1 + 0
// + 1 = 2. A tie counts as fighting units.
int BattleSound::ParameterValue(int u, int b) {
    if (u == 0 && b == 0) return 0;
    return 1 + (u >= b ? 1 : 0) + (std::max(u, b) > _howManyUnitsIsMany ? 1 : 0);
}

void BattleSound::Start() { StartRoutine(BindAfterFirstFrame()); }

engine::Routine BattleSound::BindAfterFirstFrame() {
    co_await engine::NextFrame();
    Quenth::Entities& registry = Quenth::Entities::Instance();
    for (const auto& entity : registry.GetFilteredEntities(EntityType::Unit)) Bind(entity);
    registry.OnEntityAdded.Add(*this, [this](Quenth::Entities::Entity entity) {
        if (entity && entity->GetEntityType() == EntityType::Unit) Bind(entity);
    });
    stopToken_ = BattleHooks::OnGameEnd().Add([self = engine::Ref<BattleSound>(this)] {
        if (self) self->Stop();
    });
    _eventInstance = AudioManager::CreateInstance(EventNames::Battle, engine::Vector3::zero());
}

void BattleSound::Bind(const Quenth::Entities::Entity& entity) {
    auto* squad = dynamic_cast<Kelmora::SquadCommander*>(entity.Get());
    // The set lets each entity bind once; a second pair of handlers would count every engagement
    // twice.
    if (!squad || !bound_.insert(entity.Key()).second) return;
    // The handlers live in the squad's own events, so a strong pointer here would make the squad
    // keep itself alive.
    const std::weak_ptr<Kelmora::SquadCommander> weak =
        std::static_pointer_cast<Kelmora::SquadCommander>(squad->shared_from_this());
    const engine::Ref<BattleSound> self(this);
    squad->OnEngage.Add([self, weak] {
        if (self) self->Engage(weak, 1);
    });
    squad->OnDisengage.Add([self, weak] {
        if (self) self->Engage(weak, -1);
    });
}

void BattleSound::Engage(const std::weak_ptr<Kelmora::SquadCommander>& weak, int delta) {
    const auto squad = weak.lock();
    if (squad) Count(squad->GetWeaponType(), squad->LastTargetEntityType(), delta);
}

void BattleSound::Count(WeaponType weapon, EntityType target, int delta) {
    int& cell = _engagedUnits[static_cast<int>(weapon)][static_cast<int>(target)];
    // A disengage that arrives after Stop has zeroed the cell leaves 0, not -1, which would
    // swallow the next engagement.
    cell = std::max(0, cell + delta);
    UpdateParameters();
}

void BattleSound::UpdateParameters() {
    for (std::size_t w = 0; w < _engagedUnits.size(); ++w) {
        const int value = ParameterValue(_engagedUnits[w][static_cast<int>(EntityType::Unit)],
                                         _engagedUnits[w][static_cast<int>(EntityType::Building)]);
        AudioManager::SetGlobalParameter(_parameterNames[w], static_cast<float>(value));
        if (_eventInstance.GetPlaybackState() != engine::PlaybackState::Playing) _eventInstance.Start();
    }
}

void BattleSound::Stop() {
    for (auto& row : _engagedUnits) row.fill(0);
    UpdateParameters();
}

void BattleSound::OnDisable() {
    if (stopToken_) BattleHooks::OnGameEnd().Remove(stopToken_);
    stopToken_ = 0;
}
