// The music's mood through a run: scene loads and battle events set the bank's three global
// parameters, while the one music instance plays on untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/sound/MainMusicPlayer.h"
#include "foundation/values/Settings.h"
#include "tests/foundation/sound/SoundFixture.h"

using engine::AudioCallKind;
using Calls = std::vector<std::string>;

namespace atoll_test {
namespace {

// The scene list puts the home scene at build index 1 and the battle at 3; "Empty" is 0.
class MainMusicPlayerTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        for (const char* name : {"StartScene", "SelectionEnemy", "Game", "BaseScene"})
            runtime->world().RegisterScene(name, [](engine::Scene&) {});
    }
    // The player as a boot object: made once, kept across scene loads.
    MainMusicPlayer& Boot() {
        engine::GameObject& boot = engine::GameObject::Create("Boot");
        engine::DontDestroyOnLoad(boot);
        return boot.AddComponent<MainMusicPlayer>();
    }
    void Load(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        Frames(1);
    }
    static float Global(const char* name) { return Recording().GetGlobalParameter(name).value_or(-1.0f); }
};

TEST_F(MainMusicPlayerTest, ParameterSequenceThroughARun) {
    MainMusicPlayer& player = Boot();
    const auto created = Recording().CallsOf(AudioCallKind::CreateInstance);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].path, "event:/Music/Music");
    EXPECT_EQ(Recording().CallsOf(AudioCallKind::Start).size(), 1u);
    EXPECT_EQ(player.nowPlaying().id(), created[0].instance);
    Frames(1);
    EXPECT_EQ(player.nowPlaying().GetPlaybackState(), engine::PlaybackState::Playing);
    EXPECT_TRUE(TakeGlobals().empty());

    struct Step {
        const char* what;
        std::function<void()> act;
        Calls globals;
    };
    const std::vector<Step> steps{
        {"home scene", [&] { Load("StartScene"); }, {"Defeat=0!", "Win=0!", "Win=0!", "Defeat=0!", "CombatState=0!"}},
        {"battle scene", [&] { Load("Game"); }, {"Defeat=0!", "Win=0!", "CombatState=1!"}},
        {"gun shot", [&] { player.SetMusicAfterShoot(); }, {"CombatState=2!"}},
        {"titan shot", [&] { player.SetMusicAfterGiant(); }, {"CombatState=3!"}},
        {"won", [&] { player.SetWinMusic(); }, {"CombatState=0!", "Win=1!"}},
        // Back home after a win: "Win" and "CombatState" are 0 before the menu music plays.
        {"home after a win", [&] { Load("StartScene"); },
         {"Defeat=0!", "Win=0!", "Win=0!", "Defeat=0!", "CombatState=0!"}},
        // A base scene of the opponent search is neither 1 nor 3: "CombatState" stays as it was.
        {"base scene", [&] { Load("BaseScene"); }, {"Defeat=0!", "Win=0!"}},
        {"selection scene", [&] { Load("SelectionEnemy"); }, {"Defeat=0!", "Win=0!"}},
        {"gun shot in a base", [&] { player.SetMusicAfterShoot(); }, {"CombatState=2!"}},
        {"lost", [&] { player.SetDefeatMusic(); }, {"CombatState=0!", "Defeat=1!"}},
        {"win and defeat off", [&] { player.DisableWinDefeatParam(); }, {"Defeat=0!", "Win=0!"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const float combatBefore = Global("CombatState");
        step.act();
        EXPECT_EQ(TakeGlobals(), step.globals);
        const bool movesCombat = std::any_of(step.globals.begin(), step.globals.end(),
                                             [](const std::string& g) { return g.rfind("CombatState", 0) == 0; });
        if (!movesCombat) {
            EXPECT_EQ(Global("CombatState"), combatBefore);
        }
    }

    // Never stopped, released or made again; still the same instance, still playing.
    EXPECT_EQ(Recording().CallsOf(AudioCallKind::CreateInstance).size(), 0u);
    EXPECT_EQ(Recording().CallsOf(AudioCallKind::Stop).size(), 0u);
    EXPECT_EQ(Recording().CallsOf(AudioCallKind::Release).size(), 0u);
    EXPECT_EQ(&MainMusicPlayer::Instance(), &player);
    EXPECT_EQ(player.nowPlaying().GetPlaybackState(), engine::PlaybackState::Playing);
}

TEST_F(MainMusicPlayerTest, MusicSettingOffMutesTheMusicBusAndTheMoodStillFollows) {
    Settings::MusicEnabled().SetValue(false);
    MainMusicPlayer& player = Boot();
    EXPECT_TRUE(Recording().IsBusMuted(engine::Audio::kMusicBus));
    EXPECT_FALSE(Recording().IsBusMuted(engine::Audio::kEffectsBus));
    Frames(1);
    EXPECT_EQ(player.nowPlaying().GetPlaybackState(), engine::PlaybackState::Playing);

    Load("Game");
    EXPECT_EQ(Global("CombatState"), 1.0f);

    Settings::MusicEnabled().SetValue(true);
    EXPECT_FALSE(Recording().IsBusMuted(engine::Audio::kMusicBus));
    Settings::MusicEnabled().SetValue(false);
    EXPECT_TRUE(Recording().IsBusMuted(engine::Audio::kMusicBus));
}

TEST_F(MainMusicPlayerTest, ASecondPlayerStartsNoSecondMusicAndADestroyedOneTakesItsMusicAlong) {
    MainMusicPlayer& player = Boot();
    engine::GameObject& other = engine::GameObject::Create("Other");
    other.AddComponent<MainMusicPlayer>();
    EXPECT_EQ(Recording().CallsOf(AudioCallKind::CreateInstance).size(), 1u);
    Frames(1);
    Recording().ClearCalls();
    Load("StartScene");
    EXPECT_EQ(TakeGlobals().size(), 5u);  // one player answered the load

    const auto id = player.nowPlaying().id();
    engine::Destroy(player.gameObject());
    Frames(1);
    const auto stops = Recording().CallsOf(AudioCallKind::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].instance, id);
    Load("Game");
    EXPECT_TRUE(TakeGlobals().empty());  // nobody listens any more
}

}  // namespace
}  // namespace atoll_test
