/*
 * Holds references to cards in the order they were added. Removal compares object addresses, so it
 * finds that very card and takes out its first entry only.
 */
#include "battle/flow/ShipCardList.h"

#include <algorithm>

#include "engine/core/Log.h"

void ShipCardList::AddCardToList(Quenth::ShipCard& card) { cards.emplace_back(&card); }

void ShipCardList::RemoveCardFromList(Quenth::ShipCard& card) {
    const auto it = std::find_if(cards.begin(), cards.end(), [&card](const auto& c) { return c.Get() == &card; });
    if (it == cards.end()) {
        engine::Debug::LogError("[ShipCardList] there are no such ship card in the list.");
        return;
    }
    cards.erase(it);
}
