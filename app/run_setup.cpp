// Shared set-up of headless and windowed runs.
#include "app/run_setup.h"

#include <chrono>

#include "engine/store/data_folder.h"
#include "engine/ui/ui_input.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/scenes.h"
#include "game/ui/ui_manager.h"

namespace quintara::app {

engine::WorldDesc MakeWorldDesc(Options& o, float fixedStep) {
  if (o.seed == 0) o.seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::string folder = o.dataDir.empty() ? engine::UserDataFolder("Quintara", "Quintara") : o.dataDir;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  engine::log::SetQuiet(o.quiet);
  if (!o.logFile.empty()) engine::log::SetFile(o.logFile);
  return engine::WorldDesc{.seed = o.seed, .fixedStep = fixedStep, .storePath = folder.empty() ? "" : folder + "quintara.db"};
}

bool OpenFirstScene(engine::World& world, const Options& o) {
  UIManager::startMode = o.mode;
  world.SetUiInputHandler(engine::UiInput{});
  scene::RegisterScenes(world);
  const std::string first = o.scene.empty() ? scene::MAIN : o.scene;
  if (!world.HasScene(first)) {
    engine::log::Error("unknown scene \"{}\"", first);
    return false;
  }
  world.LoadSceneNow(first);
  return true;
}

}  // namespace quintara::app
