/*
 * Steps particle systems in fixed slices of 0.02 s and checks particle counts, clocks, play state
 * and the notification sent at the end. Most cases start from one helper that builds a one-shot
 * effect together with a component recording the frame of each notification. That effect emits for
 * 1 s and its last particle lives 0.5 s more, so it ends after 75 frames, the figure many of the
 * step counts rest on. The last case bypasses the fixture, runs a whole runtime twice and compares
 * the two logs as text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/particles/IParticleSystemStoppedReceiver.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemUpdate.h"
#include "engine/scene/World.h"
#include "tests/engine/core/RuntimeFixture.h"

using namespace engine;

namespace {

// Keeps one frame number per notification, so the size of the list counts them and the entries
// date them. With deactivateOnStop set, the object goes inactive from inside the callback, while
// the system is still handling its own stop.
class StopProbe : public Component, public IParticleSystemStoppedReceiver {
public:
    std::vector<long long> stoppedAtFrame;
    bool deactivateOnStop = false;
    void OnParticleSystemStopped() override {
        stoppedAtFrame.push_back(Time::frameCount());
        if (deactivateOnStop) gameObject().SetActive(false);  // what an effect pool does
    }
};

class ParticleSystemTest : public atoll_test::RuntimeFixture {
protected:
    // One-shot: 1 s of emission at 10 a second, particles living 0.5 s.
    ParticleSystem& Make(ParticleSystemStopAction action = ParticleSystemStopAction::Callback, Transform* parent = nullptr) {
        GameObject& go = parent ? GameObject::Create("Fx", *parent) : GameObject::Create("Fx");
        // Each call overwrites probe. A case that makes a second effect and still needs the first
        // one's probe must save the pointer beforehand.
        probe = &go.AddComponent<StopProbe>();
        ParticleSystem& ps = go.AddComponent<ParticleSystem>();
        // The system is already playing when these values are written, since it starts on
        // activation. No frame has run yet, so emission still begins under the new settings.
        ps.main.duration = 1.0f;
        ps.main.loop = false;
        ps.main.startLifetime = 0.5f;
        ps.main.stopAction = action;
        ps.emission.rateOverTime = 10.0f;
        return ps;
    }
    // 50 steps make one second.
    void Step(int frames) { Frames(frames, 0.02f); }
    StopProbe* probe = nullptr;
};

TEST_F(ParticleSystemTest, OneShotCountsItsParticlesAndCallsBackWhenTheLastDies) {
    ParticleSystem& ps = Make();
    // Taken before the first step, so the end of the effect is expected at start + 75.
    long long start = Time::frameCount();
    EXPECT_TRUE(ps.isPlaying()) << "plays on activation";
    Step(25);  // 0.5 s: five born, none dead yet
    EXPECT_EQ(ps.particleCount(), 5);
    EXPECT_FLOAT_EQ(ps.time(), 0.5f);
    Step(25);  // 1.0 s: emission over, the last five still alive
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    // The particles born from 0.6 to 1.0 s remain; the one born at 0.5 s has just died.
    EXPECT_EQ(ps.particleCount(), 5);
    // 74 steps in total, 1.48 s. Checking one frame early pins the end to an exact frame.
    Step(24);
    EXPECT_TRUE(probe->stoppedAtFrame.empty());
    Step(1);  // 1.5 s: the particle born at 1.0 s dies
    EXPECT_TRUE(ps.isStopped());
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_EQ(probe->stoppedAtFrame, (std::vector<long long>{start + 75}));
    Step(50);
    EXPECT_EQ(probe->stoppedAtFrame.size(), 1u) << "called back once";
}

TEST_F(ParticleSystemTest, StopActionsDisableOrDestroyTheObject) {
    ParticleSystem& disabled = Make(ParticleSystemStopAction::Disable);
    // A Ref tests false once its object is destroyed, where a plain reference would dangle. The
    // disabled object still exists afterwards, so a reference is enough for that one.
    Ref<GameObject> destroyed = &Make(ParticleSystemStopAction::Destroy).gameObject();
    Ref<GameObject> untouched = &Make(ParticleSystemStopAction::None).gameObject();
    Step(74);
    EXPECT_TRUE(disabled.gameObject().activeSelf());
    EXPECT_TRUE(destroyed);
    Step(1);
    EXPECT_FALSE(disabled.gameObject().activeSelf());
    EXPECT_FALSE(destroyed);
    // ASSERT, because the next lines dereference the Ref.
    ASSERT_TRUE(untouched);
    EXPECT_TRUE(untouched->activeSelf());
    EXPECT_TRUE(untouched->GetComponent<ParticleSystem>()->isStopped());
}

TEST_F(ParticleSystemTest, APooledEffectPlaysAgainAtEachActivation) {
    ParticleSystem& ps = Make();
    probe->deactivateOnStop = true;
    Step(75);
    EXPECT_FALSE(ps.gameObject().activeSelf());
    ps.gameObject().SetActive(true);
    // Activation alone restarts the effect, with no call to Play, and no particle is left from the
    // first run.
    EXPECT_TRUE(ps.isEmitting());
    EXPECT_EQ(ps.particleCount(), 0);
    Step(75);
    EXPECT_EQ(probe->stoppedAtFrame.size(), 2u);
}

TEST_F(ParticleSystemTest, TheParentFinishesWhenItsChildrenHave) {
    ParticleSystem& parent = Make();
    // The next Make replaces probe with the child's.
    StopProbe* parentProbe = probe;
    ParticleSystem& child = Make(ParticleSystemStopAction::None, &parent.transform());
    child.main.playOnAwake = false;
    child.main.duration = 2.0f;  // outlives the parent's 1.5 s
    // The child began playing when it was made, before playOnAwake was cleared, so it is stopped
    // and emptied here. Its clock then starts together with the parent's.
    child.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    parent.Play();  // with children
    EXPECT_TRUE(child.isPlaying());
    Step(75);
    EXPECT_TRUE(parent.isStopped());
    // After 75 steps the parent is done by its own measure, but its callback waits for the child:
    // 2.0 s of emission plus 0.5 s of lifetime is 125 steps.
    EXPECT_TRUE(parentProbe->stoppedAtFrame.empty());
    Step(50);  // the child's last particle dies at 2.5 s
    EXPECT_TRUE(child.isStopped());
    EXPECT_EQ(parentProbe->stoppedAtFrame.size(), 1u);

    // Stop and clear ends both at once; the callback comes in the next update.
    parent.Play();
    Step(10);
    parent.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(parent.isStopped());
    EXPECT_TRUE(child.isStopped());
    EXPECT_EQ(parentProbe->stoppedAtFrame.size(), 1u);
    Step(1);
    EXPECT_EQ(parentProbe->stoppedAtFrame.size(), 2u);
}

TEST_F(ParticleSystemTest, TimeFollowsPauseTimeScaleAndSimulationSpeed) {
    ParticleSystem& paused = Make();
    ParticleSystem& fast = Make();
    fast.main.simulationSpeed = 2.0f;
    ParticleSystem& unscaled = Make();
    unscaled.main.useUnscaledTime = true;
    ParticleSystem& delayed = Make();
    delayed.main.startDelay = 0.2f;
    // The delay was set after playback had begun on activation, so the system is stopped and
    // played again to start with it.
    delayed.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    delayed.Play(false);
    Step(10);
    paused.Pause();
    EXPECT_TRUE(paused.isPaused());
    Step(10);
    EXPECT_FLOAT_EQ(paused.time(), 0.2f);
    // 20 steps * 0.02 s * speed 2 = 0.8 s. The delayed system has run for 0.4 s, of which 0.2 s
    // was waiting.
    EXPECT_FLOAT_EQ(fast.time(), 0.8f);
    EXPECT_FLOAT_EQ(delayed.time(), 0.2f);
    // At scale 0 the scaled clocks stand still, while the unscaled one goes on to 30 * 0.02 = 0.6
    // s.
    Time::SetTimeScale(0.0f);
    Step(10);
    EXPECT_FLOAT_EQ(fast.time(), 0.8f);
    EXPECT_FLOAT_EQ(unscaled.time(), 0.6f);
    // Play after Pause resumes and does not rewind: 0.2 s plus 5 steps gives 0.3 s.
    paused.Play();
    Time::SetTimeScale(1.0f);
    Step(5);
    EXPECT_FLOAT_EQ(paused.time(), 0.3f);
}

TEST_F(ParticleSystemTest, ALoopingEffectEndsOnlyWhenStoppedAndItsParticlesDie) {
    ParticleSystem& ps = Make();
    ps.main.loop = true;
    ps.emission.bursts = {{0.0f, 3}};
    Step(250);  // five cycles
    EXPECT_TRUE(ps.isEmitting());
    EXPECT_TRUE(probe->stoppedAtFrame.empty());
    // 250 steps are 5 s, five whole cycles, so the clock has wrapped back to about 0.
    EXPECT_NEAR(ps.time(), 0.0f, 1e-4f);
    ps.Stop();
    EXPECT_TRUE(ps.isPlaying()) << "its particles are still alive";
    // 25 steps equal one lifetime, so even a particle born just before the stop is gone.
    Step(25);
    EXPECT_TRUE(ps.isStopped());
    EXPECT_EQ(probe->stoppedAtFrame.size(), 1u);
}

// Builds its own runtime and returns one line of counts per frame, with an s after each stopped
// system, followed by the frames of the callbacks.
std::vector<std::string> RecordRun() {
    std::vector<std::string> lines;
    Debug::SetTerminalOutput(false);
    Runtime rt;
    rt.world().RegisterScene("S", [](Scene&) {});
    rt.Boot("S");
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 4; ++i) {
        GameObject& go = GameObject::Create("Fx" + std::to_string(i));
        go.AddComponent<StopProbe>();
        ParticleSystem& ps = go.AddComponent<ParticleSystem>();
        ps.main.loop = false;
        // The four systems differ in duration, lifetime, rate and burst, so they end at different
        // times. The first has a burst of 0 particles.
        ps.main.duration = 0.3f + 0.2f * static_cast<float>(i);
        ps.main.startLifetime = 0.25f * static_cast<float>(i + 1);
        ps.main.stopAction = ParticleSystemStopAction::Callback;
        ps.emission.rateOverTime = 7.0f + static_cast<float>(i);
        ps.emission.bursts = {{0.1f, i}};
        systems.push_back(&ps);
    }
    for (int frame = 0; frame < 200; ++frame) {
        // 60 frames in groups of 1/30 + 1/60 + 1/60 s make about 1.33 s. System 1 needs 0.5 + 0.5
        // = 1.0 s, so this restarts a finished effect.
        if (frame == 60) systems[1]->Play();
        // Uneven steps make births and deaths fall at varying points within a frame.
        rt.Step(frame % 3 == 0 ? 1.0f / 30.0f : 1.0f / 60.0f);
        std::string line;
        for (ParticleSystem* ps : systems) line += std::to_string(ps->particleCount()) + (ps->isStopped() ? "s " : " ");
        lines.push_back(line);
    }
    for (ParticleSystem* ps : systems)
        for (long long f : ps->GetComponent<StopProbe>()->stoppedAtFrame) lines.push_back(ps->name() + " stopped " + std::to_string(f));
    return lines;
}

TEST(ParticleDeterminism, TheSameInputsGiveTheSameCountsAndCallbacks) {
    EXPECT_EQ(RecordRun(), RecordRun());
    // RecordRun switches terminal output off for the process, so it is turned on again for the
    // cases that follow.
    Debug::SetTerminalOutput(true);
}

}  // namespace
