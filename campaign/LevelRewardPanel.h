#pragma once
// The level-up reward panel: pays each level the player reaches and shows what it gave.
//
// Every level above the saved mark ("LastAwardedLevel", the highest level index paid) up to the
// player's level is paid once, in rising order, each on its own panel: closing one lets the next
// open. A level is paid when its panel opens, never inside the XP write that raised it. The
// currencies go through the pending-reward record, so a kill pays each exactly once; the cards
// come after them and before the mark, so a kill may repeat them but never loses them.
#include <optional>
#include <string>
#include <vector>

#include "army/ChestPopups.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "foundation/config/Configs.h"
#include "foundation/enums/ChestType.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class CardCollectionController;
class LevelRewardCard;
class PlayerData;

class LevelRewardPanel : public engine::Component {
public:
    static constexpr const char* LastAwardedLevelKey = "LastAwardedLevel";
    // The level whose payment is under way, flushed with its currencies' record.
    static constexpr const char* PaymentKey = "LastAwardedLevelPayment";
    static constexpr const char* LevelUpSound = "event:/Interface/Level_Up_Rewards";
    static constexpr int MaxLevelIndex = 9;
    static constexpr int TutorialGemsCap = 50;

    // The panel itself, shown and hidden; this component sits on a holder that stays active, so
    // that it can open the next level's panel.
    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::Button> _invisibleButton;
    engine::Ref<engine::Button> _confirmButton;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Transform> _contentHandler;
    engine::Template _levelRewardCard;
    // The chest result panel (a component implementing IChestDrop).
    engine::Ref<engine::Component> _chestDrop;
    engine::Ref<CardCollectionController> cardCollection;
    engine::Ref<engine::Transform> _chestHandler;  // not used

    // Declared for the screens; nothing raises it.
    engine::Event<> OnLevelRewardShow;

    // What the panel on screen paid, as it paid it.
    struct Payment {
        int level = -1;
        Configs::LevelReward amounts;
        std::optional<Configs::LevelCards> cards;
        std::optional<Enums::ChestType> chest;
        ChestReward chestCards;
        bool paid = false;  // false: shown again without paying
    };
    const std::optional<Payment>& Shown() const { return shown_; }
    bool IsShown() const;
    std::vector<engine::Ref<LevelRewardCard>> RewardCards() const { return cards_; }

    // The saved mark, clamped to -1..MaxLevelIndex; -1 while absent.
    static int LastAwardedLevel();

    // Pays the level and opens its panel; a level without reward moves the mark and shows
    // nothing. Whether the panel opened.
    bool GetReward(int level);
    // The first level's reward, for the tutorial's level-reward step: paid (Gems capped at 50
    // first) while the mark is below it, otherwise only shown.
    void GetTutorialReward();
    // Destroys every card at once.
    void ClearContent();
    // Either button: hides the panel and, after the tutorial and above level index 1, plays the
    // chest's opening.
    void Close();

    // Called once a frame through Update; public for the screens that drive it step by step.
    void PayDue();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void PayCurrencies(PlayerData& profile, const Payment& payment);
    void Mark(int level);
    void Show(Payment payment);

    // Whether the chest opening this panel started, or its card list, is still on screen.
    bool OpeningShown() const;

    std::optional<Payment> shown_;
    engine::Ref<engine::GameObject> opening_;
    mutable bool openingStarted_ = false;
    std::vector<engine::Ref<LevelRewardCard>> cards_;
    bool started_ = false;
};
