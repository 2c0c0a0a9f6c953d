// Choosing, making and removing the data folder of a run.
#include "app/run_data_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"

namespace quintara::app {
namespace {

constexpr const char* STORE_FILE = "quintara.db";

std::string StoreIn(std::string folder) {
  if (folder.empty()) return {};
  if (folder.back() != '/') folder += '/';
  return folder + STORE_FILE;
}

// A new, empty folder under $TMPDIR (else /tmp); empty, logged, when none can be made.
std::string MakeScratchFolder(const char* who) {
  const char* tmp = std::getenv("TMPDIR");
  const std::filesystem::path parent(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp");
  std::string pattern = (parent / "quintara-bot-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    engine::log::Error("{}: cannot make a data folder in {}: {}; it plays without saving", who, parent.string(),
                       std::strerror(errno));
    return {};
  }
  return pattern;
}

}  // namespace

RunDataFolder::RunDataFolder(const Options& o) {
  // A bot run needs the player's store only to keep the files it writes off it, so one writing
  // none never looks it up (a missing HOME is then no error of its).
  // The walk through the screens plays like a bot, and shows a fresh install; a replay plays on
  // the store's values it was recorded with.
  const bool scripted = o.autoplay || !o.screensDir.empty() || !o.replay.empty();
  const bool playsOnPlayers = o.dataDir.empty() && !scripted;
  const bool writesFiles = !o.logFile.empty() || !o.screenshot.empty() || !o.screensDir.empty() ||
                           !o.frameHashes.empty() || !o.record.empty();
  if (playsOnPlayers || writesFiles) playerStorePath_ = StoreIn(engine::UserDataFolder("Quintara", "Quintara"));
  if (!o.dataDir.empty()) {
    storePath_ = StoreIn(o.dataDir);
  } else if (scripted) {
    who_ = !o.replay.empty() ? "replay" : o.autoplay ? "autoplay" : "screens";
    scratch_ = MakeScratchFolder(who_);
    storePath_ = StoreIn(scratch_);
  } else {
    storePath_ = playerStorePath_;
  }
}

RunDataFolder::~RunDataFolder() {
  if (scratch_.empty()) return;
  std::error_code error;
  std::filesystem::remove_all(scratch_, error);
  if (error) engine::log::Error("{}: cannot remove the run's data folder {}: {}", who_, scratch_, error.message());
}

}  // namespace quintara::app
