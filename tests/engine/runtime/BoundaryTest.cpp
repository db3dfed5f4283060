// Every engine callback is its own error boundary, whatever is thrown: the failure is logged once
// and the frame, the other callbacks and later frames go on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/particles/IParticleSystemStoppedReceiver.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/core/RuntimeFixture.h"

using namespace engine;

namespace {

// Each case installs one callback that throws, runs 30 frames and looks for the logged exception,
// while a Ticker proves that updates kept coming. The throwers use an int, a string, a char and an
// empty struct, none derived from std::exception, so a boundary that caught only that type would
// let them through. Every case gets a fresh runtime before its callback is installed.
struct NotAnException {};

class Ticker : public Component {
public:
    int frames = 0;
    void Update() override { ++frames; }
};

class ThrowsInUpdate : public Component {
public:
    void Update() override { throw 7; }
};

class ThrowsOnContact : public Component, public ITriggerListener {
public:
    int contacts = 0;
    void OnTriggerEnter(Collider&) override {
        ++contacts;
        throw NotAnException{};
    }
};

class ThrowsWhenStopped : public Component, public IParticleSystemStoppedReceiver {
public:
    void OnParticleSystemStopped() override { throw std::string("no more sparks"); }
};

class ThrowingSystem : public EngineSystem {
public:
    void OnPhase(FramePhase phase, Runtime&) override {
        // Throws in one phase only; a char has no readable form in the log and is expected as
        // "unknown type", unlike an int or a string.
        if (phase == FramePhase::Render) throw 'x';
    }
};

class Boundaries : public atoll_test::RuntimeFixture {};

}  // namespace

TEST_F(Boundaries, WhateverACallbackThrowsIsLoggedAndTheFrameGoesOn) {
    struct Case {
        const char* name;
        std::function<void()> install;
        const char* logged;  // part of the logged line
    };
    const Case cases[] = {
        {"component step", [] { GameObject::Create("bad").AddComponent<ThrowsInUpdate>(); }, "int: 7"},
        {"tween setter", [] {
             tween::To([] { return 0.0f; }, [](float) { throw 7; }, 1.0f, 0.5f);
         }, "int: 7"},
        {"tween callback", [] {
             tween::DelayedCall(0.01f, [] { throw std::string("late"); });
         }, "std::string: late"},
        {"trigger callback", [] {
             // Contacts need the simulation running. Neither sphere is moved after creation, so
             // the two overlap and the trigger fires.
             Physics::SetAutoSimulation(true);
             auto& zone = GameObject::Create("zone").AddComponent<SphereCollider>();
             zone.isTrigger = true;
             auto& unit = GameObject::Create("unit");
             unit.AddComponent<SphereCollider>();
             unit.AddComponent<ThrowsOnContact>();
         }, "unknown type"},
        {"particle callback", [] {
             auto& go = GameObject::Create("fx");
             go.AddComponent<ThrowsWhenStopped>();
             auto& ps = go.AddComponent<ParticleSystem>();
             // Without looping, a short duration and lifetime let the system run out within the 30
             // frames, which is what brings the stop callback.
             ps.main.duration = 0.05f;
             ps.main.loop = false;
             ps.main.startLifetime = 0.05f;
             ps.main.stopAction = ParticleSystemStopAction::Callback;
             ps.emission.rateOverTime = 100.0f;
         }, "no more sparks"},
        {"system phase", [this] { runtime->System<ThrowingSystem>(); }, "unknown type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already called SetUp, so each case closes the current runtime
        // before opening its own; the last one is left for the framework's TearDown. Logs are
        // cleared in between so an earlier case cannot satisfy this one.
        TearDown();
        logs.clear();
        SetUp();
        Ticker& ticker = GameObject::Create("ticker").AddComponent<Ticker>();
        c.install();
        Frames(30);
        EXPECT_EQ(ticker.frames, 30);
        // At least one, not exactly one: a component that throws in every update can log in every
        // frame. Stopping here on zero also keeps logs.front() below valid.
        ASSERT_GE(CountLogs(LogType::Exception), 1);
        bool found = false;
        for (const auto& [type, line] : logs) found = found || (type == LogType::Exception && line.find(c.logged) != std::string::npos);
        EXPECT_TRUE(found) << logs.front().second;
    }
}
