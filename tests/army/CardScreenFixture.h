#pragma once
// The home scene with its card screen open on the army tab, over the village scene's services
// and the shipped tables: the shelves view, the card list and the barracks list as the scene
// builds them, with fingers played through the input feed, the event system and the physics of
// the shelves scene.
#include <optional>
#include <string>
#include <vector>

#include "army/ArmyStores.h"
#include "army/CardCollectionController.h"
#include "army/ShipInfo.h"
#include "army/ShipStorage.h"
#include "army/SquadCardDraggable.h"
#include "army/UnitCollectionController.h"
#include "content/army/ArmyContent.h"
#include "engine/input/InputFeed.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIScript.h"
#include "tests/village/VillageSceneFixture.h"

namespace army_test {

class CardScreenFixture : public village_test::VillageSceneFixture {
protected:
    // The home scene with the army's stores and the colour catalogue the cards wear; `before`
    // runs on the booted stores.
    void OpenHome(const std::function<void()>& before = {}) {
        profile = std::make_shared<PlayerData>(content::village::MakeVillageStore());
        processor = std::make_shared<VillageResourceProcessor>();
        upgrades = std::make_shared<VillageUpgrades>();
        ASSERT_TRUE(Scriptables::Register({profile, processor, upgrades, content::village::WithVillageParts(*content::MakeBuildingsInfo()),
                                           content::MakeSpriteList(), content::MakeRarityToColor(), content::MakeMemberDescription(),
                                           content::MakeTemplateContainer(), content::village::MakeVillageUnits(),
                                           content::village::MakeVillageProps(), content::village::MakeVillageShips()}));
        ArmyStores::Create();
        if (before) before();
        runtime->world().RegisterScene("Home", content::BuildStartScene);
        engine::SceneManager::LoadScene("Home");
        Frames(2);
        menus = &UI::UIVillage::UIVillageManager::Instance();
    }
    // Opens the home scene, taps the card screen's tab in the bottom bar and the army tab.
    void OpenArmyTab(const std::function<void()>& before = {}) {
        OpenHome(before);
        engine::GameObject* open = engine::UIScript::Find(content::army::CardsButtonPath);
        ASSERT_TRUE(open);
        TapObject(*open);
        Frames(40);  // the strip's slide to the card screen
        engine::GameObject* tab = Find("Tabs/ArmyTab");
        ASSERT_TRUE(tab);
        TapObject(*tab);
        Frames(2);
        shelves = Find("Ships/ShelvesFrame/TextureView")->GetComponent<ShipInfo>();
        list = Find("Ships/CardList")->GetComponent<CardCollectionController>();
        squads = Find("Ships/Barracks")->GetComponent<UnitCollectionController>();
        ASSERT_TRUE(shelves && list && squads);
    }

    static engine::GameObject* Find(const std::string& rest) {
        return engine::UIScript::Find(std::string(content::army::CardScreenPath) + "/" + rest);
    }

    // Writes the ship list with these ships (slot contents per ship) and shows it.
    void SetShips(const std::vector<std::vector<std::optional<UnitAndLevel>>>& ships) {
        auto& list = ShipStorage::Ships().Value();
        list.clear();
        for (const auto& slots : ships) {
            auto ship = ShipStorage::NewShip();
            for (std::size_t k = 0; k < slots.size(); ++k) ship->SetUnit(slots[k], static_cast<int>(k));
            list.push_back(ship);
        }
        ShipStorage::Ships().Save();
        shelves->UpdateShips();
        Frames(1);
    }
    std::optional<UnitAndLevel> SlotOf(int ship, int slot) const {
        return ShipStorage::Ships().Value().at(static_cast<std::size_t>(ship))->GetUnit(slot);
    }

    // Where slot k of place i shows in the texture view, in screen pixels.
    Vector2 SlotPoint(int place, int slot) const {
        const Vector3 p = shelves->WorldToRT(shelves->ShipPlaces().at(static_cast<std::size_t>(place)).GetIndexedPos(slot));
        return {p.x, p.y};
    }
    Vector2 CentreOf(const engine::Component& component) const { return engine::UIScript::ScreenCentre(component.gameObject()); }

    // A finger pressed at `from`, nudged just past the drag threshold (the drag begins where
    // it pressed), moved in steps to `to`, then lifted.
    void Drag(Vector2 from, Vector2 to, int steps = 6) {
        engine::InputFeed::TouchBegin(0, from);
        Frames(1);
        engine::InputFeed::TouchMove(0, from + (to - from).normalized() * 14.0f);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            engine::InputFeed::TouchMove(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
        engine::InputFeed::TouchEnd(0, to);
        Frames(2);
    }

    int CardsOf(UnitType type) const { return list->GetCount(type); }
    // Counts the writes of "Shelves" from now on.
    void CountShelfSaves() {
        shelfSaves = 0;
        if (shelfToken_) ShipStorage::Ships().OnSaved().Remove(*shelfToken_);
        shelfToken_ = ShipStorage::Ships().OnSaved().Add([this] { ++shelfSaves; });
    }
    void TearDown() override {
        if (shelfToken_) ShipStorage::Ships().OnSaved().Remove(*shelfToken_);
        VillageSceneFixture::TearDown();
    }

    int shelfSaves = 0;
    ShipInfo* shelves = nullptr;
    CardCollectionController* list = nullptr;
    UnitCollectionController* squads = nullptr;

private:
    std::optional<engine::EventToken> shelfToken_;
};

}  // namespace army_test
