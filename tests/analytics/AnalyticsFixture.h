/*
 * Lets analytics tests see and time what the hub hands to its service clients. SetUp makes the
 * fakes but not the hub, so a test can first hold a gate, make a client throw or set it to null,
 * and then call UseFakes. Finish later completes a held start. TearDown drops held callbacks and
 * resets the static state, so that nothing leaks into the next test.
 */
#pragma once
// A booted runtime with the analytics hub reset and fake service clients that note every call
// in one shared list ("social:Name", "mobile:Name", "attrA:Name", "attrB:Name"). Each fake can
// be held not-ready (its start callback kept until Finish) or made to throw.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/Analytic.h"
#include "analytics/PlayTimeManager.h"
#include "analytics/ProfileAccess.h"
#include "services/settings/ServiceSettings.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace atoll_test {

using Calls = std::shared_ptr<std::vector<std::string>>;

// The start callback of a fake, run now or held until Finish.
struct StartGate {
    // Read only when a start callback arrives: clearing it later does not release a callback
    // already held, which takes Finish.
    bool hold = false;
    std::function<void()> pending;
    void Pass(std::function<void()> done) {
        // Keeps one callback, so a second held start replaces the first. An empty callback is
        // skipped when it would run at once.
        if (hold) pending = std::move(done);
        else if (done) done();
    }
    void Finish() {
        // The callback is moved to a local before it runs, so it may itself pass a new one to this
        // gate. If none has ever been held, nothing happens.
        if (auto done = std::move(pending)) done();
    }
};

class FakeSocial : public services::SocialEventsClient {
public:
    explicit FakeSocial(Calls calls) : calls_(std::move(calls)) {}
    // Stays false even after Finish; a completed start shows only through the callback given to
    // Init.
    bool IsInitialized() const override { return false; }
    void Init(std::function<void()> done) override { gate.Pass(std::move(done)); }
    void ActivateApp() override {}
    void LogAppEvent(const std::string& name, std::optional<float>, const nlohmann::ordered_json& p) override {
        calls_->push_back("social:" + name);
        lastParameters = p;
    }
    StartGate gate;
    nlohmann::ordered_json lastParameters;

private:
    Calls calls_;
};

class FakeMobile : public services::MobileAnalyticsClient {
public:
    explicit FakeMobile(Calls calls) : calls_(std::move(calls)) {}
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> next) override {
        // Binds the status into a callback without arguments, the form the gate can hold. The
        // status is Available in each case, so this fake can delay a start but not fail it.
        gate.Pass([next] { next(DependencyStatus::Available); });
    }
    void LogEvent(const std::string& name, const std::string&, const std::string& value) override {
        // Throws before noting anything, so a refused record changes neither the call list nor
        // lastValue.
        if (throws) throw std::runtime_error("backend refused " + name);
        calls_->push_back("mobile:" + name);
        lastValue = value;
    }
    StartGate gate;
    bool throws = false;
    std::string lastValue;

private:
    Calls calls_;
};

class FakeAttributionA : public services::AttributionClientA {
public:
    explicit FakeAttributionA(Calls calls) : calls_(std::move(calls)) {}
    void SetIsDebug(bool) override {}
    void InitSDK(const std::string&, const std::string&) override {}
    void StartSDK(std::function<void()> done) override { gate.Pass(std::move(done)); }
    void SendEvent(const std::string& name, const TextMap& values) override {
        calls_->push_back("attrA:" + name);
        // Keeps every event sent, where the social and mobile fakes keep only the last payload.
        sent.emplace_back(name, values);
    }
    // Noted apart from calls_, so logging does not disturb the expected delivery lists.
    void Log(const std::string& method, const std::string& data) override { logged.push_back(method + "=" + data); }
    StartGate gate;
    std::vector<std::pair<std::string, TextMap>> sent;
    std::vector<std::string> logged;

private:
    Calls calls_;
};

class FakeAttributionB : public services::AttributionClientB {
public:
    explicit FakeAttributionB(Calls calls) : calls_(std::move(calls)) {}
    void Start(const Config&, std::function<void()> done) override { gate.Pass(std::move(done)); }
    // The hub tests find the plain event name here, as in "attrB:A".
    void TrackEvent(const std::string& token) override { calls_->push_back("attrB:" + token); }
    StartGate gate;

private:
    Calls calls_;
};

class AnalyticsFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The hub, the profile sources and the overrides are static and outlive a test, so they
        // are cleared at both ends.
        Analytics::Analytic::ResetForTests();
        Analytics::ProfileAccess::Reset();
        services::ServiceSettings::ClearOverrides();
        calls = std::make_shared<std::vector<std::string>>();
        social = std::make_shared<FakeSocial>(calls);
        mobile = std::make_shared<FakeMobile>(calls);
        attributionA = std::make_shared<FakeAttributionA>(calls);
        attributionB = std::make_shared<FakeAttributionB>(calls);
        // These two are the service classes themselves and do not get the call list, so what they
        // receive never shows in calls.
        game = std::make_shared<services::GameAnalyticsClient>(false);
        level = std::make_shared<services::LevelAnalyticsClient>(false);
    }
    void TearDown() override {
        // A held start callback keeps its client alive; drop it.
        if (social) social->gate.pending = nullptr;
        // The pointers are tested because a test may set a client to null to make its creation
        // fail.
        if (mobile) mobile->gate.pending = nullptr;
        if (attributionA) attributionA->gate.pending = nullptr;
        if (attributionB) attributionB->gate.pending = nullptr;
        Analytics::Analytic::ResetForTests();
        Analytics::ProfileAccess::Reset();
        // A test's clock may capture the fixture, so it is removed before the fixture is
        // destroyed.
        Analytics::PlayTimeManager::SetClock(nullptr);
        services::ServiceSettings::ClearOverrides();
        RuntimeFixture::TearDown();
    }
    // Takes the pointers as they are at the call, so a client set to null before UseFakes is
    // passed on as null.
    services::AnalyticsServices Services() const { return {social, mobile, attributionA, attributionB, game, level}; }
    // Creates the hub with the fakes.
    void UseFakes() {
        // Asking for the list straight after is what creates the providers, so their starts have
        // reached the gates when this returns.
        Analytics::Analytic::UseServices(Services());
        (void)Analytics::Analytic::ProvidersList();
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& [type, message] : logs)
            if (type == engine::LogType::Error) out.push_back(message);
        return out;
    }

    // One list for the four fakes, which makes the order between clients visible and not just the
    // order within one.
    Calls calls;
    std::shared_ptr<FakeSocial> social;
    std::shared_ptr<FakeMobile> mobile;
    std::shared_ptr<FakeAttributionA> attributionA;
    std::shared_ptr<FakeAttributionB> attributionB;
    std::shared_ptr<services::GameAnalyticsClient> game;
    std::shared_ptr<services::LevelAnalyticsClient> level;
};

}  // namespace atoll_test
