// The sound wrapper on the recording backend, and the player's two sound settings.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/sound/EventNames.h"
#include "foundation/values/Settings.h"
#include "tests/foundation/sound/SoundFixture.h"

using engine::AudioCallKind;
using engine::Vector3;

namespace atoll_test {
namespace {

class AudioManagerTest : public SoundFixture {};

TEST_F(AudioManagerTest, OneShotsInstancesAndParameters) {
    AudioManager::Play(EventNames::Main_Click);
    // The braces become the position of the sound; the call above passes none and is recorded at
    // the origin.
    AudioManager::Play(EventNames::Building_Destroy, {5, 0, -10});
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"event:/Interface/Main_Click@(0.00, 0.00, 0.00)",
                                                   "event:/Battle/Building_Destroy@(5.00, 0.00, -10.00)"}));

    engine::EventInstance plain = AudioManager::CreateInstance(EventNames::Music);
    engine::EventInstance placed = AudioManager::CreateInstance(EventNames::Battle, Vector3::zero());
    EXPECT_EQ(Recording().PathOf(plain.id()), "event:/Music/Music");
    EXPECT_EQ(plain.GetPlaybackState(), engine::PlaybackState::Stopped);  // not started
    // Two instances were made but a single placement is expected: creating one without a position
    // sets no 3D attributes, while an explicit zero position does.
    const auto placements = Recording().CallsOf(AudioCallKind::Set3DAttributes);
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_EQ(placements[0].instance, placed.id());
    EXPECT_EQ(placements[0].position, Vector3::zero());

    AudioManager::SetParameter(placed, "Engagement", 0.5f);
    const auto params = Recording().CallsOf(AudioCallKind::SetParameter);
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].name, "Engagement");
    EXPECT_FLOAT_EQ(params[0].value, 0.5f);
    EXPECT_FALSE(params[0].ignoreSeekSpeed);  // instance parameters glide

    // Drops the calls recorded so far, so the next check sees just the global parameter set.
    Recording().ClearCalls();
    AudioManager::SetGlobalParameter("CombatState", 2);
    EXPECT_EQ(TakeGlobals(), std::vector<std::string>{"CombatState=2!"});  // globals jump
    // TakeGlobals has cleared the recorded calls by now, but the backend still holds the
    // parameter's value.
    EXPECT_EQ(Recording().GetGlobalParameter("CombatState"), 2.0f);
}

TEST_F(AudioManagerTest, EffectsAreSilentWhileTheirSettingIsOff) {
    Settings::SfxEnabled().SetValue(false);
    EXPECT_TRUE(Recording().IsBusMuted(engine::Audio::kEffectsBus));  // at once, on the change
    EXPECT_FALSE(Recording().IsBusMuted(engine::Audio::kMusicBus));

    AudioManager::Play(EventNames::Main_Click);
    AudioManager::Play(EventNames::Cannon_Shot, {1, 2, 3});
    // Play records nothing at all while the setting is off, so the silence of one-shots doesn't
    // depend on the muted bus alone.
    EXPECT_TRUE(OneShots().empty());
    // Instances (the battle ambience) are still made; the muted bus keeps them quiet.
    EXPECT_TRUE(AudioManager::CreateInstance(EventNames::Battle).isValid());

    Settings::SfxEnabled().SetValue(true);
    EXPECT_FALSE(Recording().IsBusMuted(engine::Audio::kEffectsBus));
    AudioManager::Play(EventNames::Main_Click);
    // The recording wasn't cleared since the two silent plays, so a single entry also proves that
    // they weren't queued and played late.
    EXPECT_EQ(OneShots(), std::vector<std::string>{"event:/Interface/Main_Click@(0.00, 0.00, 0.00)"});
}

// The order matters: both settings are switched off first, then the backend is replaced, and only
// then is AudioManager called.
TEST_F(AudioManagerTest, SettingsSavedOffAreAppliedToANewBackendAtItsFirstUse) {
    Settings::SfxEnabled().SetValue(false);
    Settings::MusicEnabled().SetValue(false);
    // A front end installs its own backend after the settings were read.
    auto fresh = std::make_shared<engine::RecordingAudioEngine>();
    engine::Audio::SetEngine(fresh);
    // Installing the backend doesn't mute it by itself; the mutes arrive with the first
    // AudioManager call.
    EXPECT_FALSE(fresh->IsBusMuted(engine::Audio::kMusicBus));
    // Any AudioManager call could serve as the first use. This one has nothing to do with buses,
    // yet both end up muted.
    AudioManager::SetGlobalParameter("Win", 0);
    EXPECT_TRUE(fresh->IsBusMuted(engine::Audio::kEffectsBus));
    EXPECT_TRUE(fresh->IsBusMuted(engine::Audio::kMusicBus));
    // The engine is set globally, so the local backend is taken out again before the test ends.
    engine::Audio::SetEngine(nullptr);
}

}  // namespace
}  // namespace atoll_test
