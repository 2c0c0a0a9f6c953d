// The data folder a run keeps its store in. The player plays on their own (or on --data-dir); a
// bot, the walk through the screens or a replay without --data-dir plays on a fresh folder of its
// own, removed when the run ends, so no scripted run ever changes the player's best score or gems.
#pragma once

#include <string>

#include "app/command_line.h"

namespace quintara::app {

class RunDataFolder {
 public:
  explicit RunDataFolder(const Options& options);
  ~RunDataFolder();
  RunDataFolder(const RunDataFolder&) = delete;
  RunDataFolder& operator=(const RunDataFolder&) = delete;

  // The store file of this run; empty when a bot's folder could not be made (it plays unsaved).
  const std::string& StorePath() const { return storePath_; }
  // The player's own store, whichever folder this run plays on: no output file may name it. Empty
  // when the run neither plays on it nor writes a log or screenshot.
  const std::string& PlayerStorePath() const { return playerStorePath_; }
  // The bot's own folder, or empty when the run plays on the player's folder or --data-dir.
  const std::string& BotFolder() const { return scratch_; }
  // What plays on a folder of its own, for the log: "autoplay", "screens" or "replay".
  const char* Who() const { return who_; }

 private:
  std::string storePath_;
  std::string playerStorePath_;
  std::string scratch_;   // the bot's own folder, removed with this
  const char* who_ = "";  // what the log lines about that folder are headed with
};

}  // namespace quintara::app
