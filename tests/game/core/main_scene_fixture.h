// The main scene in a headless world with a fixed step and an in-memory store (or one in a file),
// for scene tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/platform/world_platform.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_input.h"
#include "game/core/game_manager.h"
#include "game/core/gem_manager.h"
#include "game/core/player_controller.h"
#include "game/core/score_manager.h"
#include "game/scenes/scenes.h"
#include "game/services/ad_manager.h"
#include "game/services/cross_promotion_settings.h"
#include "platform/desktop/desktop_platform.h"

namespace quintara::testing {

struct MainScene : ::testing::Test {
  engine::ScriptedInput input;
  platform::DesktopPlatform phone;  // outlives the world
  // The date moves with the frames from a fixed start, so timed rewards come due alike in every run.
  engine::ManualWallClock dateOrigin{1'798'113'600'000'000, 0};  // 2026-12-24 12:00:00 UTC
  engine::SimulatedWallClock date{dateOrigin};
  engine::World world;

  MainScene() : MainScene(std::string()) {}
  // The store in a file at `storePath`; empty: in memory.
  explicit MainScene(const std::string& storePath)
      : world(engine::WorldDesc{.seed = 7, .fixedStep = 1.0f / 60.0f, .wallClock = &date, .storePath = storePath}) {
    date.Follow(world.GetTime());
    engine::log::SetQuiet(true);
    engine::SetPlatformServices(world, phone.Services());
    // No download from the network: the promotion ends at the scene's start.
    CrossPromotionSettings::Set(world, {.enabled = false});
    world.GetInput().AddSource(&input);
    world.SetUiInputHandler(engine::UiInput{});
    scene::RegisterScenes(world);
    world.LoadSceneNow("Main");
    world.Step();  // starts: the path is laid
  }
  ~MainScene() override { engine::log::SetQuiet(false); }

  // What the stand-in activity's rewarded videos come to; they are answered as the SDK answers.
  void Videos(platform::VideoSupply supply) {
    phone.activity.SupplyVideos(supply);
    phone.activity.AnswerThrough(&world.Messages());
  }

  GameManager& Game() { return *GameManager::Instance(world); }
  PlayerController& Ball() { return *Game().playerController; }
  // The analytics events sent to the publisher's SDK, in order.
  std::vector<std::string> SentEvents() const {
    std::vector<std::string> events;
    for (const platform::ActivityCall& call : phone.activity.Calls()) {
      if (call.method == "userCustomEvent") events.push_back(std::get<std::string>(call.args.at(0)));
    }
    return events;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
  void TapNow() {
    input.TapNextFrame();
    world.Step();
  }
  // Steps until the condition holds or the frames run out; true when it held.
  template <class F>
  bool StepUntil(F&& condition, int maxFrames = 6000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      world.Step();
    }
    return condition();
  }
};

}  // namespace quintara::testing
