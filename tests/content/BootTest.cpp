/*
 * Launches the game twice: the first time the consent shows and the autoplay script must get
 * through it to the home scene, the second time the home scene must come up without it. The second
 * launch relies on what the first left behind, so both stay in one test, in this order.
 */
#include <gtest/gtest.h>

#include "content/Autoplay.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIScript.h"
#include "tests/foundation/loading/LoadingFixture.h"

namespace atoll_test {
namespace {

class BootTest : public LoadingFixture {};

TEST_F(BootTest, AutoplayAcceptsTheConsentAndTheNextLaunchGoesStraightIn) {
    Start();
    engine::UIScriptPlayer& player = engine::UIScriptPlayer::Play(content::AutoplayScript());
    Frames(1);
    EXPECT_TRUE(ConsentShown());
    ASSERT_TRUE(RunUntil([&] { return player.finished(); }, 15.0f));
    EXPECT_EQ(player.failures(), 0);
    ASSERT_EQ(ActiveScene(), "StartScene");
    ASSERT_TRUE(engine::UIScript::Find("StartCanvas/Screens/Main/TitlePlate/Title"));
    EXPECT_EQ(engine::UIScript::Find("StartCanvas/Screens/Main/TitlePlate/Title")->GetComponent<engine::Text>()->text(), "Atoll");
    EXPECT_TRUE(engine::UIScript::Find("StartCanvas/Screens/Village/VillageScreen")) << "the village is one of the home screens";
    EXPECT_EQ(PersistentRoots("BootScripts"), 1);
    EXPECT_EQ(analytics->names, std::vector<std::string>{"Game Opened"});
    Quit();

    Start();
    bool consentSeen = false;
    // The flag is updated on every check, so a consent that shows briefly and is gone before the
    // home scene still counts.
    ASSERT_TRUE(RunUntil([&] {
        consentSeen = consentSeen || ConsentShown();
        return ActiveScene() == "StartScene";
    }));
    EXPECT_FALSE(consentSeen);
    // The boot objects were made once in this run too, and stay with the home scene.
    EXPECT_EQ(PersistentRoots("BootScripts"), 1);
}

}  // namespace
}  // namespace atoll_test
