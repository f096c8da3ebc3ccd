// Event<Args...>: order, identity of handlers, and changes made while it is being raised.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Event.h"

namespace {

using Calls = std::vector<std::string>;
using IntEvent = engine::Event<int>;

// Checks Event by what its handlers write down: each appends its name and the raised value to a
// list of strings, which is compared with the expected calls in order. Plain functions carry no
// state, so they find the list through this global, which the fixture points at its own list while
// it lives. Listener objects hold the list's address themselves, and their `then` lets a handler
// add, remove or raise in the middle of a raise.
Calls* gCalls = nullptr;
// Dereferences gCalls, so it may only run while an EventTest exists.
void First(int v) {
    gCalls->push_back("first:" + std::to_string(v));
}
void Second(int v) {
    gCalls->push_back("second:" + std::to_string(v));
}

// Notes its calls as "<name>:<value>", then runs `then` if set.
struct Listener {
    std::string name;
    Calls* calls;
    // Empty by default, so {"a", &calls} makes a listener that only notes its calls.
    std::function<void(int)> then = {};
    void On(int v) {
        calls->push_back(name + ":" + std::to_string(v));
        if (then) then(v);
    }
    void Other(int v) { calls->push_back(name + ".Other:" + std::to_string(v)); }
};

// The members are public because the removal cases reach them through an EventTest&, which
// protected access from a derived test class would not allow.
class EventTest : public ::testing::Test {
public:
    EventTest() { gCalls = &calls; }
    ~EventTest() override { gCalls = nullptr; }
    // Returns a copy of the calls of this raise alone. A handler that raises again must call
    // event.Raise itself, since the clear here would wipe what the outer raise has noted.
    Calls Raise(int v) {
        calls.clear();
        event.Raise(v);
        return calls;
    }
    Calls calls;
    IntEvent event;
    Listener a{"a", &calls}, b{"b", &calls}, c{"c", &calls};
};

TEST_F(EventTest, HandlersOfEveryKindRunInTheOrderTheyWereAdded) {
    EXPECT_TRUE(Raise(0).empty()) << "an empty event does nothing";
    // Added as b, Second, lambda, a, First, so sorting by name or grouping by kind of handler
    // would give a different list.
    event.Add(&b, &Listener::On);
    event.Add(&Second);
    const IntEvent::Token token = event.Add([&](int v) { calls.push_back("lambda:" + std::to_string(v)); });
    event.Add(&a, &Listener::On);
    event.Add(&First);
    EXPECT_NE(token, 0u);
    EXPECT_EQ(event.Count(), 5u);
    EXPECT_EQ(Raise(7), (Calls{"b:7", "second:7", "lambda:7", "a:7", "first:7"}));
    calls.clear();
    // The call operator must do the same as Raise. It goes round the fixture's Raise, hence the
    // clear before it.
    event(8);
    EXPECT_EQ(calls, (Calls{"b:8", "second:8", "lambda:8", "a:8", "first:8"}));
}

TEST_F(EventTest, RemoveTakesAwayExactlyTheHandlerNamedAndIgnoresAbsentOnes) {
    // Each case starts from a.On, a.Other, b.On, First and a token handler, and removes some.
    struct Case {
        const char* what;
        std::function<void(IntEvent&, EventTest&, IntEvent::Token)> remove;
        // What a raise of 1 must still call. Each handler notes one line, so the size is also the
        // expected Count.
        Calls left;
    };
    const Case cases[] = {
        {"a.On",
         [](IntEvent& e, EventTest& t, IntEvent::Token) { e.Remove(&t.a, &Listener::On); },
         {"a.Other:1", "b:1", "first:1", "token:1"}},
        {"a.Other",
         [](IntEvent& e, EventTest& t, IntEvent::Token) { e.Remove(&t.a, &Listener::Other); },
         {"a:1", "b:1", "first:1", "token:1"}},
        {"the function",
         [](IntEvent& e, EventTest&, IntEvent::Token) { e.Remove(&First); },
         {"a:1", "a.Other:1", "b:1", "token:1"}},
        {"the token",
         [](IntEvent& e, EventTest&, IntEvent::Token token) { e.Remove(token); },
         {"a:1", "a.Other:1", "b:1", "first:1"}},
        {"absent ones",
         [](IntEvent& e, EventTest& t, IntEvent::Token token) {
             e.Remove(&t.c, &Listener::On);  // never added
             e.Remove(&Second);
             e.Remove(token + 100);
             // Zero is not a token Add gives out, and it must not match the handlers that were
             // added as methods or functions.
             e.Remove(IntEvent::Token{0});
         },
         {"a:1", "a.Other:1", "b:1", "first:1", "token:1"}},
        {"the function twice",
         [](IntEvent& e, EventTest&, IntEvent::Token) {
             e.Remove(&First);
             // The second removal finds nothing and must leave the other four alone.
             e.Remove(&First);
         },
         {"a:1", "a.Other:1", "b:1", "token:1"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh event for each case, so no case sees the removals of the one before.
        IntEvent e;
        e.Add(&a, &Listener::On);
        e.Add(&a, &Listener::Other);
        e.Add(&b, &Listener::On);
        e.Add(&First);
        const IntEvent::Token token = e.Add([this](int v) { calls.push_back("token:" + std::to_string(v)); });
        k.remove(e, *this, token);
        calls.clear();
        e.Raise(1);
        EXPECT_EQ(calls, k.left);
        EXPECT_EQ(e.Count(), k.left.size());
    }
}

TEST_F(EventTest, AHandlerAddedTwiceIsRemovedMostRecentFirst) {
    event.Add(&a, &Listener::On);
    event.Add(&b, &Listener::On);
    event.Add(&a, &Listener::On);
    EXPECT_EQ(Raise(1), (Calls{"a:1", "b:1", "a:1"}));
    // From a, b, a the last entry goes, leaving a, b. Taking the first one instead would leave b,
    // a.
    event.Remove(&a, &Listener::On);
    EXPECT_EQ(Raise(2), (Calls{"a:2", "b:2"}));
    EXPECT_TRUE(event.Contains(&a, &Listener::On));
    event.Remove(&a, &Listener::On);
    EXPECT_FALSE(event.Contains(&a, &Listener::On));
    EXPECT_EQ(Raise(3), (Calls{"b:3"}));
}

TEST_F(EventTest, AHandlerAddedDuringARaiseRunsFromTheNextRaise) {
    a.then = [&](int) {
        event.Add(&c, &Listener::On);
        a.then = nullptr;
    };
    event.Add(&a, &Listener::On);
    event.Add(&b, &Listener::On);
    // c joined the list while it was being run, yet this raise keeps to the handlers present when
    // it began.
    EXPECT_EQ(Raise(1), (Calls{"a:1", "b:1"}));
    EXPECT_EQ(Raise(2), (Calls{"a:2", "b:2", "c:2"}));
}

TEST_F(EventTest, AHandlerAddedAndRemovedWithinOneRaiseNeverRuns) {
    a.then = [&](int) { event.Add(&c, &Listener::On); };
    // b runs after a in the same raise, so it removes c while c is added but has not yet had a
    // turn.
    b.then = [&](int) { event.Remove(&c, &Listener::On); };
    event.Add(&a, &Listener::On);
    event.Add(&b, &Listener::On);
    EXPECT_EQ(Raise(1), (Calls{"a:1", "b:1"}));
    // Without this the next raise would add and remove c again, and would not show whether the
    // first removal held.
    a.then = b.then = nullptr;
    EXPECT_EQ(Raise(2), (Calls{"a:2", "b:2"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST_F(EventTest, AHandlerRemovedDuringARaiseIsNotCalledForTheRestOfIt) {
    // Handlers a, b, c in that order; one of them removes some during the first raise.
    struct Case {
        const char* what;
        char remover;
        std::vector<char> removed;
        // The calls noted by raise 1, in which the removal happens, and by raise 2 after it.
        Calls first, second;
    };
    const Case cases[] = {
        {"a removes itself", 'a', {'a'}, {"a:1", "b:1", "c:1"}, {"b:2", "c:2"}},
        {"a removes c, later in the list", 'a', {'c'}, {"a:1", "b:1"}, {"a:2", "b:2"}},
        {"c removes a, which already ran", 'c', {'a'}, {"a:1", "b:1", "c:1"}, {"b:2", "c:2"}},
        {"b removes itself and c", 'b', {'b', 'c'}, {"a:1", "b:1"}, {"a:2"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        IntEvent e;
        Listener* byName[] = {&a, &b, &c};
        for (Listener* l : byName) {
            // The listeners outlive each case. A `then` left from the previous one refers to that
            // round's byName, which is gone, and would remove handlers here too.
            l->then = nullptr;
            e.Add(l, &Listener::On);
        }
        // The letters 'a' to 'c' become the indices 0 to 2.
        byName[k.remover - 'a']->then = [&](int v) {
            // Only the first raise removes; the second shows what is left.
            if (v != 1) return;
            for (char r : k.removed) e.Remove(byName[r - 'a'], &Listener::On);
        };
        calls.clear();
        e.Raise(1);
        EXPECT_EQ(calls, k.first);
        calls.clear();
        e.Raise(2);
        EXPECT_EQ(calls, k.second);
    }
}

TEST_F(EventTest, ANestedRaiseRunsEveryLiveHandlerAndItsRemovalsHoldForTheOuterRaise) {
    a.then = [&](int v) {
        // Only the value 1 raises again, so the nested raise of 2 does not recurse without end.
        if (v == 1) event.Raise(2);
    };
    b.then = [&](int v) {
        if (v == 2) event.Remove(&c, &Listener::On);
    };
    event.Add(&a, &Listener::On);
    event.Add(&b, &Listener::On);
    event.Add(&c, &Listener::On);
    // a notes 1 and raises 2, which runs a and b; b then removes c, so the inner raise skips it.
    // Back in the outer raise only b is left to run.
    EXPECT_EQ(Raise(1), (Calls{"a:1", "a:2", "b:2", "b:1"}));
    EXPECT_EQ(event.Count(), 2u);
    EXPECT_EQ(Raise(3), (Calls{"a:3", "b:3"}));
}

}  // namespace

namespace {

// A subclass adds and removes itself through the method of its base, as game classes do.
struct DerivedListener : Listener {};

TEST_F(EventTest, AnObjectOfADerivedClassIsTheSameHandlerThroughItsBaseMethod) {
    // Hides the fixture's event of the same name, so this test works on its own one.
    IntEvent event;
    DerivedListener derived;
    derived.name = "derived";
    derived.calls = &calls;
    event.Add(&derived, &Listener::On);
    // Added through a DerivedListener pointer and looked up through a Listener pointer: both must
    // lead to the same handler.
    EXPECT_TRUE(event.Contains(static_cast<Listener*>(&derived), &Listener::On));
    event.Raise(1);
    EXPECT_EQ(calls, Calls{"derived:1"});
    event.Remove(&derived, &Listener::On);
    EXPECT_TRUE(event.Empty());
}

}  // namespace
