// Parsing of the command line; every bad flag or value is one clear message.
#include "app/command_line.h"

#include <charconv>
#include <functional>
#include <map>

namespace quintara::app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    try {
      size_t used = 0;
      out = static_cast<T>(std::stod(text, &used));
      return used == text.size();
    } catch (...) {
      return false;
    }
  } else {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
  }
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  using Setter = std::function<bool(const std::string&)>;
  const auto text = [](std::string& field) {
    return Setter([&field](const std::string& v) {
      field = v;
      return !v.empty();
    });
  };
  const auto number = [](auto& field) {
    return Setter([&field](const std::string& v) { return ParseNumber(v, field); });
  };
  const std::map<std::string, Setter> valued = {
      {"--screenshot", text(o.screenshot)},
      {"--at", number(o.at)},
      {"--frames", number(o.frames)},
      {"--seed", number(o.seed)},
      {"--data-dir", text(o.dataDir)},
      {"--platform", text(o.platform)},
      {"--scene", text(o.scene)},
      {"--width", number(o.width)},
      {"--height", number(o.height)},
      {"--font", text(o.fontPath)},
      {"--log", text(o.logFile)},
      {"--mode", number(o.mode)},
      {"--seconds", number(o.seconds)},
      {"--runs", number(o.runs)},
      {"--until-score", number(o.untilScore)},
      {"--stop-score", number(o.stopScore)},
  };
  const std::map<std::string, bool*> flags = {
      {"--headless", &o.headless}, {"--offscreen", &o.offscreen}, {"--autoplay", &o.autoplay},
      {"--quiet", &o.quiet},       {"--help", &o.help},           {"--version", &o.version},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (auto f = flags.find(arg); f != flags.end()) {
      *f->second = true;
      continue;
    }
    auto v = valued.find(arg);
    if (v == valued.end()) {
      result.error = "unknown option '" + arg + "' (see --help)";
      return result;
    }
    if (i + 1 >= args.size()) {
      result.error = "option '" + arg + "' needs a value";
      return result;
    }
    if (!v->second(args[++i])) {
      result.error = "bad value '" + args[i] + "' for option '" + arg + "'";
      return result;
    }
  }
  if (o.width <= 0 || o.height <= 0) result.error = "--width and --height must be positive";
  if (o.mode < 0 || o.mode > 2) result.error = "--mode must be 0 (Simple), 1 (Normal) or 2 (Difficulty)";
  return result;
}

std::string HelpText() {
  return R"(quintara: a one-finger 3D arcade game

usage: quintara [options]

  --headless            no window, no GL, silent audio; prints a one-line JSON summary
  --offscreen           render without a display (chosen by itself when there is none)
  --screenshot FILE     write a PNG of the frame at --at seconds of game time, then exit
  --at SECONDS          game time of the screenshot (default 1)
  --frames N            run N frames, then exit
  --seed S              seed of the random generator (default: from the clock)
  --data-dir DIR        folder of the player's data (default: the user's data folder)
  --platform NAME       platform the game believes it runs on (default Android)
  --scene NAME          first scene to open (default Main)
  --width W --height H  window size in pixels (default 405 x 720)
  --font FILE           font for the labels (default Droid Sans Fallback)
  --log FILE            also write the log to FILE
  --quiet               leave out information lines of the log
  --autoplay            a bot plays: starts runs, taps, restarts after game over
  --mode M              game mode of the bot's runs: 0 Simple, 1 Normal, 2 Difficulty
  --seconds T           stop after T seconds of game time
  --runs K              stop after K runs have ended
  --until-score N       the bot stops tapping at score N, so every run ends in a fall
  --stop-score N        stop as soon as a run reaches score N
  --help, --version
)";
}

}  // namespace quintara::app
