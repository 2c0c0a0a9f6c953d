// The stored JSON form: exact layout, reading in any letter case, and unreadable text reported.
#include "game/foundation/json_helper.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace quintara {
namespace {

// Pins down the stored JSON text of small records and the way that text is read back. A record
// type lists its members in JsonFields as pairs of key and member pointer, and the same list
// serves writing, reading and the names in log messages. The tests pass such records through
// Serialize, Deserialize and DeserializeToList and compare whole texts, whole values and log
// lines. A failed read returns nullopt and gives its reason only in the log, so those tests hold a
// LogCapture while they read.
enum class Kind : int32_t { First = 0, Second = 1, Third = 2 };

// Shaped like a gift of the gift queue: every kind of member it stores.
struct Timed {
  // These initial values double as the read defaults: a key missing from the text leaves its
  // member as set here.
  Kind currType = Kind::First;
  double duration = 0.0;
  // The timers need 64 bits: 1700000000000 is far beyond the 2147483647 that an int such as coin
  // can hold.
  int64_t startTimer = 0;
  int64_t endTimer = 0;
  bool isEnd = false;
  int coin = 0;

  static constexpr auto JsonFields() {
    // The order here is the order of the keys in the written text, so moving an entry changes the
    // stored layout.
    return std::tuple{JsonField{"currType", &Timed::currType},     JsonField{"duration", &Timed::duration},
                      JsonField{"startTimer", &Timed::startTimer}, JsonField{"endTimer", &Timed::endTimer},
                      JsonField{"isEnd", &Timed::isEnd},           JsonField{"coin", &Timed::coin}};
  }
  // Lets whole lists of records be compared in one check; the double is compared exactly, so a
  // round trip may not lose a digit.
  bool operator==(const Timed&) const = default;
};

struct Pair {
  int a = 0;
  int b = 0;
  static constexpr auto JsonFields() { return std::tuple{JsonField{"a", &Pair::a}, JsonField{"b", &Pair::b}}; }
};

struct Labelled {
  std::string text;
  float scale = 1.0f;
  std::vector<Pair> pairs;
  static constexpr auto JsonFields() {
    return std::tuple{JsonField{"text", &Labelled::text}, JsonField{"scale", &Labelled::scale},
                      JsonField{"pairs", &Labelled::pairs}};
  }
};

// Filled by position, so reordering the members of Timed changes what these values mean. The
// timers lie 900000 apart, which is 15.0 times 60000.
const Timed GIFT{Kind::Third, 15.0, 1700000000000, 1700000900000, false, 50};
const Timed VIDEO_GIFT{Kind::Second, 0.0, 1700000000000, 0, true, 5};

TEST(JsonHelper, SerializeWritesTheStoredLayoutExactly) {
  struct Case {
    std::string written;
    const char* expected;
  };
  // Each level indents by two spaces and no newline follows the last bracket. In the final case
  // the list's bracket closes at two spaces, its record's braces stand at four and the keys "a"
  // and "b" at six.
  const Case cases[] = {
      {JsonHelper::Serialize(Pair{1, 2}), "{\n  \"a\": 1,\n  \"b\": 2\n}"},
      {JsonHelper::Serialize(GIFT),
       "{\n"
       "  \"currType\": 2,\n"
       "  \"duration\": 15.0,\n"
       "  \"startTimer\": 1700000000000,\n"
       "  \"endTimer\": 1700000900000,\n"
       "  \"isEnd\": false,\n"
       "  \"coin\": 50\n"
       "}"},
      {JsonHelper::Serialize(std::vector<Timed>{GIFT, VIDEO_GIFT}),
       "[\n"
       "  {\n"
       "    \"currType\": 2,\n"
       "    \"duration\": 15.0,\n"
       "    \"startTimer\": 1700000000000,\n"
       "    \"endTimer\": 1700000900000,\n"
       "    \"isEnd\": false,\n"
       "    \"coin\": 50\n"
       "  },\n"
       "  {\n"
       "    \"currType\": 1,\n"
       "    \"duration\": 0.0,\n"
       "    \"startTimer\": 1700000000000,\n"
       "    \"endTimer\": 0,\n"
       "    \"isEnd\": true,\n"
       "    \"coin\": 5\n"
       "  }\n"
       "]"},
      {JsonHelper::Serialize(std::vector<Timed>{}), "[]"},
      // A float is written as its own shortest text, text as UTF-8 as it is, an empty list inline.
      {JsonHelper::Serialize(Labelled{"领取奖励!", 0.1f, {}}),
       "{\n  \"text\": \"领取奖励!\",\n  \"scale\": 0.1,\n  \"pairs\": []\n}"},
      {JsonHelper::Serialize(Labelled{"a\"\n", 2.0f, {{3, 4}}}),
       "{\n  \"text\": \"a\\\"\\n\",\n  \"scale\": 2.0,\n  \"pairs\": [\n    {\n      \"a\": 3,\n      \"b\": 4\n    "
       "}\n  ]\n}"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.written, c.expected);
}

TEST(JsonHelper, WritingNeverFailsOnBadValues) {
  engine::LogCapture log;
  // Bytes that are not UTF-8 become U+FFFD; a NaN, which JSON cannot hold, becomes 0.0 and is logged.
  EXPECT_EQ(JsonHelper::Serialize(Labelled{"a\xff", std::nanf(""), {}}),
            "{\n  \"text\": \"a\xEF\xBF\xBD\",\n  \"scale\": 0.0,\n  \"pairs\": []\n}");
  // The one error is the NaN's; the replaced byte is not logged as an error.
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_GT(log.CountStartingWith("JSON cannot hold nan: written as 0.0"), 0);
}

TEST(JsonHelper, ReadsBackWhatItWrote) {
  const std::vector<Timed> queue{GIFT, VIDEO_GIFT, Timed{Kind::First, 1.0, -5, 60000, false, 5}};
  // An empty optional never equals a list, so a failed read fails this check too.
  EXPECT_EQ(JsonHelper::DeserializeToList<Timed>(JsonHelper::Serialize(queue)), queue);
  const std::optional<Labelled> labelled =
      JsonHelper::Deserialize<Labelled>(JsonHelper::Serialize(Labelled{"x", 0.1f, {{1, 2}, {3, 4}}}));
  ASSERT_TRUE(labelled.has_value());
  // Exact equality holds because the text 0.1, rounded to the nearest float, is 0.1f again.
  EXPECT_EQ(labelled->scale, 0.1f);
  ASSERT_EQ(labelled->pairs.size(), 2u);
  EXPECT_EQ(labelled->pairs[1].b, 4);
  // An empty array is a successful read of no records, distinct from the nullopt of unreadable
  // text.
  EXPECT_EQ(JsonHelper::DeserializeToList<Timed>(" [ ] "), std::vector<Timed>{});
}

TEST(JsonHelper, ReadingIgnoresLetterCaseAndUnknownKeysAndKeepsDefaultsForMissingOnes) {
  engine::LogCapture log;
  const std::optional<Timed> read = JsonHelper::Deserialize<Timed>(
      R"({"CURRTYPE": 2, "Duration": 15, "colour": {"r": 1}, "isend": true, "Coin": 1, "coin": 50, "extra": [1]})");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->currType, Kind::Third);
  EXPECT_EQ(read->duration, 15.0);  // an integer in the text reads into a real member
  EXPECT_TRUE(read->isEnd);
  EXPECT_EQ(read->coin, 50);  // of two keys for one member, the later one wins
  EXPECT_EQ(read->startTimer, 0);
  EXPECT_EQ(read->endTimer, 0);
  // The two missing members share this one error; unknown keys and the repeated "coin" add none.
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains(R"(JSON text has no "startTimer", "endTimer": kept as the new record made them)"));
  // One line for a whole read, naming every record that lacked members.
  log.Clear();
  // Incomplete records stay in the list, hence three. The second has both keys, so the log line
  // below skips from pairs[0] to pairs[2].
  EXPECT_EQ(JsonHelper::Deserialize<Labelled>(R"({"pairs": [{"a": 1}, {"a": 1, "b": 2}, {}]})")->pairs.size(), 3u);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(R"(JSON pairs[0] has no "b"; pairs[2] has no "a", "b"; text has no "text", "scale": )"
                           "kept as the new record made them"));
  // The exact name is taken before one that differs only in letter case.
  struct Cased {
    int value = 0;
    int Value = 0;
    static constexpr auto JsonFields() {
      return std::tuple{JsonField{"value", &Cased::value}, JsonField{"Value", &Cased::Value}};
    }
  };
  // "Value" goes to its exact match although value is listed first. "VALUE" matches neither
  // exactly and goes to the first listed, value. Ignoring case from the start would send both keys
  // to value, leaving 3 there and 0 in Value.
  const std::optional<Cased> cased = JsonHelper::Deserialize<Cased>(R"({"Value": 2, "VALUE": 3})");
  ASSERT_TRUE(cased.has_value());
  EXPECT_EQ(cased->Value, 2);
  EXPECT_EQ(cased->value, 3);
}

TEST(JsonHelper, UnreadableTextIsOneLogLineAndNothingRead) {
  struct Case {
    const char* text;
    // Only the start of the message, so the parser's own wording can stay out of most cases.
    const char* logged;
  };
  // Malformed text comes first, then the wrong shape, then a wrong member. One bad record refuses
  // the whole list, even after a good one, and the path counts from zero: [1].coin is the second
  // record's. The path uses the name from JsonFields, so "CurrType" in the text is reported as
  // currType. Numbers are not bent to fit: 5.5 is no integer and 1 is not true.
  const Case cases[] = {
      {"", "JSON text is malformed ([json.exception.parse_error.101] parse error at line 1, column 1"},
      {"[{\"coin\": 5}", "JSON text is malformed ("},
      {"[{\"coin\": 5}] trailing", "JSON text is malformed ("},
      {"[1e999]", "JSON text is malformed ([json.exception.out_of_range.406]"},
      {"{\"coin\": 5}", "JSON text is an object where an array is expected: nothing read"},
      {"[null]", "JSON [0] is null where an object is expected: nothing read"},
      {R"([{"coin": 5}, {"coin": "5"}])",
       "JSON [1].coin is a string where an integer from -2147483648 to "
       "2147483647 is expected: nothing read"},
      {R"([{"coin": 3000000000}])", "JSON [0].coin is 3000000000 where an integer from -2147483648"},
      {R"([{"coin": 5.5}])", "JSON [0].coin is 5.5 where an integer from"},
      {R"([{"duration": true}])", "JSON [0].duration is true where a number is expected: nothing read"},
      {R"([{"isEnd": 1}])", "JSON [0].isEnd is 1 where true or false is expected: nothing read"},
      {R"([{"CurrType": [2]}])", "JSON [0].currType is an array where an integer from"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the count of one from adding up over the loop.
    engine::LogCapture log;
    EXPECT_EQ(JsonHelper::DeserializeToList<Timed>(c.text), std::nullopt) << c.text;
    EXPECT_EQ(log.ErrorCount(), 1) << c.text;
    EXPECT_GT(log.CountStartingWith(c.logged), 0) << c.text;
  }
  engine::LogCapture log;
  // 1e300 fits a double, so the text itself parses and the float member refuses it; 1e999 above
  // already fails in the parser.
  EXPECT_EQ(JsonHelper::Deserialize<Labelled>(R"({"scale": 1e300})"), std::nullopt);  // beyond a float
  EXPECT_EQ(JsonHelper::Deserialize<Labelled>(R"({"pairs": [{"a": 1}, 2]})"), std::nullopt);
  EXPECT_GT(log.CountStartingWith("JSON pairs[1] is 2 where an object is expected"), 0);
  EXPECT_EQ(JsonHelper::Deserialize("{,}"), std::nullopt);
  EXPECT_EQ(log.ErrorCount(), 3);  // a read that fails says only why, not what else it lacked
}

TEST(JsonHelper, GenericTreeKeepsTheTextsOrder) {
  const std::optional<JsonHelper::Value> tree = JsonHelper::Deserialize(R"({"z": 1, "a": [true, "x"]})");
  ASSERT_TRUE(tree.has_value());
  // Keys sorted by name would put "a" first.
  EXPECT_EQ(tree->begin().key(), "z");
  EXPECT_EQ((*tree)["a"][1], "x");
}

}  // namespace
}  // namespace quintara
