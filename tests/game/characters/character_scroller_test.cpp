// The carousel: its layout for any stored index, the lock tint, the panel under it, the drag
// measured from the last counted sample, the snap with its ties, the spin and the reset turn, and
// the buttons. The world steps 1/64 s, exact in binary, so drag and snap distances come out exact.
#include "game/characters/character_scroller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/world_platform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/world_store.h"
#include "game/characters/character.h"
#include "game/characters/character_manager.h"
#include "game/core/gem_manager.h"
#include "platform/desktop/desktop_platform.h"
#include "tests/support/pointer_steps.h"

namespace quintara {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::testing::PointerSteps;

constexpr float STEP = 1.0f / 64.0f;
const engine::Color BODY{0.2f, 0.4f, 0.6f, 1.0f};
const engine::Color PART{0.9f, 0.5f, 0.1f, 1.0f};
const engine::Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Vec2 FINGER{300.0f, 640.0f};

Vec2 Right(float px) { return FINGER + Vec2(px, 0.0f); }

struct ScreenSetup {
  int storedIndex = 0;
  int gems = 100;
  std::vector<std::string> bought;  // store keys of characters bought before
};

// The screen with four characters, the first free (Pearl, Ember, Mint, Ocean); its first frame
// lays the carousel out.
class Screen {
 public:
  explicit Screen(const ScreenSetup& setup = {}) {
    engine::SetPlatformServices(world, phone.Services());
    world.GetInput().AddSource(&pointer);
    world.RegisterScene(CharacterScroller::GAME_SCENE, [](engine::World& /*w*/) {});
    engine::KeyValueStore& store = engine::Store(world);
    store.SetInt(CharacterManager::CURRENT_CHARACTER_KEY, setup.storedIndex);
    store.SetInt(GemManager::GEMS, setup.gems);
    for (const std::string& key : setup.bought) store.SetInt(key, 1);
    {
      const engine::World::CreationScope scope(world);
      wallet = &world.CreateObject("GemManager").AddComponent<GemManager>();
      auto& manager = world.CreateObject("CharacterManager").AddComponent<CharacterManager>();
      for (const char* name : {"Pearl", "Ember", "Mint", "Ocean"}) manager.characters.emplace_back(&Template(name));
      scroller = &world.CreateObject("CharacterScroller").AddComponent<CharacterScroller>();
      scroller->totalCoins = &world.CreateObject("TotalCoins").AddComponent<engine::Text>();
      scroller->characterPriceText = &world.CreateObject("Price").AddComponent<engine::Text>();
      scroller->characterPriceImg = &world.CreateObject("PriceGem").AddComponent<engine::Image>();
      scroller->selectButon = &world.CreateObject("Select").AddComponent<engine::Button>();
      scroller->unlockButton = &world.CreateObject("Unlock").AddComponent<engine::Button>();
      scroller->lockButton = &world.CreateObject("Lock").AddComponent<engine::Button>();
      scroller->videoPanel = &world.CreateObject("VideoPanel");
      scroller->videoPanel->SetActive(false);
    }
    world.Step();
  }

  engine::GameObject& Copy(int i) const { return *scroller->Characters().at(static_cast<size_t>(i)).Get(); }
  float X(int i) const { return Copy(i).transform.Position().x; }
  static float Yaw(const engine::GameObject& o) { return o.transform.EulerAngles().y; }
  static engine::Color PartColor(const engine::GameObject& copy) {
    return copy.transform.Child(0)->GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetColor();
  }
  bool Spinning() const { return scroller->IsCurrentCharacterRotating(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
  // Steps until every scripted pointer sample is used.
  void RunPointer() {
    while (!pointer.Empty()) world.Step();
  }
  // Every copy where the layout put it for `current`, moved by `offset` along x.
  void ExpectRow(int current, float offset) const {
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(X(i), 3.0f * static_cast<float>(i - current) + offset, 1e-5f) << "copy " << i;
  }

  PointerSteps pointer;
  platform::DesktopPlatform phone;  // outlives the world
  engine::World world{engine::WorldDesc{.seed = 1, .fixedStep = STEP}};
  GemManager* wallet = nullptr;
  CharacterScroller* scroller = nullptr;

 private:
  engine::GameObject& Template(const char* name) {
    engine::GameObject& t = world.CreateTemplate(name);
    t.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::make_shared<engine::Material>(name, BODY));
    auto& character = t.AddComponent<Character>();
    character.characterName = name;
    character.isFree = std::string_view(name) == "Pearl";
    world.CreateObject("Part", &t)
        .AddComponent<engine::MeshRenderer>()
        .SetSharedMaterial(std::make_shared<engine::Material>("Part", PART));
    return t;
  }
};

bool Shown(const engine::Component* c) { return c != nullptr && c->Object().ActiveSelf(); }

struct CarouselTest : ::testing::Test {
  CarouselTest() { engine::log::SetQuiet(true); }
  ~CarouselTest() override { engine::log::SetQuiet(false); }
};

// ---------------------------------------------------------------------------------------------
// Layout

TEST_F(CarouselTest, TheStoredIndexIsClampedForTheLayoutAndKeptAsStored) {
  struct Case {
    int stored;
    int shown;
  };
  for (const Case c : {Case{-3, 0}, Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{9, 3}}) {
    SCOPED_TRACE(c.stored);
    engine::LogCapture log;
    Screen s({.storedIndex = c.stored});
    ASSERT_EQ(s.scroller->Characters().size(), 4u);
    EXPECT_EQ(s.scroller->CurrentCharacter(), &s.Copy(c.shown));
    s.ExpectRow(c.shown, 0.0f);
    for (int i = 0; i < 4; ++i) {
      const engine::Transform& t = s.Copy(i).transform;
      EXPECT_EQ(s.Copy(i).GetComponent<Character>()->characterSequenceNumber, i);
      EXPECT_EQ(t.Parent(), &s.scroller->Object());
      EXPECT_FLOAT_EQ(t.LocalScale().x, i == c.shown ? 1.5f : 1.0f);
      EXPECT_FLOAT_EQ(t.Position().z, i == c.shown ? 2.0f : 0.0f);
    }
    EXPECT_TRUE(s.Spinning());
    s.Frames(10);
    EXPECT_EQ(engine::Store(s.world).GetInt(CharacterManager::CURRENT_CHARACTER_KEY, 0), c.stored);
    EXPECT_EQ(log.ErrorCount(), c.stored == c.shown ? 0 : 1);
  }
}

TEST_F(CarouselTest, LockedCopiesWearTheLockTintOnTheirPartsOnly) {
  Screen s({.bought = {"MINT"}});
  EXPECT_EQ(Screen::PartColor(s.Copy(0)), PART);   // free: white leaves the colours as designed
  EXPECT_EQ(Screen::PartColor(s.Copy(1)), BLACK);  // locked
  EXPECT_EQ(Screen::PartColor(s.Copy(2)), PART);   // bought
  // The root keeps its colour, and no template's shared material is ever tinted.
  EXPECT_EQ(s.Copy(1).GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetColor(), BODY);
  EXPECT_EQ(Screen::PartColor(*CharacterManager::Instance(s.world)->characters[1]), PART);
}

TEST_F(CarouselTest, ACopyIsScaledAndPushedForwardByItsNearnessToTheCentre) {
  Screen s;
  struct Case {
    float x;
    float scale;
    float z;
  };
  // Half a space (1.5) and more from the centre: the resting size, on the row.
  for (const Case c : {Case{0.0f, 1.5f, 2.0f}, Case{0.75f, 1.25f, 1.0f}, Case{-0.75f, 1.25f, 1.0f},
                       Case{1.5f, 1.0f, 0.0f}, Case{-4.0f, 1.0f, 0.0f}}) {
    SCOPED_TRACE(c.x);
    engine::Transform& t = s.Copy(3).transform;
    t.SetPosition({c.x - 0.5f, 0.25f, 7.0f});
    s.scroller->MoveAndScale(t, {0.5f, 0.0f, 0.0f});
    EXPECT_EQ(t.Position(), Vec3(c.x, 0.25f, c.z));
    EXPECT_EQ(t.LocalScale(), Vec3(c.scale));
  }
}

// ---------------------------------------------------------------------------------------------
// The panel and the buttons

TEST_F(CarouselTest, ThePanelOffersSelectUnlockOrLockByOwnershipAndGems) {
  struct Case {
    const char* what;
    ScreenSetup setup;
    bool select, unlock, lock, price;
  };
  const Case cases[] = {
      {"free", {.storedIndex = 0, .gems = 500}, true, false, false, false},
      {"bought", {.storedIndex = 1, .gems = 0, .bought = {"EMBER"}}, true, false, false, false},
      {"affordable at exactly the price", {.storedIndex = 1, .gems = 200}, false, true, false, true},
      {"one gem short", {.storedIndex = 1, .gems = 199}, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen s(c.setup);
    s.Frames(1);
    const CharacterScroller& ui = *s.scroller;
    EXPECT_EQ(ui.totalCoins->text, std::to_string(c.setup.gems));
    EXPECT_EQ(Shown(ui.selectButon.Get()), c.select);
    EXPECT_EQ(Shown(ui.unlockButton.Get()), c.unlock);
    EXPECT_EQ(Shown(ui.lockButton.Get()), c.lock);
    EXPECT_EQ(Shown(ui.characterPriceText.Get()), c.price);
    EXPECT_EQ(Shown(ui.characterPriceImg.Get()), c.price);
    if (c.price) {
      EXPECT_EQ(ui.characterPriceText->text, "200");
    }
  }
}

TEST_F(CarouselTest, UnlockBuysWithTwoHundredGemsAndNotWithOneHundredNinetyNine) {
  {
    Screen s({.storedIndex = 1, .gems = 199});
    s.scroller->UnlockButton();
    s.Frames(1);
    EXPECT_EQ(s.wallet->CollectedGems(), 199);
    EXPECT_EQ(engine::Store(s.world).GetInt("EMBER", 0), 0);
    EXPECT_EQ(Screen::PartColor(s.Copy(1)), BLACK);
    EXPECT_TRUE(Shown(s.scroller->lockButton.Get()));
    EXPECT_TRUE(s.phone.activity.Calls().empty());
  }
  Screen s({.storedIndex = 1, .gems = 200});
  s.scroller->UnlockButton();
  EXPECT_EQ(s.wallet->CollectedGems(), 0);
  EXPECT_EQ(engine::Store(s.world).GetInt("EMBER", 0), 1);
  EXPECT_EQ(Screen::PartColor(s.Copy(1)), PART);
  EXPECT_TRUE(Shown(s.scroller->selectButon.Get()));
  EXPECT_FALSE(Shown(s.scroller->unlockButton.Get()));
  ASSERT_EQ(s.phone.activity.Calls().size(), 2u);
  EXPECT_EQ(std::get<std::string>(s.phone.activity.Calls().front().args.at(0)), "unluck_ball_cost_diamond");
  EXPECT_EQ(s.phone.activity.Calls().back().method, "shakePhone");  // the purchase is felt
  s.Frames(1);                                                      // the refresh keeps it so with 0 gems left
  EXPECT_TRUE(Shown(s.scroller->selectButon.Get()));
  EXPECT_FALSE(Shown(s.scroller->lockButton.Get()));
  EXPECT_FALSE(Shown(s.scroller->characterPriceText.Get()));
}

TEST_F(CarouselTest, SelectStoresTheCentredCharacterAndGoesToTheGame) {
  Screen s({.storedIndex = 9, .bought = {"OCEAN"}});
  s.scroller->SelectButton();
  EXPECT_EQ(engine::Store(s.world).GetInt(CharacterManager::CURRENT_CHARACTER_KEY, 0), 3);
  s.Frames(1);
  EXPECT_EQ(s.world.ActiveSceneName(), CharacterScroller::GAME_SCENE);
}

TEST_F(CarouselTest, TheLockButtonOpensTheVideoPanelAndItsCloseButtonHidesIt) {
  Screen s({.storedIndex = 1, .gems = 0});
  s.scroller->LockButton();
  EXPECT_TRUE(s.scroller->videoPanel->ActiveSelf());
  s.scroller->CloseVideoPanel();
  EXPECT_FALSE(s.scroller->videoPanel->ActiveSelf());
}

// ---------------------------------------------------------------------------------------------
// Drag

TEST_F(CarouselTest, SamplesOneFrameApartMoveTheRowOneUnitPerFortyPixels) {
  Screen s({.storedIndex = 1});
  s.pointer.Add(PointerSteps::Down, FINGER);
  s.pointer.Add(PointerSteps::Held, Right(40.0f));
  s.pointer.Add(PointerSteps::Held, Right(-40.0f));  // back and on: 80 px to the left
  s.RunPointer();
  s.ExpectRow(1, -1.0f);
  EXPECT_FALSE(s.Spinning());  // a counted step stops the spin
  // Moved off the centre by a third of half a space: a third of the way down in size and forward.
  EXPECT_FLOAT_EQ(s.Copy(1).transform.LocalScale().x, 1.0f + 0.5f / 3.0f);
  EXPECT_FLOAT_EQ(s.Copy(1).transform.Position().z, 2.0f / 3.0f);
}

TEST_F(CarouselTest, ACountedStepIsMeasuredFromTheLastCountedSample) {
  Screen s({.storedIndex = 1});
  s.pointer.Add(PointerSteps::Down, FINGER);
  for (const float px : {2.0f, 4.0f}) s.pointer.Add(PointerSteps::Held, Right(px));  // under the threshold
  s.pointer.Add(PointerSteps::Held, Right(6.0f));
  s.RunPointer();
  // 6 px over 3 frames, times one frame: 6 / 3 / 40 units, less than the finger's 6 / 40.
  s.ExpectRow(1, 0.05f);
  s.pointer.Add(PointerSteps::Held, Right(46.0f));  // 40 px more, from the sample that counted
  s.RunPointer();
  s.ExpectRow(1, 1.05f);
}

TEST_F(CarouselTest, ATapOrAStepUnderTheThresholdsNeitherMovesNorSnaps) {
  struct Case {
    const char* what;
    Vec2 to;
  };
  for (const Case c : {Case{"tap", FINGER}, Case{"4 px", Right(4.0f)}, Case{"31 px up", Right(40.0f) + Vec2(0, 31)}}) {
    SCOPED_TRACE(c.what);
    Screen s({.storedIndex = 1});
    const float yaw = Screen::Yaw(s.Copy(1));
    s.pointer.Drag(FINGER, {c.to});
    s.RunPointer();
    s.Frames(30);
    s.ExpectRow(1, 0.0f);
    EXPECT_EQ(s.scroller->CurrentCharacter(), &s.Copy(1));
    EXPECT_TRUE(s.Spinning());
    EXPECT_GT(Screen::Yaw(s.Copy(1)), yaw);
  }
}

TEST_F(CarouselTest, ASampleWithNoGameTimeSinceTheLastIsSkippedNotDividedBy) {
  Screen s({.storedIndex = 1});
  s.world.GetTime().timeScale = 0.0f;
  s.pointer.Add(PointerSteps::Down, FINGER);
  s.pointer.Add(PointerSteps::Held, Right(40.0f));
  s.RunPointer();
  s.ExpectRow(1, 0.0f);
  EXPECT_TRUE(s.Spinning());
  s.world.GetTime().timeScale = 1.0f;
  s.pointer.Add(PointerSteps::Held, Right(80.0f));  // one frame of game time since the press
  s.RunPointer();
  s.ExpectRow(1, 2.0f);
}

// ---------------------------------------------------------------------------------------------
// Snap

TEST_F(CarouselTest, AReleaseExactlyBetweenTwoCopiesSnapsToTheEarlierInSnapTime) {
  struct Case {
    float px;     // one step of 60 px moves the row half a space
    int earlier;  // of the two copies either side of the centre
  };
  for (const Case c : {Case{-60.0f, 1}, Case{60.0f, 0}}) {
    SCOPED_TRACE(c.px);
    Screen s({.storedIndex = 1});
    s.pointer.Drag(FINGER, {Right(c.px)});
    s.RunPointer();  // the release frame makes the first snap step
    EXPECT_EQ(s.scroller->CurrentCharacter(), &s.Copy(c.earlier));
    // 1.5 units in 0.3 s: 19.2 steps of 1/64 s, so the 20th lands it.
    s.Frames(18);
    EXPECT_NE(s.X(c.earlier), 0.0f);
    s.Frames(1);
    s.ExpectRow(c.earlier, 0.0f);
    EXPECT_EQ(s.Copy(c.earlier).transform.LocalScale(), Vec3(1.5f));
    EXPECT_FALSE(s.Spinning());
    s.Frames(1);
    EXPECT_TRUE(s.Spinning());  // the new current one spins once the snap has ended
  }
}

TEST_F(CarouselTest, DraggingPastTheEndsIsNotLimitedAndTheNearestEndSnapsBack) {
  Screen s;
  s.pointer.Drag(FINGER, {Right(40.0f), Right(80.0f), Right(120.0f), Right(160.0f), Right(200.0f)});
  s.RunPointer();
  EXPECT_EQ(s.scroller->CurrentCharacter(), &s.Copy(0));
  s.Frames(20);
  s.ExpectRow(0, 0.0f);
}

TEST_F(CarouselTest, TouchingDuringASnapDoesNotCancelItAndTheMovesAddUp) {
  Screen s({.storedIndex = 1});
  s.pointer.Drag(FINGER, {Right(-60.0f)});
  s.RunPointer();  // snapping 1.5 units back to copy 1
  s.Frames(5);
  s.pointer.Add(PointerSteps::Down, FINGER);
  s.pointer.Add(PointerSteps::Held, Right(-40.0f));  // one unit to the left, held
  s.Frames(30);
  s.ExpectRow(1, -1.0f);
}

// ---------------------------------------------------------------------------------------------
// Spin and the reset turn

TEST_F(CarouselTest, TheResetTurnFrom350RunsBackThroughTheNumbersIn350Over180Seconds) {
  Screen s({.storedIndex = 1});
  engine::GameObject& current = s.Copy(1);
  s.pointer.Add(PointerSteps::Down, FINGER);
  s.RunPointer();
  current.transform.SetEulerAngles({0.0f, 350.0f, 0.0f});
  s.pointer.Add(PointerSteps::Held, Right(40.0f));  // counts: the spin stops and the reset turn starts
  s.RunPointer();                                   // and holds still from here on
  const double began = s.world.GetTime().time - STEP;
  EXPECT_NEAR(Screen::Yaw(current), 350.0f - 180.0f * STEP, 1e-3f);
  const double seconds = 350.0 / 180.0;
  while (s.world.GetTime().time < began + 1.0) s.world.Step();
  EXPECT_NEAR(Screen::Yaw(current), 170.0f, 1e-2f);  // not the short way up through 360
  while (s.world.GetTime().time + STEP < began + seconds) s.world.Step();
  EXPECT_GT(Screen::Yaw(current), 0.5f);
  s.world.Step();
  EXPECT_NEAR(Screen::Yaw(current), 0.0f, 1e-3f);
  s.Frames(10);
  EXPECT_NEAR(Screen::Yaw(current), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace quintara
