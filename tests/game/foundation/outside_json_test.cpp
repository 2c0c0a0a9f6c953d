// Outside JSON: read without exceptions, and refused at parse time when it nests too deep.
#include "game/foundation/outside_json.h"

#include <gtest/gtest.h>

#include <string>

namespace quintara {
namespace {

std::string Nested(size_t depth, char open, char close) { return std::string(depth, open) + std::string(depth, close); }

TEST(OutsideJson, ReadsWellFormedTextAndRefusesTheRestWithAReason) {
  struct Case {
    const char* text;
    bool reads;
  };
  const Case cases[] = {
      {R"({"videoResult":1})", true},
      {"[]", true},
      {"\"text\"", true},
      {"-12.5e3", true},
      {"null", true},
      {"", false},
      {"{", false},
      {R"({"a":1} x)", false},
      {"{'a':1}", false},
      {"1e400", false},
      {"\"\xff\xfe\"", false},
      {"// no comments\n1", false},
      {"NaN", false},
      {R"({"a":1,})", false},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto parsed = ParseOutsideJson(c.text, 8, &why);
    EXPECT_EQ(parsed.has_value(), c.reads) << c.text;
    EXPECT_EQ(why.empty(), c.reads) << c.text;
  }
}

TEST(OutsideJson, AllowsExactlyTheGivenDepth) {
  EXPECT_TRUE(ParseOutsideJson("[[1]]", 2));
  EXPECT_FALSE(ParseOutsideJson("[[1]]", 1));
  EXPECT_TRUE(ParseOutsideJson("1", 0));
  EXPECT_FALSE(ParseOutsideJson("{}", 0));
  EXPECT_TRUE(ParseOutsideJson(R"({"a":[{"b":{}}]})", 4));
  std::string why;
  EXPECT_FALSE(ParseOutsideJson(R"({"a":[{"b":{}}]})", 3, &why));
  EXPECT_EQ(why, "it nests deeper than 3 levels");
}

// Every depth is refused while reading, so no deep tree is ever built, copied or written.
TEST(OutsideJson, DeepNestingOfAnyDepthIsRefusedWithoutACrash) {
  for (size_t depth : {10u, 100u, 1000u, 10000u, 100000u, 1000000u}) {
    EXPECT_FALSE(ParseOutsideJson(Nested(depth, '[', ']'), 8)) << depth;
    EXPECT_FALSE(ParseOutsideJson(Nested(depth, '[', '}'), 8)) << depth;
    std::string objects;
    for (size_t i = 0; i < depth; ++i) objects += R"({"a":)";
    objects += '1';
    objects.append(depth, '}');
    EXPECT_FALSE(ParseOutsideJson(objects, 8)) << depth;
    EXPECT_FALSE(ParseOutsideJson(std::string(depth, '['), 8)) << depth;  // never closed
  }
}

constexpr int MAX_DEPTH = 32;

std::string NestedArrays(int depth) {
  return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

std::string NestedObjects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "{\"a\":";
  text += "1";
  text.append(static_cast<size_t>(depth), '}');
  return text;
}

TEST(OutsideJson, DepthIsRefusedAtParseTimeFromTenToAMillion) {
  for (int depth : {10, 31, 32, 33, 100, 1000, 10000, 100000, 1000000}) {
    for (const std::string& text : {NestedArrays(depth), NestedObjects(depth)}) {
      std::optional<nlohmann::json> parsed = ParseOutsideJson(text, MAX_DEPTH);
      EXPECT_EQ(parsed.has_value(), depth <= MAX_DEPTH) << text.substr(0, 6) << " at depth " << depth;
      if (parsed) {
        const nlohmann::json copy = *parsed;  // what crashes on a deep value must work on an accepted one
        EXPECT_EQ(copy.dump(), text) << depth;
      }
    }
  }
  // Unbalanced deep text is refused by the depth too, before the parser sees it.
  EXPECT_FALSE(ParseOutsideJson(std::string(1000000, '['), MAX_DEPTH));
}

TEST(OutsideJson, BracketsInsideStringsAreText) {
  struct Case {
    std::string text;
    int maxDepth;
    bool ok;
  } cases[] = {
      {R"(["[[[[{{{{"])", 1, true},
      {R"({"a\"[[[": "]]]\\"})", 1, true},  // escaped quotes and backslashes keep the string going
      {R"([["\\"]])", 1, false},
      {"7", 0, true},
      {R"("plain")", 0, true},
      {"[]", 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseOutsideJson(c.text, c.maxDepth).has_value(), c.ok) << c.text;
}

TEST(OutsideJson, WhatIsNotOneCompleteValueIsRefusedQuietly) {
  const std::string cases[] = {
      "",
      "   ",
      "{",
      "nul",
      "[1,]",
      "{} trailing",
      "/* note */ {}",
      "{\"a\": 1} // note",
      "\"\xff\xfe\"",                  // not UTF-8
      "\"\xed\xa0\x80\"",              // a UTF-16 surrogate written as UTF-8
      "\"\\ud800\"",                   // a lone surrogate escape
      "1e999",                         // beyond a double
      std::string("{\"a\":\0 1}", 9),  // a NUL byte
      "{\"a\":\"line\nbreak\"}",       // a raw control character in a string
      "[1 2]",
  };
  for (const std::string& text : cases) EXPECT_FALSE(ParseOutsideJson(text, MAX_DEPTH)) << text;
  std::optional<nlohmann::json> ok = ParseOutsideJson(R"({"games":[{"title":"雪山 🎿","n":-1.5e3}]})", MAX_DEPTH);
  ASSERT_TRUE(ok);
  EXPECT_EQ((*ok)["games"][0]["title"], "雪山 🎿");
  EXPECT_EQ((*ok)["games"][0]["n"], -1500.0);
}

}  // namespace
}  // namespace quintara
