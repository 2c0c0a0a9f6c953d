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

}  // namespace
}  // namespace quintara
