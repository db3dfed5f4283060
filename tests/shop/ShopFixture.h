#pragma once
// The army fixture's small tables and stores, a chest table with the shop's numbers, an opening
// overlay that hands its reward on at once, the real exchange dialog over a switchboard and a
// screen strip that note what they were asked, and a recorder of analytics records with their
// "Resource" parameter.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/assets/TemplateContainer.h"
#include "foundation/input/IMenuSwitchboard.h"
#include "shop/UIExchangeResource.h"
#include "tests/army/ArmyFixture.h"
#include "tests/army/ChestStubs.h"
#include "ui/ShelvesTip.h"

namespace shop_test {

// SmallBox: 0.2, 0.08, 0.02 at 500 Coins; the other two at their own prices.
inline const char* const ShopChests =
    "Type,Level,Count,RareChance,EpicChance,LegendaryChance,Price,UnitTypeCount,U1,U2,U3,Name\n"
    "SmallBox,0,3,0.2,0.08,0.02,500,2,,,,Small Chest\n"
    "LargeBox,0,8,0.4,0.12,0.03,900,3,,,,Large Chest\n"
    "HugeBox,0,12,0.5,0.2,0.05,1500,3,,,,Huge Chest";

class Journal {
public:
    std::vector<std::string> lines;
};

class FakeSwitchboard : public engine::Component, public Quenth::IMenuSwitchboard {
public:
    bool AllIsInactive() const override { return true; }
    void CloseMenu() override { journal->lines.push_back("close menus"); }
    void SetActiveExchangeResourceMenu(bool active) override { journal->lines.push_back(active ? "show dialog" : "hide dialog"); }
    Journal* journal = nullptr;
};

class FakeStrip : public engine::Component, public IScreenStrip {
public:
    void MoveToScreen(int index, bool) override { journal->lines.push_back("screen " + std::to_string(index)); }
    Journal* journal = nullptr;
};

class ShopRecorder : public army_test::ArmyRecorder {
public:
    void FireEvent(const Analytics::Events::StatEvent& record) override {
        ArmyRecorder::FireEvent(record);
        const auto& parameters = record.ParametersView();
        if (auto resource = parameters.find("Resource"); resource != parameters.end())
            resources.push_back(record.EventName() + " " + resource->second.ToText());
    }
    std::vector<std::string> resources;
};

class ShopFixture : public army_test::ArmyFixture {
protected:
    void TearDown() override {
        army_test::StubOpening::opened.clear();
        ArmyFixture::TearDown();
    }
    // The stores, the overlay template, then the dialog and the strip.
    void BootShop() {
        SetTable("Chests", ShopChests);
        engine::Template overlay{"AnimatedChest", [](engine::GameObject& root) { root.AddComponent<army_test::StubOpening>(); }};
        Boot({std::make_shared<TemplateContainer>(TemplateContainer::Data{._animatedChest = overlay})});
        recorder = std::make_shared<ShopRecorder>();
        provider = recorder;
        Analytics::Analytic::UseProvidersForTests({recorder});

        auto& menus = engine::GameObject::Create("Menus").AddComponent<FakeSwitchboard>();
        menus.journal = &journal;
        strip = &engine::GameObject::Create("Strip").AddComponent<FakeStrip>();
        strip->journal = &journal;
        exchange = &engine::GameObject::Create("Exchange").AddComponent<UIExchangeResource>();
        engine::GameObject& buy = engine::GameObject::Create("Buy");
        buy.AddComponent<engine::Image>();
        exchange->_buyButton = &buy.AddComponent<engine::Button>();
        exchange->_buyButton->targetGraphic = buy.GetComponent<engine::Image>();
        exchange->_priceText = &engine::GameObject::Create("Price").AddComponent<engine::Text>();
        exchange->_villageManager = &menus;
        exchange->_screensScroll = strip;
    }
    // The exchange dialog's one button.
    void TapExchange() { exchange->_buyButton->onClick.Invoke(); }
    int Coins() { return Profile().Coins().Value(); }
    int Gems() { return Profile().Gems().Value(); }
    int CardsTotal() {
        int total = 0;
        for (const auto& [type, count] : CardMap()) total += count;
        return total;
    }

    Journal journal;
    std::shared_ptr<ShopRecorder> recorder;
    FakeStrip* strip = nullptr;
    UIExchangeResource* exchange = nullptr;
};

}  // namespace shop_test
