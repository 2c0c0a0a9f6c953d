// Headless runs and their summary.
#include "app/headless_run.h"

#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/frame_hash_log.h"
#include "app/run_replay.h"
#include "app/run_setup.h"
#include "app/sdk_backend.h"
#include "app/stop_signal.h"
#include "engine/core/world.h"
#include "engine/platform/world_platform.h"
#include "engine/render/world_pictures.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/characters/character_manager.h"
#include "game/core/game_manager.h"
#include "game/core/gem_manager.h"
#include "game/core/score_manager.h"
#include "game/services/zqs_sdk_interface.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/headless/headless_textures.h"
#include "platform/sdl_image/sdl_picture_decoder.h"

namespace quintara::app {

// Plays a whole run without a window and prints its summary as one JSON line. Setup settles the
// replay, the data folder and the limits first, then builds the world and connects the SDK, the
// bot and the replay to it before the first scene opens. The loop steps the world until a limit, a
// stop signal or the replay ends it. The summary is read from the same world after it has quit, so
// the world must stay alive until then. A setup that fails returns early and prints no summary.
int RunHeadless(Options& o) {
  const auto wallStart = std::chrono::steady_clock::now();
  int exitCode = 0;
  std::unique_ptr<RunReplay> replay = !o.replay.empty() ? RunReplay::Open(o, exitCode) : nullptr;
  if (exitCode != 0) return exitCode;
  const RunDataFolder data(o);
  std::optional<engine::WorldDesc> desc = PrepareRun(o, data, 1.0f / 60.0f);
  if (!desc) return 2;
  if (!replay) replay = RunReplay::Record(o, desc->fixedStep, /*windowed=*/false);
  // Has to come before RunLimits is built from the options below; otherwise a run with no limit
  // would have nothing to end it.
  if (!HasLimit(o)) {
    o.seconds = DEFAULT_HEADLESS_SECONDS;
    engine::log::Info(
        "headless: no limit given, so the run stops after {:g} s of game time (--seconds, --frames, "
        "--runs or --stop-score set one)",
        o.seconds);
  }
  std::string sdkError;
  const std::unique_ptr<SdkBackend> sdk = SdkBackend::Create(o, sdkError);
  if (!sdk) {
    std::cerr << "quintara: --sdk jvm: " << sdkError << "\n";
    return 1;
  }
  // Locals are destroyed in reverse order, so the world, declared after these three, goes first
  // and never holds a dangling pointer to them.
  platform::DesktopPlatform phone(MakeDeviceDesc(o));  // these outlive the world
  platform::SdlPictureDecoder pictures;
  platform::HeadlessTextures textures;
  replay->Describe(*desc);
  engine::World world(*desc);
  engine::PlatformServices services = sdk->Install(world, phone);
  replay->Answering(services);
  engine::SetPlatformServices(world, services);
  replay->Attach(world);
  // Declared after the world, so it is destroyed before it, also on the early return below.
  const SdkUninstall stopAnswers{*sdk};
  engine::SetPictureBackends(world, {.decoder = &pictures, .textures = &textures});
  const std::unique_ptr<AutoplayBot> bot = AddAutoplayBot(world, o);
  replay->AddInput(world, bot.get());
  replay->ShowScreens(world, *sdk);
  if (!OpenFirstScene(world, o)) return 1;

  // SegmentsLaid is a running count for the current scene, so it is kept apart and added to the
  // total only when another scene loads. Scenes that laid 40 and then 25 give 65; the last one is
  // added after the loop.
  long segments = 0, segmentsOfScene = 0;
  int sceneLoads = world.SceneLoadCount();
  RunLimits limits(o, bot.get());
  FrameHashLog hashes(o.frameHashes);
  long rssAfterFirstMinute = -1;
  const engine::Time& time = world.GetTime();
  // BeforeStep is asked last, so the replay is not told of a frame that a limit or a signal has
  // already ruled out.
  while (!limits.Reached(world) && StopSignal() == 0 && replay->BeforeStep(world)) {
    world.Step();
    limits.AfterStep(world);
    hashes.AfterStep(world);
    replay->AfterStep(world);
    if (world.SceneLoadCount() != sceneLoads) {
      sceneLoads = world.SceneLoadCount();
      segments += segmentsOfScene;
      segmentsOfScene = 0;
    }
    if (GameManager* gm = GameManager::Instance(world)) segmentsOfScene = gm->SegmentsLaid();
    // Taken once, at the first frame past 60 game seconds; a shorter run reports -1.
    if (rssAfterFirstMinute < 0 && time.time >= 60.0) rssAfterFirstMinute = ResidentKb();
  }
  segments += segmentsOfScene;
  SayStopSignal();
  exitCode = replay->Finish(world, data, 0);
  world.Quit();

  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  nlohmann::ordered_json summary;
  summary["scene"] = world.ActiveSceneName();
  if (bot) summary["mode"] = o.mode;
  summary["seed"] = o.seed;
  // A manager can be absent from the world, and its numbers are then reported as 0.
  const ScoreManager* score = ScoreManager::Instance(world);
  const GemManager* gems = GemManager::Instance(world);
  summary["score"] = score != nullptr ? score->Score() : 0;
  summary["topScore"] = limits.TopScore();
  summary["bestScore"] = score != nullptr ? score->HighScore() : 0;
  summary["gems"] = gems != nullptr ? gems->CollectedGems() : 0;
  const CharacterManager* characters = CharacterManager::Instance(world);
  summary["charactersOwned"] = characters != nullptr ? characters->OwnedCount() : 0;
  if (bot) {
    summary["runs"] = bot->RunsStarted();
    summary["falls"] = bot->Falls();
    summary["continuesByGems"] = bot->ContinuesByGems();
    summary["continuesByVideo"] = bot->ContinuesByVideo();
    summary["gameOvers"] = bot->GameOvers();
    summary["rewardsCredited"] = bot->RewardsCredited();
    summary["giftsClaimed"] = bot->GiftsClaimed();
    summary["dailyRewardsClaimed"] = bot->DailyRewardsClaimed();
  }
  summary["segments"] = segments;
  summary["objects"] = world.ObjectCount();
  summary["frames"] = world.GetTime().frameCount;
  // Rounded to hundredths: 12.3456 becomes 1235 / 100 = 12.35. The wall time below keeps
  // thousandths.
  summary["gameSeconds"] = std::round(world.GetTime().time * 100.0) / 100.0;
  summary["wallSeconds"] = std::round(wall * 1000.0) / 1000.0;
  summary["rssAfterFirstMinuteKb"] = rssAfterFirstMinute;
  summary["rssEndKb"] = ResidentKb();
  const ZQSSDKInterface& sdkFacade = ZQSSDKInterface::Instance(world);
  summary["sdkCalls"] = sdkFacade.SdkCalls();
  summary["sdkCallbacks"] = sdkFacade.SdkCallbacks();
  summary["errors"] = engine::log::ErrorCount();
  std::cout << summary.dump() << std::endl;
  return ExitCode(exitCode);
}

}  // namespace quintara::app
