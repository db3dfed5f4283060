#pragma once
// Sells one chest type: the shop's confirm popup, the missing Coins offered for Gems, the price
// paid, the cards rolled into the collection and the opening shown. Its static roll is the one
// chest roll of the game, used by every other chest too.
#include <memory>
#include <optional>

#include "army/ChestPopups.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/enums/ChestType.h"

class CardCollectionController;
class UIConfirmMenu;
struct ChestConfig;

class ChestButton : public engine::Component {
public:
    Enums::ChestType _chestType = Enums::ChestType::SmallBox;
    engine::Ref<CardCollectionController> _collection;
    // Components implementing IChestDrop, IChestConfirm and IExchangeResource.
    engine::Ref<engine::Component> _droppedListUnits;
    engine::Ref<engine::Component> _shopConfirmMenu;
    engine::Ref<engine::Component> _exchangeResourceMenu;

    Enums::ChestType ChestType() const { return _chestType; }
    // The scene's yes/no dialog; the button itself does not use it.
    ::UIConfirmMenu& UIConfirmMenu() const;

    // Rolls one chest for the player and reports the opening; adds nothing to the collection.
    // At level index 2 every chest holds 3 Buccaneer and 3 Pirate cards. A chest type without a
    // row at the player's level throws std::out_of_range.
    static ChestReward GetChestReward(Enums::ChestType chestType);
    // The rarity roll, drawing from engine::Random only.
    static ChestReward GetChestRewardStandard(Enums::ChestType chestType);

    // The "Chests" row of the type at the player's level index; none, with an error, when the
    // profile or the row is missing.
    static std::shared_ptr<const ChestConfig> RowAtPlayerLevel(Enums::ChestType chestType);
    // The chest operation every seller uses: checks the Coins against the price again, rolls,
    // then takes the Coins and adds the cards. Nothing (logged, nothing taken) when the chest has
    // no row at the player's level or the Coins fall short.
    static std::optional<ChestReward> PayAndRoll(Enums::ChestType chestType, CardCollectionController& collection);
    // The opening overlay under the safe-area root, handing the reward to `chestDrop` (an
    // IChestDrop) at its end when there is one.
    static void ShowOpening(const ChestReward& reward, Enums::ChestType chestType, engine::Ref<engine::Component> chestDrop);

    // Opens the confirm popup; its buy button opens the chest, or first offers the missing Coins.
    void BuyChest();
    // Checks the price against the Coins again, rolls, pays, adds the cards and shows the opening.
    void Open();
    // Creates the opening overlay under the safe-area root and starts it.
    void InformUserAboutUnits(const ChestReward& reward);

private:
    // The row of this chest at the player's level; none, with an error, when there is none.
    std::shared_ptr<const ChestConfig> Row() const;
    // At the popup's yes: open, or offer what the Coins lack now.
    void BuyConfirmed();
};
