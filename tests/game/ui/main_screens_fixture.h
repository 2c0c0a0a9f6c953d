// "Main" played through its screens: buttons pressed where a finger would press them, through the
// UI's hit-testing, with rewarded videos available unless a test says otherwise.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/main_screens.h"
#include "game/ui/ui_manager.h"
#include "tests/game/core/main_scene_fixture.h"
#include "tests/support/store_test_folder.h"

namespace quintara::testing {

namespace button = scene::button;

struct MainScreens : MainScene {
  std::vector<GameEvent> events;
  engine::Connection recording = GameManager::NewGameEvent(world).Add([this](GameEvent e) { events.push_back(e); });

  MainScreens() { Videos(platform::VideoSupply::Available); }
  explicit MainScreens(const std::string& storePath) : MainScene(storePath) {
    Videos(platform::VideoSupply::Available);
  }

  UIManager& UI() { return *UIManager::Instance(world); }

  // The object of that name under `root` (the UI manager's screens by default), shown or not.
  engine::GameObject* Find(std::string_view name, engine::GameObject* root = nullptr) {
    if (root == nullptr) root = UI().mainCanvas.Get();
    if (root->Name() == name) return root;
    for (engine::GameObject* child : root->transform.Children()) {
      if (engine::GameObject* found = Find(name, child)) return found;
    }
    return nullptr;
  }
  engine::Vec2 CentreOf(const engine::GameObject& object) {
    return object.GetComponent<engine::RectTransform>()->ScreenRect().Centre();
  }
  // A finger's tap on the button's centre: down in one frame, up over it in the next; a button
  // that is still coming in (one that spends) is waited for, as a player looks before tapping.
  void Press(std::string_view name, engine::GameObject* root = nullptr) {
    engine::GameObject* target = Find(name, root);
    ASSERT_NE(target, nullptr) << name;
    const engine::Button* button = target->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    if (button->IsActiveAndEnabled() && button->interactable) {
      ASSERT_TRUE(StepUntil([&] { return button->TakesPresses(); })) << name;
    }
    input.TapNextFrame(CentreOf(*target));
    Frames(2);
  }

  // A tap anywhere, at a window point.
  void TapAt(engine::Vec2 at) {
    input.TapNextFrame(at);
    Frames(2);
  }
  // The back key, pressed in the next frame and released in the one after.
  void Back() {
    const uint64_t next = world.GetTime().frameCount + 1;
    input.HoldKey(engine::Key::Escape, next, next);
    Frames(2);
  }
  // The publisher SDK's activity calls of that method so far.
  int CallsOf(std::string_view method) const {
    return static_cast<int>(std::ranges::count_if(phone.activity.Calls(),
                                                  [&](const platform::ActivityCall& c) { return c.method == method; }));
  }

  int Gems() { return GemManager::Instance(world)->CollectedGems(); }
  void SetGems(int gems) { GemManager::Instance(world)->AddGems(gems - Gems()); }
  double Now() const { return world.GetTime().time; }
  int Count(GameEvent e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

  // From the start menu, by its mode button.
  void StartRun(GameMode mode) { Press(button::MODES[static_cast<int>(mode)]); }
  // Nobody taps, so the ball rolls off the path at the first bridge out of line.
  bool Fall() {
    return StepUntil([&] { return !Ball().isRunning; });
  }
};

// A folder for the store file, first among a fixture's bases so that it outlives the world.
struct StoreFolder {
  engine::store_test::StoreTestFolder folder;
  const std::string path = folder.Path("quintara.db");
};

// "Main" on a store file of a folder of its own, so what reaches the disk can be read there.
struct MainScreensOnFile : StoreFolder, MainScreens {
  MainScreensOnFile() : MainScreens(path) {}
};

// "Main" on the store file at `storePath`, made where a test needs it (a later start of the game,
// a child process) rather than as the test's fixture.
struct MainOnFile : MainScreens {
  explicit MainOnFile(const std::string& storePath) : MainScreens(storePath) {}
  void TestBody() override {}
};

}  // namespace quintara::testing
