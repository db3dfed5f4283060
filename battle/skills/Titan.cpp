#include "battle/skills/Titan.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "foundation/config/TitanStorage.h"

void Titan::Start() {
    _battleStartTime = engine::Time::time();
    BattleHooks::OnGameEnd().Add([self = engine::Ref<Titan>(this)] {
        if (self) self->OnGameEnd();
    });
}

void Titan::OnGameEnd() {
    TitanStorage& storage = TitanStorage::Instance();
    // A titan fought without a roster (a scene set up by hand) has nothing to spend from.
    if (storage.Titans().empty()) return;
    const std::shared_ptr<::TitanData> titan = storage.GetTitan(0);
    titan->SetStamina(titan->Stamina() - (engine::Time::time() - _battleStartTime));
    storage.Save();
}
