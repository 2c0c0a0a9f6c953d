// Parsing of the command line; every bad flag, value or combination is one clear message.
#include "app/command_line.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "game/scenes/scenes.h"

namespace quintara::app {
namespace {

// Takes a flag's value; empty when taken, else what the flag wants instead.
using Setter = std::function<std::string(const std::string&)>;

// Succeeds only when the whole text is one number. Both parsers stop at the first character they
// cannot use, so each branch compares where it stopped with the end of the text: "12px" is refused
// though 12 was read. The floating branch can write `out` and still fail, so callers parse into a
// local first.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    try {
      size_t used = 0;
      out = static_cast<T>(std::stod(text, &used));
      // "nan" and "inf" parse, but a limit that is never reached would run for ever.
      return used == text.size() && std::isfinite(out);
    } catch (...) {
      // std::stod throws when the text holds no number, or one too large for a double such as
      // "1e999"; both count as a bad value.
      return false;
    }
  } else {
    // Stricter than the branch above: a leading space, a "+" or an exponent is refused, so "1e3"
    // is a double but not a whole number. "-1" fails for an unsigned field instead of wrapping
    // round to a huge value.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
  }
}

// The setter keeps a reference to the field, so it must not outlive the Options it fills. An empty
// value is refused because an empty field means the option was not given.
Setter Text(std::string& field) {
  return [&field](const std::string& v) {
    field = v;
    return v.empty() ? std::string("a non-empty value") : std::string();
  };
}

// Builds the setter for a number from min to max, both included. `wants` completes the message
// "bad value ...: wants ...", so it reads as a noun phrase.
template <class T>
Setter Number(T& field, T min, T max, std::string wants) {
  return [&field, min, max, wants](const std::string& v) {
    T parsed{};
    // A refused value leaves the field at its default. The range test alone would let NaN through,
    // since every comparison with it is false; ParseNumber has already refused it.
    if (!ParseNumber(v, parsed) || parsed < min || parsed > max) return wants;
    field = parsed;
    return std::string();
  };
}

// "a, b or c".
std::string Alternatives(const std::vector<std::string>& names) {
  // The last name is joined by "or", the ones between by commas: {"gems", "video", "decline"}
  // gives "gems, video or decline", {"en", "zh"} gives "en or zh", and a single name stands alone.
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  return text;
}

// One of a few names.
Setter OneOf(std::string& field, const std::vector<std::string>& names) {
  // The names are captured by copy, since callers pass temporary lists that are gone before the
  // setter runs. The match is exact, case included.
  return [&field, names](const std::string& v) {
    for (const std::string& name : names) {
      if (v == name) {
        field = v;
        return std::string();
      }
    }
    return Alternatives(names);
  };
}

// T is deduced from both arguments, so the minimum must have the field's exact type: hence 0L for
// a long and 0ULL for the seed. With a minimum of 0 no one can type the -1 that marks a limit as
// not given.
template <class T>
Setter AtLeast(T& field, T min) {
  const char* kind = std::is_floating_point_v<T> ? "a finite number" : "a whole number";
  return Number(field, min, std::numeric_limits<T>::max(), fmt::format("{} of at least {}", kind, min));
}

// WIDTHxHEIGHT in pixels: big enough to show a screen, small enough for a GL surface.
constexpr int MIN_SIZE = 16;
constexpr int MAX_SIZE = 8192;

// Both sides are parsed into locals and stored together, so a bad height never leaves a new width
// beside the old height.
Setter Size(int& width, int& height) {
  return [&width, &height](const std::string& v) {
    std::string wants = fmt::format("WIDTHxHEIGHT in pixels, each from {} to {} (such as 405x720)", MIN_SIZE, MAX_SIZE);
    // Splits at the first x: "405x720" gives "405" and "720". A second x stays in the height, so
    // "405x720x2" fails there, as does a missing side, which is an empty text.
    const size_t x = v.find_first_of("xX");
    int w = 0;
    int h = 0;
    if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h)) return wants;
    if (w < MIN_SIZE || w > MAX_SIZE || h < MIN_SIZE || h > MAX_SIZE) return wants;
    width = w;
    height = h;
    return std::string();
  };
}

// A flag that is meaningless with (or without) another is refused rather than silently ignored.
struct FlagRule {
  // Spelled exactly as on the command line, dashes included, because it is looked up among the
  // arguments as typed.
  const char* flag;
  const char* other;
  bool needsOther;  // true: `flag` needs `other`; false: the two cannot be used together
  // Ends the message, after the colon.
  const char* why;
};

// Rows are tried from the top and the first broken one is reported, so a command line that breaks
// several gets one message. A conflict needs a single row, whichever flag is typed first. Rows see
// only whether a flag was given, not its value: --size 405x720 is refused with --headless although
// it equals the default.
constexpr FlagRule FLAG_RULES[] = {
    {"--screenshot", "--headless", false, "a headless run draws nothing"},
    {"--offscreen", "--headless", false, "a headless run draws nothing"},
    {"--size", "--headless", false, "a headless run has no window"},
    {"--font", "--headless", false, "a headless run draws no text"},
    {"--dev-keys", "--headless", false, "a headless run reads no keys"},
    {"--at", "--screenshot", true, "it sets the game time of the screenshot"},
    {"--paused", "--screenshot", true, "it pauses the game for the screenshot"},
    {"--runs", "--autoplay", true, "it counts the bot's runs"},
    {"--until-score", "--autoplay", true, "it tells the bot when to stop tapping"},
    // The walk presses its own buttons, opens its own scenes and ends when every picture is written.
    {"--screens", "--headless", false, "a headless run draws nothing"},
    {"--screens", "--screenshot", false, "the walk writes its own pictures"},
    {"--screens", "--autoplay", false, "the walk presses the buttons itself"},
    {"--screens", "--mode", false, "the walk presses the buttons itself"},
    {"--screens", "--scene", false, "the walk starts where a player starts"},
    {"--screens", "--frames", false, "the walk ends when every picture is written"},
    {"--screens", "--seconds", false, "the walk ends when every picture is written"},
    {"--screens", "--frame-hashes", false, "the walk's frames depend on how fast its pictures are written"},
    {"--screens", "--stop-score", false, "the walk ends when every picture is written"},
    {"--screens", "--video", false, "the walk answers the videos itself"},
    {"--screens", "--sdk", false, "the walk answers the videos with the desktop's own stand-in"},
    {"--screens", "--promo-url", false, "the walk leaves the cross-promotion off (it closes no popup)"},
    {"--screens", "--promo-dir", false, "the walk leaves the cross-promotion off (it closes no popup)"},
    {"--screens", "--ca-file", false, "the walk leaves the cross-promotion off (it closes no popup)"},
    {"--mode", "--autoplay", true, "it picks the mode of the bot's runs (a player picks one on the start menu)"},
    {"--bot-continue", "--autoplay", true, "it tells the bot how to answer a continue offer"},
    {"--bot-shop", "--autoplay", true, "it tells the bot whether to buy characters"},
    {"--promo-url", "--autoplay", false, "the bot leaves the cross-promotion off (it closes no popup)"},
    {"--promo-dir", "--autoplay", false, "the bot leaves the cross-promotion off (it closes no popup)"},
    {"--ca-file", "--autoplay", false, "the bot leaves the cross-promotion off (it closes no popup)"},
    {"--record", "--replay", false, "a replay is the recording already"},
    {"--record", "--screens", false, "the walk's frames depend on how fast its pictures are written"},
    {"--window", "--replay", true, "a run plays in a window unless --headless; --window is how a replay is watched"},
    {"--window", "--headless", false, "a headless run has no window"},
    {"--window", "--offscreen", false, "an offscreen run has no window"},
    {"--size", "--replay", false, "a replay plays on the screen it was recorded on"},
    // What decides a run's play comes from its replay.
    {"--seed", "--replay", false, "the replay plays on its recorded seed"},
    {"--autoplay", "--replay", false, "the replay plays what was recorded, the bot's presses too"},
    {"--scene", "--replay", false, "the replay starts where the recorded run started"},
    {"--platform", "--replay", false, "the replay plays on the recorded platform"},
    {"--sdk", "--replay", false, "the replay's SDK answers as the recorded one did"},
    {"--video", "--replay", false, "the replay's SDK answers as the recorded one did"},
    {"--sign-in", "--replay", false, "the replay's SDK answers as the recorded one did"},
    {"--dev-keys", "--replay", false, "the replay presses the keys the recorded run was given"},
    {"--frames", "--replay", false, "the replay plays the frames that were recorded"},
    {"--seconds", "--replay", false, "the replay plays the frames that were recorded"},
    {"--stop-score", "--replay", false, "the replay plays the frames that were recorded"},
    {"--screens", "--replay", false, "the walk presses the buttons itself"},
    {"--promo-url", "--replay", false, "a replay leaves the cross-promotion off"},
    {"--promo-dir", "--replay", false, "a replay leaves the cross-promotion off"},
    {"--ca-file", "--replay", false, "a replay leaves the cross-promotion off"},
};

// Returns the message for the first broken rule, or an empty string when the flags fit together.
std::string CheckFlagsTogether(const std::set<std::string>& given) {
  for (const FlagRule& rule : FLAG_RULES) {
    // One comparison serves both kinds of rule: a rule holds when the presence of `other` equals
    // needsOther. For --at without --screenshot, false differs from true, so the message is "--at
    // needs --screenshot: ...". For --size without --headless, false equals false and the rule is
    // passed over.
    if (!given.contains(rule.flag) || given.contains(rule.other) == rule.needsOther) continue;
    return fmt::format("{} {} {}: {}", rule.flag, rule.needsOther ? "needs" : "cannot be used with", rule.other,
                       rule.why);
  }
  return {};
}

}  // namespace

// Works through the arguments in two tables, flags that take a value and flags that do not, then
// checks the combination. `args` must not hold the program's name, since parsing starts at index
// 0. It stops at the first problem; the options may then be half filled, so callers look at
// `error` before using them. When an option is repeated, the last value wins.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  // Building the table writes nothing: each setter only holds a reference into result.options, and
  // a field changes when its flag is met below. A new option with a value needs a row here, a
  // field in Options and a line in HelpText.
  const std::map<std::string, Setter> valued = {
      {"--screenshot", Text(o.screenshot)},
      {"--at", AtLeast(o.at, 0.0)},
      {"--frames", AtLeast(o.frames, 0L)},
      {"--seed", AtLeast(o.seed, 0ULL)},
      {"--data-dir", Text(o.dataDir)},
      {"--platform", Text(o.platform)},
      {"--sdk", OneOf(o.sdk, {"desktop", "jvm"})},
      {"--sdk-classpath", Text(o.sdkClassPath)},
      {"--scene", OneOf(o.scene, scene::SceneNames())},
      {"--size", Size(o.width, o.height)},
      {"--screens", Text(o.screensDir)},
      {"--font", Text(o.fontPath)},
      {"--log", Text(o.logFile)},
      {"--frame-hashes", Text(o.frameHashes)},
      {"--record", Text(o.record)},
      {"--replay", Text(o.replay)},
      {"--mode", Number(o.mode, 0, 2, "0 (Simple), 1 (Normal) or 2 (Endless)")},
      {"--seconds", AtLeast(o.seconds, 0.0)},
      {"--runs", AtLeast(o.runs, 0)},
      {"--until-score", AtLeast(o.untilScore, 0)},
      {"--stop-score", AtLeast(o.stopScore, 0)},
      {"--video", OneOf(o.video, {"available", "none", "fail"})},
      {"--sign-in", OneOf(o.signIn, {"accept", "refuse"})},
      {"--language", OneOf(o.language, {"en", "zh"})},
      {"--bot-continue", OneOf(o.botContinue, {"gems", "video", "decline"})},
      {"--bot-shop", OneOf(o.botShop, {"on", "off"})},
      {"--promo-url", Text(o.promoUrl)},
      {"--promo-dir", Text(o.promoDir)},
      {"--ca-file", Text(o.caFile)},
  };
  // These can only be switched on, so repeating one is harmless.
  const std::map<std::string, bool*> flags = {
      {"--headless", &o.headless}, {"--offscreen", &o.offscreen}, {"--autoplay", &o.autoplay},
      {"--quiet", &o.quiet},       {"--help", &o.help},           {"--version", &o.version},
      {"--dev-keys", &o.devKeys},  {"--paused", &o.paused},       {"--window", &o.window},
  };
  std::set<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only option names get here, because a value is consumed together with its option below. In
    // "--log --headless" the second word is the log's file name: it neither turns headless on nor
    // counts in the flag rules.
    given.insert(arg);
    if (auto f = flags.find(arg); f != flags.end()) {
      *f->second = true;
      continue;
    }
    auto v = valued.find(arg);
    if (v == valued.end()) {
      result.error = fmt::format("unknown option '{}' (see --help)", arg);
      return result;
    }
    if (i + 1 >= args.size()) {
      result.error = fmt::format("option '{}' needs a value", arg);
      return result;
    }
    // The increment consumes the value, so args[i] in the message is the value and `arg` is still
    // the option: "--mode 5" gives "bad value '5' for option '--mode': wants 0 (Simple), 1
    // (Normal) or 2 (Endless)".
    if (const std::string wants = v->second(args[++i]); !wants.empty()) {
      result.error = fmt::format("bad value '{}' for option '{}': wants {}", args[i], arg, wants);
      return result;
    }
  }
  // Checked after the loop, once every flag is known, so the order on the command line does not
  // matter.
  result.error = CheckFlagsTogether(given);
  // This rule depends on a value, which FLAG_RULES cannot express: "--sdk desktop --sdk-classpath
  // X" does give --sdk, yet must be refused. Comparing o.sdk also covers the default, "desktop".
  if (result.error.empty() && !o.sdkClassPath.empty() && o.sdk != "jvm")
    result.error = "--sdk-classpath needs --sdk jvm: it is the class path of the JVM's activity";
  return result;
}

// Numeric limits count from 0 up, as -1 means not given; --frames 0 is therefore a limit. --runs
// and --stop-score count only with the bot, so "--headless --stop-score 50" still gets the default
// time. --until-score is left out: it stops the bot's tapping, not the run.
bool HasLimit(const Options& o) {
  const bool botLimit = o.autoplay && (o.runs >= 0 || o.stopScore >= 0);
  return o.frames >= 0 || o.seconds >= 0 || botLimit || !o.screenshot.empty() || !o.screensDir.empty() ||
         !o.replay.empty();
}

std::string HelpText() {
  // The text is a fmt format string with one placeholder, filled with the same scene names that
  // --scene accepts; a literal brace added to it must be doubled. The other defaults and choices
  // are typed by hand, so they have to be changed along with Options and the tables in
  // ParseCommandLine.
  return fmt::format(R"(quintara: a one-finger 3D arcade game

usage: quintara [options]

  --headless            no window, no GL, silent audio; prints a one-line JSON summary
                        (with no limit below, it stops after 60 s of game time)
  --offscreen           render without a display (chosen by itself when there is none)
  --screenshot FILE     write a PNG of the frame at --at seconds of game time, then exit
  --at SECONDS          game time of the screenshot (default 1)
  --paused              the screenshot shows the pause screen: the app goes to the background
                        just before it, as when its window loses focus
  --frames N            run N frames, then exit
  --seed S              seed of the random generator (default: from the clock)
  --data-dir DIR        folder of the player's data (default: the user's data folder;
                        with --autoplay, a fresh folder removed at exit)
  --platform NAME       platform the game believes it runs on (default Android)
  --sdk desktop|jvm     the publisher SDK's activity: the in-process stand-in (default), or the
                        Java stand-in on a JVM in this process, reached over JNI
  --sdk-classpath PATH  with --sdk jvm: the JVM's class path, holding the player class
                        quintara.engine.QuintaraPlayer and its activity (default: the built ones)
  --scene NAME          first scene to open: {} (default Splash;
                        Main with --headless)
  --size WxH            window (or offscreen) size in pixels (default 405x720)
  --screens DIR         offscreen walk through every screen, pressing the real buttons; writes
                        splash, start, settings, game, continue, resume, gameover, reward,
                        endless_unlock, tip, shop, shop_locked, shop_video, shop_affordable and
                        shop_owned .png to DIR, and texts.json (the texts drawn on each), then exits
  --font FILE           font for the labels (default Droid Sans Fallback)
  --log FILE            also write the log to FILE (never the store or its journal)
  --frame-hashes FILE   write a line a frame to FILE: the frame's number and a fingerprint (16
                        hex digits) of the game's state, to compare runs, builds or processors
  --record FILE         also write the run's replay to FILE: everything that reached the game
                        (input, pauses, the SDK's answers) by frame, to play the run again
                        exactly; every run keeps its last 10 replays in the data folder's
                        replays/ folder anyway
  --replay FILE         play a replay back, headless, on a fresh data folder, and print the
                        summary the recorded run printed; the first frame whose state differs
                        from the recording's ends it with exit code 1, a file that cannot be
                        played (damaged, cut short, of another version) with exit code 3
  --window              with --replay: watch it in a window (--offscreen or --screenshot
                        draw it without one)
  --quiet               leave out information lines of the log
  --video WHAT          what the desktop's stand-in SDK does with rewarded videos:
                        available (default: each is watched to the end), none (none is
                        offered, so no continue either), fail (offered, and each fails)
  --sign-in ANSWER      what the desktop's leaderboard service answers a sign-in: accept
                        (default) or refuse
  --language en|zh      the language of this run (and of the walk's pictures): English or
                        Simplified Chinese (default: the one chosen in the settings, else the
                        desktop's preferred language)
  --dev-keys            development keys, while held: Space freezes the game, A slows it
                        to a tenth, S restores it (off without this flag)
  --autoplay            a bot plays through the screens: starts runs with the start menu's
                        buttons, taps, answers continue offers, restarts from the game-over menu
  --mode M              game mode of the bot's runs: 0 Simple, 1 Normal, 2 Endless (the bot
                        unlocks it by video first, or plays Normal when no video comes)
  --bot-continue WAY    how the bot answers a continue offer: gems, video or decline
                        (default: by gems when it can pay, by video otherwise)
  --bot-shop on|off     on (default): at the start menu with 200 gems or more, the bot opens the
                        character screen, buys the next locked character and selects it
  --seconds T           stop after T seconds of game time
  --runs K              stop after K runs have ended (each at a game over)
  --until-score N       the bot stops tapping at score N, so every run ends in falls
  --stop-score N        stop as soon as a run reaches score N
  --promo-url URL       address of the cross-promotion's catalogue of games (https only)
  --promo-dir DIR       read that catalogue and its pictures from DIR, laid out as the server is
                        (assets/promo is one), instead of the network
  --ca-file FILE        trust the catalogue's server through the authorities in FILE (PEM)
                        (bot runs leave the cross-promotion off: these three are refused
                        with --autoplay)
  --help, --version

Ctrl+C, SIGTERM, SIGHUP and a closed output pipe end a run as quitting does: the store is
saved, the summary printed, and the exit code is 128 + the signal's number.
)",
                     Alternatives(scene::SceneNames()));
}

}  // namespace quintara::app
