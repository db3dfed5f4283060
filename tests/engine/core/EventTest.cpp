/*
 * Checks what a raise calls when handlers add, remove, clear or destroy things while it runs, and
 * the ways in which a registration ends. Add hands out a token that Remove takes back, and 0
 * stands for no registration. A registration can also be tied to a component, whose death silences
 * it, or be held by a Subscription that removes it on leaving scope. Handlers push their names
 * onto a list, so each test compares one sequence of calls with the expected one.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/UIEvent.h"
#include "tests/engine/core/RuntimeFixture.h"

using engine::Event;
using engine::EventToken;
using engine::GameObject;
using Calls = std::vector<std::string>;

TEST(Event, ChangesMadeDuringARaise) {
    // Three handlers a, b, c; `a` edits the event while the first raise runs.
    struct Case {
        const char* name;
        // Called from inside handler `a`, with the tokens of a, b and c in that order.
        std::function<void(Event<>&, const std::vector<EventToken>&, Calls&)> edit;
        // `first` is the raise during which the edit happens, `second` the one after it.
        Calls first, second;
    };
    // A removal counts at once for handlers not yet reached, while an addition waits for the next
    // raise. So removing `c` leaves a, b in the first raise, and "late" first shows up in the
    // second.
    const Case cases[] = {
        {"remove a later handler", [](Event<>& e, const auto& t, Calls&) { e.Remove(t[2]); }, {"a", "b"}, {"a", "b"}},
        {"remove itself", [](Event<>& e, const auto& t, Calls&) { e.Remove(t[0]); }, {"a", "b", "c"}, {"b", "c"}},
        {"clear", [](Event<>& e, const auto&, Calls&) { e.Clear(); }, {"a"}, {}},
        {"add", [](Event<>& e, const auto&, Calls& calls) { e.Add([&calls] { calls.push_back("late"); }); },
         {"a", "b", "c"}, {"a", "b", "c", "late"}},
        {"remove then add", [](Event<>& e, const auto& t, Calls& calls) {
             // The place freed by `b` must not let the new handler into the running raise: "late"
             // comes last, and only in the second one.
             e.Remove(t[1]);
             e.Add([&calls] { calls.push_back("late"); });
         }, {"a", "c"}, {"a", "c", "late"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Event<> event;
        Calls calls;
        std::vector<EventToken> tokens;
        bool edited = false;
        tokens.push_back(event.Add([&] {
            calls.push_back("a");
            // For "remove itself" and "clear" this drops the registration of the very handler that
            // is running. The next line still uses its captures, so the event has to keep the
            // callable alive until it returns.
            if (!edited) c.edit(event, tokens, calls);
            edited = true;
        }));
        tokens.push_back(event.Add([&] { calls.push_back("b"); }));
        tokens.push_back(event.Add([&] { calls.push_back("c"); }));
        event.Invoke();
        EXPECT_EQ(calls, c.first);
        // Emptied so that the second comparison sees the second raise alone.
        calls.clear();
        event.Invoke();
        EXPECT_EQ(calls, c.second);
    }
}

TEST(Event, AddingTwiceCallsTwiceAndRemoveTakesOneRegistration) {
    Event<> event;
    int count = 0;
    auto handler = [&] { ++count; };
    // Each Add makes its own registration, even for the same handler. Removing one leaves the
    // other: 2 calls in the first raise plus 1 in the second make 3.
    EventToken a = event.Add(handler);
    event.Add(handler);
    event.Invoke();
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(event.Remove(a));
    // A used token is refused without harm, and so is 0.
    EXPECT_FALSE(event.Remove(a));
    EXPECT_FALSE(event.Remove(0));
    event.Invoke();
    EXPECT_EQ(count, 3);
}

TEST(Event, ACopyKeepsTheRegistrationsButEditsItsOwnList) {
    Event<> original;
    Calls calls;
    EventToken a = original.Add([&] { calls.push_back("a"); });
    Event<> copy = original;
    // A token from the original also works on the copy, since the copy carries the same
    // registrations. The original keeps its own and still calls "a".
    copy.Remove(a);
    copy.Add([&] { calls.push_back("copy"); });
    original.Invoke();
    copy.Invoke();
    EXPECT_EQ(calls, (Calls{"a", "copy"}));
}

TEST(Event, AnEventDestroyedByItsOwnHandlerCallsNoMore) {
    auto event = std::make_unique<Event<>>();
    Calls calls;
    event->Add([&] {
        calls.push_back("a");
        // Destroys the event in the middle of its own Invoke, which therefore may not read the
        // event's members once this handler returns.
        event.reset();
    });
    event->Add([&] { calls.push_back("b"); });
    event->Invoke();
    EXPECT_EQ(calls, (Calls{"a"}));
}

TEST(Event, SubscriptionRemovesItsRegistrationAndOutlivesItsEvent) {
    Event<> event;
    int count = 0;
    {
        // The destructor at the end of the block removes the registration, so the raise after it
        // leaves the count at 1.
        engine::Subscription sub(event, event.Add([&] { ++count; }));
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(event.Count(), 0u);

    engine::Subscription late;
    {
        Event<> shortLived;
        // Here the order is turned round: the event dies at the end of the block, before the
        // subscription that refers to it.
        late = engine::Subscription(shortLived, shortLived.Add([] {}));
    }
    late.Reset();  // the event is gone: nothing to touch
}

TEST(Event, GuardedRaiseLogsEachFailureAndGoesOn) {
    atoll_test::LogCapture capture;
    Event<int> event;
    Calls calls;
    event.Add([](int) { throw std::runtime_error("broken handler"); });
    // An exception that is no std::exception is caught as well, and logged with its type and
    // value.
    event.Add([](int) { throw 7; });
    event.Add([&](int v) { calls.push_back(std::to_string(v)); });
    event.InvokeGuarded(3);
    EXPECT_EQ(calls, (Calls{"3"}));
    // Must hold before the captured lines are indexed below.
    ASSERT_EQ(capture.Count(engine::LogType::Exception), 2);
    EXPECT_NE(capture.lines[0].second.find("broken handler"), std::string::npos);
    EXPECT_NE(capture.lines[1].second.find("int: 7"), std::string::npos);
    // A plain raise passes the first failure to the raiser.
    EXPECT_THROW(event.Invoke(3), std::runtime_error);
}

namespace {

// A component with two independent ways to end its registration: being tied to the event as owner,
// or removing its token in OnDestroy.
class Listener : public engine::Component {
public:
    Event<>* event = nullptr;
    Calls* calls = nullptr;
    EventToken token = 0;
    std::string id;
    bool removeOnDestroy = false;
    // Needs `event` set beforehand. It overwrites `token`, so an earlier registration has to be
    // removed first or it can no longer be reached.
    void Listen(bool tied) {
        auto handler = [this] { calls->push_back(id); };  // the usual raw capture
        token = tied ? event->Add(*this, handler) : event->Add(handler);
    }
    void OnDestroy() override {
        if (removeOnDestroy) event->Remove(token);
    }
};

class EventOwners : public atoll_test::RuntimeFixture {
protected:
    Listener& Make(const std::string& id, bool tied, bool removeOnDestroy) {
        auto& l = GameObject::Create(id).AddComponent<Listener>();
        l.event = &event;
        l.calls = &calls;
        l.id = id;
        l.removeOnDestroy = removeOnDestroy;
        // Comes after the fields are set because Listen goes through the event pointer.
        l.Listen(tied);
        return l;
    }
    Event<> event;
    Calls calls;
};

}  // namespace

// Under the sanitizer build a call into the freed listener is reported as a use after free.
TEST_F(EventOwners, AHandlerThatDestroysALaterListenerNeverCallsIt) {
    struct Case {
        const char* name;
        bool tied, removeOnDestroy;
    };
    const Case cases[] = {
        {"removed in its OnDestroy", false, true},
        {"tied to its owner", true, false},
        {"both", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the killer left from the previous case, whose captured `victim` went out of scope
        // with that pass of the loop.
        event.Clear();
        calls.clear();
        // A Ref, not a plain reference, because it is still asked after the object has been
        // destroyed.
        engine::Ref<Listener> victim(Make("victim", c.tied, c.removeOnDestroy));
        event.Add([&] {
            calls.push_back("killer");
            // Has to be immediate: Destroy waits for the end of the frame, and the victim would
            // still be called in this raise.
            if (victim) engine::DestroyImmediate(victim->gameObject());
        });
        // The victim subscribed first, so move it behind the killer for the raise under test.
        event.Remove(victim->token);
        victim->Listen(c.tied);
        event.Invoke();
        EXPECT_EQ(calls, (Calls{"killer"}));
        EXPECT_FALSE(victim);
    }
}

TEST_F(EventOwners, TiedHandlersStopWithTheirOwnerAndAreDroppedLater) {
    Listener& kept = Make("kept", true, false);
    Listener& gone = Make("gone", true, false);
    engine::Ref<Listener> goneRef(gone);
    EXPECT_EQ(event.Count(), 2u);
    engine::Destroy(gone.gameObject());
    // Destroy is applied at the end of a frame, so one has to run before the owner counts as dead.
    Frames(1);
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"kept"}));
    EXPECT_EQ(event.Count(), 1u);  // a dead owner's slot no longer counts

    // A handle that already reads absent adds nothing.
    EXPECT_EQ(event.Add(goneRef, [&] { calls.push_back("never"); }), 0u);
    // A handle to a living component registers as the component itself would, and its handler runs
    // in order of registration.
    engine::Ref<Listener> keptRef(kept);
    EXPECT_NE(event.Add(keptRef, [&] { calls.push_back("by handle"); }), 0u);
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"kept", "by handle"}));
}

TEST_F(EventOwners, UIEventListenersFollowTheSameRules) {
    engine::UIEvent<> widget;
    Calls got;
    auto& owner = GameObject::Create("owner").AddComponent<Listener>();
    // Captured by reference below, so the first listener reads the token assigned later and not
    // this 0.
    EventToken later = 0;
    // Runs first, and ends two of the listeners behind it in two ways: by token and by destroying
    // the owner.
    widget.AddPersistentListener([&] {
        got.push_back("persistent");
        widget.RemoveListener(later);
        engine::DestroyImmediate(owner.gameObject());
    });
    widget.AddListener(owner, [&got] { got.push_back("tied"); });
    later = widget.AddListener([&] { got.push_back("removed"); });
    // Invoke on a UIEvent logs the failure and goes on to "last", unlike the plain Invoke of
    // Event, which lets it out.
    widget.AddListener([&] { throw std::runtime_error("listener"); });
    widget.AddListener([&] { got.push_back("last"); });
    widget.Invoke();
    EXPECT_EQ(got, (Calls{"persistent", "last"}));
    EXPECT_EQ(CountLogs(engine::LogType::Exception), 1);
    // The persistent listener is still registered but is not part of this count.
    EXPECT_EQ(widget.listenerCount(), 2u);  // the throwing one and "last"
}
