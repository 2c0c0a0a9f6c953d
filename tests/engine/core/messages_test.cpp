// Messages from other threads reach a named method of the active object of that name.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "tests/support/recorder.h"

namespace engine {
namespace {

// Posts messages to a world's queue and checks what the next Step does with them. Posting only
// queues; the target object is found by name and its ReceiveMessage called during Step, so the
// tests look at the queue, the log or the receiver on either side of that call. Receiver is the
// usual target: it keeps the texts sent to one method name and answers false to others, which
// counts as not handled.
class Receiver : public ComponentOf<Receiver> {
 public:
  std::vector<std::string> got;
  bool ReceiveMessage(std::string_view method, const std::string& text) override {
    if (method != "OnVideoCallBack") return false;
    got.push_back(text);
    return true;
  }
};

TEST(Messages, QueuedFromAnyThreadDeliveredOnTheMainThreadInOrder) {
  World world(testing::TestWorld());
  auto& r = world.CreateObject("(callback)").AddComponent<Receiver>();
  std::thread sender([&] {
    for (int i = 0; i < 3; ++i) world.Messages().Post("(callback)", "OnVideoCallBack", std::to_string(i));
  });
  // Joining first means all three posts are done, so the empty list below shows that posting
  // itself delivers nothing, and reading it cannot race with the sender.
  sender.join();
  EXPECT_TRUE(r.got.empty());
  world.Step();
  EXPECT_EQ(r.got, (std::vector<std::string>{"0", "1", "2"}));
}

// Other programs send them: one too big is refused, and a flood past the bound is dropped until
// the next frame, with one line for the whole burst; what was queued is delivered.
TEST(Messages, AnOversizeMessageIsRefusedAndAFloodIsDroppedPastTheBound) {
  World world(testing::TestWorld());
  auto& r = world.CreateObject("(callback)").AddComponent<Receiver>();
  LogCapture log;
  world.Messages().Post("(callback)", "OnVideoCallBack", std::string(MessageQueue::MAX_MESSAGE_BYTES, 'x'));
  EXPECT_EQ(world.Messages().Pending(), 0u);
  ASSERT_EQ(log.ErrorCount(), 1);
  // The size counts the names as well as the text: 65561 is 10 for "(callback)", 15 for
  // "OnVideoCallBack" and 65536 for the text. A text of exactly MAX_MESSAGE_BYTES is therefore
  // already too big.
  EXPECT_TRUE(log.Lines()[0].text.starts_with("message (callback).OnVideoCallBack: 65561 bytes, over the limit"));
  // The second round shows that a Step makes room again and that a new burst gets its own log
  // line.
  for (size_t round = 0; round < 2; ++round) {
    log.Clear();
    for (size_t i = 0; i < MessageQueue::MAX_QUEUED + 500; ++i)
      world.Messages().Post("(callback)", "OnVideoCallBack", "{}");
    EXPECT_EQ(world.Messages().Pending(), MessageQueue::MAX_QUEUED);
    EXPECT_EQ(log.ErrorCount(), 1) << "one line a burst";
    world.Step();
    EXPECT_EQ(r.got.size(), (round + 1) * MessageQueue::MAX_QUEUED);
  }
}

TEST(Messages, UnknownObjectOrMethodGivesOneErrorLine) {
  World world(testing::TestWorld());
  world.CreateObject("(callback)").AddComponent<Receiver>();
  GameObject& hidden = world.CreateObject("hidden");
  hidden.AddComponent<Receiver>();
  hidden.SetActive(false);
  LogCapture log;
  world.Messages().Post("nobody", "OnVideoCallBack", "{}");
  world.Messages().Post("(callback)", "NoSuchMethod", "{}");
  // This object has a component that takes the method, so being inactive is all that makes the
  // delivery fail.
  world.Messages().Post("hidden", "OnVideoCallBack", "{}");
  world.Step();
  EXPECT_EQ(log.ErrorCount(), 3);
  // The prefix stops before the source line number, so edits to messages.cpp don't break the test.
  const std::string expected =
      "message (callback).NoSuchMethod: no method \"NoSuchMethod\" on \"(callback)\" (messages.cpp:";
  const auto lines = log.Lines();
  EXPECT_TRUE(
      std::any_of(lines.begin(), lines.end(), [&](const LogCapture::Line& l) { return l.text.starts_with(expected); }));
}

// A handler that grows its own object's component list, and one that throws.
class Growing : public ComponentOf<Growing> {
 public:
  bool ReceiveMessage(std::string_view method, const std::string& text) override {
    if (method == "Grow") {
      for (int i = 0; i < 8; ++i) Object().AddComponent<Receiver>();
      return true;
    }
    if (method == "Fail") throw std::runtime_error(text);
    return false;
  }
};

TEST(Messages, AHandlerMayAddComponentsAndOneThatThrowsGivesOnlyItsOwnError) {
  World world(testing::TestWorld());
  GameObject& target = world.CreateObject("target");
  target.AddComponent<Growing>();
  LogCapture log;
  world.Messages().Post("target", "Grow", "");
  // Growing answers false to this method, so the message can only be taken by a Receiver that the
  // message before it added.
  world.Messages().Post("target", "OnVideoCallBack", "after growing");
  world.Messages().Post("target", "Fail", "boom");
  world.Step();
  // Growing itself plus the eight added Receivers.
  EXPECT_EQ(target.Components().size(), 9u);
  EXPECT_EQ(target.GetComponent<Receiver>()->got, (std::vector<std::string>{"after growing"}));
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("message failed: boom"));
}

}  // namespace
}  // namespace engine
