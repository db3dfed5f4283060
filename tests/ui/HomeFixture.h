#pragma once
// The UI fixture over a throw-away data folder and the shipped tables, with a recorder of
// analytics records, a profile on demand and a small screen strip: five pixel screens side by
// side (each its own canvas, raycaster and image), on a 1080 × 1920 screen.
#include <filesystem>
#include <memory>
#include <vector>

#include "analytics/Analytic.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Files.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/profile/PlayerData.h"
#include "tests/engine/ui/UIFixture.h"
#include "tests/support/RecordingProvider.h"
#include "tests/support/TestSupport.h"
#include "ui/ScreensScroll.h"

namespace atoll_test {

class HomeFixture : public UIFixture {
protected:
    static constexpr int kScreens = 5;

    void SetUp() override {
        UIFixture::SetUp();
        engine::Files::SetPersistentDataPath(temp.path());
        engine::Resources::SetRoot(std::filesystem::path(ATOLL_SOURCE_DIR) / "data");
        clock = std::make_shared<engine::FakeWallClock>(1'767'225'600'000'000, 0);
        engine::Clock::SetWall(clock);
        Configs::Reset();
        Scriptables::Forget();
        provider = std::make_shared<RecordingProvider>();
        Analytics::Analytic::UseProvidersForTests({provider});
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        engine::Input::SetPixelDragThreshold(10);
    }
    void TearDown() override {
        Analytics::Analytic::ResetForTests();
        Scriptables::Forget();
        Configs::Reset();
        UIFixture::TearDown();
        engine::Resources::SetRoot({});
        engine::Files::SetPersistentDataPath({});
        engine::Clock::SetWall(nullptr);
    }

    // The registered profile, made on the first call; `xp` sets its XP (and so its level).
    PlayerData& Profile() {
        if (!profile) {
            profile = std::make_shared<PlayerData>();
            EXPECT_TRUE(Scriptables::Register({profile}));
        }
        return *profile;
    }
    // XP at which the shipped "ExpLVL" reaches a level index.
    static int XpOfLevel(int level) { return Configs::Instance().GetConfigParameterInt(PlayerData::ExpTable, std::to_string(level), "Exp"); }

    // The strip: a pixel canvas holding the strip rect, pivot centred, screens 1080 wide with
    // their pivots at the bottom-left. Cameras are plain objects standing for each camera. Made
    // inactive and then activated, so its fields are set before it wakes, as an editor's are.
    ScreensScroll& MakeStrip(bool withCameras = true) {
        if (!canvas) canvas = &PixelCanvas("Canvas");
        engine::GameObject& go = engine::UI::CreateUIObject("Screens", &canvas->transform());
        go.SetActive(false);
        auto& rect = engine::UI::Rect(go);
        rect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
        rect.SetSizeDelta({1080.0f * kScreens, 0.0f});
        ScreensScroll& strip = go.AddComponent<ScreensScroll>();
        strip.layoutGroup = &rect;
        strip.canvasRect = &canvas->rectTransform();
        for (int k = 0; k < kScreens; ++k) {
            engine::GameObject& screen = engine::UI::CreateUIObject("Screen" + std::to_string(k), &rect);
            auto& r = engine::UI::Rect(screen);
            r.SetAnchors({k / 5.0f, 0.0f}, {(k + 1) / 5.0f, 1.0f});
            r.SetSizeDelta({0.0f, 0.0f});
            r.SetPivot({0.0f, 0.0f});
            auto& c = screen.AddComponent<engine::Canvas>();
            c.overrideSorting = true;
            c.SetSortingOrder(1);
            screen.AddComponent<engine::GraphicRaycaster>();
            screen.AddComponent<engine::Image>();
            strip.screens.emplace_back(&r);
        }
        if (withCameras) {
            strip.villageCamera = &engine::GameObject::Create("VillageCamera");
            strip.previewIslandCamera = &engine::GameObject::Create("PreviewIslandCamera");
            strip.shelvesCamera = &engine::GameObject::Create("ShelvesCamera");
        }
        go.SetActive(true);
        return strip;
    }

    // Which screens draw (canvas on) and which take touches (raycaster on).
    static std::vector<int> Drawing(const ScreensScroll& strip) {
        std::vector<int> on;
        for (int k = 0; k < strip.ScreenCount(); ++k)
            if (strip.ScreenCanvasEnabled(k)) on.push_back(k);
        return on;
    }
    static std::vector<int> Touchable(const ScreensScroll& strip) {
        std::vector<int> on;
        for (int k = 0; k < strip.ScreenCount(); ++k)
            if (strip.ScreenRaycasterEnabled(k)) on.push_back(k);
        return on;
    }
    // The active cameras: "V" village, "P" preview island, "S" shelves.
    static std::string Cameras(const ScreensScroll& strip) {
        std::string on;
        if (strip.villageCamera && strip.villageCamera->activeSelf()) on += "V";
        if (strip.previewIslandCamera && strip.previewIslandCamera->activeSelf()) on += "P";
        if (strip.shelvesCamera && strip.shelvesCamera->activeSelf()) on += "S";
        return on;
    }
    void Seconds(float s) { runtime->RunFor(s, 1.0f / 60.0f); }

    TempDir temp{"atoll-home"};
    std::shared_ptr<engine::FakeWallClock> clock;
    std::shared_ptr<RecordingProvider> provider;
    std::shared_ptr<PlayerData> profile;
    engine::Canvas* canvas = nullptr;
};

}  // namespace atoll_test
