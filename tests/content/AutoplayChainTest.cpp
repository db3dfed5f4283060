// The headless player's chain: order, hand-over, escaped failures, quit and the quit actions.
#include "content/AutoplayChain.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/runtime/Runtime.h"
#include "tests/support/TestSupport.h"

namespace {

using content::AutoplayChain;

class AutoplayChainTest : public ::testing::Test {
protected:
    // The routines need frames to run in, and an empty scene gives them those with nothing else
    // happening.
    void SetUp() override {
        runtime = std::make_unique<engine::Runtime>();
        runtime->world().RegisterScene("Empty", [](engine::Scene&) {});
        runtime->Boot("Empty");
    }
    std::vector<std::string> journal;
    atoll_test::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;
};

// The name is taken by value because the coroutine still uses it after it has been suspended. The
// journal is a reference, so it must outlive the routine, as the fixture's member does.
engine::Routine Waits(std::vector<std::string>& journal, std::string name, int frames) {
    journal.push_back(name + " begins");
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    journal.push_back(name + " ends");
}

// Waits one frame first, so the exception leaves a routine that is already under way.
engine::Routine Throws(std::vector<std::string>& journal) {
    journal.push_back("broken begins");
    co_await engine::NextFrame();
    throw std::runtime_error("no such button");
}

TEST_F(AutoplayChainTest, RoutinesRunOneAfterAnotherThenTheGameQuitsAndTheQuitActionsRun) {
    AutoplayChain& chain = AutoplayChain::Begin({
        {"First", [this](AutoplayChain& c) {
             c.AtQuit([this] { journal.push_back("first at quit"); });
             return Waits(journal, "first", 3);
         }},
        {"Broken", [this](AutoplayChain&) { return Throws(journal); }},
        {"Last", [this](AutoplayChain& c) {
             c.AtQuit([this] { journal.push_back("last at quit"); });
             return Waits(journal, "last", 1);
         }},
    });
    int frames = 0;
    // The frame limit stops a chain that never quits from hanging the test.
    while (!runtime->hasQuit() && frames < 100) {
        runtime->Step(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_TRUE(chain.finished());
    ASSERT_TRUE(runtime->hasQuit());
    EXPECT_LT(frames, 20);
    // "broken" has no end entry because it threw, yet "last" still begins. The quit actions come
    // after all routines, in the order they were added, though "first" added its own long before
    // the end.
    EXPECT_EQ(journal, (std::vector<std::string>{"first begins", "first ends", "broken begins", "last begins",
                                                 "last ends", "first at quit", "last at quit"}));
    const auto lines = log.Of(engine::LogType::Info);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[Broken] FAILED routine: no such button"), lines.end());
}

}  // namespace
