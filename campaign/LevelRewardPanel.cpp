/*
 * Pays due levels from a per-frame poll and puts each on a reusable panel. PayDue compares the
 * profile's level with the mark in PlayerPrefs and calls GetReward, which gathers the configured
 * reward, pays currencies, adds cards, moves the mark and then calls Show. Show keeps the payment
 * in shown_, which Close takes back out to start the chest opening. While the panel or that
 * opening is visible, PayDue returns early, so levels queue up one behind another.
 */
#include "campaign/LevelRewardPanel.h"

#include <algorithm>
#include <stdexcept>

#include "army/CardCollectionController.h"
#include "army/ChestButton.h"
#include "army/LevelRewardCard.h"
#include "campaign/CardPayout.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/layout/SafeAreaSingletone.h"
#include "foundation/profile/PendingReward.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/tutorial/TutorialExecutor.h"

namespace {

constexpr const char* Tag = "[LevelRewardPanel]";

int CurrentLevel(PlayerData& profile) { return profile.Level().HasValue() ? profile.Level().Value() : -1; }

}  // namespace

int LevelRewardPanel::LastAwardedLevel() {
    if (!engine::PlayerPrefs::HasKey(LastAwardedLevelKey)) return -1;
    const int saved = engine::PlayerPrefs::GetInt(LastAwardedLevelKey, -1);
    const int clamped = std::clamp(saved, -1, MaxLevelIndex);
    // The corrected value is written back, so the warning is logged once and not at every later
    // read.
    if (clamped != saved) {
        engine::Debug::LogWarning("{0} \"{1}\" {2} is out of range and reads as {3}", Tag, LastAwardedLevelKey, saved, clamped);
        engine::PlayerPrefs::SetInt(LastAwardedLevelKey, clamped);
        engine::PlayerPrefs::Save();
    }
    return clamped;
}

void LevelRewardPanel::Awake() {
    if (TutorialExecutor::InstanceExists()) TutorialExecutor::Instance().LevelRewardPanel = this;
}

void LevelRewardPanel::Start() {
    if (engine::GameObject* panel = _panel.Get()) panel->SetActive(false);
    started_ = true;
    auto profile = PlayerData::Registered();
    if (!profile) return;
    // A first start pays nothing for the levels reached before the panel existed.
    if (!engine::PlayerPrefs::HasKey(LastAwardedLevelKey)) {
        engine::PlayerPrefs::SetInt(LastAwardedLevelKey, std::max(CurrentLevel(*profile), -1));
        engine::PlayerPrefs::Save();
    }
    // Called for its clamping: a mark just stored from level index 12 is rewritten as 9.
    LastAwardedLevel();
}

void LevelRewardPanel::Update() { PayDue(); }

void LevelRewardPanel::PayDue() {
    // The next level waits for the chest of the last one to be seen.
    if (!started_ || IsShown() || OpeningShown()) return;
    auto profile = PlayerData::Registered();
    if (!profile) return;
    const int level = CurrentLevel(*profile);
    // One level a call: a level without reward moves on to the next at once.
    for (int guard = 0; guard <= MaxLevelIndex + 1; ++guard) {
        // With the mark at -1 and the level at 9, ten levels without reward take ten passes, and
        // the eleventh sees 10 > 9 and returns; the guard allows exactly these eleven.
        const int next = LastAwardedLevel() + 1;
        if (next > std::min(level, MaxLevelIndex) || GetReward(next)) return;
    }
}

void LevelRewardPanel::OnDisable() { engine::tween::KillAll(transform()); }

bool LevelRewardPanel::IsShown() const {
    const engine::GameObject* panel = _panel.Get();
    return panel && panel->activeSelf();
}

bool LevelRewardPanel::GetReward(int level) {
    const Configs& configs = Configs::Instance();
    Payment payment;
    payment.level = level;
    bool anything = false;
    try {
        // The lookups come before any payment, so a missing row throws while nothing has been
        // handed out yet.
        const auto [unit1, unit2] = configs.UnlockedLevelUnits(level);
        const auto [building1, building2] = configs.UnlockedLevelBuildings(level);
        payment.amounts = configs.GetLevelReward(level);
        payment.chest = configs.GetLevelChest(level);
        payment.cards = configs.GetLevelCards(level);
        // Newly unlocked units or buildings are enough to open the panel, even with no chest,
        // cards or currency.
        anything = unit1 || unit2 || building1 || building2 || payment.chest || payment.cards || payment.amounts.coins != 0 ||
                   payment.amounts.boards != 0 || payment.amounts.gems != 0;
    } catch (const std::out_of_range&) {
        engine::Debug::LogError("{0} No \"{1}\" row for level index {2}: nothing is paid", Tag, Configs::Progression, level);
        // Marked although unpaid, or PayDue would meet the same missing row and log it again on
        // later frames.
        Mark(level);
        return false;
    }
    if (!anything) {
        Mark(level);
        return false;
    }
    auto profile = PlayerData::Registered();
    if (!profile) {
        engine::Debug::LogError("{0} No profile to pay level index {1} into", Tag, level);
        return false;
    }
    PayCurrencies(*profile, payment);
    if (payment.chest) {
        try {
            payment.chestCards = ChestButton::GetChestReward(*payment.chest);
        } catch (const std::out_of_range& e) {
            // The chest stays set with no cards in it; the rest is still paid, and Close skips the
            // opening for an empty chest.
            engine::Debug::LogError("{0} The {1} of level index {2} cannot be rolled: {3}", Tag, std::string(EnumName(*payment.chest)), level, e.what());
        }
    }
    std::vector<std::pair<UnitType, int>> cards(payment.chestCards.begin(), payment.chestCards.end());
    if (payment.cards) cards.emplace_back(payment.cards->unit, payment.cards->count);
    CampaignRewards::AddCards(cardCollection, cards);
    Mark(level);
    payment.paid = true;
    Show(std::move(payment));
    if (!TutorialExecutor::IsTutorialCompleted() && level != 1 && TutorialExecutor::InstanceExists())
        TutorialExecutor::Instance().RequestRewardLevelTutorial(level);
    return true;
}

void LevelRewardPanel::PayCurrencies(PlayerData& profile, const Payment& payment) {
    // The saved payment level tells a retry from a new payment. If a run ended after level 4's
    // record was stored but before Mark, the key still reads 4, so no second record is stored and
    // only what is left of the first is paid.
    if (!engine::PlayerPrefs::HasKey(PaymentKey) || engine::PlayerPrefs::GetInt(PaymentKey, -2) != payment.level) {
        // A battle's record first, so this level's mark is flushed only with its own record.
        PendingReward::Pay(profile);
        engine::PlayerPrefs::SetInt(PaymentKey, payment.level);
        PendingReward::Amounts amounts;
        amounts.coins = payment.amounts.coins;
        amounts.boards = payment.amounts.boards;
        amounts.gems = payment.amounts.gems;
        PendingReward::Store(profile, amounts);
    }
    // Also what a kill left of this level's record (the boot usually paid it already).
    PendingReward::Pay(profile);
}

void LevelRewardPanel::Mark(int level) {
    engine::PlayerPrefs::SetInt(LastAwardedLevelKey, std::clamp(level, -1, MaxLevelIndex));
    // Removed in the same save that moves the mark; a key left behind would make a later payment
    // of this level look already recorded.
    engine::PlayerPrefs::DeleteKey(PaymentKey);
    engine::PlayerPrefs::Save();
}

void LevelRewardPanel::Show(Payment payment) {
    engine::GameObject* panel = _panel.Get();
    if (!panel) {
        engine::Debug::LogError("{0} No panel to show level index {1} on (it is paid)", Tag, payment.level);
        return;
    }
    // Tested before activation, so the sound plays only when the panel goes from hidden to shown.
    if (!panel->activeSelf()) engine::Audio::Engine().PlayOneShot(LevelUpSound);
    panel->SetActive(true);
    if (engine::Text* text = _levelText.Get()) text->SetText(std::to_string(payment.level + 1));
    ClearContent();
    LevelRewardCard::ShowOpening = true;
    LevelRewardCard::ShowCheckMark = false;
    if (engine::Transform* content = _contentHandler.Get())
        LevelRewardCard::SpawnOnHandler(_levelRewardCard, *content, payment.level, cards_);
    const engine::Ref<LevelRewardPanel> self(this);
    for (engine::Button* button : {_invisibleButton.Get(), _confirmButton.Get()}) {
        if (!button) continue;
        // The same buttons serve each level; without this, listeners would pile up and one press
        // would run Close several times.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self] {
            if (self) self->Close();
        });
    }
    shown_ = std::move(payment);
}

void LevelRewardPanel::Close() {
    if (engine::GameObject* panel = _panel.Get()) panel->SetActive(false);
    if (!shown_) return;
    const Payment payment = std::move(*shown_);
    shown_.reset();
    if (payment.chest && !payment.chestCards.empty() && payment.level != 1 && TutorialExecutor::IsTutorialCompleted()) {
        ChestButton::ShowOpening(payment.chestCards, *payment.chest, _chestDrop);
        openingStarted_ = true;
        engine::Transform& root = SafeAreaSingletone::Instance().transform();
        if (!root.children().empty()) {
            engine::GameObject& last = root.children().back()->gameObject();
            // The opening is taken to be the root's last child, and it is kept only if it carries
            // IChestOpening, so an unrelated object does not hold back payments.
            if (last.GetComponent<IChestOpening>()) opening_ = &last;
        }
    }
}

bool LevelRewardPanel::OpeningShown() const {
    // Without this flag, a chest drop panel shown by something else would also block the next
    // level.
    if (!openingStarted_) return false;
    if (const engine::GameObject* opening = opening_.Get(); opening && opening->activeInHierarchy()) return true;
    if (const engine::Component* drop = _chestDrop.Get(); drop && drop->gameObject().activeInHierarchy()) return true;
    // Cleared on the first query that finds both gone; the field is mutable because this method is
    // const.
    openingStarted_ = false;
    return false;
}

void LevelRewardPanel::ClearContent() {
    cards_.clear();
    engine::Transform* content = _contentHandler.Get();
    if (!content) return;
    std::vector<engine::GameObject*> children;
    // Collected first because destroying a child changes the list being walked.
    for (engine::Transform* child : content->children()) children.push_back(&child->gameObject());
    for (engine::GameObject* child : children) engine::DestroyImmediate(*child);
}

void LevelRewardPanel::GetTutorialReward() {
    auto profile = PlayerData::Registered();
    if (!profile) return;
    if (LastAwardedLevel() < 1) {
        // Capped before paying, so the reward comes on top: 80 gems become 50, then the level's
        // own gems are added.
        if (profile->Gems().Value() > TutorialGemsCap) profile->Gems().SetValue(TutorialGemsCap);
        GetReward(1);
        return;
    }
    // Paid already: the lesson still gets its panel to point at.
    Payment payment;
    payment.level = 1;
    try {
        payment.amounts = Configs::Instance().GetLevelReward(1);
        payment.chest = Configs::Instance().GetLevelChest(1);
        payment.cards = Configs::Instance().GetLevelCards(1);
    } catch (const std::out_of_range&) {
        engine::Debug::LogError("{0} No \"{1}\" row for level index 1", Tag, Configs::Progression);
        return;
    }
    // The paid flag stays false and chestCards empty, so closing this repeat plays no chest
    // opening.
    Show(std::move(payment));
}
