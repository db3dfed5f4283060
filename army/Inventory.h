#pragma once
// A simple inventory of units kept in "save.txt" (one JSON object whose "array" holds rows of
// "item", the unit type, and "quantity"), and a component that buys a random unlocked unit into
// it for Coins. Nothing in the game creates or calls them; a scene object may carry them.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/assets/EntitiesInfo.h"
#include "foundation/core/Singleton.h"

template <class T>
struct InventoryStack {
    T item{};
    int quantity = 0;

    InventoryStack() = default;
    InventoryStack(T item, int quantity) : item(std::move(item)), quantity(quantity) {}
};

template <class T>
struct ArrayWrapper {
    std::vector<T> array;

    ArrayWrapper() = default;
    explicit ArrayWrapper(std::vector<T> array) : array(std::move(array)) {}
};

class Inventory : public Quenth::Singleton<Inventory> {
public:
    static constexpr const char* ClassName = "Inventory";
    static constexpr const char* FileName = "save.txt";

    std::filesystem::path savePath;
    std::vector<InventoryStack<UnitInfo>> units;

    // Missing or unreadable, the file means an empty inventory.
    void Load();
    void SaveInventory() const;
    void AddUnit(const UnitInfo& unit);
    void RemoveUnit(const UnitInfo& unit);
    static bool CompareUnits(const UnitInfo& a, const UnitInfo& b) { return a.DictionaryKey() == b.DictionaryKey(); }

    void Awake() override;
};

class PlayerData;

class GettingRandomUnit : public engine::Component {
public:
    // Nothing below `resourceCount` Coins or without an unlocked unit; otherwise one random
    // unlocked unit goes into the inventory, then the Coins are paid.
    void RecycleResources(int resourceCount);

protected:
    void Start() override;

private:
    std::shared_ptr<PlayerData> playerData;
};
