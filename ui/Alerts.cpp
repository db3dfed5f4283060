/*
 * Turns game events into badge changes and remembers them. SetBadge writes the state vector and
 * the badge's object together, and ShowAlert and HideAlert add the save to file, HideAlert also
 * clearing the general badges that depend on the one hidden. Awake must load the three stores
 * before it restores badges and subscribes, because the handlers use them unchecked. Level and
 * upgrade events are heard only while enabled; store, card and ship events from Awake until
 * OnDestroy. New buildings are never stored as a number but worked out as the current offer minus
 * the seen list.
 */
#include "ui/Alerts.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/save/BsonObject.h"
#include "foundation/save/BsonUtility.h"
#include "foundation/save/SharedEnumTraits.h"
#include "foundation/values/SavedIntValue.h"
#include "ui/Alert.h"
#include "ui/AlertSources.h"
#include "ui/ScreensScroll.h"

namespace {
constexpr std::size_t Index(AlertType t) { return static_cast<std::size_t>(t); }
// Compared with CurrentScreen(): new cards are ignored on the first screen, and a finished upgrade
// alone raises no badge on the second.
constexpr int kCardsScreen = 1;
constexpr int kVillageScreen = 3;
}  // namespace

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them, and deleting them needs the full type.
Alerts::Alerts() = default;
Alerts::~Alerts() = default;

void Alerts::Awake() {
    alertStates_ = std::make_unique<SmartValues::BsonObject<std::vector<bool>>>(StatesFile, std::vector<bool>(Count, false));
    // An unreadable file is moved aside by the save layer and reads as the default: all hidden.
    std::vector<bool>& states = alertStates_->Value();
    // A file from a version with fewer badges reads the rest as hidden; extra entries are dropped.
    states.resize(Count, false);

    // Asked before the save below can create the file. On a first run the current offer becomes
    // the seen list, so a new player starts with nothing marked as new.
    const bool seenSaved = std::filesystem::exists(Utility::BsonUtility::SavePath(SeenBuildingsFile, ".bson"));
    seenBuildings_ = std::make_unique<SmartValues::BsonObject<std::vector<BuildingType>>>(SeenBuildingsFile, Offer());
    // Kept from the first run, so a type the shop adds later counts as new after a restart too.
    if (!seenSaved) {
        try {
            seenBuildings_->Save();
        } catch (const std::exception& e) {
            engine::Debug::LogError("[Alerts] {0}", e.what());
        }
    }
    newUnitsCount_ = std::make_unique<SmartValues::SavedIntValue>(NewUnitsKey, 0);
    if (newUnitsCount_->Value() < 0) newUnitsCount_->SetValue(0);

    // Each badge takes its saved state as it stands: the cascades are for changes, not restores.
    if (states[Index(AlertType::VillageShopNewBuilding)] && NewBuildingsCount() == 0)
        states[Index(AlertType::VillageShopNewBuilding)] = false;
    // Bounded by both sizes: with fewer badges in the scene than states, the remaining states are
    // kept without a badge to show them.
    for (int i = 0; i < Count && i < static_cast<int>(alerts.size()); ++i) {
        Alert* badge = alerts[static_cast<std::size_t>(i)].Get();
        if (!badge) continue;
        badge->alertType = static_cast<AlertType>(i);
        if (engine::Button* button = badge->hideButton.Get())
            button->onClick.AddListener(*this, [this, i] { OnAlertButtonClicked(static_cast<AlertType>(i)); });
        SetBadge(static_cast<AlertType>(i), states[static_cast<std::size_t>(i)]);
    }
    SaveStates();
    // May still be null here; OnEnable looks again.
    profile_ = PlayerData::Registered();
    SubscribeSources();
}

// The storage badge follows the real count, not the saved state: saved as shown with an empty
// store, it is hidden here.
void Alerts::Start() {
    if (StoredCount() >= 1) ShowAlert(AlertType::VillageStorage);
    else HideAlert(AlertType::VillageStorage);
}

void Alerts::OnEnable() {
    if (!alertStates_) return;
    if (!profile_) profile_ = PlayerData::Registered();
    if (profile_ && !levelToken_) levelToken_ = profile_->Level().OnValueUpdate.Add(*this, [this](int level) { OnLevelChanged(level); });
    // Remembers which component was subscribed to, so OnDisable removes the token from that one
    // even if _villageUpgrades has been reassigned since. The token checks here keep a repeated
    // enable from subscribing twice.
    upgradesSource_ = _villageUpgrades;
    if (auto* upgrades = dynamic_cast<IAlertUpgrades*>(upgradesSource_.Get()); upgrades && !upgradeToken_)
        upgradeToken_ = upgrades->OnMemberUpgraded().Add(*this, [this] { OnMemberUpgraded(); });
}

void Alerts::OnDisable() {
    if (profile_ && levelToken_) profile_->Level().OnValueUpdate.Remove(*levelToken_);
    if (auto* upgrades = dynamic_cast<IAlertUpgrades*>(upgradesSource_.Get()); upgrades && upgradeToken_)
        upgrades->OnMemberUpgraded().Remove(*upgradeToken_);
    levelToken_.reset();
    upgradeToken_.reset();
}

void Alerts::OnDestroy() {
    // Each remover holds a reference to an event inside its source, so it may run only while that
    // source still exists.
    for (SourceLink& link : links_)
        if (link.source) link.remove();
    links_.clear();
}

void Alerts::SubscribeSources() {
    auto link = [this](const engine::Ref<engine::Component>& source, auto& event, auto handler) {
        const engine::EventToken token = event.Add(*this, std::move(handler));
        links_.push_back({source, [&event, token] { event.Remove(token); }});
    };
    // A source that is unset or lacks the interface casts to null and is skipped; its badges then
    // get no events.
    if (auto* store = dynamic_cast<IAlertBuildingStore*>(storeController.Get())) {
        // Also refreshes the number when the badge is already up, since SetBadge rewrites the
        // label on every show.
        link(storeController, store->OnBuildingAdded(), [this] { ShowAlert(AlertType::VillageStorage); });
        // Going from 3 to 2 only changes the label; going from 1 to 0 hides the badge as well.
        link(storeController, store->OnBuildingRemoved(), [this] {
            const int n = StoredCount();
            if (n == 0) HideAlert(AlertType::VillageStorage);
            SetAlertText(AlertType::VillageStorage, std::to_string(n));
        });
    }
    if (auto* cards = dynamic_cast<IAlertCards*>(cardCollectionController.Get())) {
        link(cardCollectionController, cards->OnCardAdded(), [this](int count) {
            if (CurrentScreen() == kCardsScreen) return;
            // Raised before the badge is shown, because the label is written from this value: 2
            // waiting and 3 added reads 5.
            newUnitsCount_->SetValue(NewUnitsCount() + count);
            ShowAlert(AlertType::NewUnitCard);
            ShowAlert(AlertType::CardsGeneral);
        });
    }
    if (auto* ships = dynamic_cast<IAlertShips*>(shipStorage.Get())) {
        link(shipStorage, ships->OnShipAdded(), [this] {
            ShowAlert(AlertType::NewGun);
            ShowAlert(AlertType::CardsGeneral);
        });
    }
}

// The state is recorded before the badge is looked up, so one missing from the scene still keeps
// its state. Needs the Count entries set up in Awake. Saving is left to the caller, which lets
// Awake restore all badges with one write.
void Alerts::SetBadge(AlertType type, bool shown) {
    const std::size_t i = Index(type);
    alertStates_->Value()[i] = shown;
    if (i >= alerts.size()) return;
    Alert* badge = alerts[i].Get();
    if (!badge) return;
    badge->gameObject().SetActive(shown);
    if (shown) WriteCountLabel(type);
}

void Alerts::WriteCountLabel(AlertType type) {
    switch (type) {
        case AlertType::VillageStorage: SetAlertText(type, std::to_string(StoredCount())); break;
        case AlertType::VillageShopNewBuilding: SetAlertText(type, std::to_string(NewBuildingsCount())); break;
        case AlertType::NewUnitCard: SetAlertText(type, std::to_string(NewUnitsCount())); break;
        default: break;
    }
}

// A failed write is logged and goes no further; the state in memory stays in use and the next
// change tries again.
void Alerts::SaveStates() {
    try {
        alertStates_->Save();
    } catch (const std::exception& e) {
        engine::Debug::LogError("[Alerts] {0}", e.what());
    }
}

void Alerts::ShowAlert(AlertType type) {
    SetBadge(type, true);
    SaveStates();
}

// The card badge and the gun badge share one general badge, which goes only when both are off:
// hiding the card badge while the gun badge is lit leaves it up. The states are read after
// SetBadge, so the entry just hidden already counts as off. The general types match neither
// condition, so the recursion stops after one step.
void Alerts::HideAlert(AlertType type) {
    SetBadge(type, false);
    SaveStates();
    const auto& states = alertStates_->Value();
    if ((type == AlertType::NewUnitCard || type == AlertType::NewGun) && !states[Index(AlertType::NewGun)] &&
        !states[Index(AlertType::NewUnitCard)])
        HideAlert(AlertType::CardsGeneral);
    if (type == AlertType::VillageShopNewBuilding) HideAlert(AlertType::VillageGeneral);
}

void Alerts::SetAlertText(AlertType type, const std::string& text) {
    const std::size_t i = Index(type);
    if (i >= alerts.size() || !alerts[i]) return;
    if (engine::Text* label = alerts[i]->text.Get()) label->SetText(text);
}

void Alerts::OnAlertButtonClicked(AlertType type) {
    const auto& states = alertStates_->Value();
    switch (type) {
        // A tap here also clears the particular badge of whatever is open now, the card list or
        // the shelves. The general badge goes in every case, even if a particular one stays lit.
        case AlertType::CardsGeneral: {
            auto* cards = dynamic_cast<IAlertCards*>(cardCollectionController.Get());
            if (cards && cards->CollectionShown() && states[Index(AlertType::NewUnitCard)]) {
                HideAlert(AlertType::CardsGeneral);
                HideAlert(AlertType::NewUnitCard);
            }
            engine::Component* shelves = _shipInfo.Get();
            if (shelves && shelves->gameObject().activeInHierarchy() && states[Index(AlertType::NewGun)]) {
                HideAlert(AlertType::CardsGeneral);
                HideAlert(AlertType::NewGun);
            }
            HideAlert(AlertType::CardsGeneral);
            break;
        }
        case AlertType::VillageGeneral:
            // While the shop badge is lit a tap does nothing; hiding the shop badge takes this one
            // with it.
            if (!states[Index(AlertType::VillageShopNewBuilding)]) HideAlert(type);
            break;
        case AlertType::NewUnitCard:
            // The next cards then count from zero instead of adding to those already noticed.
            newUnitsCount_->SetValue(0);
            HideAlert(type);
            break;
        case AlertType::VillageShopNewBuilding: {
            // Everything offered now counts as seen.
            std::vector<BuildingType>& seen = seenBuildings_->Value();
            for (BuildingType offered : Offer())
                if (std::find(seen.begin(), seen.end(), offered) == seen.end()) seen.push_back(offered);
            try {
                seenBuildings_->Save();
            } catch (const std::exception& e) {
                engine::Debug::LogError("[Alerts] {0}", e.what());
            }
            HideAlert(type);
            break;
        }
        default: HideAlert(type); break;
    }
}

// Only raises badges: when nothing is new it leaves them as they are. Run after level changes and
// upgrades, either of which may widen the offer.
void Alerts::CheckIfUnlockedNewBuildings() {
    if (NewBuildingsCount() == 0) return;
    ShowAlert(AlertType::VillageShopNewBuilding);
    ShowAlert(AlertType::VillageGeneral);
}

void Alerts::OnLevelChanged(int) {
    ShowAlert(AlertType::HeaderNewLevel);
    CheckIfUnlockedNewBuildings();
}

void Alerts::OnMemberUpgraded() {
    // On the village screen the upgrade itself raises nothing, but a newly offered building still
    // lights the general badge through the check below.
    if (CurrentScreen() != kVillageScreen) ShowAlert(AlertType::VillageGeneral);
    CheckIfUnlockedNewBuildings();
}

// Asks the badge's object, not the saved state, so a state without a badge in the scene reads as
// not shown.
bool Alerts::IsShown(AlertType type) const {
    const std::size_t i = Index(type);
    return i < alerts.size() && alerts[i] && alerts[i]->Shown();
}

std::vector<bool> Alerts::SavedStates() const { return alertStates_ ? alertStates_->Value() : std::vector<bool>(); }

int Alerts::NewUnitsCount() const { return newUnitsCount_ ? std::max(0, newUnitsCount_->Value()) : 0; }

// Counts offered types absent from the seen list; 0 before Awake has loaded that list.
int Alerts::NewBuildingsCount() const {
    if (!seenBuildings_) return 0;
    const std::vector<BuildingType>& seen = seenBuildings_->Value();
    const std::vector<BuildingType> offer = Offer();
    return static_cast<int>(std::count_if(offer.begin(), offer.end(), [&seen](BuildingType t) {
        return std::find(seen.begin(), seen.end(), t) == seen.end();
    }));
}

// With no shop linked the offer is empty, so no building counts as new.
std::vector<BuildingType> Alerts::Offer() const {
    if (auto* shop = dynamic_cast<IAlertBuildingOffer*>(builderController.Get())) return shop->AvaliableBuildings();
    return {};
}

int Alerts::StoredCount() const {
    if (auto* store = dynamic_cast<IAlertBuildingStore*>(storeController.Get())) return store->StoredBuildingsCount();
    return 0;
}

// Without a screen strip the default screen counts as the current one.
int Alerts::CurrentScreen() const {
    return ScreensScroll::InstanceExists() ? ScreensScroll::Instance().CurrentScreenIndex() : ScreensScroll::defaultScreenIndex;
}
