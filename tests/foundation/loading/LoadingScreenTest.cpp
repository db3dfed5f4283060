/*
 * Drives the loading scene frame by frame and checks the path from the privacy window to the first
 * playable scene: consent, fade, load, hold and activation. Stored state reaches a run through
 * beforeFirstFrame, which has to be set before Start, or through files saved by an earlier Start
 * and Stop within the same test. Progress is then judged from outside, by the active scene, the
 * stored consent key, log lines, persistent roots and the recorded analytics. Times are compared
 * with a tolerance of about one frame, because state is sampled only between frames.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIScript.h"
#include "content/SceneBuilders.h"
#include "content/catalogues/Catalogues.h"
#include "foundation/profile/PlayerData.h"
#include "tests/foundation/loading/LoadingFixture.h"

namespace atoll_test {
namespace {

using engine::LogType;
using engine::PlayerPrefs;

constexpr const char* Accept = "LoadingCanvas/PrivacyWindow/Accept";

class LoadingScreenTest : public LoadingFixture {
protected:
    // True as soon as one such root exists. Tests that must rule out a second load compare the
    // count itself with 1.
    bool BootStarted() { return PersistentRoots("BootScripts") > 0; }
};

// Any non-zero value of the key counts as accepted.
TEST_F(LoadingScreenTest, ConsentShownOnlyWhileTheKeyIsZero) {
    // The empty optional leaves the key unset, as opposed to a stored 0. The values 7 and -1 rule
    // out a check for exactly 1 or for a positive number.
    for (auto [stored, shown] : {std::pair{std::optional<int>{}, true}, {0, true}, {1, false}, {7, false}, {-1, false}}) {
        // 999 only labels the unset case in failure messages; it is never stored.
        SCOPED_TRACE(stored ? *stored : 999);
        beforeFirstFrame = [stored] {
            if (stored) PlayerPrefs::SetInt(LoadingScreen::PrivacyAcceptedKey, *stored);
        };
        Start();
        Frames(1);
        EXPECT_EQ(ConsentShown(), shown);
        // An accepted consent starts the load at once: 0.05 s, then the boot objects.
        Frames(4);
        // With the window still up the same four frames must start nothing, so both outcomes are
        // checked in each case.
        EXPECT_EQ(BootStarted(), !shown);
        Stop();
    }
}

TEST_F(LoadingScreenTest, RepeatedTapsRestartTheFadeAndLoadOnceAfterTheLast) {
    Start();
    Frames(1);
    std::vector<float> clicks;
    // Records clicks that reach the button, not calls to Tap. The last entry is the moment the
    // fade is measured from.
    engine::UIScript::Find(Accept)->GetComponent<engine::Button>()->onClick.AddListener(
        [&] { clicks.push_back(engine::Time::time()); });
    for (int tap = 0; tap < 3; ++tap) {
        ASSERT_TRUE(engine::UIScript::Tap(Accept));
        // Six frames are fewer than the 0.5 s fade needs, so the next tap lands while the previous
        // fade is still running.
        Frames(6);
    }
    ASSERT_EQ(clicks.size(), 3u);
    // Nothing is taken before the last fade has finished.
    EXPECT_EQ(PlayerPrefs::GetInt(LoadingScreen::PrivacyAcceptedKey), 0);
    float acceptedAt = -1.0f;
    ASSERT_TRUE(RunUntil([&] {
        if (acceptedAt < 0.0f && PlayerPrefs::GetInt(LoadingScreen::PrivacyAcceptedKey) == 1) acceptedAt = engine::Time::time();
        return acceptedAt >= 0.0f;
    }));
    // Tells a restarted fade from one that ran on: counted from the first tap, acceptance would
    // come twelve frames earlier, far outside the tolerance.
    EXPECT_NEAR(acceptedAt - clicks.back(), 0.5f, Dt + 1e-4f);
    // The window stays up, faded out; later taps do nothing.
    ASSERT_TRUE(engine::UIScript::Tap(Accept));
    Frames(40);
    // Four taps in all must still give one set of boot objects and one start line.
    EXPECT_EQ(PersistentRoots("BootScripts"), 1);
    EXPECT_EQ(CountLogs(LogType::Info, "NotFirstStart"), 1);
}

TEST_F(LoadingScreenTest, QuittingDuringTheFadeAsksAgainNextTime) {
    Start();
    Frames(1);
    ASSERT_TRUE(engine::UIScript::Tap(Accept));
    Frames(10);
    // The key is written when the fade ends, so leaving after ten frames stores no consent and the
    // next run has to ask again.
    Quit();
    Start();
    Frames(1);
    EXPECT_TRUE(ConsentShown());
}

TEST_F(LoadingScreenTest, WindowWithoutCanvasGroupStillAccepts) {
    Start();
    engine::DestroyImmediate(*engine::GameObject::Find("PrivacyWindow")->GetComponent<engine::CanvasGroup>());
    Frames(1);
    ASSERT_TRUE(ConsentShown());
    ASSERT_TRUE(engine::UIScript::Tap(Accept));
    // Three frames are too short for the fade, so acceptance here means it was skipped, not waited
    // out.
    Frames(3);
    EXPECT_EQ(PlayerPrefs::GetInt(LoadingScreen::PrivacyAcceptedKey), 1);
    EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "StartScene"; }));
}

TEST_F(LoadingScreenTest, ActivationOneSecondAfterNinetyPercentThenOneGameStartedRecord) {
    beforeFirstFrame = [] { PlayerPrefs::SetInt(LoadingScreen::PrivacyAcceptedKey, 1); };
    Start();
    float heldAt = -1.0f, allowedAt = -1.0f;
    float lastProgress = 0.0f;
    // Shared ownership lets the operation be read after the loading screen has gone with its
    // scene. For the same reason lastProgress keeps the last value seen.
    std::shared_ptr<const engine::AsyncOperation> op;
    ASSERT_TRUE(RunUntil([&] {
        if (const LoadingScreen* screen = Screen()) {
            if (!op) op = screen->loadOperation();
            lastProgress = screen->progress();
        }
        if (!op) return false;
        // The routine polls once a frame: 0.9 reached at the end of one frame is seen in the next.
        if (heldAt < 0.0f && op->progress() >= 0.9f) heldAt = engine::Time::time() + Dt;
        if (allowedAt < 0.0f && op->allowSceneActivation) allowedAt = engine::Time::time();
        return allowedAt >= 0.0f;
    }));
    EXPECT_NEAR(allowedAt - heldAt, 1.0f, Dt + 1e-3f);
    EXPECT_FLOAT_EQ(lastProgress, 1.0f);
    // Must stop the test on a mismatch, since times[0] is read next.
    ASSERT_EQ(analytics->names, std::vector<std::string>{"Game Opened"});
    EXPECT_FLOAT_EQ(analytics->times[0], allowedAt);
    EXPECT_EQ(ActiveScene(), "StartScene");
    Frames(30);
    EXPECT_EQ(analytics->names.size(), 1u);
}

TEST_F(LoadingScreenTest, FirstStartFlagPicksTheBattleScene) {
    // A first-start file written by the developer clear-data.
    Start();
    Scriptables::Register(content::ScriptablesList());
    Scriptables::GetScriptable<PlayerData>()->FirstStart().SetValue(true);
    Scriptables::GetScriptable<PlayerData>()->FirstStart().Save();
    // The second Start is a separate run, so the flag has to come back from what Save wrote.
    Stop();

    beforeFirstFrame = [] { PlayerPrefs::SetInt(LoadingScreen::PrivacyAcceptedKey, 1); };
    Start();
    EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "Game"; }));
    EXPECT_EQ(CountLogs(LogType::Info, "FirstStart"), 1);
    // NotFirstStart contains FirstStart as text, so this check makes sure the line counted above
    // was not the other one.
    EXPECT_EQ(CountLogs(LogType::Info, "NotFirstStart"), 0);
}

TEST_F(LoadingScreenTest, MissingFirstSceneIsAnErrorNotAWait) {
    beforeFirstFrame = [] { PlayerPrefs::SetInt(LoadingScreen::PrivacyAcceptedKey, 1); };
    // Registers the loading scene alone, so the request for StartScene has nothing to load.
    Start([](engine::World& world) { world.RegisterScene(content::LoadingSceneName, content::BuildLoadingScene); });
    Frames(30);
    // Exactly one line over thirty frames: the failure ends the attempt and is not reported again
    // each frame.
    EXPECT_EQ(CountLogs(LogType::Error, "[LoadingScreen] The first scene \"StartScene\" could not be loaded"), 1);
    EXPECT_TRUE(analytics->names.empty());
    EXPECT_EQ(ActiveScene(), "LoadingScene");
}

TEST_F(LoadingScreenTest, LabelCyclesEveryHalfSecondAfterItsEditorText) {
    Start();
    LoadingScreen* screen = Screen();
    auto* label = engine::GameObject::Find("LoadingText")->GetComponent<engine::Text>();
    const float startedAt = engine::Time::time();
    screen->StartRoutine(screen->LoadText());
    std::vector<std::pair<float, std::string>> shown;
    std::string last = label->text();
    EXPECT_EQ(last, "LOADING");
    // The span has to pass 2.0 s and stop short of 2.5 s, or the number of changes would not be
    // four.
    for (int i = 0; i < 130; ++i) {
        Frames(1);
        // The assignment inside the call updates last while storing the text, so each change is
        // recorded once.
        if (label->text() != last) shown.emplace_back(engine::Time::time() - startedAt, last = label->text());
    }
    const std::vector<std::pair<float, std::string>> expected{
        {0.5f, "LOADING."}, {1.0f, "LOADING.."}, {1.5f, "LOADING..."}, {2.0f, "LOADING."}};
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(shown[i].first, expected[i].first, Dt + 1e-3f) << i;
        EXPECT_EQ(shown[i].second, expected[i].second) << i;
    }
}

}  // namespace
}  // namespace atoll_test
