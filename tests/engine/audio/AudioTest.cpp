/*
 * Drives the recording audio engine through the public audio calls and checks two things: the
 * state it reports back and the list of calls it wrote down. Tests act through Audio::Engine() or
 * an EventInstance handle, then read the same engine through Audio::Recording(). A started or
 * softly stopped instance moves on to its next state when a frame runs, so tests step the runtime
 * before they expect it. The last two tests replace the runtime itself to see which engine
 * outlives it.
 */
#include "engine/audio/Audio.h"
#include "tests/engine/core/RuntimeFixture.h"

using namespace engine;

namespace {

class AudioTest : public atoll_test::RuntimeFixture {
protected:
    // Looked up anew at each use, so it follows an engine that was replaced in mid-test. The
    // installed engine must be a recording one, as the pointer is dereferenced unchecked.
    RecordingAudioEngine& rec() { return *Audio::Recording(); }
    // Keeps the order of the calls and drops their arguments, so a whole sequence can be compared
    // in one go.
    std::vector<AudioCallKind> Kinds() const {
        std::vector<AudioCallKind> kinds;
        for (const AudioCall& c : Audio::Recording()->calls()) kinds.push_back(c.kind);
        return kinds;
    }
};

TEST_F(AudioTest, OneShotsAreRecordedWithTheirPositions) {
    Audio::Engine().PlayOneShot("event:/Interface/Main_Click");
    Audio::Engine().PlayOneShot("event:/Battle/Building_Destroy", Vector3{3, 0, -2});
    const auto shots = rec().CallsOf(AudioCallKind::PlayOneShot);
    // An assert, since the indexing below would run off the vector if a call were absent.
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].path, "event:/Interface/Main_Click");
    EXPECT_EQ(shots[0].position, Vector3::zero());  // no position: the world origin
    EXPECT_EQ(shots[1].position, (Vector3{3, 0, -2}));
    EXPECT_TRUE(shots[1].valid);
}

TEST_F(AudioTest, InstancesMoveThroughTheirStatesFrameByFrame) {
    EventInstance music = Audio::Engine().CreateInstance("event:/Music/Music");
    ASSERT_TRUE(music.isValid());
    EXPECT_EQ(music.GetPlaybackState(), PlaybackState::Stopped);
    music.Start();
    EXPECT_EQ(music.GetPlaybackState(), PlaybackState::Starting);
    Frames(1);
    EXPECT_EQ(music.GetPlaybackState(), PlaybackState::Playing);
    music.Stop();
    EXPECT_EQ(music.GetPlaybackState(), PlaybackState::Stopping);
    Frames(1);
    EXPECT_EQ(music.GetPlaybackState(), PlaybackState::Stopped);
    // An immediate stop skips Stopping: the state reads Stopped with no frame in between.
    music.Start();
    music.Stop(StopMode::Immediate);
    EXPECT_EQ(music.GetPlaybackState(), PlaybackState::Stopped);

    // Reading the playback state leaves no entry: the six reads above are absent from the list.
    EXPECT_EQ(Kinds(), (std::vector<AudioCallKind>{AudioCallKind::CreateInstance, AudioCallKind::Start,
                                                   AudioCallKind::Stop, AudioCallKind::Start, AudioCallKind::Stop}));
    EXPECT_EQ(rec().calls().back().stopMode, StopMode::Immediate);
    EXPECT_EQ(rec().calls().back().path, "event:/Music/Music");
}

TEST_F(AudioTest, AReleasedInstanceLastsUntilItHasStopped) {
    EventInstance battle = Audio::Engine().CreateInstance("event:/Battle/Battle");
    battle.Set3DAttributes(Vector3::zero());
    battle.Start();
    Frames(1);
    // Release while playing only marks the instance. It goes once it has also been stopped and a
    // frame has run.
    battle.Release();
    EXPECT_TRUE(battle.isValid());
    battle.Stop();
    Frames(1);
    EXPECT_FALSE(battle.isValid());
    EXPECT_EQ(rec().InstanceCount(), 0u);
    // Calls on a gone instance warn and do nothing.
    battle.SetParameter("Engage", 1.0f);
    EXPECT_EQ(battle.GetPlaybackState(), PlaybackState::Stopped);
    // A call on a gone instance still enters the record, marked as not valid.
    EXPECT_FALSE(rec().calls().back().valid);
    EXPECT_EQ(CountLogs(LogType::Warning), 1);
}

TEST_F(AudioTest, ParametersByName) {
    EventInstance a = Audio::Engine().CreateInstance("event:/Battle/Battle");
    EventInstance b = Audio::Engine().CreateInstance("event:/Battle/Battle");
    a.SetParameter("Engage", 0.5f);
    b.SetParameter("Engage", 1.0f, true);
    EXPECT_EQ(a.GetParameter("Engage"), 0.5f);
    EXPECT_EQ(b.GetParameter("Engage"), 1.0f);
    // A name that was not set gives an empty optional, which differs from a value of 0.
    EXPECT_FALSE(a.GetParameter("Other").has_value());
    const auto sets = rec().CallsOf(AudioCallKind::SetParameter);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].instance, a.id());
    EXPECT_FALSE(sets[0].ignoreSeekSpeed);
    EXPECT_TRUE(sets[1].ignoreSeekSpeed);
}

TEST_F(AudioTest, GlobalParametersAndBuses) {
    AudioEngine& audio = Audio::Engine();
    EXPECT_FALSE(audio.GetGlobalParameter("CombatState").has_value());
    audio.SetGlobalParameter("CombatState", 2.0f, true);
    audio.SetGlobalParameter("Win", 1.0f);
    audio.SetGlobalParameter("CombatState", 0.0f, true);
    EXPECT_EQ(audio.GetGlobalParameter("CombatState"), 0.0f);
    EXPECT_EQ(audio.GetGlobalParameter("Win"), 1.0f);
    const auto sets = rec().CallsOf(AudioCallKind::SetGlobalParameter);
    // The record holds one entry per write, so the two CombatState writes both count, while the
    // getter above shows just the last value.
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[1].name, "Win");

    EXPECT_FLOAT_EQ(audio.GetBusVolume(Audio::kMusicBus), 1.0f);
    audio.SetBusVolume(Audio::kMusicBus, 0.25f);
    audio.SetBusMuted(Audio::kEffectsBus, true);
    // The plain names are used on purpose here: they pin the text behind the bus constants.
    EXPECT_FLOAT_EQ(audio.GetBusVolume("music"), 0.25f);
    EXPECT_TRUE(audio.IsBusMuted("effects"));
    EXPECT_FALSE(audio.IsBusMuted("music"));
    audio.SetBusMuted(Audio::kEffectsBus, false);
    EXPECT_FALSE(audio.IsBusMuted("effects"));
}

TEST_F(AudioTest, UnknownPathsWarnAndGiveInvalidInstances) {
    // From here on the engine knows just this one path, and any other counts as unknown.
    rec().LoadBank({"event:/Interface/Main_Click"});
    EventInstance missing = Audio::Engine().CreateInstance("event:/Interface/Nope");
    EXPECT_FALSE(missing.isValid());
    missing.Start();
    missing.SetParameter("x", 1.0f);
    missing.Release();
    EXPECT_EQ(missing.GetPlaybackState(), PlaybackState::Stopped);
    Audio::Engine().PlayOneShot("event:/Interface/Nope");
    Audio::Engine().PlayOneShot("event:/Interface/Main_Click");
    // One warning from CreateInstance and one from the first PlayOneShot; the three calls on the
    // empty handle add none.
    EXPECT_EQ(CountLogs(LogType::Warning), 2);
    const auto shots = rec().CallsOf(AudioCallKind::PlayOneShot);
    EXPECT_FALSE(shots[0].valid);
    EXPECT_TRUE(shots[1].valid);
    // An empty handle calls no engine at all.
    EXPECT_EQ(rec().calls().size(), 3u);

    // Without a bank only malformed paths are unknown.
    RecordingAudioEngine open;
    EXPECT_TRUE(open.EventExists("event:/Anything"));
    EXPECT_FALSE(open.EventExists("Main_Click"));
}

TEST_F(AudioTest, EachRuntimeStartsWithAFreshRecording) {
    Audio::Engine().PlayOneShot("event:/Interface/Main_Click");
    EventInstance old = Audio::Engine().CreateInstance("event:/Music/Music");
    // Reset comes first because a plain assignment would build the new runtime while the old one
    // is still alive.
    runtime.reset();
    runtime = std::make_unique<Runtime>();
    EXPECT_TRUE(rec().calls().empty());
    EXPECT_FALSE(old.isValid());  // its engine is gone
    // No check follows: the test passes if the call returns without touching the destroyed engine.
    old.Start();
}

TEST_F(AudioTest, AnInstalledBackendIsKept) {
    auto custom = std::make_shared<RecordingAudioEngine>();
    Audio::SetEngine(custom);
    runtime.reset();
    runtime = std::make_unique<Runtime>();
    EXPECT_EQ(&Audio::Engine(), custom.get());
    // An installed engine survives a runtime restart, so it has to be taken out again or later
    // tests would get it. `custom` still owns the object here, which keeps its address from being
    // reused and makes the comparison below meaningful.
    Audio::SetEngine(nullptr);
    EXPECT_NE(&Audio::Engine(), custom.get());
}

}  // namespace
