/*
 * Keeps the shared list of barracks squads, changes their levels, turns them into cards or moves
 * them to a ship or the village, and shows the list as widgets. A change checks the squad, edits
 * the store's list and saves it; the save reaches UpdateStoreCards in the lists subscribed to that
 * store. Widget i stands for list entry i, so SortCards must put both in the same order. The store
 * is static and shared by all instances, while the widgets, mode and links belong to each one.
 * Drops enter through SetUnit, which picks the target by mode.
 */
#include "army/UnitCollectionController.h"

#include <algorithm>
#include <string>

#include "analytics/Analytic.h"
#include "analytics/events/UnitsEvents.h"
#include "army/ArmyRules.h"
#include "army/CardCollectionController.h"
#include "army/ShipInfo.h"
#include "army/ShipStorage.h"
#include "army/SquadCardDraggable.h"
#include "army/UIUnitPanel.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/TemplateContainer.h"
#include "foundation/tutorial/RuleIdFiller.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/sound/EventNames.h"
#include "village/Village.h"
#include "village/ui/UIVillageManager.h"

namespace {

// The type needs its own check because an enum variable can hold a number that matches no named
// value.
bool IsSquad(const UnitAndLevel& squad) { return EnumIsDefined(squad.unitType) && ArmyRules::IsLevel(squad.level); }

}  // namespace

// A function-local static is built on the first call, so no other static's initialisation can
// reach it too early. It starts empty, which UnitCollection tests for.
std::unique_ptr<UnitCollectionController::Store>& UnitCollectionController::StoreSlot() {
    static std::unique_ptr<Store> store;
    return store;
}

// Counts the stores made so far. OnDisable compares it with the number noted in OnEnable to tell
// whether its token still belongs to the current store.
int& UnitCollectionController::StoreGeneration() {
    static int generation = 0;
    return generation;
}

// Assigning the slot destroys the old store, so references from UnitCollection() or its Value()
// must not be kept across this call.
void UnitCollectionController::CreateStore() {
    ++StoreGeneration();
    StoreSlot() = std::make_unique<Store>(FileName, "UnitCollectionController", [] { return Squads{}; },
                                          &UnitCollectionController::Repair);
}

UnitCollectionController::Store& UnitCollectionController::UnitCollection() {
    if (!StoreSlot()) CreateStore();
    return *StoreSlot();
}

// Works on a copy of each squad, so what RepairSquad changes in it reaches the list only through
// `kept`. A squad it returns false for is left out, and the log names squads by their index before
// any removal.
void UnitCollectionController::Repair(Squads& squads, ArmyFiles::RepairLog& log) {
    Squads kept;
    for (std::size_t i = 0; i < squads.size(); ++i) {
        UnitAndLevel squad = squads[i];
        const std::string at = "squad " + std::to_string(i);
        if (ArmyFiles::RepairSquad(squad, at, log)) kept.push_back(squad);
    }
    // An empty log means nothing was mended or dropped, so the list stays as it was read.
    if (!log.empty()) squads = std::move(kept);
}

// Equal squads are interchangeable, so the first match will do. The index holds only until the
// list is next changed or sorted.
std::optional<std::size_t> UnitCollectionController::Find(const UnitAndLevel& squad) {
    const auto& squads = UnitCollection().Value();
    auto it = std::find(squads.begin(), squads.end(), squad);
    if (it == squads.end()) return std::nullopt;
    return static_cast<std::size_t>(it - squads.begin());
}

// Guards against a stale index: the list may have been sorted or shortened since the caller saw
// it. The range test comes first, so the -1 that IndexOf gives for an unknown widget is never cast
// to an unsigned index.
bool UnitCollectionController::Holds(int index, const UnitAndLevel& shown) {
    const auto& squads = UnitCollection().Value();
    return index >= 0 && index < static_cast<int>(squads.size()) && squads[static_cast<std::size_t>(index)] == shown;
}

// A missing link is logged, while a linked collection that is not usable gives null quietly.
// Callers treat both as a refusal and must ask before they change the barracks.
CardCollectionController* UnitCollectionController::Cards() const {
    CardCollectionController* cards = _cardCollection.Get();
    if (!cards) engine::Debug::LogError("[UnitCollectionController] No card collection is linked");
    else if (!cards->Usable()) return nullptr;
    return cards;
}

// Listeners of OnUnitAddInBarracks run when the squad is already in the list but not yet saved.
// Sorting comes after the save, once the rebuild has given the new entry a widget to sort.
void UnitCollectionController::AddUnit(const UnitAndLevel& squad) {
    if (!IsSquad(squad)) {
        engine::Debug::LogError("[UnitCollectionController] Refused the squad {0}", ArmyRules::SquadName(squad));
        return;
    }
    UnitCollection().Value().push_back(squad);
    OnUnitAddInBarracks.Invoke(squad.unitType);
    UnitCollection().Save();
    SortCards();
    Analytics::Analytic::FireEvent(Analytics::Events::Units::UnitsDraggedToBarracksEvent(squad.unitType, squad.level));
}

// All checks come before the first change, so a refusal leaves both the barracks and the cards
// untouched. The list is not sorted here: the raised squad keeps its index, and the widget at that
// index goes on showing it.
bool UnitCollectionController::UpgradeSquad(int index, const UnitAndLevel& shown) {
    if (!IsSquad(shown) || shown.level == ArmyRules::MaxLevel || !Holds(index, shown)) return false;
    CardCollectionController* cards = Cards();
    // The price is that of the step up from the current level, so it is worked out from `shown`
    // and not from `raised`.
    const int price = ArmyRules::UpgradePrice(shown.level);
    if (!cards || cards->GetCount(shown.unitType) < price) return false;
    const UnitAndLevel raised(shown.unitType, shown.level + 1);
    // The new level is written before the cards are taken (a crash gives, never takes).
    UnitCollection().Value()[static_cast<std::size_t>(index)] = raised;
    UnitCollection().Save();
    cards->RemoveCard(shown.unitType, price);
    AudioManager::Play(EventNames::Units_Level_Up);
    Analytics::Analytic::FireEvent(Analytics::Events::Units::UpgradeUnitsEvent(raised.unitType, raised.level));
    return true;
}

// The cards are granted before the squad is erased, so a crash between the two leaves the player
// with both. Without a usable card collection nothing happens, as the refund would have nowhere to
// go.
bool UnitCollectionController::DisposeUnit(const UnitAndLevel& squad) {
    if (!IsSquad(squad) || !Find(squad)) return false;
    CardCollectionController* cards = Cards();
    if (!cards) return false;
    cards->AddCard(squad.unitType, ArmyRules::DismantleRefund(squad.level));
    // Looked up again: the card store's listeners may have changed the barracks.
    if (auto at = Find(squad)) {
        auto& squads = UnitCollection().Value();
        squads.erase(squads.begin() + static_cast<std::ptrdiff_t>(*at));
    }
    UnitCollection().Save();
    Analytics::Analytic::FireEvent(Analytics::Events::Units::DisassembleUnitsEvent(squad.unitType, squad.level));
    return true;
}

// Undoes one upgrade: a squad at level 4 drops to 3 and gives back UpgradePrice(3), the price
// charged for going from 3 to 4. Level 0 is refused because no step lies below it.
bool UnitCollectionController::DowngradeUnit(int index, const UnitAndLevel& shown) {
    if (!IsSquad(shown) || shown.level == 0 || !Holds(index, shown)) return false;
    CardCollectionController* cards = Cards();
    if (!cards) return false;
    cards->AddCard(shown.unitType, ArmyRules::UpgradePrice(shown.level - 1));
    // Checked a second time because adding cards can run listeners that alter the list, and the
    // index might then point at another squad or past the end.
    if (Holds(index, shown))
        UnitCollection().Value()[static_cast<std::size_t>(index)] = UnitAndLevel(shown.unitType, shown.level - 1);
    UnitCollection().Save();
    return true;
}

namespace {

// Type 2 level 5, type 1 level 3 and type 2 level 7 come out as 1/3, 2/7, 2/5. Equal squads
// compare false both ways, as the standard sorts require.
bool SortsBefore(const UnitAndLevel& a, const UnitAndLevel& b) {
    if (a.unitType != b.unitType) return a.unitType < b.unitType;
    return a.level > b.level;
}

}  // namespace

// Widgets are sorted by the squad they show and the list by its entries, with the same comparison
// and both stably. If they matched index for index before, they still match afterwards, which
// IndexOf relies on.
void UnitCollectionController::SortCards() {
    // Widgets destroyed elsewhere must go first, since the comparison below dereferences both
    // sides.
    std::erase_if(_squadCards, [](const engine::Ref<SquadCardDraggable>& card) { return !card; });
    std::stable_sort(_squadCards.begin(), _squadCards.end(),
                     [](const engine::Ref<SquadCardDraggable>& a, const engine::Ref<SquadCardDraggable>& b) {
                         return SortsBefore(a->UnitAndLevel(), b->UnitAndLevel());
                     });
    // Widgets beyond the number of entries have no squad behind them, so their sibling index is
    // left alone.
    const std::size_t entries = UnitCollection().Value().size();
    for (std::size_t i = 0; i < _squadCards.size() && i < entries; ++i)
        _squadCards[i]->transform().SetSiblingIndex(static_cast<int>(i));
    auto& squads = UnitCollection().Value();
    std::stable_sort(squads.begin(), squads.end(), SortsBefore);
}

// Counts squads of the type at any level.
int UnitCollectionController::GetUnitTypeCount(UnitType unitType) const {
    const auto& squads = UnitCollection().Value();
    return static_cast<int>(std::count_if(squads.begin(), squads.end(), [&](const UnitAndLevel& s) { return s.unitType == unitType; }));
}

// Counts exact matches of type and level, so the same unit at another level is not included.
int UnitCollectionController::GetUnitAndLevelCount(const UnitAndLevel& squad) const {
    const auto& squads = UnitCollection().Value();
    return static_cast<int>(std::count(squads.begin(), squads.end(), squad));
}

// With A in the barracks and B in the slot, the saved barracks goes from A to A and B, and then to
// B alone once the shelf holds A. If the slot already holds a squad equal to A, the barracks
// briefly has two of them and the first is erased, so the count comes out unchanged.
bool UnitCollectionController::TrySetToShip(const UnitAndLevel& squad, int ship, int slot) {
    ShipStorage* storage = _shipStorage.Get();
    if (!storage) {
        engine::Debug::LogError("[UnitCollectionController] No ship storage is linked; the squad stays in the barracks");
        return false;
    }
    auto target = storage->FindShip(ship);
    // The slot number is tested only once the ship is known to exist, and all of this comes before
    // the displaced squad is added.
    if (!IsSquad(squad) || !Find(squad) || !target || !target->IsSlot(slot)) return false;
    // The barracks is written holding both squads, then the shelf, then the barracks without the
    // dropped one: a crash can leave a squad twice, never lose one.
    if (const auto displaced = target->GetUnit(slot)) AddUnit(*displaced);
    if (auto holder = storage->FindShip(ship)) holder->SetUnit(squad, slot);
    storage->Save();
    // The index is looked up only now, because AddUnit above has appended to the list and sorted
    // it.
    if (auto at = Find(squad)) {
        auto& squads = UnitCollection().Value();
        squads.erase(squads.begin() + static_cast<std::ptrdiff_t>(*at));
    }
    UnitCollection().Save();
    Analytics::Analytic::FireEvent(Analytics::Events::Units::UnitsDraggedToShelfEvent(squad.unitType, squad.level));
    AudioManager::Play(EventNames::Drop_Card_Ship);
    return true;
}

// FreeMemberPlace is asked only whether there is room; the place it fills in is not used here.
// With no registered profile or no village the squad stays in the barracks.
bool UnitCollectionController::TrySetToVillage(const UnitAndLevel& squad) {
    auto profile = PlayerData::Registered();
    auto village = profile ? profile->Village() : nullptr;
    engine::Vector3 place;
    if (!village || !IsSquad(squad) || !Find(squad) || !village->FreeMemberPlace(place)) return false;
    // The village file is written first: a crash can leave the squad in both, never in neither.
    if (!village->AddSquad(squad.level, squad.unitType)) return false;
    if (auto at = Find(squad)) {
        auto& squads = UnitCollection().Value();
        squads.erase(squads.begin() + static_cast<std::ptrdiff_t>(*at));
    }
    UnitCollection().Save();
    Analytics::Analytic::FireEvent(Analytics::UnitsDraggedToVillageEvent(squad.unitType, squad.level));
    AudioManager::Play(EventNames::Drop_Card);
    return true;
}

bool UnitCollectionController::UpgradeSquad(const SquadCardDraggable& card) { return UpgradeSquad(IndexOf(card), card.UnitAndLevel()); }

bool UnitCollectionController::DowngradeUnit(const SquadCardDraggable& card) { return DowngradeUnit(IndexOf(card), card.UnitAndLevel()); }

// Compares addresses, not squads, so two widgets showing equal squads still give different
// indexes.
int UnitCollectionController::IndexOf(const SquadCardDraggable& card) const {
    for (std::size_t i = 0; i < _squadCards.size(); ++i)
        if (_squadCards[i].Get() == &card) return static_cast<int>(i);
    return -1;
}

// Reuses widgets instead of making all of them anew: dead ones are dropped, missing ones made,
// surplus ones removed from the end, and the rest relabelled. A widget is therefore not tied to
// one squad, and may show another after a save.
void UnitCollectionController::UpdateStoreCards() {
    std::erase_if(_squadCards, [](const engine::Ref<SquadCardDraggable>& card) { return !card; });
    const auto& squads = UnitCollection().Value();
    if (engine::RectTransform* anchor = _squadsAnchor.Get()) {
        while (_squadCards.size() < squads.size()) {
            const auto templates = Scriptables::GetScriptable<TemplateContainer>();
            if (!templates) break;
            engine::GameObject& made = engine::Instantiate(templates->SquadCardDraggable(), anchor);
            auto* card = made.GetComponent<SquadCardDraggable>();
            if (!card) {
                engine::Debug::LogError("[UnitCollectionController] The card template has no SquadCardDraggable");
                // The loop must end here: the list of widgets has not grown, so going on would
                // instantiate the same template without end.
                engine::DestroyImmediate(made);
                break;
            }
            card->SetRenderMode(SquadCard::Mode::Squad);
            card->ShowCount(false);
            // The rule is set when the widget is made, ahead of the SetId call further down.
            if (auto* filler = card->IdFiller.Get()) filler->_rule = cardRule;
            card->OnTryDrop.Add(*this, [this](const UnitAndLevel& dropped) { SetUnit(dropped); });
            card->OnTappedCard.Add(*this, [this](SquadCardDraggable& tapped) { OpenUIUnitPanel(tapped); });
            card->OnDragCancelled.Add(*this, [this](SquadCardDraggable& cut) { TakeBack(cut); });
            _squadCards.emplace_back(card);
        }
    }
    while (_squadCards.size() > squads.size()) {
        if (SquadCardDraggable* last = _squadCards.back().Get()) {
            // Hidden before Destroy, so it is out of sight whenever the destruction takes effect.
            last->gameObject().SetActive(false);
            engine::Destroy(last->gameObject());
        }
        _squadCards.pop_back();
    }
    // By now there are at most as many widgets as squads, so squads[i] is in range. There can be
    // fewer when no anchor or template was found.
    for (std::size_t i = 0; i < _squadCards.size(); ++i) {
        SquadCardDraggable& card = *_squadCards[i];
        card.SetUnitType(squads[i].unitType);
        card.SetLevel(squads[i].level);
        // Shown in list order, whatever the last drop left at the end.
        card.transform().SetSiblingIndex(static_cast<int>(i));
        // The index at the end keeps the ids of equal squads apart: a level 4 squad at entry 2
        // gets its type name followed by ".4.2".
        if (auto* filler = card.IdFiller.Get())
            filler->SetId(std::string(EnumName(squads[i].unitType)) + "." + std::to_string(squads[i].level) + "." + std::to_string(i));
    }
    OnCardListChanged.Invoke();
}

// A successful drop saves the barracks, and that rebuilds the widgets. After a refused one nothing
// was saved, so SortCards puts the dragged widget back in its place.
void UnitCollectionController::SetUnit(const UnitAndLevel& squad) {
    switch (mode) {
        case Mode::Village: {
            const auto touch = TouchPoint();
            auto* own = gameObject().GetComponent<engine::RectTransform>();
            engine::RectTransform* list = own ? own : _squadsAnchor.Get();
            // Without a touch point the drop counts as inside and is refused. With a touch but no
            // list rectangle, it counts as outside.
            const bool outside = touch && (!list || !engine::RectTransformUtility::RectangleContainsScreenPoint(*list, *touch));
            if (!outside || !TrySetToVillage(squad)) SortCards();
            break;
        }
        case Mode::Ships:
            if (!TrySetToShip(squad)) SortCards();
            break;
        case Mode::Dispose:
            if (!TryDisposeUnit(squad)) SortCards();
            break;
    }
}

// Turns the finger's position into a ship and slot, then leaves the move to the three-argument
// overload. The shelves are refreshed only after the move has succeeded.
bool UnitCollectionController::TrySetToShip(const UnitAndLevel& squad) {
    ShipInfo* shelves = _selectedShip.Get();
    const auto touch = TouchPoint();
    if (!shelves || !touch || !shelves->ContainsScreenPoint(*touch)) return false;
    const auto target = shelves->GetArmyAndIndex();
    if (!target || !TrySetToShip(squad, target->shipIndex, target->slot)) return false;
    shelves->UpdateShips();
    return true;
}

// Needs the card list's own rectangle, so a collection without a RectTransform refuses the drop.
// The sound plays only after the squad has really been dismantled.
bool UnitCollectionController::TryDisposeUnit(const UnitAndLevel& squad) {
    CardCollectionController* cards = _cardCollection.Get();
    const auto touch = TouchPoint();
    auto* cardList = cards ? cards->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!touch || !cardList || !engine::RectTransformUtility::RectangleContainsScreenPoint(*cardList, *touch)) return false;
    if (!DisposeUnit(squad)) return false;
    AudioManager::Play(EventNames::Drop_Card);
    return true;
}

// The parent is restored before sorting, because a sibling index counts among the children of the
// current parent.
void UnitCollectionController::TakeBack(SquadCardDraggable& card) {
    if (engine::RectTransform* parent = card.Parent()) card.transform().SetParent(parent, true);
    SortCards();
}

void UnitCollectionController::OpenUIUnitPanel(SquadCardDraggable& card) {
    // A blocked tap stops before the sound, so it gives no feedback either.
    if (isBlockClick) return;
    AudioManager::Play(EventNames::Click_Units_Card);
    if (UI::UIUnitPanel* panel = _uiUnitPanel.Get()) panel->SetSelectedCard(&card);
}

void UnitCollectionController::Activate() {
    // The link is held as a plain Component; if it is empty or of another type the cast gives null
    // and nothing opens.
    if (auto* menus = dynamic_cast<UI::UIVillage::UIVillageManager*>(_villageManager.Get())) menus->ActivateMenu(&gameObject());
}

std::optional<engine::Vector2> UnitCollectionController::TouchPoint() { return ShipInfo::TouchPoint(); }

// Rebuilds at once as well as subscribing, since saves made while this list was disabled did not
// reach it.
void UnitCollectionController::OnEnable() {
    auto& store = UnitCollection();
    // Read after UnitCollection(), which may create the store and raise the number. Read earlier,
    // it would not match in OnDisable and the listener would stay subscribed.
    savedGeneration_ = StoreGeneration();
    savedToken_ = store.OnSaved().Add(*this, [this] { UpdateStoreCards(); });
    UpdateStoreCards();
    SortCards();
}

void UnitCollectionController::OnDisable() {
    // If the list was enabled at generation 1 and the store has since been replaced, the number is
    // 2 and the token means nothing to the new store, so it is only forgotten.
    if (savedToken_ && savedGeneration_ == StoreGeneration()) UnitCollection().OnSaved().Remove(*savedToken_);
    savedToken_.reset();
}
