#pragma once
// The village's button to the opponent search: it works only while a ship carries a squad, and
// follows every save of the ships. A click opens the search without changing the next battle's
// selection (a campaign selection stays).
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class ShipStorage;

class OpenSceneSearchBase : public engine::Component {
public:
    engine::Ref<ShipStorage> _shipStorage;

    void GoToSearchBase();
    void ActivateButton();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<engine::EventToken> saved_;
};
