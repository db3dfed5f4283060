#pragma once
// The home scene with the village screen, over the village services of VillageFixture (shipped
// tables unless a test replaces some): the registry with the village's catalogues, the barracks
// and the card store, and helpers that play taps, drags and keys through the input feed, the
// event system and the village touch surface, as a finger and a keyboard would.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "army/CardCollectionController.h"
#include "army/UnitCollectionController.h"
#include "content/SceneBuilders.h"
#include "content/catalogues/Catalogues.h"
#include "content/village/VillageContent.h"
#include "content/village/VillageModels.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIScript.h"
#include "tests/village/VillageFixture.h"
#include "ui/UIConfirmMenu.h"
#include "village/BuilderController.h"
#include "village/StoreController.h"
#include "village/VillageController.h"
#include "village/ui/UISelectedBuilding.h"
#include "ui/ScreensScroll.h"
#include "village/ui/UIVillageManager.h"

namespace village_test {

class VillageSceneFixture : public VillageFixture {
protected:
    using Member = std::shared_ptr<IVillageMember>;
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;

    void SetUp() override {
        VillageFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
        engine::Input::SetPixelDragThreshold(10);
    }

    // The registry as the boot objects make it, the village's part of it at least.
    void BootScene() {
        profile = std::make_shared<PlayerData>(content::village::MakeVillageStore());
        processor = std::make_shared<VillageResourceProcessor>();
        upgrades = std::make_shared<VillageUpgrades>();
        ASSERT_TRUE(Scriptables::Register({profile, processor, upgrades,
                                           content::village::WithVillageParts(*content::MakeBuildingsInfo()),
                                           content::MakeSpriteList(), content::MakeMemberDescription(),
                                           content::MakeTemplateContainer(), content::village::MakeVillageUnits(),
                                           content::village::MakeVillageProps(), content::village::MakeVillageShips()}));
    }

    // Boots the services, opens the home scene and lets it settle; `before` runs on the booted
    // services before the scene is built.
    void OpenVillage(const std::function<void()>& before = {}) {
        BootScene();
        if (before) before();
        runtime->world().RegisterScene("Home", content::BuildStartScene);
        engine::SceneManager::LoadScene("Home");
        Frames(2);
        // The home scene opens on its main screen; the village is one of its screens.
        ScreensScroll::Instance().MoveToScreen(ScreensScroll::villageScreenIndex, false);
        Frames(1);
        menus = &UI::UIVillage::UIVillageManager::Instance();
        controller = menus->_villageController.Get();
        shop = menus->_builderController.Get();
        store = menus->_storeController.Get();
        selected = menus->_uiSelectedBuilding.Get();
        // The army screens' stores, where squads go and cards come from.
        engine::GameObject& army = engine::GameObject::Create("Army");
        cards = &army.AddComponent<CardCollectionController>();
        barracks = &army.AddComponent<UnitCollectionController>();
        controller->casern = barracks;
        selected->_cardCollection = cards;
        controller->developerKeys = true;
        Frames(1);
    }

    // A finger down and up on the screen point, and the frames the UI needs to react.
    void TapAt(Vector2 screen) {
        engine::UIScript::TapAt(screen);
        Frames(3);
    }
    // A tap where the main camera shows the world point.
    void TapWorld(Vector3 world) {
        ASSERT_TRUE(engine::UIScript::TapWorld(world)) << "(" << world.x << ", " << world.y << ", " << world.z << ") is off the screen";
        Frames(3);
    }
    // A tap on the member's model, a little above its origin.
    void TapMember(const Member& member) {
        ASSERT_TRUE(member && member->Visualization());
        TapWorld(member->Visualization()->transform().position() + Vector3(0.0f, 1.0f, 0.0f));
    }
    // After a frame, so that a layout changed meanwhile has placed the object.
    void TapObject(engine::GameObject& object) {
        Frames(1);
        TapAt(engine::UIScript::ScreenCentre(object));
    }
    void TapButton(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button && button->gameObject().activeInHierarchy());
        TapObject(button->gameObject());
    }
    Vector2 Screen(Vector3 world) const {
        auto point = engine::UIScript::WorldToScreen(world);
        EXPECT_TRUE(point);
        return point.value_or(Vector2());
    }
    // A finger pressed on the world point, moved past the drag threshold to each further point,
    // then lifted.
    void DragWorld(std::initializer_list<Vector3> path) {
        auto it = path.begin();
        engine::InputFeed::TouchBegin(0, Screen(*it));
        Frames(1);
        Vector2 last = Screen(*it);
        for (++it; it != path.end(); ++it) {
            last = Screen(*it);
            engine::InputFeed::TouchMove(0, last);
            Frames(1);
        }
        engine::InputFeed::TouchEnd(0, last);
        Frames(2);
    }
    // The key held down for `frames` frames.
    void HoldKey(engine::KeyCode key, int frames) {
        engine::InputFeed::KeyDown(key);
        Frames(frames);
        engine::InputFeed::KeyUp(key);
        Frames(1);
    }

    int OneShots(const std::string& path) const {
        auto* recorder = dynamic_cast<engine::RecordingAudioEngine*>(&engine::Audio::Engine());
        if (!recorder) return 0;
        int n = 0;
        for (const auto& call : recorder->CallsOf(engine::AudioCallKind::PlayOneShot)) n += call.path == path;
        return n;
    }

    UIConfirmMenu& Confirm() { return *menus->UIConfirmMenu(); }
    std::shared_ptr<Building> FirstOf(BuildingType type) {
        for (auto& building : village().BuildingsData())
            if (building->BuildingType() == type) return building;
        return nullptr;
    }
    bool Shown(const engine::Component* component) const { return component && component->gameObject().activeInHierarchy(); }

    UI::UIVillage::UIVillageManager* menus = nullptr;
    VillageController* controller = nullptr;
    BuilderController* shop = nullptr;
    StoreController* store = nullptr;
    UISelectedBuilding* selected = nullptr;
    CardCollectionController* cards = nullptr;
    UnitCollectionController* barracks = nullptr;
};

}  // namespace village_test
