// The desktop's leaderboard service: sign-ins as set, scores kept in the store as each board's ten
// best, and the board screen that a tap or the back key closes, the back key unseen by the game.
#include "platform/desktop/desktop_leaderboards.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/store/world_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"

namespace platform {
namespace {

// Exercises the leaderboard service alone and with its board drawn in a world. Scores pass through
// the world's store as text, one entry per board, and are read back sorted from high to low. The
// screen tests share a fixture that connects scripted input, UI handling, store and service, then
// step frames so that a tap or key takes effect. The service is told to let go of the world before
// that world is destroyed.
TEST(DesktopLeaderboards, SignInsGetTheAnswerSetAndAreCalledBackAtOnce) {
  for (const bool accept : {true, false}) {
    DesktopLeaderboards service;
    service.acceptSignIn = accept;
    int answers = 0;
    service.SignIn(false, [&](bool signedIn, std::string_view error) {
      ++answers;
      EXPECT_EQ(signedIn, accept);
      // An error text comes with a refusal and is empty on success.
      EXPECT_EQ(error.empty(), accept);
    });
    // Checked with no frame stepped, so the callback must have run inside SignIn.
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(service.IsSignedIn(), accept);
  }
}

TEST(DesktopLeaderboards, KeepsEachBoardsTenBestScoresInTheStore) {
  engine::World world;
  DesktopLeaderboards service;
  service.KeepScoresIn(&engine::Store(world));
  // Twelve scores for ten places: 0 and 1 drop out, while both 7s stay because equal scores are
  // not merged.
  for (int64_t score : {5, 0, 120, 7, 7, 3, 99, 1, 2, 4, 6, 8}) service.ReportScore("best", score);
  service.ReportScore("other", 3000000000);  // beyond 32 bits
  EXPECT_EQ(service.BestScores("best"), (std::vector<int64_t>{120, 99, 8, 7, 7, 6, 5, 4, 3, 2}));
  EXPECT_EQ(service.BestScores("other"), std::vector<int64_t>{3000000000});
  EXPECT_EQ(engine::Store(world).GetString("DESKTOP_LEADERBOARD_other"), "3000000000");
  // A damaged entry loses only what cannot be read.
  engine::Store(world).SetString("DESKTOP_LEADERBOARD_best", "12,x,,-3,99999999999999999999999,4");
  // The letter, the empty field and the number too large for 64 bits are skipped; 12, -3 and 4
  // remain and are sorted again on reading.
  EXPECT_EQ(service.BestScores("best"), (std::vector<int64_t>{12, 4, -3}));
}

struct Screens {
  Screens() {
    world.GetInput().AddSource(&input);
    world.SetUiInputHandler(engine::UiInput{});
    service.KeepScoresIn(&engine::Store(world));
    service.ShowScreensIn(&world);
    world.Step();
  }
  // The body of a destructor runs before the members are destroyed, so the service drops its
  // pointer while the world still exists.
  ~Screens() { service.ShowScreensIn(nullptr); }
  engine::GameObject* Board() const { return world.Find("(leaderboard board)"); }
  // Collects the text of every label in the world; the fixture adds none itself, so the result is
  // what the board shows.
  std::vector<std::string> Labels() const {
    std::vector<engine::Text*> texts;
    world.FindComponents(texts);
    std::vector<std::string> out;
    for (const engine::Text* t : texts) out.push_back(t->text);
    return out;
  }

  DesktopLeaderboards service;  // outlives the world
  engine::ScriptedInput input;
  engine::World world{engine::WorldDesc{.fixedStep = 1.0f / 60.0f}};
};

TEST(DesktopLeaderboards, TheBoardListsTheBestScoresAndATapClosesIt) {
  Screens s;
  s.service.ShowBoard("best");
  EXPECT_TRUE(s.service.BoardShown());
  EXPECT_EQ(s.Labels(), (std::vector<std::string>{"LEADERBOARD", "No scores yet", "Tap to close"}));
  s.input.TapNextFrame({100.0f, 100.0f});
  for (int i = 0; i < 3; ++i) s.world.Step();
  EXPECT_FALSE(s.service.BoardShown());
  EXPECT_EQ(s.Board(), nullptr);

  s.service.ReportScore("best", 31);
  s.service.ReportScore("best", 47);
  s.service.ShowBoard("best");
  EXPECT_EQ(s.Labels(), (std::vector<std::string>{"LEADERBOARD", "1.   47", "2.   31", "Tap to close"}));
  // Every label lies on an opaque card, so no text of the screen under the board shows through.
  std::vector<engine::Text*> texts;
  s.world.FindComponents(texts);
  for (const engine::Text* t : texts) {
    const engine::GameObject* card = t->Object().transform.Parent();
    const auto* image = card->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr) << t->text;
    EXPECT_EQ(image->color.a, 1.0f) << t->text;
    const engine::UiRect on = card->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::UiRect label = t->Object().GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_TRUE(label.y >= on.y && label.y + label.height <= on.y + on.height) << t->text;
  }
}

// Records whether the game heard the back key.
class BackKey final : public engine::ComponentOf<BackKey> {
 public:
  void Update() override { heard += GetWorld().GetInput().KeyUp(engine::Key::Escape) ? 1 : 0; }
  int heard = 0;
};

TEST(DesktopLeaderboards, TheBackKeyClosesTheBoardAndTheGameDoesNotHearIt) {
  Screens s;
  BackKey& game = s.world.CreateObject("Game").AddComponent<BackKey>();
  s.service.ShowBoard("best");
  // The frame number is taken just before use, because the key is scripted for an absolute frame:
  // down for the next one only, and released within the three steps below.
  uint64_t next = s.world.GetTime().frameCount + 1;
  s.input.HoldKey(engine::Key::Escape, next, next);
  for (int i = 0; i < 3; ++i) s.world.Step();
  EXPECT_FALSE(s.service.BoardShown());
  EXPECT_EQ(game.heard, 0);
  // With no board up the game has it.
  next = s.world.GetTime().frameCount + 1;
  s.input.HoldKey(engine::Key::Escape, next, next);
  for (int i = 0; i < 3; ++i) s.world.Step();
  // The same key script as before is now heard once, which shows that the 0 above came from the
  // board taking the key and not from a key that never arrived.
  EXPECT_EQ(game.heard, 1);
}

}  // namespace
}  // namespace platform
