/*
 * Sells chests and rolls their cards. BuyChest asks for confirmation, BuyConfirmed goes to Open or
 * first to the coin exchange, and Open calls PayAndRoll, which repeats the checks, rolls, takes
 * the price and files the cards. The opening animation comes last and only shows what is already
 * in the collection. The roll draws a rarity, then a unit of it, until the card count or the limit
 * of unit types is reached; any cards left are then shared among the types already drawn.
 */
#include "army/ChestButton.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

#include "analytics/Analytic.h"
#include "analytics/events/OpeningEvents.h"
#include "analytics/events/UnitsEvents.h"
#include "army/CardCollectionController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/TemplateContainer.h"
#include "foundation/config/ChestConfig.h"
#include "foundation/config/Configs.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "foundation/input/IExchangeResource.h"
#include "foundation/layout/SafeAreaSingletone.h"
#include "foundation/profile/PlayerData.h"
#include "ui/UIConfirmMenu.h"

namespace {

constexpr int FixedRewardLevel = 2;

int LevelIndex(PlayerData& profile) { return profile.Level().HasValue() ? profile.Level().Value() : 0; }

// A row that would never let the roll end is taken as one type, with one error per row.
int TypeLimit(const std::shared_ptr<const ChestConfig>& row) {
    if (row->unitTypeCount >= 1) return row->unitTypeCount;
    // Rows are told apart by ownership, not address. The weak pointer does not keep a row alive,
    // yet a new row that reuses an old address still counts as a new one and gets its own error.
    static std::set<std::weak_ptr<const ChestConfig>, std::owner_less<>> reported;
    if (reported.insert(row).second)
        engine::Debug::LogError("[ChestButton] The {0} row of {1} at level {2} allows {3} unit types; it gives one",
                                ChestConfig::TableName, std::string(EnumName(row->chestType)), row->level,
                                row->unitTypeCount);
    return 1;
}

// The candidates of one rarity in enumeration order, without allocating per roll.
struct Pool {
    std::array<UnitType, EnumCount<UnitType>()> units{};
    int size = 0;
};

}  // namespace

::UIConfirmMenu& ChestButton::UIConfirmMenu() const { return ::UIConfirmMenu::Instance(); }

ChestReward ChestButton::GetChestReward(Enums::ChestType chestType) {
    ChestReward reward;
    auto profile = PlayerData::Registered();
    // At this stored level the reward is the same for each chest type, and neither the chest row
    // nor chance plays a part.
    if (profile && LevelIndex(*profile) == FixedRewardLevel) {
        reward[UnitType::Buccaneer] = 3;
        reward[UnitType::Pirate] = 3;
    } else {
        reward = GetChestRewardStandard(chestType);
    }
    // Sent on each call, even for an empty reward, so PayAndRoll calls this only after its checks
    // have passed.
    Analytics::Analytic::FireEvent(Analytics::Events::Opening::OpeningChestEvent(chestType));
    Analytics::Events::UnitCounts units(reward.begin(), reward.end());
    Analytics::Analytic::FireEvent(Analytics::Events::Units::UnitsAddedFromChestEvent(chestType, std::move(units)));
    return reward;
}

ChestReward ChestButton::GetChestRewardStandard(Enums::ChestType chestType) {
    ChestReward reward;
    auto profile = PlayerData::Registered();
    if (!profile) {
        engine::Debug::LogError("[ChestButton] There is no player profile to roll a chest for");
        return reward;
    }
    const Configs& configs = Configs::Instance();
    const auto row = configs.GetChest(chestType, LevelIndex(*profile));

    // One bit per unit type, so membership is a single test in the loop below. The mask has room
    // for type values 0 to 31, and undefined types are left out before the shift.
    std::uint32_t unlocked = 0;
    if (const auto& keys = profile->UnlockedUnits().Keys())
        for (UnitType type : *keys)
            if (EnumIsDefined(type)) unlocked |= 1u << static_cast<int>(type);
    enum { Common, Rare, Epic, Legendary, PoolCount };
    std::array<Pool, PoolCount> pools;
    for (UnitType type : EnumValues<UnitType>()) {
        // Titans stay out of the pools even when unlocked.
        if (!(unlocked & (1u << static_cast<int>(type))) || UnitTypeExtensions::IsTitan(type)) continue;
        int pool = -1;
        switch (configs.GetUnit(type)->rarity) {
            case Rarity::Common: pool = Common; break;
            case Rarity::Rare: pool = Rare; break;
            case Rarity::Epic: pool = Epic; break;
            case Rarity::Legendary: pool = Legendary; break;
            case Rarity::Unique: break;  // never in a chest
        }
        if (pool >= 0) pools[pool].units[pools[pool].size++] = type;
    }
    // An empty pool's bound is never met, so its share passes down to the next pool.
    const auto bound = [&](int pool, float chance) { return pools[pool].size > 0 ? chance : -1.0f; };
    // The chances are cumulative bounds, tested from rare to legendary with the last match
    // winning. With rare 0.5, epic 0.2 and legendary 0.05, a roll of 0.1 is below the first two
    // and gives Epic, while 0.6 gives Common. The real shares are 5% legendary, 15% epic, 30% rare
    // and 50% common. If no epic unit is unlocked its bound is -1, and 0.1 gives Rare.
    const float legendary = bound(Legendary, row->legendaryChance), epic = bound(Epic, row->epicChance),
                rare = bound(Rare, row->rareChanse);
    const int fallback = pools[Common].size > 0 ? Common : -1;

    // Counted in place and turned into the ordered reward at the end.
    const int typeLimit = TypeLimit(row);
    std::array<int, EnumCount<UnitType>()> counts{};
    std::array<UnitType, EnumCount<UnitType>()> order{};
    int types = 0;
    int made = 0;
    while (made < row->count && types < typeLimit) {
        const float v = engine::Random::value();
        int pool = fallback;
        pool = v < rare ? Rare : pool;
        pool = v < epic ? Epic : pool;
        pool = v < legendary ? Legendary : pool;
        // Counted before the draw, so rolls that give nothing still bring the loop to its end.
        ++made;
        if (pool < 0) continue;  // nothing to draw: the chest holds a card less
        const Pool& from = pools[static_cast<std::size_t>(pool)];
        const UnitType type = from.units[static_cast<std::size_t>(engine::Random::Range(0, from.size))];
        const std::size_t t = static_cast<std::size_t>(type);
        // The first card of a type records it in order; later ones only raise its count. Hence
        // types is the number of different units held.
        if (counts[t]++ == 0) order[static_cast<std::size_t>(types++)] = type;
    }
    if (made < row->count) {
        // The chest is full of types: a draw of a new one would be made again, so each remaining
        // card is drawn at once among the held types (and the empty outcome), weighted by the
        // chance the repeated draw ends on it. Same shares, one draw a card instead of a retry loop.
        std::array<float, PoolCount> share{};
        // Turns the cumulative bounds into separate shares that add up to 1. Bounds 0.05, 0.2 and
        // 0.5 give 0.05, 0.15 and 0.3, with 0.5 for the rest. Clamping each bound to at least the
        // one before keeps shares from going negative: an epic bound of -1 becomes 0.05, so epic
        // gets 0 and rare 0.45, as in the loop above.
        const float l = std::clamp(legendary, 0.0f, 1.0f);
        const float e = std::clamp(epic, l, 1.0f);
        const float r = std::clamp(rare, e, 1.0f);
        share[Legendary] = l;
        share[Epic] = e - l;
        share[Rare] = r - e;
        const float rest = 1.0f - r;  // the fallback pool's share, or the empty outcome's
        if (fallback >= 0) share[static_cast<std::size_t>(fallback)] += rest;
        const float empty = fallback >= 0 ? 0.0f : rest;
        std::array<float, EnumCount<UnitType>()> weight{};
        float total = empty;
        for (int i = 0; i < types; ++i) {
            const UnitType type = order[static_cast<std::size_t>(i)];
            for (int pool = 0; pool < PoolCount; ++pool) {
                const Pool& from = pools[static_cast<std::size_t>(pool)];
                if (std::find(from.units.begin(), from.units.begin() + from.size, type) == from.units.begin() + from.size)
                    continue;
                // The chance of this one type in a single draw: a rare share of 0.3 over 3
                // unlocked rare units gives 0.1. Types not held get no weight, which is what
                // drawing them again would amount to.
                weight[static_cast<std::size_t>(i)] = share[static_cast<std::size_t>(pool)] / static_cast<float>(from.size);
            }
            total += weight[static_cast<std::size_t>(i)];
        }
        for (; made < row->count && total > 0.0f; ++made) {
            // The range starts with the empty outcome, so a negative pick is a card less.
            // Otherwise the weights are subtracted in turn: with weights 0.1 and 0.25 and no empty
            // share, a value of 0.4 gives 0.14, which passes the first and leaves 0.04 in the
            // second. The last type takes whatever rounding leaves over.
            float pick = engine::Random::value() * total - empty;
            if (pick < 0.0f) continue;
            int i = 0;
            while (i + 1 < types && pick >= weight[static_cast<std::size_t>(i)]) pick -= weight[static_cast<std::size_t>(i++)];
            ++counts[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
        }
    }
    for (int i = 0; i < types; ++i) {
        const UnitType type = order[static_cast<std::size_t>(i)];
        reward.emplace(type, counts[static_cast<std::size_t>(type)]);
    }
    return reward;
}

// Returns null, with an error, without a profile or when the lookup throws for a missing row.
// GetChestRewardStandard makes the same lookup without a catch, so callers ask here first.
std::shared_ptr<const ChestConfig> ChestButton::RowAtPlayerLevel(Enums::ChestType chestType) {
    auto profile = PlayerData::Registered();
    if (!profile) {
        engine::Debug::LogError("[ChestButton] There is no player profile to sell a chest to");
        return nullptr;
    }
    try {
        return Configs::Instance().GetChest(chestType, LevelIndex(*profile));
    } catch (const std::out_of_range& e) {
        engine::Debug::LogError("[ChestButton] {0}; nothing was shown or taken", std::string(e.what()));
        return nullptr;
    }
}

std::shared_ptr<const ChestConfig> ChestButton::Row() const { return RowAtPlayerLevel(_chestType); }

void ChestButton::BuyChest() {
    if (!Row()) return;
    auto* confirm = dynamic_cast<IChestConfirm*>(_shopConfirmMenu.Get());
    if (!confirm) {
        engine::Debug::LogError("[ChestButton] No confirm popup is linked to the {0} button; nothing was bought",
                                std::string(EnumName(_chestType)));
        return;
    }
    // The popup may outlive this button, so the callback holds a Ref and does nothing once the
    // button is gone.
    confirm->SelectChest(_chestType, [self = engine::Ref<ChestButton>(this)] {
        if (auto* button = self.Get()) button->BuyConfirmed();
    });
}

void ChestButton::BuyConfirmed() {
    // Looked up again because the player's level, and with it the price, may have changed while
    // the popup was open. A row also proves that a profile exists, which the next line relies on.
    const auto row = Row();
    if (!row) return;
    const int coins = PlayerData::Registered()->Coins().Value();
    if (coins >= row->price) {
        Open();
        return;
    }
    auto* exchange = dynamic_cast<IExchangeResource*>(_exchangeResourceMenu.Get());
    if (!exchange) {
        engine::Debug::LogError("[ChestButton] No exchange dialog is linked to the {0} button; nothing was bought",
                                std::string(EnumName(_chestType)));
        return;
    }
    // Asks only for the shortfall: a price of 500 with 320 coins held requests 180. Open then
    // checks the full price again, so coins still missing after the exchange stop the sale.
    exchange->SetDescription(ResourceType::Coins, row->price - coins,
                             [self = engine::Ref<ChestButton>(this)] {
                                 if (auto* button = self.Get()) button->Open();
                             },
                             std::nullopt);
}

// Row, collection and coins are all checked before anything changes, and each failure returns no
// reward.
std::optional<ChestReward> ChestButton::PayAndRoll(Enums::ChestType chestType, CardCollectionController& collection) {
    const auto row = RowAtPlayerLevel(chestType);
    if (!row) return std::nullopt;
    if (!collection.Usable()) {
        engine::Debug::LogError("[ChestButton] The card collection cannot take the {0}'s cards; nothing was taken",
                                std::string(EnumName(chestType)));
        return std::nullopt;
    }
    auto profile = PlayerData::Registered();
    if (profile->Coins().Value() < row->price) {
        engine::Debug::LogError("[ChestButton] {0} costs {1} Coins and {2} are held; nothing was taken",
                                std::string(EnumName(chestType)), row->price, profile->Coins().Value());
        return std::nullopt;
    }
    // Rolled before the coins are taken, so a roll that throws costs the player nothing.
    ChestReward reward = GetChestReward(chestType);
    profile->Coins().SetValue(profile->Coins().Value() - row->price);
    for (const auto& [type, count] : reward) collection.AddCard(type, count);
    return reward;
}

void ChestButton::Open() {
    CardCollectionController* collection = _collection.Get();
    if (!collection) {
        engine::Debug::LogError("[ChestButton] No card collection is linked to the {0} button; nothing was taken",
                                std::string(EnumName(_chestType)));
        return;
    }
    if (const auto reward = PayAndRoll(_chestType, *collection)) InformUserAboutUnits(*reward);
}

void ChestButton::InformUserAboutUnits(const ChestReward& reward) { ShowOpening(reward, _chestType, _droppedListUnits); }

// Display only: the early returns here lose the animation, not the cards, which PayAndRoll has
// already added. An overlay that cannot play is destroyed so that it does not stay on the screen.
void ChestButton::ShowOpening(const ChestReward& reward, Enums::ChestType chestType, engine::Ref<engine::Component> chestDrop) {
    auto templates = Scriptables::GetScriptable<TemplateContainer>();
    if (!templates) return;
    engine::Transform& parent = SafeAreaSingletone::Instance().transform();
    engine::GameObject& overlay = engine::Instantiate(templates->AnimatedChest(), &parent);
    auto* opening = overlay.GetComponent<IChestOpening>();
    if (!opening) {
        engine::Debug::LogWarning("[ChestButton] The chest opening {0} cannot play; it is removed (the cards are in the collection)",
                                  overlay.name());
        engine::Destroy(overlay);
        return;
    }
    opening->VisualizeOpening(reward, chestType, parent, chestDrop);
}
