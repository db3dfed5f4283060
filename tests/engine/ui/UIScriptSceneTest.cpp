// Script steps that reach the scene: taps on scene objects through the main camera, and waits
// for an object with a time limit of their own.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIScript.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace atoll_test {
namespace {

class UIScriptSceneTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        GameObject::Create("EventSystem").AddComponent<EventSystem>();
    }
    void MainCamera() {
        GameObject& eye = GameObject::Create("Eye");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition(Vector3(0, 0, -10));
        eye.AddComponent<Camera>();
    }
};

TEST_F(UIScriptSceneTest, ASceneObjectIsTappedWhereTheMainCameraShowsIt) {
    Canvas& canvas = PixelCanvas("Canvas");
    int pressed = 0;
    // A full-screen surface under the scene, as battle scenes have, and a button where the ship shows.
    Box("Surface", canvas.transform(), 0, 0, 1080, 1920);
    Box("OverTheShip", canvas.transform(), 520, 940, 40, 40).AddComponent<Button>().onClick.AddListener([&] { ++pressed; });
    GameObject& ship = GameObject::Create("Ship");
    ship.transform().SetPosition(Vector3(0, 0, 0));
    MainCamera();
    EXPECT_EQ(UIScript::ScreenCentre(ship), Vector2(540, 960));

    auto script = UIScript::Parse("tap Ship\n");
    ASSERT_TRUE(script);
    Ref<UIScriptPlayer> player(UIScriptPlayer::Play(*script));
    Frames(10);
    EXPECT_EQ(player->failures(), 0);
    EXPECT_EQ(pressed, 1);
    for (const auto& [type, text] : logs) EXPECT_EQ(text.find("covered"), std::string::npos) << text;
}

TEST_F(UIScriptSceneTest, WaitForTakesItsOwnLimitInRealSeconds) {
    auto script = UIScript::Parse("waitfor Nowhere 0.5\nwaitfor Late 3\n");
    ASSERT_TRUE(script);
    EXPECT_EQ(script->steps[0].ToString(), "waitfor Nowhere 0.5");
    EXPECT_EQ(UIScript::Parse("waitfor Here\n")->steps[0].ToString(), "waitfor Here");
    EXPECT_FALSE(UIScript::Parse("waitfor Here soon\n"));
    EXPECT_FALSE(UIScript::Parse("waitfor Here -1\n"));

    Ref<UIScriptPlayer> player(UIScriptPlayer::Play(*script));
    Frames(40);  // 0.67 s: the first wait has given up
    EXPECT_EQ(player->failures(), 1);
    EXPECT_FALSE(player->finished());
    GameObject::Create("Late");
    Frames(3);
    EXPECT_TRUE(player->finished());
    EXPECT_EQ(player->failures(), 1);
}

}  // namespace
}  // namespace atoll_test
