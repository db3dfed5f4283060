#pragma once
// Stand-ins for the chest popups, the exchange dialog and the opening overlay, recording what
// the chest button asks of them, and a random source that plays scripted draws.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "army/ChestPopups.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "foundation/input/IExchangeResource.h"
#include "foundation/profile/PlayerData.h"

namespace army_test {

class StubConfirm : public engine::Component, public IChestConfirm {
public:
    void SelectChest(Enums::ChestType chestType, std::function<void()> action) override {
        shown.push_back(chestType);
        action_ = std::move(action);
    }
    // The buy button: runs the action once, then the popup hides.
    void PressBuy() {
        auto action = std::move(action_);
        action_ = nullptr;
        if (action) action();
    }
    std::vector<Enums::ChestType> shown;

private:
    std::function<void()> action_;
};

class StubExchange : public engine::Component, public IExchangeResource {
public:
    void SetDescription(ResourceType type, int count, std::function<void()> action, std::optional<std::string>) override {
        offers.emplace_back(type, count);
        action_ = std::move(action);
    }
    // Buying: the missing amount arrives, then the follow-up runs.
    void Buy() {
        auto& [type, count] = offers.back();
        if (type == ResourceType::Coins) {
            auto& coins = PlayerData::Registered()->Coins();
            coins.SetValue(coins.Value() + count);
        }
        if (action_) action_();
    }
    std::vector<std::pair<ResourceType, int>> offers;

private:
    std::function<void()> action_;
};

class StubDrop : public engine::Component, public IChestDrop {
public:
    void InformUserAboutUnits(Enums::ChestType, const ChestReward& units) override { shown.push_back(units); }
    std::vector<ChestReward> shown;
};

// Hands the reward to the drop window at once.
class StubOpening : public engine::Component, public IChestOpening {
public:
    void VisualizeOpening(const ChestReward& openedUnits, Enums::ChestType chestType, engine::Transform&,
                          engine::Ref<engine::Component> chestDrop) override {
        opened.push_back(openedUnits);
        if (auto* drop = dynamic_cast<IChestDrop*>(chestDrop.Get())) drop->InformUserAboutUnits(chestType, openedUnits);
    }
    static inline std::vector<ChestReward> opened;
};

// Draws given as values: a float v in [0, 1], or a member index i of a pool of n.
class ScriptedDraws : public engine::RandomSource {
public:
    ScriptedDraws& Value(float v) {
        draws_.push_back(static_cast<std::uint32_t>(static_cast<double>(v) * 16777215.0 + 0.5) << 8);
        return *this;
    }
    ScriptedDraws& Index(int i, int n) {
        draws_.push_back(static_cast<std::uint32_t>(((static_cast<std::uint64_t>(i) << 32) + static_cast<std::uint64_t>(n) - 1) /
                                                    static_cast<std::uint64_t>(n)));
        return *this;
    }
    std::uint32_t NextUInt() override {
        if (draws_.empty()) throw std::logic_error("no scripted draw left");
        const std::uint32_t next = draws_.front();
        draws_.pop_front();
        return next;
    }
    bool Done() const { return draws_.empty(); }

private:
    std::deque<std::uint32_t> draws_;
};

}  // namespace army_test
