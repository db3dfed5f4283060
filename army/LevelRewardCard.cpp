/*
 * Turns a level's configured unlocks and payouts into a row of cards, one reward apiece.
 * SpawnOnHandler asks the configs what the level holds, copies the card template for what it finds
 * and calls the setter that fits. The setters go through Make and Place, which put a widget inside
 * the card, and then fill that widget. The static flags are read during filling, so changing one
 * later leaves finished cards as they were.
 */
#include "army/LevelRewardCard.h"

#include "army/BuildingCard.h"
#include "army/ChestCard.h"
#include "army/ResourceCard.h"
#include "army/SquadCard.h"
#include "army/UIUnitElementsInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/TemplateContainer.h"
#include "foundation/config/Configs.h"
#include "foundation/geometry/ExtensionMethods.h"

// Cards are made in the order of the blocks below. The list is emptied first, but copies from an
// earlier call stay under `parent`; clearing the row is up to the caller.
void LevelRewardCard::SpawnOnHandler(const engine::Template& cardTemplate, engine::Transform& parent, int level,
                                     std::vector<engine::Ref<LevelRewardCard>>& rewardCards) {
    rewardCards.clear();
    const Configs& configs = Configs::Instance();
    // Gives null when the copy has no LevelRewardCard, which is why the callers test it before
    // filling.
    const auto make = [&]() -> LevelRewardCard* {
        engine::GameObject& made = engine::Instantiate(cardTemplate, &parent);
        auto* card = made.GetComponent<LevelRewardCard>();
        if (card) rewardCards.emplace_back(card);
        return card;
    };
    const auto [unit1, unit2] = configs.UnlockedLevelUnits(level);
    for (const auto& unit : {unit1, unit2})
        if (unit)
            if (LevelRewardCard* card = make()) card->SetUnitType(*unit);
    const auto [building1, building2] = configs.UnlockedLevelBuildings(level);
    for (const auto& building : {building1, building2})
        if (building)
            if (LevelRewardCard* card = make()) card->SetBuildingType(*building);
    if (const auto chest = configs.GetLevelChest(level))
        if (LevelRewardCard* card = make()) card->SetChestType(*chest);
    if (const auto cards = configs.GetLevelCards(level))
        if (LevelRewardCard* card = make()) card->SetCards(cards->unit, cards->count);
    const Configs::LevelReward amounts = configs.GetLevelReward(level);
    // Array order is card order. With 5 gems, 0 coins and 2 boards the loop makes a Gems card,
    // then a Boards card.
    const std::pair<ResourceType, int> rewards[] = {
        {ResourceType::Gems, amounts.gems}, {ResourceType::Coins, amounts.coins}, {ResourceType::Boards, amounts.boards}};
    for (const auto& [type, count] : rewards)
        if (count != 0)
            if (LevelRewardCard* card = make()) card->SetReward(type, count);
}

// Adds a widget without removing an earlier one, so a card is to be filled once.
engine::GameObject* LevelRewardCard::Place(const engine::Template& widgetTemplate) {
    if (engine::Image* mark = _checkMark.Get()) mark->gameObject().SetActive(ShowCheckMark);
    engine::GameObject& widget = engine::Instantiate(widgetTemplate, &transform());
    if (auto* rect = widget.GetComponent<engine::RectTransform>()) ExtensionMethods::SetFilled(*rect);
    // Siblings are drawn in order, so the first one lies beneath the check mark instead of
    // covering it.
    widget.transform().SetAsFirstSibling();
    return &widget;
}

namespace {

using Pick = const engine::Template& (TemplateContainer::*)() const;

}  // namespace

// `pick` is a getter called on the loaded container. The result is null when there is no container
// or the widget lacks the component, and the setters then stop.
template <class Widget>
Widget* LevelRewardCard::Make(Pick pick) {
    const auto templates = Scriptables::GetScriptable<TemplateContainer>();
    engine::GameObject* widget = templates ? Place(((*templates).*pick)()) : nullptr;
    return widget ? widget->GetComponent<Widget>() : nullptr;
}

void LevelRewardCard::SetUnitType(UnitType type) {
    auto* card = Make<SquadCard>(&TemplateContainer::SquadCard);
    if (!card) return;
    card->SetUnitType(type);
    card->ShowCount(false);
    card->ShowLevel(false);
    if (UI::UIUnitElementsInfo* icons = card->UIUnitElementsInfo()) icons->ShowAttackRange(false);
    if (ShowOpening) card->SetCustomText(OpenedText);
}

// Unlike SetUnitType it shows the count and does not look at ShowOpening.
void LevelRewardCard::SetCards(UnitType type, int count) {
    auto* card = Make<SquadCard>(&TemplateContainer::SquadCard);
    if (!card) return;
    card->SetUnitType(type);
    card->SetCount(count);
    card->ShowCount(true);
    card->ShowLevel(false);
    if (UI::UIUnitElementsInfo* icons = card->UIUnitElementsInfo()) icons->ShowAttackRange(false);
}

void LevelRewardCard::SetBuildingType(BuildingType type) {
    auto* card = Make<BuildingCard>(&TemplateContainer::BuildingCard);
    if (!card) return;
    card->SetBuildingType(type);
    if (ShowOpening) card->SetCustomText(OpenedText);
}

// The caption is set whatever ShowOpening says.
void LevelRewardCard::SetChestType(Enums::ChestType type) {
    auto* card = Make<ChestCard>(&TemplateContainer::ChestCard);
    if (!card) return;
    card->SetChestType(type);
    card->SetCustomText(ChestText);
}

void LevelRewardCard::SetReward(ResourceType type, int count) {
    if (auto* card = Make<ResourceCard>(&TemplateContainer::ResourceCard)) card->SetReward(type, count);
}
