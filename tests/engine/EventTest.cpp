#include "platform/engine/Event.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace vyr {
namespace {

using Calls = std::vector<std::string>;

// An event with three handlers that write to one log; a test reconfigures them through the
// hooks to act during a dispatch.
class EventTest : public testing::Test {
protected:
    Event<int> event;
    Calls calls;

    SubscriptionId add(const std::string& name, std::function<void()> during = {}) {
        return event.subscribe([this, name, during](int value) {
            calls.push_back(name + std::to_string(value));
            if (during)
                during();
        });
    }
};

TEST_F(EventTest, dispatchCallsEveryHandlerOnceInSubscriptionOrder) {
    EXPECT_FALSE(event.hasSubscribers());
    event.invoke(0); // nobody listening is fine
    add("a");
    add("b");
    add("c");
    EXPECT_TRUE(event.hasSubscribers());
    EXPECT_EQ(event.subscriberCount(), 3u);
    event.invoke(1);
    event.invoke(2);
    EXPECT_EQ(calls, (Calls{"a1", "b1", "c1", "a2", "b2", "c2"}));
}

TEST_F(EventTest, unsubscribeRemovesOnlyThatHandler) {
    add("a");
    SubscriptionId b = add("b");
    add("c");
    event.unsubscribe(b);
    EXPECT_EQ(event.subscriberCount(), 2u);
    event.invoke(1);
    EXPECT_EQ(calls, (Calls{"a1", "c1"}));
}

TEST_F(EventTest, unsubscribingAnIdThatIsNotSubscribedIsHarmless) {
    SubscriptionId a = add("a");
    add("b");
    event.unsubscribe(a);
    event.unsubscribe(a); // a screen disabled twice
    event.unsubscribe(0);
    event.unsubscribe(a + 1000);
    event.invoke(1);
    EXPECT_EQ(calls, (Calls{"b1"}));
}

TEST_F(EventTest, sameHandlerSubscribedTwiceRunsTwiceAndLeavesOneAtATime) {
    SubscriptionId first = add("a");
    SubscriptionId second = add("a");
    EXPECT_NE(first, second);
    event.invoke(1);
    event.unsubscribe(first);
    event.invoke(2);
    EXPECT_EQ(calls, (Calls{"a1", "a1", "a2"}));
}

TEST_F(EventTest, idsOfClearedSubscriptionsDoNotRemoveLaterOnes) {
    SubscriptionId old = add("a");
    event.clear();
    EXPECT_FALSE(event.hasSubscribers());
    SubscriptionId fresh = add("b");
    EXPECT_NE(old, fresh);
    event.unsubscribe(old); // a stale id kept by someone from before the clear
    event.invoke(1);
    EXPECT_EQ(calls, (Calls{"b1"}));
}

// What a handler does during the first dispatch: every case subscribes a, b, c and dispatches
// twice; the first dispatch keeps the list it started with, the second sees the change.
struct DuringCase {
    const char* name;
    int actor; // the handler that acts: 0 a, 1 b, 2 c
    enum Action { UnsubscribeSelf, UnsubscribeNext, UnsubscribePrevious, SubscribeNew, Clear };
    Action action;
    Calls calls;
};

void PrintTo(const DuringCase& c, std::ostream* os) {
    *os << c.name;
}

const DuringCase duringCases[] = {
    {.name = "handlerUnsubscribingItselfStillLetsTheRestRun",
     .actor = 1,
     .action = DuringCase::UnsubscribeSelf,
     .calls = {"a1", "b1", "c1", "a2", "c2"}},
    {.name = "handlerUnsubscribingALaterOneDoesNotSkipItThisTime",
     .actor = 0,
     .action = DuringCase::UnsubscribeNext,
     .calls = {"a1", "b1", "c1", "a2", "c2"}},
    {.name = "handlerUnsubscribingAnEarlierOneAffectsOnlyTheNextDispatch",
     .actor = 2,
     .action = DuringCase::UnsubscribePrevious,
     .calls = {"a1", "b1", "c1", "a2", "c2"}},
    {.name = "handlerSubscribingANewOneReachesItFromTheNextDispatch",
     .actor = 0,
     .action = DuringCase::SubscribeNew,
     .calls = {"a1", "b1", "c1", "a2", "b2", "c2", "new2"}},
    {.name = "handlerClearingTheEventStillLetsTheRestRun",
     .actor = 0,
     .action = DuringCase::Clear,
     .calls = {"a1", "b1", "c1"}},
};

class EventDuringDispatchTest : public EventTest, public testing::WithParamInterface<DuringCase> {};

TEST_P(EventDuringDispatchTest, changesReachOnlyTheNextDispatch) {
    const DuringCase& c = GetParam();
    const char* names[] = {"a", "b", "c"};
    SubscriptionId ids[3] = {};
    bool acted = false;
    for (int i = 0; i < 3; ++i) {
        const std::string name = names[i];
        std::function<void()> during;
        if (i == c.actor)
            during = [&, i] {
                if (acted)
                    return;
                acted = true;
                switch (c.action) {
                case DuringCase::UnsubscribeSelf: event.unsubscribe(ids[i]); break;
                case DuringCase::UnsubscribeNext: event.unsubscribe(ids[i + 1]); break;
                case DuringCase::UnsubscribePrevious: event.unsubscribe(ids[i - 1]); break;
                case DuringCase::SubscribeNew: add("new"); break;
                case DuringCase::Clear: event.clear(); break;
                }
            };
        ids[i] = add(name, during);
    }
    event.invoke(1);
    event.invoke(2);
    EXPECT_EQ(calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Cases, EventDuringDispatchTest, testing::ValuesIn(duringCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventTest, dispatchFromInsideAHandlerUsesTheListOfThatMoment) {
    // A handler that raises the event again after unsubscribing itself: the inner dispatch
    // already goes without it, the outer one keeps its own list.
    SubscriptionId a = 0;
    a = add("a", [&] {
        if (calls.size() > 1)
            return;
        event.unsubscribe(a);
        event.invoke(2);
    });
    add("b");
    event.invoke(1);
    EXPECT_EQ(calls, (Calls{"a1", "b2", "b1"}));
}

TEST_F(EventTest, handlersReceiveEveryArgumentInOrder) {
    Event<const std::string&, int, float> scored;
    std::vector<std::string> seen;
    scored.subscribe([&](const std::string& who, int points, float multiplier) {
        seen.push_back(who + " " + std::to_string(points) + " x" + std::to_string(multiplier));
    });
    scored.subscribe([&](const std::string& who, int, float) { seen.push_back("also " + who); });
    scored.invoke("Vorn", 120, 1.5f);
    EXPECT_EQ(seen, (std::vector<std::string>{"Vorn 120 x1.500000", "also Vorn"}));
}

TEST_F(EventTest, eachHandlerGetsItsOwnCopyOfAnArgumentTakenByValue) {
    // A handler that moves its argument away must not empty it for the next one.
    Event<std::string> named;
    std::vector<std::string> kept;
    named.subscribe([&](std::string name) { kept.push_back(std::move(name)); });
    named.subscribe([&](std::string name) { kept.push_back(std::move(name)); });
    named.invoke("Quorvel district");
    EXPECT_EQ(kept, (std::vector<std::string>{"Quorvel district", "Quorvel district"}));
}

TEST_F(EventTest, eventWithoutArgumentsDispatches) {
    Event<> tick;
    int count = 0;
    tick.subscribe([&] { ++count; });
    tick.invoke();
    tick.invoke();
    EXPECT_EQ(count, 2);
}

} // namespace
} // namespace vyr
