/*
 * Checks the order and lifetime rules of engine::Event: a raise works on the handlers present when
 * it began, each Add is its own registration with its own token, and a Subscription ends its
 * registration with its scope.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Event;

TEST(Event, HandlersRunInSubscriptionOrderOverASnapshot) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference; the real token is
    // assigned before Invoke runs that handler.
    engine::EventToken second = 0;
    event.Add([&](int v) {
        calls.push_back("first" + std::to_string(v));
        event.Remove(second);                                      // still called this raise
        event.Add([&](int) { calls.push_back("late"); });          // only from the next raise
    });
    second = event.Add([&](int v) { calls.push_back("second" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    calls.clear();
    event.Invoke(2);
    // This raise adds another "late" handler, which again has to wait.
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late"}));
}

TEST(Event, AddingTwiceCallsTwiceAndRemoveTakesOneRegistration) {
    Event<> event;
    int count = 0;
    auto handler = [&] { ++count; };
    engine::EventToken a = event.Add(handler);
    event.Add(handler);
    event.Invoke();
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(event.Remove(a));
    EXPECT_FALSE(event.Remove(a));
    event.Invoke();
    // Only the second registration is left: 2 + 1 = 3.
    EXPECT_EQ(count, 3);
}

TEST(Event, SubscriptionRemovesItsRegistration) {
    Event<> event;
    int count = 0;
    {
        engine::Subscription sub(event, event.Add([&] { ++count; }));
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(event.Count(), 0u);
}
