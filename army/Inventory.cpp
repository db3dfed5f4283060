/*
 * Keeps units as stacks, one per unit type, in memory. Load rebuilds them from the file, AddUnit
 * and RemoveUnit change only the memory, and SaveInventory writes the whole list back. The buying
 * component draws from the player's unlocked units and adds through the shared Inventory instance.
 */
#include "army/Inventory.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Files.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/enums/EnumText.h"
#include "foundation/profile/PlayerData.h"

namespace {

// The unit's own template when the catalogue has one, else just the type.
UnitInfo InfoOf(UnitType type) {
    if (Scriptables::Has<EntitiesInfo>())
        if (auto info = Scriptables::GetScriptable<EntitiesInfo>()->GetUnitInfo(type)) return *info;
    return UnitInfo(type, engine::Template{});
}

}  // namespace

void Inventory::Awake() {
    // Load reads this path, so it is set first.
    savePath = engine::Files::PersistentDataPath() / FileName;
    Load();
    Singleton::Awake();
}

void Inventory::Load() {
    units.clear();
    const auto text = engine::Files::ReadAllText(savePath);
    if (!text) return;
    try {
        const nlohmann::json json = nlohmann::json::parse(*text);
        for (const auto& row : json.at("array")) {
            const auto type = EnumFromName<UnitType>(row.at("item").get<std::string>());
            // A name that is no longer a unit type drops only its own row; the other rows still
            // load.
            if (!type) continue;
            units.emplace_back(InfoOf(*type), row.at("quantity").get<int>());
        }
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("[Inventory] {0} is unreadable ({1}); the inventory starts empty", savePath.string(),
                                  std::string(e.what()));
        // Rows before the bad one were already added, so they are cleared too: a file is taken
        // whole or not at all.
        units.clear();
    }
}

void Inventory::SaveInventory() const {
    nlohmann::json rows = nlohmann::json::array();
    // Only the type name and the count are stored; Load gets the rest of the unit back through
    // InfoOf.
    for (const auto& stack : units)
        rows.push_back({{"item", std::string(EnumName(stack.item.DictionaryKey()))}, {"quantity", stack.quantity}});
    engine::Files::WriteAllText(savePath, nlohmann::json{{"array", rows}}.dump());
}

void Inventory::AddUnit(const UnitInfo& unit) {
    for (auto& stack : units)
        if (CompareUnits(stack.item, unit)) {
            ++stack.quantity;
            return;
        }
    units.emplace_back(unit, 1);
}

void Inventory::RemoveUnit(const UnitInfo& unit) {
    for (auto it = units.begin(); it != units.end(); ++it)
        if (CompareUnits(it->item, unit)) {
            // A stack of 3 becomes 2 and stays; a stack of 1 reaches 0 and is erased. The return
            // must follow, as erasing invalidates the iterator.
            if (--it->quantity <= 0) units.erase(it);
            return;
        }
}

void GettingRandomUnit::Start() {
    playerData = PlayerData::Registered();
}

void GettingRandomUnit::RecycleResources(int resourceCount) {
    if (!playerData || playerData->Coins().Value() < resourceCount) return;
    const auto& keys = playerData->UnlockedUnits().Keys();
    if (!keys || keys->empty()) return;
    const std::vector<UnitType>& unlocked = *keys;
    // The index relies on Range leaving out its upper bound: with 4 unlocked units it must be 0 to
    // 3.
    const UnitType drawn = unlocked[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(unlocked.size())))];
    Inventory::Instance().AddUnit(InfoOf(drawn));
    playerData->Coins().SetValue(playerData->Coins().Value() - resourceCount);
}
