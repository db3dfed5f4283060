#pragma once
// The battle scene's list of ship cards still in the panel.
#include <vector>

#include "battle/flow/ShipCard.h"
#include "foundation/core/Singleton.h"

class ShipCardList : public Quenth::Singleton<ShipCardList> {
public:
    static constexpr const char* ClassName = "ShipCardList";

    const std::vector<engine::Ref<Quenth::ShipCard>>& Cards() const { return cards; }
    void AddCardToList(Quenth::ShipCard& card);
    // A card not in the list logs an error.
    void RemoveCardFromList(Quenth::ShipCard& card);

private:
    std::vector<engine::Ref<Quenth::ShipCard>> cards;
};
