#include "content/army/ArmyAutoplay.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "army/ArmyDigest.h"
#include "army/ArmyRules.h"
#include "army/CardCollectionController.h"
#include "army/ShipStorage.h"
#include "army/UnitCollectionController.h"
#include "content/army/ArmyContent.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIScript.h"
#include "foundation/save/BsonUtility.h"

namespace content::army {
namespace {

constexpr const char* Tag = "[Army]";
// Each popup shows within a frame or two and the opening takes half a second; this only guards
// against one that never comes.
constexpr float PopupTimeout = 10.0f;
constexpr float ReadingSeconds = 1.0f;
// The tab's press animation and the strip's slide.
constexpr float TabSlideSeconds = 0.8f;

void Line(const std::string& text) { engine::Debug::Log("{0} {1}", Tag, text); }
void Failed(const std::string& step, const std::string& why) { engine::Debug::Log("{0} FAILED {1}: {2}", Tag, step, why); }

// The chest row lies on the card screen, the popups over everything.
std::string Chest(const std::string& name) { return std::string(ChestsPath) + "/" + name; }
std::string Path(const std::string& rest) { return std::string(PopupsPath) + "/" + rest; }
bool Shown(const std::string& rest) { return engine::UIScript::Find(Path(rest)) != nullptr; }
// The village's exchange dialog, which the chests offer missing Coins through, lies over every screen.
const std::string ExchangePath = Path("ExchangeResource");
bool ExchangeShown() { return engine::UIScript::Find(ExchangePath) != nullptr; }

std::string MemoryDigest() {
    auto* cards = CardCollectionController::UnitsCards();
    const PlayerData::Cards none;
    return ArmyDigest::Hex(ArmyDigest::Of(cards ? cards->Value() : none, UnitCollectionController::UnitCollection().Value(),
                                          ShipStorage::Ships().Value()));
}

// A file not written yet reads as its store's default.
template <class T>
T ReadBack(const std::string& name, T fallback) {
    try {
        return Utility::BsonUtility::FromFiles<T>(name, ".bson");
    } catch (const Utility::BsonFileNotFound&) {
        return fallback;
    }
}

// "Pirate x2\nMilitia x1" as the drop window lists it, as "Pirate x2, Militia x1", and its first type.
std::string RewardLine(const std::string& lines, std::optional<UnitType>& first) {
    std::string joined;
    std::size_t start = 0;
    while (start <= lines.size()) {
        const std::size_t end = std::min(lines.find('\n', start), lines.size());
        const std::string line = lines.substr(start, end - start);
        if (!line.empty()) {
            if (!first) first = EnumFromName<UnitType>(line.substr(0, line.find(' ')));
            joined += (joined.empty() ? "" : ", ") + line;
        }
        start = end + 1;
    }
    return joined;
}

}  // namespace

engine::Routine ArmyAutoplay(AutoplayChain& chain) {
    engine::GameObject* army = engine::UIScript::Find("Army");
    CardCollectionController* collection = army ? army->GetComponent<CardCollectionController>() : nullptr;
    if (!collection || !collection->Usable()) {
        Failed("load", "no army stores in this scene");
        co_return;
    }
    Line("loaded " + MemoryDigest());
    chain.AtQuit([] { Line("final " + MemoryDigest()); });

    // The chests are on the card screen: its tab first, then the slide.
    if (!engine::UIScript::Tap(ArmyTabPath)) {
        Failed("open the card screen", "no card screen tab");
        co_return;
    }
    co_await engine::Seconds(TabSlideSeconds);

    if (!engine::UIScript::Tap(Chest("SmallBox"))) {
        Failed("buy SmallBox", "no chest button");
        co_return;
    }
    float deadline = engine::Time::time() + PopupTimeout;
    const auto confirmShown = [deadline] { return Shown("ChestConfirm") || engine::Time::time() > deadline; };
    co_await engine::Until(confirmShown);
    if (!Shown("ChestConfirm")) {
        Failed("buy SmallBox", "the confirm popup did not open");
        co_return;
    }
    engine::UIScript::Tap(Path("ChestConfirm/Buy"));

    deadline = engine::Time::time() + PopupTimeout;
    const auto nextShown = [deadline] { return ExchangeShown() || Shown("ChestDrop") || engine::Time::time() > deadline; };
    co_await engine::Until(nextShown);
    if (ExchangeShown()) {
        // Coins are short on a fresh profile: the missing ones are bought for Gems.
        engine::UIScript::Tap(ExchangePath + "/Box/Buy");
        deadline = engine::Time::time() + PopupTimeout;
        const auto dropShown = [deadline] { return Shown("ChestDrop") || engine::Time::time() > deadline; };
        co_await engine::Until(dropShown);
    }
    engine::GameObject* drop = engine::UIScript::Find(Path("ChestDrop/Cards"));
    if (!drop) {
        Failed("open SmallBox", ExchangeShown() ? "the exchange did not go through" : "no cards were shown");
        co_return;
    }
    std::optional<UnitType> first;
    const std::string reward = RewardLine(drop->GetComponent<engine::Text>()->text(), first);
    Line("chest SmallBox: " + reward);
    // Long enough for someone watching in a window to read the cards.
    co_await engine::Seconds(ReadingSeconds);
    engine::UIScript::Tap(Path("ChestDrop/Close"));
    if (!first) {
        Failed("card onto ship 0", "the chest gave no card");
        co_return;
    }

    // Set-up step: the card screen replaces it with a drag of the card onto the shelf.
    auto ship = ShipStorage::Ships().Value().empty() ? nullptr : ShipStorage::Ships().Value().front();
    const std::optional<int> slot = ship ? ship->FirstEmptySlot() : std::nullopt;
    if (!slot) {
        Failed("card onto ship 0", "ship 0 has no empty slot");
        co_return;
    }
    if (!collection->SetCardToShip(*first, 0, *slot)) {
        Failed("card onto ship 0", "the card was refused");
        co_return;
    }
    const auto placed = ShipStorage::Ships().Value().front()->GetUnit(*slot);
    Line("ship 0 slot " + std::to_string(*slot) + " <- " + (placed ? ArmyRules::SquadName(*placed) : std::string("nothing")));

    try {
        const auto cards = ReadBack<PlayerData::Cards>("AllCards", {});
        const auto barracks = ReadBack<std::vector<UnitAndLevel>>(UnitCollectionController::FileName, {});
        const auto ships = ReadBack<ShipStorage::ShipList>(ShipStorage::FileName, ShipStorage::DefaultShips());
        Line("saved " + ArmyDigest::Hex(ArmyDigest::Of(cards, barracks, ships)));
    } catch (const std::exception& e) {
        Failed("read the army files back", e.what());
    }
}

}  // namespace content::army
