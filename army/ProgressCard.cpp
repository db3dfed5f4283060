/*
 * Stores a card's zero-based level and writes it one higher to its label: index 4 reads "5".
 */
#include "army/ProgressCard.h"

#include <string>

#include "engine/ui/Text.h"
#include "foundation/tutorial/RuleIdFiller.h"

void ProgressCard::SetLevel(int level) {
    _levelValue = level;
    UpdateCardsInfo();
}

void ProgressCard::UpdateCardsInfo() {
    if (engine::Text* label = _level.Get()) label->SetText(std::to_string(_levelValue + 1));
}
