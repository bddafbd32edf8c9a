/*
 * Checks how an event calls its handlers when the list changes, a subscriber dies or a handler
 * throws in the middle of a raise. A raise works on the handlers present when it began: additions
 * wait for the next raise, while removals count at once. Subscriptions come in two kinds,
 * anonymous ones removed by token and keyed ones tied to an owning component and a name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Event.h"
#include "support/TestEngine.h"

namespace dots::platform {
namespace {

using ::testing::ElementsAre;

class Subscriber : public Component {};

TEST(Event, RaisesInSubscriptionOrderAndNothingWithoutHandlers) {
  Event<int> event;
  event.Raise(1);
  std::vector<std::string> calls;
  event.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
  event.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
  event.Raise(7);
  EXPECT_THAT(calls, ElementsAre("a7", "b7"));
}

TEST(Event, KeyedSubscriptionIsAddedOnce) {
  dots::testing::TestEngine t;
  Subscriber* owner = t.CreateObject()->AddComponent<Subscriber>();
  Event<> event;
  int calls = 0;
  EXPECT_TRUE(event.Add(*owner, "h", [&] { ++calls; }));
  // The refused handler would add 100, so a final count of 1 also proves that it was neither
  // stored nor swapped in.
  EXPECT_FALSE(event.Add(*owner, "h", [&] { calls += 100; }));
  event.Remove(*owner, "h");
  EXPECT_TRUE(event.Add(*owner, "h", [&] { ++calls; }));
  event.Raise();
  EXPECT_EQ(calls, 1);
}

TEST(Event, ChangesDuringARaiseApplyToTheSnapshot) {
  Event<> event;
  std::vector<std::string> calls;
  // Declared ahead of the first handler, which captures it by reference, because the token only
  // gets its value once the second handler is added.
  EventToken b;
  event.Add([&] {
    calls.push_back("a");
    event.Remove(b);                               // not run yet: skipped
    event.Add([&] { calls.push_back("added"); });  // runs from the next raise
  });
  b = event.Add([&] { calls.push_back("b"); });
  event.Raise();
  EXPECT_THAT(calls, ElementsAre("a"));
  calls.clear();
  event.Raise();
  EXPECT_THAT(calls, ElementsAre("a", "added"));
}

TEST(Event, RemoveAndAddAgainDuringARaiseKeepsOneSubscription) {
  dots::testing::TestEngine t;
  Subscriber* owner = t.CreateObject()->AddComponent<Subscriber>();
  Event<> event;
  int calls = 0;
  event.Add(*owner, "h", [&] {
    ++calls;
    // The running handler removes itself and then goes on using its captures, so the event has to
    // keep the closure alive until the call returns.
    event.Remove(*owner, "h");
    event.Add(*owner, "h", [&] { ++calls; });
  });
  event.Raise();
  event.Raise();
  // The first raise runs the original handler and the second runs its replacement, one call each.
  // A replacement that ran in the raise that added it would push the count higher.
  EXPECT_EQ(calls, 2);
}

TEST(Event, DestroyedSubscriberIsSkippedAndDropped) {
  dots::testing::TestEngine t;
  Subscriber* owner = t.CreateObject()->AddComponent<Subscriber>();
  Event<> event;
  int calls = 0;
  event.Add(*owner, "h", [&] { ++calls; });
  Object::Destroy(owner);
  // No frame is stepped after Destroy, so it is the raise itself that notices the dead owner and
  // drops the subscription.
  event.Raise();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(event.HasHandlers());
}

TEST(Event, ThrowingHandlerIsLoggedAndTheRestStillRun) {
  dots::testing::TestEngine t;
  Event<> event;
  int calls = 0;
  event.Add([] { throw std::runtime_error("handler failed"); });
  event.Add([&] { ++calls; });
  event.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "handler failed"));
}

TEST(Event, NestedRaiseSeesTheSameList) {
  Event<int> event;
  std::vector<int> seen;
  event.Add([&](int depth) {
    seen.push_back(depth);
    if (depth == 0) event.Raise(1);
  });
  event.Add([&](int depth) { seen.push_back(10 + depth); });
  event.Raise(0);
  // The outer raise records 0, the nested one runs both handlers and records 1 and 11, then the
  // outer one resumes with 10.
  EXPECT_THAT(seen, ElementsAre(0, 1, 11, 10));
}

}  // namespace
}  // namespace dots::platform
