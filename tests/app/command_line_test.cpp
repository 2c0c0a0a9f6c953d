// The command line: values checked one by one, flags checked together, and which runs end by themselves.
#include "app/command_line.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace quintara::app {
namespace {

// A line is refused only if the whole message matches, so these tables pin its exact wording as
// well as the refusal. The arguments start at the first option; there is no program name in front.
// Three tests below share this type.
struct BadLine {
  std::vector<std::string> args;
  std::string error;
};

TEST(CommandLine, RefusesBadValuesAndContradictoryFlagsWithAMessage) {
  // Three kinds of refusal are covered: a value that is malformed or out of range, an option that
  // is unknown or lacks its value, and flags that contradict or miss each other. 1e999 is a
  // well-formed number too large for a double, so it has to meet the same answer as inf. The
  // message names the flag at fault wherever it stands: --headless comes first in one row and last
  // in another. Naming --sdk desktop outright is no better for --sdk-classpath than leaving --sdk
  // out.
  const BadLine cases[] = {
      {{"--seconds", "nan"}, "bad value 'nan' for option '--seconds': wants a finite number of at least 0"},
      {{"--seconds", "inf"}, "bad value 'inf' for option '--seconds': wants a finite number of at least 0"},
      {{"--seconds", "-inf"}, "bad value '-inf' for option '--seconds': wants a finite number of at least 0"},
      {{"--seconds", "-1"}, "bad value '-1' for option '--seconds': wants a finite number of at least 0"},
      {{"--seconds", "1e999"}, "bad value '1e999' for option '--seconds': wants a finite number of at least 0"},
      {{"--screenshot", "a.png", "--at", "NaN"},
       "bad value 'NaN' for option '--at': wants a finite number of at least 0"},
      {{"--frames", "-5"}, "bad value '-5' for option '--frames': wants a whole number of at least 0"},
      {{"--mode", "3"}, "bad value '3' for option '--mode': wants 0 (Simple), 1 (Normal) or 2 (Endless)"},
      {{"--scene", "Nope"}, "bad value 'Nope' for option '--scene': wants Splash, Main, Shop or SdkTest"},
      {{"--log", ""}, "bad value '' for option '--log': wants a non-empty value"},
      {{"--seconds"}, "option '--seconds' needs a value"},
      {{"--fast"}, "unknown option '--fast' (see --help)"},
      {{"--headless", "--screenshot", "F"},
       "--screenshot cannot be used with --headless: a headless run draws nothing"},
      {{"--offscreen", "--headless"}, "--offscreen cannot be used with --headless: a headless run draws nothing"},
      {{"--headless", "--size", "300x500"}, "--size cannot be used with --headless: a headless run has no window"},
      {{"--headless", "--font", "f.ttf"}, "--font cannot be used with --headless: a headless run draws no text"},
      {{"--dev-keys", "--headless"}, "--dev-keys cannot be used with --headless: a headless run reads no keys"},
      {{"--at", "3"}, "--at needs --screenshot: it sets the game time of the screenshot"},
      {{"--paused"}, "--paused needs --screenshot: it pauses the game for the screenshot"},
      {{"--headless", "--runs", "2"}, "--runs needs --autoplay: it counts the bot's runs"},
      {{"--until-score", "50"}, "--until-score needs --autoplay: it tells the bot when to stop tapping"},
      {{"--mode", "2"},
       "--mode needs --autoplay: it picks the mode of the bot's runs (a player picks one on the start menu)"},
      {{"--bot-continue", "gems"}, "--bot-continue needs --autoplay: it tells the bot how to answer a continue offer"},
      {{"--video", "maybe"}, "bad value 'maybe' for option '--video': wants available, none or fail"},
      {{"--autoplay", "--bot-continue", "coins"},
       "bad value 'coins' for option '--bot-continue': wants gems, video or decline"},
      {{"--bot-shop", "off"}, "--bot-shop needs --autoplay: it tells the bot whether to buy characters"},
      {{"--autoplay", "--bot-shop", "no"}, "bad value 'no' for option '--bot-shop': wants on or off"},
      {{"--sdk", "android"}, "bad value 'android' for option '--sdk': wants desktop or jvm"},
      {{"--language", "cn"}, "bad value 'cn' for option '--language': wants en or zh"},
      {{"--sdk-classpath", "my.jar"}, "--sdk-classpath needs --sdk jvm: it is the class path of the JVM's activity"},
      {{"--sdk", "desktop", "--sdk-classpath", "my.jar"},
       "--sdk-classpath needs --sdk jvm: it is the class path of the JVM's activity"},
      {{"--autoplay", "--promo-dir", "assets/promo"},
       "--promo-dir cannot be used with --autoplay: the bot leaves the cross-promotion off (it closes no popup)"},
      {{"--promo-url", ""}, "bad value '' for option '--promo-url': wants a non-empty value"},
  };
  for (const BadLine& c : cases) {
    // EXPECT rather than ASSERT, so one wrong message does not hide the rows after it; the printed
    // arguments tell which row failed.
    EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << testing::PrintToString(c.args);
  }
}

TEST(CommandLine, TakesASizeAsWidthByHeightWithinWhatASurfaceHolds) {
  const ParseResult good = ParseCommandLine({"--size", "1080x1920"});
  // The options of a refused line mean nothing, so the test stops here instead of comparing them.
  ASSERT_EQ(good.error, "");
  EXPECT_EQ(good.options.width, 1080);
  EXPECT_EQ(good.options.height, 1920);
  EXPECT_EQ(ParseCommandLine({"--size", "16X8192"}).options.width, 16);  // both ends, either letter case

  const std::string wants = "wants WIDTHxHEIGHT in pixels, each from 16 to 8192 (such as 405x720)";
  // 15 and 8193 lie one step outside the range. 0x720 looks like a hexadecimal number, but as a
  // size it has a width of 0, below 16. 99999999999 does not fit in 32 bits and must be refused,
  // not wrapped round to some width that passes. The rest have a side missing or one too many, a
  // sign, spaces, another separator, or no digits.
  for (const char* bad : {"405", "405x", "x720", "405x720x1", "-405x720", "405x-720", "0x720", "15x720", "405x8193",
                          "405 x 720", "405,720", "99999999999x720", "axb", ""}) {
    // The text is quoted back exactly as given, so the empty size shows as ''.
    EXPECT_EQ(ParseCommandLine({"--size", bad}).error,
              fmt::format("bad value '{}' for option '--size': {}", bad, wants))
        << bad;
  }
}

TEST(CommandLine, TheWalkThroughTheScreensRefusesWhatWouldFightIt) {
  // A size and a seed go with the walk, since neither competes with it for the buttons, the
  // pictures or the end of the run.
  const ParseResult walk = ParseCommandLine({"--screens", "shots", "--size", "1080x1920", "--seed", "4"});
  ASSERT_EQ(walk.error, "");
  EXPECT_EQ(walk.options.screensDir, "shots");
  EXPECT_TRUE(HasLimit(walk.options));  // it ends when every picture is written

  // Every conflict here is reported from the side of --screens, even in the row where --autoplay
  // comes first on the line. The last row has no conflict: an empty folder name is refused as a
  // value.
  const BadLine cases[] = {
      {{"--screens", "d", "--headless"}, "--screens cannot be used with --headless: a headless run draws nothing"},
      {{"--screens", "d", "--screenshot", "a.png"},
       "--screens cannot be used with --screenshot: the walk writes its own pictures"},
      {{"--autoplay", "--screens", "d"},
       "--screens cannot be used with --autoplay: the walk presses the buttons itself"},
      {{"--screens", "d", "--mode", "1"}, "--screens cannot be used with --mode: the walk presses the buttons itself"},
      {{"--screens", "d", "--scene", "Main"},
       "--screens cannot be used with --scene: the walk starts where a player starts"},
      {{"--screens", "d", "--frames", "9"},
       "--screens cannot be used with --frames: the walk ends when every picture is written"},
      {{"--screens", "d", "--seconds", "9"},
       "--screens cannot be used with --seconds: the walk ends when every picture is written"},
      {{"--screens", "d", "--stop-score", "9"},
       "--screens cannot be used with --stop-score: the walk ends when every picture is written"},
      {{"--screens", "d", "--video", "none"},
       "--screens cannot be used with --video: the walk answers the videos itself"},
      {{"--screens", "d", "--promo-dir", "p"},
       "--screens cannot be used with --promo-dir: the walk leaves the cross-promotion off (it closes no popup)"},
      {{"--screens", ""}, "bad value '' for option '--screens': wants a non-empty value"},
  };
  for (const BadLine& c : cases) {
    EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << testing::PrintToString(c.args);
  }
}

TEST(CommandLine, AReplayTakesWhatDecidesPlayFromItsFileAndRefusesItFromTheLine) {
  // The first list spells out its type so that the bare braces after it can convert to it; with
  // none named, the loop could not deduce its element type. The first three lines choose where a
  // replay is shown and what it writes, which leaves play alone; the fourth is the recording side.
  // No such files are made here, so parsing has to succeed without them.
  for (const auto& args : {std::vector<std::string>{"--replay", "r.replay", "--window"},
                           {"--replay", "r.replay", "--offscreen", "--screenshot", "a.png", "--at", "3"},
                           {"--replay", "r.replay", "--data-dir", "d", "--frame-hashes", "h.txt", "--log", "l"},
                           {"--headless", "--autoplay", "--record", "r.replay"}}) {
    EXPECT_EQ(ParseCommandLine(args).error, "") << testing::PrintToString(args);
  }
  EXPECT_TRUE(HasLimit(ParseCommandLine({"--replay", "r.replay"}).options));  // it ends with its frames
  // Here the message leads with the other option and names --replay second, the reverse of the
  // order used for --screens. Two rows have no --replay: one keeps --record off the walk, the
  // other shows that --window means nothing without a replay.
  const BadLine cases[] = {
      {{"--replay", "r", "--seed", "3"}, "--seed cannot be used with --replay: the replay plays on its recorded seed"},
      {{"--replay", "r", "--autoplay"},
       "--autoplay cannot be used with --replay: the replay plays what was recorded, the bot's presses too"},
      {{"--replay", "r", "--seconds", "3"},
       "--seconds cannot be used with --replay: the replay plays the frames that were recorded"},
      {{"--replay", "r", "--video", "fail"},
       "--video cannot be used with --replay: the replay's SDK answers as the recorded one did"},
      {{"--replay", "r", "--size", "405x720"},
       "--size cannot be used with --replay: a replay plays on the screen it was recorded on"},
      {{"--replay", "r", "--record", "s"}, "--record cannot be used with --replay: a replay is the recording already"},
      {{"--screens", "d", "--record", "s"},
       "--record cannot be used with --screens: the walk's frames depend on how fast its pictures are written"},
      {{"--window"},
       "--window needs --replay: a run plays in a window unless --headless; --window is how a replay is watched"},
      {{"--replay", "r", "--window", "--offscreen"},
       "--window cannot be used with --offscreen: an offscreen run has no window"},
      {{"--replay", ""}, "bad value '' for option '--replay': wants a non-empty value"},
  };
  for (const BadLine& c : cases) {
    EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << testing::PrintToString(c.args);
  }
}

TEST(CommandLine, TakesTheReadmesLines) {
  // The row of zeros holds the lower bound: 0 is accepted for all four limits, where the table of
  // bad values refuses -1 and -5.
  const std::vector<std::string> lines[] = {
      {"--video", "none"},
      {"--language", "zh"},
      {"--screens", "shots", "--language", "en"},
      {"--autoplay", "--mode", "1"},
      {"--autoplay", "--bot-continue", "decline"},
      {"--autoplay", "--bot-shop", "off"},
      {"--autoplay", "--bot-continue", "video", "--video", "fail"},
      {"--offscreen", "--autoplay", "--screenshot", "shot.png", "--at", "12"},
      {"--dev-keys"},
      {"--offscreen", "--screenshot", "paused.png", "--at", "3", "--paused"},
      {"--headless", "--autoplay", "--mode", "2", "--seconds", "600", "--seed", "3"},
      {"--headless", "--autoplay", "--runs", "0", "--until-score", "0", "--seconds", "0", "--frames", "0"},
      {"--headless", "--autoplay", "--runs", "3", "--until-score", "5", "--sdk", "jvm"},
      {"--sdk", "jvm", "--sdk-classpath", "my.jar"},
      {"--promo-dir", "assets/promo"},
      {"--promo-url", "https://staging.example/games.json", "--ca-file", "staging-ca.pem"},
      {"--headless", "--autoplay", "--mode", "1", "--seconds", "600", "--record", "run.replay"},
      {"--replay", "run.replay"},
      {"--replay", "run.replay", "--window"},
      {"--replay", "run.replay", "--screenshot", "s.png", "--at", "30"},
  };
  // Only acceptance is checked for these lines; the values they set are sampled below.
  for (const auto& args : lines) EXPECT_EQ(ParseCommandLine(args).error, "") << testing::PrintToString(args);
  const Options o = ParseCommandLine({"--headless", "--autoplay", "--mode", "2", "--seconds", "600.5"}).options;
  EXPECT_TRUE(o.headless && o.autoplay);
  EXPECT_EQ(o.mode, 2);
  // 600.5 has an exact binary form, so comparing for equality is sound; a value such as 600.1
  // might not compare equal if it passed through a narrower type.
  EXPECT_EQ(o.seconds, 600.5);
  EXPECT_FALSE(o.devKeys);
  EXPECT_TRUE(ParseCommandLine({"--dev-keys"}).options.devKeys);
}

// Every `./scripts/play.sh ...` line of the README is taken as it stands, and one that runs until
// its window is closed says so in its comment.
TEST(CommandLine, TakesEveryPlayLineOfTheReadmeAndThoseWithoutAnEndSaySo) {
  std::ifstream readme(QUINTARA_README);
  ASSERT_TRUE(readme) << QUINTARA_README;
  const std::string command = "./scripts/play.sh";
  int lines = 0;
  for (std::string line; std::getline(readme, line);) {
    const size_t at = line.find(command);
    // In "Run ./scripts/play.sh" the command is at 4 but the first non-space is at 0, so the line
    // is skipped; indented by two spaces, both are 2 and it is taken.
    if (at == std::string::npos || line.find_first_not_of(' ') != at) continue;  // a code line, not prose
    const size_t hash = line.find('#');
    // With no '#', the count is npos and the rest of the line is taken. In "./scripts/play.sh
    // --headless # bot" the '#' is at 29 and the command is 17 long, so 12 characters remain: the
    // option and the spaces round it. The subtraction cannot wrap, since only spaces come before
    // the command and it holds no '#' itself.
    std::istringstream words(
        line.substr(at + command.size(), hash == std::string::npos ? hash : hash - at - command.size()));
    // Words are split at whitespace alone, so a quoted argument with a space in it would arrive in
    // pieces. The braces matter: with parentheses this would declare a function.
    std::vector<std::string> args{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    const ParseResult parsed = ParseCommandLine(args);
    EXPECT_EQ(parsed.error, "") << line;
    // A headless run is left out although HasLimit is false for a bare --headless, because the
    // game stops such a run itself after 60 s of game time.
    const bool endless = !parsed.options.headless && !parsed.options.help && !HasLimit(parsed.options);
    // The bare command, with no arguments, is let off the remark.
    if (endless && !args.empty()) {
      // Without a comment the search starts at the end of the line and finds nothing, so a missing
      // comment fails just as one without the words does.
      EXPECT_NE(line.find("until closed", hash == std::string::npos ? line.size() : hash), std::string::npos) << line;
    }
    ++lines;
  }
  // Without this count, a README whose lines had changed shape would pass with nothing checked.
  EXPECT_GT(lines, 10) << "the README's play lines were not found";
}

TEST(CommandLine, KnowsWhichRunsEndByThemselves) {
  struct Case {
    std::vector<std::string> args;
    bool limited;
  };
  // HasLimit speaks only of limits that come from the line, hence false for a bare --headless. The
  // two --stop-score rows differ only in --autoplay: the same option is a limit or not depending
  // on whether the bot plays.
  const Case cases[] = {
      {{"--headless"}, false},
      {{"--headless", "--seconds", "5"}, true},
      {{"--headless", "--frames", "5"}, true},
      {{"--headless", "--autoplay", "--runs", "2"}, true},
      {{"--headless", "--autoplay", "--stop-score", "20"}, true},  // a fall before the score ends it too
      {{"--headless", "--stop-score", "20"}, false},               // nobody plays, so no score is reached
      {{"--screenshot", "a.png"}, true},
  };
  for (const Case& c : cases) {
    const ParseResult parsed = ParseCommandLine(c.args);
    // A refused line could still give the expected answer by chance, so its limit is not looked
    // at.
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(HasLimit(parsed.options), c.limited) << testing::PrintToString(c.args);
  }
}

}  // namespace
}  // namespace quintara::app
