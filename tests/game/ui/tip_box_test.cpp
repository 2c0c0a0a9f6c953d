// The tip box: each of the six message forms from its start to its end, hidden on arrival only by
// the start-and-end form, overlapping flights, the lookups before the first frame and a box that
// lacks its parts.
#include "game/ui/tip_box.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/tween/ease.h"
#include "tests/support/stamped_log.h"
#include "tests/support/ui_fixture.h"

namespace quintara {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::testing::MakeRect;

struct TipBoxTest : engine::testing::UiTest {
  GameObject& box = MakeRect(world, "TipBox", root, {.size = {520, 80}}).Object();
  engine::Text& label = world.CreateObject("Text", &box).AddComponent<engine::Text>();
  TipBox& tip = box.AddComponent<TipBox>();
  GameObject& from = MakeRect(world, "from", root, {.position = {120, 50}}).Object();
  GameObject& to = MakeRect(world, "to", root, {.position = {-150, -320}}).Object();
  int calls = 0;

  TipBoxTest() { tip.msgText = &label; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
  Vec2 At() const { return box.GetComponent<engine::RectTransform>()->anchoredPosition; }
  TipBox::Callback Count() {
    return [this] { ++calls; };
  }
};

TEST_F(TipBoxTest, HidesItselfAndFindsItsPartsBeforeTheFirstFrame) {
  EXPECT_EQ(TipBox::Instance(world), &tip);
  EXPECT_TRUE(box.ActiveSelf());
  Frames(1);
  EXPECT_FALSE(box.ActiveSelf());
  EXPECT_EQ(tip.rectTrans.Get(), box.GetComponent<engine::RectTransform>());
  EXPECT_EQ(tip.canvasTran.Get(), &root);
  world.DestroyImmediate(&box);
  EXPECT_EQ(TipBox::Instance(world), nullptr);
}

// Each form with a one-second flight (the start-and-end form with its usual 0.3 s): where the box
// starts, where the default ease (quadratic out: three quarters of the way at half time) has it
// half way, where it lands, whether it is hidden on arrival, and the callback run once, then.
TEST_F(TipBoxTest, EachFormFliesFromItsStartToItsEnd) {
  struct Case {
    const char* what;
    std::function<void(TipBoxTest&, TipBox::Callback)> send;
    Vec2 start, end;
    int frames;  // of the flight, at 60 a second
    bool hiddenOnArrival;
  };
  const Case cases[] = {
      {"text only: y from -100 to 300",
       [](TipBoxTest& t, auto cb) { t.tip.ShowMessage("a", 1.0f, cb); },
       {0, -100},
       {0, 300},
       60,
       false},
      {"from a target: y to 300",
       [](TipBoxTest& t, auto cb) { t.tip.ShowMessage("a", t.from, 1.0f, cb); },
       {120, 50},
       {120, 300},
       60,
       false},
      {"from a target: y to an end, not by an offset",
       [](TipBoxTest& t, auto cb) { t.tip.ShowMessage("a", t.from, int32_t{-200}, 1.0f, cb); },
       {120, 50},
       {120, -200},
       60,
       false},
      {"from a target to a point",
       [](TipBoxTest& t, auto cb) { t.tip.ShowMessage("a", t.from, Vec2(-80, 400), 1.0f, cb); },
       {120, 50},
       {-80, 400},
       60,
       false},
      {"from a point to a point, hidden on arrival",
       [](TipBoxTest& t, auto cb) { t.tip.ShowMessage("暂无广告", Vec2(0, -600), Vec2(0, -200), 0.3f, cb); },
       {0, -600},
       {0, -200},
       18,
       true},
      {"from a target to a target",
       [](TipBoxTest& t, auto cb) { t.tip.ShowMessage("a", t.from, t.to, 1.0f, cb); },
       {120, 50},
       {-150, -320},
       60,
       false},
  };
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tip.MovingComplete();
    box.GetComponent<engine::RectTransform>()->anchoredPosition = {999, 999};
    label.text.clear();
    calls = 0;
    c.send(*this, Count());
    EXPECT_TRUE(box.ActiveSelf());
    EXPECT_FALSE(label.text.empty());
    EXPECT_EQ(At(), c.start);

    Frames(c.frames / 2);
    const float k = engine::EvaluateEase(engine::Ease::OutQuad, 0.5f);
    EXPECT_NEAR(At().x, c.start.x + (c.end.x - c.start.x) * k, 1e-2f);
    EXPECT_NEAR(At().y, c.start.y + (c.end.y - c.start.y) * k, 1e-2f);
    Frames(c.frames / 2 - 1);
    EXPECT_TRUE(box.ActiveSelf());
    EXPECT_EQ(calls, 0);

    Frames(1);
    EXPECT_EQ(At(), c.end);
    EXPECT_EQ(box.ActiveSelf(), !c.hiddenOnArrival);
    EXPECT_EQ(calls, 1);
    Frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(At(), c.end);
  }
}

TEST_F(TipBoxTest, TheNoAdsNoticeShowsAtItsStartAndIsGoneOnArrivalWithoutACallback) {
  Frames(1);
  tip.ShowMessage("暂无广告", Vec2(0, -600), Vec2(0, -200), 0.3f);
  EXPECT_EQ(label.text, "暂无广告");
  EXPECT_EQ(At(), Vec2(0, -600));
  Frames(17);
  EXPECT_TRUE(box.ActiveSelf());
  Frames(1);
  EXPECT_EQ(At(), Vec2(0, -200));
  EXPECT_FALSE(box.ActiveSelf());
}

TEST_F(TipBoxTest, AMessageSentBeforeTheFirstFrameIsNotHiddenByIt) {
  tip.ShowMessage("early");
  Frames(60);
  EXPECT_TRUE(box.ActiveSelf());
  EXPECT_EQ(At(), Vec2(0, 300));
}

// A new message leaves the one still flying alone: both move the box until each ends, the later
// one writing last, and each calls back at its own end.
TEST_F(TipBoxTest, OverlappingMessagesBothRunToTheirEnds) {
  Frames(1);
  int first = 0, second = 0;
  tip.ShowMessage("first", 1.0f, [&] { ++first; });
  Frames(30);
  tip.ShowMessage("second", Vec2(0, 0), Vec2(200, 0), 1.0f, [&] { ++second; });
  EXPECT_EQ(label.text, "second");
  Frames(30);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(box.ActiveSelf());
  Frames(30);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(At(), Vec2(200, 0));
  EXPECT_FALSE(box.ActiveSelf());
}

TEST_F(TipBoxTest, MovingCompleteHidesThenCallsBackAndBaseSettingShowsTheText) {
  Frames(1);
  tip.BaseSetting("hello");
  EXPECT_TRUE(box.ActiveSelf());
  EXPECT_EQ(label.text, "hello");
  bool hiddenFirst = false;
  tip.MovingComplete([&] { hiddenFirst = !box.ActiveSelf(); });
  EXPECT_TRUE(hiddenFirst);
  tip.BaseSetting("again");
  tip.MovingComplete();
  EXPECT_FALSE(box.ActiveSelf());
  tip.MovingComplete(TipBox::Callback{});  // no callback: hiding is all
  EXPECT_FALSE(box.ActiveSelf());
}

TEST_F(TipBoxTest, ABoxWithoutItsLabelOrRectSaysSoAndStaysSafe) {
  Frames(1);
  tip.msgText = nullptr;
  engine::LogCapture log;
  tip.ShowMessage("no label", 0.5f, Count());
  EXPECT_TRUE(
      engine::testing::StampedContains(log, "tip box \"TipBox\" has no msgText; \"no label\" shown without its text"));
  Frames(30);
  EXPECT_EQ(calls, 1);  // the flight goes on without the text

  GameObject& bare = world.CreateObject("Bare", &root);
  TipBox& lost = bare.AddComponent<TipBox>();
  Frames(1);
  lost.ShowMessage("nowhere", 0.5f, Count());
  EXPECT_TRUE(
      engine::testing::StampedContains(log, "tip box \"Bare\" has no RectTransform; message \"nowhere\" not shown"));
  Frames(60);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log.ErrorCount(), 2);
}

}  // namespace
}  // namespace quintara
