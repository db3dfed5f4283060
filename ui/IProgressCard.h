#pragma once
// What the level progress track needs of its level cards, which the army builds on top of the
// shell: the level a card stands for, the refill of its contents and its highlight id.
namespace UI::Highlights {
class RuleIdFiller;
}

class IProgressCard {
public:
    virtual ~IProgressCard() = default;
    virtual int Level() const = 0;
    // Writing the level refills the card.
    virtual void SetLevel(int level) = 0;
    virtual void UpdateCardsInfo() = 0;
    virtual UI::Highlights::RuleIdFiller* CardIdFiller() const = 0;
};
