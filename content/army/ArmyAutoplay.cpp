/*
 * Plays the army's part of a scripted run by tapping and dragging real interface objects, found by
 * their scene paths, and logs how it goes under one tag. ArmyAutoplay is a coroutine: it taps,
 * waits on a condition with a deadline, then looks for the next object. A failed step up to the
 * drag logs a reason and ends the routine, as later steps build on earlier ones. The army's state
 * is logged as a digest on load, from the written files near the end and from memory at quit, so
 * the values can be compared.
 */
#include "content/army/ArmyAutoplay.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "army/ArmyDigest.h"
#include "army/ArmyRules.h"
#include "army/CardCollectionController.h"
#include "army/ShipInfo.h"
#include "army/ShipStorage.h"
#include "army/SquadCardDraggable.h"
#include "army/UnitCollectionController.h"
#include "content/army/ArmyContent.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIScript.h"
#include "foundation/save/BsonUtility.h"
#include "shop/UIChestDrop.h"

namespace content::army {
namespace {

constexpr const char* Tag = "[Army]";
// Each popup shows within a frame or two and the opening takes a few seconds; this only guards
// against one that never comes.
constexpr float PopupTimeout = 15.0f;
constexpr float ReadingSeconds = 1.0f;
// Long enough for the tab's look to settle and the lists to lay out.
constexpr float SettleSeconds = 0.3f;
constexpr int DragFrames = 20;
// The tab's press animation and the strip's slide.
constexpr float TabSlideSeconds = 0.8f;

void Line(const std::string& text) { engine::Debug::Log("{0} {1}", Tag, text); }
void Failed(const std::string& step, const std::string& why) { engine::Debug::Log("{0} FAILED {1}: {2}", Tag, step, why); }

std::string Screen(const std::string& rest) { return std::string(CardScreenPath) + "/" + rest; }
std::string Popup(const std::string& rest) { return std::string(PopupsPath) + "/CardPopups/" + rest; }
const std::string Overlay = std::string(PopupsPath) + "/SafeArea/AnimatedChest";
bool Shown(const std::string& path) { return engine::UIScript::Find(path) != nullptr; }
// The village's exchange dialog, which the chests offer missing Coins through.
const std::string Exchange = std::string(PopupsPath) + "/ExchangeResource";

// Takes cards, barracks and ships in the same order as the read-back at the end of ArmyAutoplay;
// the digests are comparable only while both keep it. A missing card store counts as an empty
// collection, because this also runs at quit, when the routine's own check may no longer hold.
std::string MemoryDigest() {
    auto* cards = CardCollectionController::UnitsCards();
    const PlayerData::Cards none;
    return ArmyDigest::Hex(ArmyDigest::Of(cards ? cards->Value() : none, UnitCollectionController::UnitCollection().Value(),
                                          ShipStorage::Ships().Value()));
}

// A file not written yet reads as its store's default.
template <class T>
T ReadBack(const std::string& name, T fallback) {
    // Just the missing-file case falls back. Other exceptions pass on to the caller, which logs a
    // failure instead of hashing a default.
    try {
        return Utility::BsonUtility::FromFiles<T>(name, ".bson");
    } catch (const Utility::BsonFileNotFound&) {
        return fallback;
    }
}

// "Pirate x2, Militia x1" from the drop window's cards, in its order.
std::string RewardLine(const UI::UIShop::UIChestDrop& drop) {
    std::string joined;
    for (const auto& card : drop.SpawnedCards()) {
        const SquadCard* live = card.Get();
        // A card that is gone is skipped; one without a count label is still listed, as in "Pirate
        // x?".
        if (!live) continue;
        const engine::Text* count = live->_countHandler.Get();
        joined += (joined.empty() ? "" : ", ") + std::string(EnumName(live->UnitType())) + " x" + (count ? count->text() : "?");
    }
    return joined;
}

std::string Point(const engine::Vector2& p) { return fmt::format("({:.0f}, {:.0f})", p.x, p.y); }

}  // namespace

engine::Routine ArmyAutoplay(AutoplayChain& chain) {
    // Checked first, so the digest below comes from a live card store and not from the empty
    // collection.
    if (!engine::UIScript::Find("Army") || !CardCollectionController::UnitsCards()) {
        Failed("load", "no army stores in this scene");
        co_return;
    }
    Line("loaded " + MemoryDigest());
    // Registered before the first tap, so a run that stops at a later step still logs its final
    // state. The lambda captures nothing, since the routine's frame may be gone when it runs.
    chain.AtQuit([] { Line("final " + MemoryDigest()); });

    float deadline = 0.0f;
    // Named, not temporaries: a waiting condition must own nothing the routine's frame frees.
    std::string awaited;
    // Reads both variables afresh on each check, so one condition serves several waits; waitFor
    // has to set them before the co_await. It also turns true when late, so it proves nothing by
    // itself: the Tap or Find after it decides whether the step worked.
    const auto shownOrLate = [&awaited, &deadline] { return Shown(awaited) || engine::Time::time() > deadline; };
    const auto waitFor = [&](const std::string& path) {
        awaited = path;
        deadline = engine::Time::time() + PopupTimeout;
    };

    // The card screen is a screen of the strip: its tab, then the slide.
    if (!engine::UIScript::Tap(CardsButtonPath)) {
        Failed("open the card screen", "no card screen tab");
        co_return;
    }
    co_await engine::Seconds(TabSlideSeconds);
    if (!engine::UIScript::Tap(Screen("Deck/Chests/SmallBox"))) {
        Failed("buy SmallBox", "no chest button");
        co_return;
    }
    waitFor(Popup("ChestConfirm"));
    co_await engine::Until(shownOrLate);
    if (!engine::UIScript::Tap(Popup("ChestConfirm/Box/Buy"))) {
        Failed("buy SmallBox", "the confirm popup did not open");
        co_return;
    }
    // Coins are short on a fresh profile: the missing ones are bought for Gems.
    const auto exchangeOrOpening = [&deadline] { return Shown(Exchange) || Shown(Overlay) || engine::Time::time() > deadline; };
    // Two outcomes are possible here: the exchange dialog, or the chest overlay at once. In the
    // second case the wait for Overlay below ends straight away.
    deadline = engine::Time::time() + PopupTimeout;
    co_await engine::Until(exchangeOrOpening);
    if (Shown(Exchange)) engine::UIScript::Tap(Exchange + "/Box/Buy");
    waitFor(Overlay);
    co_await engine::Until(shownOrLate);
    // This tap both proves that the overlay came up and hurries the opening. If it finds nothing,
    // a dialog still on screen tells a stuck exchange from a chest that did not open.
    if (!engine::UIScript::Tap(Overlay)) {
        Failed("open SmallBox", Shown(Exchange) ? "the exchange did not go through" : "the chest did not open");
        co_return;
    }
    waitFor(Popup("ChestDrop"));
    co_await engine::Until(shownOrLate);
    engine::GameObject* dropObject = engine::UIScript::Find(Popup("ChestDrop"));
    auto* drop = dropObject ? dropObject->GetComponent<UI::UIShop::UIChestDrop>() : nullptr;
    if (!drop) {
        Failed("open SmallBox", "no cards were shown");
        co_return;
    }
    // Logged before the close tap, while the window still holds its cards.
    Line("chest SmallBox: " + RewardLine(*drop));
    // Long enough for someone watching in a window to read the cards.
    co_await engine::Seconds(ReadingSeconds);
    engine::UIScript::Tap(Popup("ChestDrop/Box/Close"));
    // The reverse wait, for the window to go. Its outcome is not checked, so after 15 seconds the
    // run moves on to the army tab regardless.
    deadline = engine::Time::time() + PopupTimeout;
    const auto dropClosed = [&deadline] { return !Shown(Popup("ChestDrop")) || engine::Time::time() > deadline; };
    co_await engine::Until(dropClosed);

    if (!engine::UIScript::Tap(Screen("Tabs/ArmyTab"))) {
        Failed("open the army tab", "no army tab");
        co_return;
    }
    co_await engine::Seconds(SettleSeconds);
    engine::GameObject* listObject = engine::UIScript::Find(Screen("Ships/CardList"));
    engine::GameObject* viewObject = engine::UIScript::Find(Screen("Ships/ShelvesFrame/TextureView"));
    auto* list = listObject ? listObject->GetComponent<CardCollectionController>() : nullptr;
    auto* shelves = viewObject ? viewObject->GetComponent<ShipInfo>() : nullptr;
    // A missing list and an empty one both leave this null, and so share one message below.
    SquadCardDraggable* card = list && !list->cards.empty() ? list->cards.front().Get() : nullptr;
    if (!card || !shelves) {
        Failed("drag a card onto ship 0", card ? "no shelves view" : "the card list is empty");
        co_return;
    }
    auto ship = ShipStorage::Ships().Value().empty() ? nullptr : ShipStorage::Ships().Value().front();
    // Chosen before the drag, so the wait below watches one fixed slot. A card that lands
    // elsewhere counts as a failure once the 15 seconds are up.
    const std::optional<int> slot = ship ? ship->FirstEmptySlot() : std::nullopt;
    if (!slot) {
        Failed("drag a card onto ship 0", "ship 0 has no empty slot");
        co_return;
    }
    // Type and both positions are taken before the drag, while the card still rests in the list.
    const UnitType dragged = card->UnitType();
    const engine::Vector2 from = engine::UIScript::ScreenCentre(card->gameObject());
    const engine::Vector2 to = shelves->GetPositionToTutorial();
    Line("drag " + std::string(EnumName(dragged)) + " card from " + Point(from) + " to " + Point(to));
    engine::UIScript::DragAt(from, to, DragFrames);
    deadline = engine::Time::time() + PopupTimeout;
    const auto landed = [ship, s = *slot, &deadline] { return ship->GetUnit(s) || engine::Time::time() > deadline; };
    co_await engine::Until(landed);
    // Read again from the store, to tell a landing from a timeout by the ship it holds now.
    const auto placed = ShipStorage::Ships().Value().front()->GetUnit(*slot);
    if (!placed) {
        Failed("drag a card onto ship 0", "the card did not land on slot " + std::to_string(*slot));
        co_return;
    }
    Line("ship 0 slot " + std::to_string(*slot) + " <- " + ArmyRules::SquadName(*placed));

    // A read error is logged but does not end the routine, so the tap back to the home view still
    // happens.
    try {
        const auto cards = ReadBack<PlayerData::Cards>("AllCards", {});
        const auto barracks = ReadBack<std::vector<UnitAndLevel>>(UnitCollectionController::FileName, {});
        const auto ships = ReadBack<ShipStorage::ShipList>(ShipStorage::FileName, ShipStorage::DefaultShips());
        Line("saved " + ArmyDigest::Hex(ArmyDigest::Of(cards, barracks, ships)));
    } catch (const std::exception& e) {
        Failed("read the army files back", e.what());
    }
    // Back to the home view for whatever plays next.
    co_await engine::Seconds(ReadingSeconds);
    if (!engine::UIScript::Tap(HomeTabPath)) Failed("back to the main screen", "no main screen tab");
}

}  // namespace content::army
