// The quintara command line: flags, their values and the help text.
#pragma once

#include <string>
#include <vector>

namespace quintara::app {

struct Options {
  bool headless = false;   // no window, no GL, silent audio
  bool offscreen = false;  // render with no display (also chosen when there is none)
  std::string screenshot;  // PNG written at `at` seconds of game time, then exit
  double at = 1.0;
  bool paused = false;          // the screenshot shows the pause screen
  long frames = -1;             // frames to run; < 0: until the window closes or a goal is met
  unsigned long long seed = 0;  // 0: from the clock
  std::string dataDir;          // folder of the store; empty: the user's data folder (a bot's own one)
  std::string platform = "Android";
  std::string sdk = "desktop";  // the SDK's activity: "desktop" (in-process) or "jvm" (Java, embedded JVM)
  std::string sdkClassPath;     // class path of the JVM's player and activity; empty: the built ones
  std::string scene;            // first scene; empty: the app's default
  int width = 405;              // window or offscreen size in pixels (--size)
  int height = 720;
  std::string screensDir;  // --screens: a walk through every screen, one PNG of each written here
  std::string fontPath = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
  std::string logFile;
  std::string frameHashes;  // one line a frame: the frame number and a fingerprint of the game's state
  std::string record;       // also write the run's replay here (every run keeps its last ones anyway)
  std::string replay;       // play this replay back instead of a run of the options' own
  bool window = false;      // a replay is watched in a window (it plays headless otherwise)
  bool quiet = false;       // drop info lines (long runs)
  bool devKeys = false;     // the game flow's development keys (Space, A, S) change the game's speed
  // What a requested rewarded video answers until the publisher's SDK plays them: "available"
  // (it finishes), "none" (no video is offered) or "fail" (offered, and it fails).
  std::string video = "available";
  std::string signIn = "accept";  // the desktop leaderboard service's answer to a sign-in: "accept" or "refuse"
  std::string language;           // "en" or "zh" for this run; empty: the player's choice, else the desktop's
  // Autoplay.
  bool autoplay = false;
  int mode = 0;
  std::string botContinue;     // "gems", "video" or "decline"; empty: by gems when it can pay, else video
  std::string botShop = "on";  // "off": the bot never buys a character
  double seconds = -1.0;       // game seconds to play; < 0: no limit
  int runs = -1;               // runs to finish (each ends in a fall); < 0: no limit
  int untilScore = -1;         // the bot stops tapping at this score, so each run ends in a fall
  int stopScore = -1;          // stop the whole run once a run reaches this score
  // Cross-promotion.
  std::string promoUrl;  // the catalogue's address; empty: the game's own
  std::string promoDir;  // a local catalogue for desktop play; empty: the network
  std::string caFile;    // authorities the catalogue's server is trusted through; empty: the system's
  bool help = false;
  bool version = false;
};

struct ParseResult {
  Options options;
  std::string error;  // non-empty: bad command line (exit code 2)
};

// Every value is checked (numbers finite and in range) and so are the flags together: one that
// another makes meaningless is refused rather than silently ignored.
ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

// True when the options end the run by themselves; a headless run without one gets a default.
bool HasLimit(const Options& options);
// Game seconds a headless run plays when it was given no limit.
inline constexpr double DEFAULT_HEADLESS_SECONDS = 60.0;
// The exit code of a replay file that cannot be played (unreadable, damaged, of another version).
inline constexpr int EXIT_BAD_REPLAY = 3;

}  // namespace quintara::app
