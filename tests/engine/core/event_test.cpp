// Events and connections: changes to the subscribers during a raise, nested raises, connections
// that outlive their event, events that die in their own raise, and throwing handlers.
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using Calls = std::vector<std::string>;

TEST(Event, SubscribingFromAHandlerLeavesItIntactAndTheNewOnesRunFromTheNextRaise) {
  // The handler's only capture is one pointer, small enough to be stored inside the handler list
  // itself: growing the list under it must not move it.
  struct Fixture {
    Event<int> event;
    std::array<Connection, 64> added;
    int sum = 0;
    int addedCalls = 0;
  } f;
  const Connection first = f.event.Add([p = &f](int v) {
    if (!p->added[0].IsConnected()) {
      for (Connection& c : p->added) c = p->event.Add([p](int) { ++p->addedCalls; });
    }
    p->sum += v;
  });
  f.event.Raise(1);
  EXPECT_EQ(f.sum, 1);
  EXPECT_EQ(f.addedCalls, 0);
  f.event.Raise(2);
  EXPECT_EQ(f.sum, 3);
  EXPECT_EQ(f.addedCalls, 64);
  EXPECT_EQ(f.event.Count(), 65u);
}

TEST(Event, HandlersDisconnectedDuringARaiseAreNotCalledIfTheirTurnHasNotCome) {
  Event<> event;
  Calls calls;
  Connection a, b, c;
  a = event.Add([&] {
    calls.push_back("a");
    a.Reset();  // itself: the rest of this call still runs on intact captures
    c.Reset();  // a later one
    calls.push_back("a done");
  });
  b = event.Add([&] {
    calls.push_back("b");
    a.Reset();  // an earlier one, already gone: nothing happens
  });
  c = event.Add([&] { calls.push_back("c"); });
  event.Raise();
  event.Raise();
  EXPECT_EQ(calls, (Calls{"a", "a done", "b", "b"}));
  EXPECT_FALSE(a.IsConnected());
  EXPECT_TRUE(b.IsConnected());
  EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, ANestedRaiseCallsWhatIsSubscribedWhenItStartsAndFreesNothingUnderTheOuterOne) {
  Event<int> event;
  Calls calls;
  Connection late, outer;
  outer = event.Add([&](int depth) {
    calls.push_back("outer " + std::to_string(depth));
    if (depth > 0) return;
    late = event.Add([&](int d) { calls.push_back("late " + std::to_string(d)); });
    event.Raise(1);
    outer.Reset();  // freed when the outermost raise ends, not while it still runs this handler
    calls.push_back("outer 0 done");
  });
  const Connection tail = event.Add([&](int d) { calls.push_back("tail " + std::to_string(d)); });
  event.Raise(0);
  EXPECT_EQ(calls, (Calls{"outer 0", "outer 1", "tail 1", "late 1", "outer 0 done", "tail 0"}));
  calls.clear();
  event.Raise(0);
  EXPECT_EQ(calls, (Calls{"tail 0", "late 0"}));
}

TEST(Event, ConnectionsOutliveTheirEventAndAnEventMayDieInItsOwnRaise) {
  Connection kept;
  {
    Event<int> perObject;
    kept = perObject.Add([](int) {});
    EXPECT_TRUE(kept.IsConnected());
  }
  EXPECT_FALSE(kept.IsConnected());
  kept.Reset();
  kept.Reset();

  // An owner destroyed by a handler (a ball whose NewPath makes it go): the raise stops there.
  auto owner = std::make_unique<Event<int>>();
  Calls calls;
  std::string word = "handler's own state";  // long enough to live on the heap
  const Connection destroys = owner->Add([&, word](int) {
    owner.reset();
    calls.push_back(word);  // its own captures are still there
  });
  const Connection after = owner->Add([&](int) { calls.push_back("after"); });
  owner->Raise(1);
  EXPECT_EQ(calls, (Calls{word}));
  EXPECT_FALSE(destroys.IsConnected());
}

TEST(Event, MovesKeepTheSubscriptionAndCopiesHaveNone) {
  Event<> event;
  int calls = 0;
  Connection moved = event.Add([&] { ++calls; });
  Connection target = std::move(moved);
  EXPECT_FALSE(moved.IsConnected());  // NOLINT(bugprone-use-after-move): a moved-from one is empty
  const Connection copy(target);
  EXPECT_FALSE(copy.IsConnected());
  const Event<> copiedEvent(event);
  EXPECT_EQ(copiedEvent.Count(), 0u);
  event.Raise();
  EXPECT_EQ(calls, 1);
  target = event.Add([&] { calls += 10; });  // replacing drops the old subscription
  event.Raise();
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, FreeingAHandlerMayDropOtherConnectionsToTheSameEvent) {
  // A capture whose destruction drops another subscription, as a subscriber torn down with it does.
  struct DropsOnDestroy {
    Connection* other = nullptr;
    ~DropsOnDestroy() {
      if (other != nullptr) other->Reset();
    }
  };
  Event<> event;
  Connection second, third;
  auto drops = std::make_shared<DropsOnDestroy>();
  drops->other = &third;
  Connection first = event.Add([drops] {});
  drops.reset();
  second = event.Add([] {});
  third = event.Add([] {});
  first.Reset();
  EXPECT_FALSE(third.IsConnected());
  EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, AThrowingHandlerIsLoggedUnderTheEventsNameAndTheOthersAndTheRaiserGoOn) {
  LogCapture log;
  Event<int> event("ScoreUpdated handler");
  std::vector<int> seen;
  const Connection throws = event.Add([](int) { throw std::runtime_error("no label"); });
  const Connection throwsOther = event.Add([](int) { throw 42; });
  const Connection counts = event.Add([&](int v) { seen.push_back(v); });
  const Connection empty = event.Add({});
  EXPECT_FALSE(empty.IsConnected());
  event.Raise(3);
  event.Raise(4);
  EXPECT_EQ(seen, (std::vector<int>{3, 4}));
  EXPECT_TRUE(log.Contains("ScoreUpdated handler failed: no label"));
  EXPECT_TRUE(log.Contains("ScoreUpdated handler failed: unknown exception"));
  const std::vector<LogCapture::Line> lines = log.Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LogCapture::Line& l) {
    return l.text.starts_with("ScoreUpdated handler: Add with an empty handler, ignored (event.h:");
  }));
  EXPECT_EQ(log.ErrorCount(), 5);
}

}  // namespace
}  // namespace engine
