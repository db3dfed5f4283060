#pragma once
// The titan's own component: a titan spends one stamina point per second of scaled battle time,
// from its creation in the battle scene to the end of the game; each titan object spends for
// itself, from titan 0 of the roster.
#include <memory>

#include "battle/units/BattleHooks.h"
#include "engine/scene/Component.h"
#include "foundation/config/TitanData.h"

class Titan : public engine::Component, public ITitanComponent {
public:
    // Set by the transport that lands it; nothing reads it.
    std::shared_ptr<::TitanData> TitanData() const { return _titanData; }
    void SetTitanData(std::shared_ptr<::TitanData> titan) override { _titanData = std::move(titan); }
    float BattleStartTime() const { return _battleStartTime; }

    void Start() override;

private:
    void OnGameEnd();

    std::shared_ptr<::TitanData> _titanData;
    float _battleStartTime = 0;
};
