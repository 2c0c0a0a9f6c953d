// The UI batcher on its own, with no GL: which quads a frame's commands become, where they are, and
// which draws hold them in which order.
#include "platform/gles/ui_batcher.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

#include "engine/core/log.h"

namespace platform {
namespace {

// Both ids are non-zero and differ, because 0 in the expected draws means no texture and the tests
// tell the two sources apart by these values.
constexpr uint32_t ATLAS = 7;
constexpr uint32_t PICTURE = 42;  // the texture made for outside pixels with id 1

// Glyphs 10 x 20 pixels, advancing 10, laid out from the label's top-left; two sprites, one of
// them square, and one outside texture.
class FakeSources : public UiBatchSources {
 public:
  // The result is a reference into layouts_, keyed by the text alone. Laying out the same text
  // again, even at another size, rewrites the layout an earlier call returned.
  const TextLayout& Layout(std::string_view text, float sizePx, int /*outlinePx*/, bool /*bold*/) override {
    TextLayout& layout = layouts_[std::string(text)];
    // Without this reset, a text laid out in an earlier case would keep its old lines and glyphs
    // and gain a second set.
    layout = {};
    layout.lineHeight = layout.height = sizePx;
    TextLine line;
    for (const char c : text) {
      if (c == '\n') {
        layout.lines.push_back(line);
        // The newline makes no glyph, so the next line starts at the current glyph count: in
        // "ab\nc" the second line has firstGlyph 2.
        line = {.firstGlyph = static_cast<uint32_t>(layout.glyphs.size())};
        layout.height += sizePx;
        continue;
      }
      // The height already counts the line being filled, so taking one line off gives that line's
      // top: 0 for the first line at 20 px and 20 for the second. x starts from 0 on each line,
      // which leaves alignment to the batcher.
      const glm::vec2 at(line.width, layout.height - sizePx);
      // The glyph box stays 10 x 20 whatever sizePx is, so any other size seen in a test comes
      // from the batcher's own scaling.
      layout.glyphs.push_back({.min = at, .max = at + glm::vec2(10, 20), .uvMin = {0, 0}, .uvMax = {0.1f, 0.1f}});
      ++line.glyphCount;
      line.width += 10;
    }
    // The last line ends without a newline and is added here; an empty text therefore still has
    // one line, with no glyphs.
    layout.lines.push_back(line);
    return layout;
  }
  float SpriteAspect(std::string_view name) override { return name == "wide" ? 2.0f : name == "square" ? 1.0f : 0.0f; }
  // An unknown name returns before it is recorded, so the list of asked sizes holds only sprites
  // that can be drawn. The fixed uv corner lets a test recognise a quad that took its coordinates
  // from here.
  bool Sprite(std::string_view name, glm::vec2 shownPx, glm::vec2& uvMin, glm::vec2& uvMax) override {
    if (name != "wide" && name != "square") return false;
    asked.push_back(shownPx);
    uvMin = {0.5f, 0.5f};
    uvMax = {0.75f, 0.75f};
    return true;
  }
  uint32_t AtlasTexture() override { return ATLAS; }
  uint32_t Texture(uint32_t id) override { return id == 1 ? PICTURE : 0; }

  std::vector<glm::vec2> asked;  // the sizes sprites were asked for

 private:
  // References to the elements of an unordered_map survive later insertions, so a layout stays
  // valid while other texts are laid out.
  std::unordered_map<std::string, TextLayout> layouts_;
};

struct Box {
  glm::vec2 min;
  glm::vec2 max;
  float Area() const { return (max.x - min.x) * (max.y - min.y); }
};

// The quads of a draw as the boxes their vertices span (the batcher writes min, then the corners
// clockwise on the screen).
std::vector<Box> Boxes(const UiDrawList& list, const UiDraw& draw) {
  // A quad is four vertices, of which the first and third are opposite corners: quad 3 is read
  // from vertices 12 and 14.
  std::vector<Box> boxes;
  for (uint32_t q = draw.firstQuad; q < draw.firstQuad + draw.quadCount; ++q)
    boxes.push_back({list.vertices[q * 4].position, list.vertices[q * 4 + 2].position});
  return boxes;
}

// Overlapping boxes are counted twice, so the sum equals the covered surface only where the boxes
// are also shown not to overlap.
float Area(const std::vector<Box>& boxes) {
  float area = 0.0f;
  for (const Box& b : boxes) area += b.Area();
  return area;
}

// The comparisons are strict, so boxes that merely share an edge, such as x 0..10 beside x 10..20,
// do not overlap. Pieces cut from one quad meet in this way.
bool Overlap(const Box& a, const Box& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

struct UiBatcherTest : ::testing::Test {
  // Builds from the fixture's frame without clearing it, so a test that runs several cases must
  // call Clear between them. The checks are EXPECT because gtest's ASSERT cannot be used in a
  // function that returns a value.
  UiDrawList Build() {
    UiDrawList list;
    batcher.Build(frame, sources, list);
    // The draws hold every quad once, back to back in their order.
    uint32_t next = 0;
    for (const UiDraw& draw : list.draws) {
      EXPECT_EQ(draw.firstQuad, next);
      next += draw.quadCount;
    }
    // With the check above, this rules out quads left behind after the last draw.
    EXPECT_EQ(next, list.QuadCount());
    return list;
  }

  engine::RenderFrame frame;
  FakeSources sources;
  UiBatcher batcher;
};

TEST_F(UiBatcherTest, CommandsJoinTheEarliestDrawOfTheirKindThatNothingTheyOverlapFollows) {
  struct Expected {
    UiDrawKind kind;
    uint32_t texture;
    uint32_t quads;
  };
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; each case gets its
    // commands only through the frame passed in.
    void (*fill)(engine::RenderFrame&);
    std::vector<Expected> draws;
  };
  const Case cases[] = {
      {"two buttons with labels: one draw of panels, one of labels",
       [](engine::RenderFrame& f) {
         // The second panel overlaps nothing drawn so far and joins the first panel's draw. That
         // puts it before the labels, so "c" can join "ab" and still lie over its own panel.
         f.AddQuad({0, 0, 100, 40}, {1, 0, 0, 1});
         f.AddText("ab", {.fontSizePx = 20, .rect = {0, 0, 100, 40}});
         f.AddQuad({0, 100, 100, 40}, {0, 0, 1, 1});
         f.AddText("c", {.fontSizePx = 20, .rect = {0, 100, 100, 40}});
       },
       {{UiDrawKind::Opaque, 0, 2}, {UiDrawKind::Textured, ATLAS, 3}}},
      {"a veil between labels: the label over it needs a draw after it",
       [](engine::RenderFrame& f) {
         f.AddText("ab", {.fontSizePx = 20, .rect = {0, 0, 100, 40}});
         // The veil spans y 0..200 and so covers both labels. It must follow "ab" and precede "c",
         // which keeps the two labels from sharing a draw.
         f.AddQuad({0, 0, 200, 200}, {0, 0, 0, 0.5f});
         f.AddText("c", {.fontSizePx = 20, .rect = {0, 100, 100, 40}});
       },
       {{UiDrawKind::Textured, ATLAS, 2}, {UiDrawKind::Blended, 0, 1}, {UiDrawKind::Textured, ATLAS, 1}}},
      // A new draw goes right after the last one it must follow: here, first of all.
      {"a veil beside the labels: they share one draw",
       [](engine::RenderFrame& f) {
         f.AddText("ab", {.fontSizePx = 20, .rect = {0, 0, 100, 40}});
         // This veil starts at y 200, below the second label's rect, which ends at 140, so no
         // order between it and the labels shows on screen.
         f.AddQuad({0, 200, 200, 100}, {0, 0, 0, 0.5f});
         f.AddText("c", {.fontSizePx = 20, .rect = {0, 100, 100, 40}});
       },
       {{UiDrawKind::Blended, 0, 1}, {UiDrawKind::Textured, ATLAS, 3}}},
      {"an outside picture and a sprite: a draw for each texture",
       [](engine::RenderFrame& f) {
         f.AddQuad({0, 0, 40, 40}, {1, 1, 1, 1}, 1);
         // The sprite needs another texture than the picture before it but does not touch it, so
         // its new draw goes in front. The third quad then still joins the first picture's draw.
         f.AddQuad({.rect = {50, 0, 40, 40}, .sprite = "square"});
         f.AddQuad({100, 0, 40, 40}, {1, 1, 1, 1}, 1);
       },
       {{UiDrawKind::Textured, ATLAS, 1}, {UiDrawKind::Textured, PICTURE, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frame.Clear();
    c.fill(frame);
    const UiDrawList list = Build();
    // The loop indexes both lists by the expected count, so a mismatch has to stop the test here.
    ASSERT_EQ(list.draws.size(), c.draws.size());
    for (size_t i = 0; i < c.draws.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(list.draws[i].kind, c.draws[i].kind);
      EXPECT_EQ(list.draws[i].texture, c.draws[i].texture);
      EXPECT_EQ(list.draws[i].quadCount, c.draws[i].quads);
    }
  }
}

TEST_F(UiBatcherTest, ATranslucentQuadIsLeftOutWhereALaterOpaqueOneHidesIt) {
  const Box veil{{0, 0}, {200, 100}};
  struct Case {
    const char* what;
    engine::UiQuadDesc cover;
    bool coverFirst;
    float veilArea;
  };
  // The veil is 200 x 100, an area of 20000. The cover reaching out shares only x 150..200 and y
  // 0..50 with it, hence 2500. The rounded cover hides a band 198 x 80 between its corners and two
  // strips 180 x 9 above and below, 19080 in all, so 920 of the veil remains.
  const Case cases[] = {
      {"covered whole", {.rect = {0, 0, 200, 100}, .color = {1, 0, 0, 1}}, false, 0.0f},
      {"covered in its middle", {.rect = {50, 25, 100, 50}, .color = {1, 0, 0, 1}}, false, 20000.0f - 5000.0f},
      {"cover reaching out of it", {.rect = {150, -50, 100, 100}, .color = {1, 0, 0, 1}}, false, 20000.0f - 2500.0f},
      {"cover drawn before it hides nothing", {.rect = {50, 25, 100, 50}, .color = {1, 0, 0, 1}}, true, 20000.0f},
      {"a translucent cover hides nothing", {.rect = {50, 25, 100, 50}, .color = {1, 0, 0, 0.9f}}, false, 20000.0f},
      // A rounded panel hides what is under its opaque middle only: its corners and edge blend.
      {"a rounded cover",
       {.rect = {0, 0, 200, 100}, .color = {1, 0, 0, 1}, .cornerRadiusPx = 10},
       false,
       20000.0f - (198.0f * 80.0f + 2 * 180.0f * 9.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frame.Clear();
    if (c.coverFirst) frame.AddQuad(c.cover);
    frame.AddQuad({veil.min.x, veil.min.y, veil.max.x - veil.min.x, veil.max.y - veil.min.y}, {0, 0, 0, 0.5f});
    if (!c.coverFirst) frame.AddQuad(c.cover);
    const UiDrawList list = Build();
    // The veil's pieces are its black quads, in whichever draws.
    std::vector<Box> veilPieces;
    for (size_t q = 0; q < list.QuadCount(); ++q) {
      // The mask drops alpha, held in the top byte, and leaves the three colour channels. The
      // covers are red and never match, while the half-transparent black veil does.
      if ((list.vertices[q * 4].color & 0xFFFFFFu) == 0)
        veilPieces.push_back({list.vertices[q * 4].position, list.vertices[q * 4 + 2].position});
    }
    EXPECT_FLOAT_EQ(Area(veilPieces), c.veilArea);
    // Staying inside the veil, not overlapping and having the right total area together show that
    // the remainder is drawn once. Overlapping pieces would blend twice and look darker.
    for (size_t i = 0; i < veilPieces.size(); ++i) {
      EXPECT_TRUE(veilPieces[i].min.x >= veil.min.x && veilPieces[i].max.x <= veil.max.x &&
                  veilPieces[i].min.y >= veil.min.y && veilPieces[i].max.y <= veil.max.y);
      for (size_t j = i + 1; j < veilPieces.size(); ++j) EXPECT_FALSE(Overlap(veilPieces[i], veilPieces[j]));
    }
  }
}

TEST_F(UiBatcherTest, AnOpaqueRoundedPanelIsOpaqueInItsMiddleAndBlendedAtItsCornersAndEdges) {
  frame.AddQuad({.rect = {10, 10, 100, 60}, .color = {0, 1, 0, 1}, .cornerRadiusPx = 12});
  const UiDrawList list = Build();
  ASSERT_EQ(list.draws.size(), 2u);
  // The two touch nowhere, so either may be drawn first.
  const bool opaqueFirst = list.draws[0].kind == UiDrawKind::Opaque;
  const UiDraw& opaque = list.draws[opaqueFirst ? 0 : 1];
  const UiDraw& blended = list.draws[opaqueFirst ? 1 : 0];
  ASSERT_EQ(opaque.kind, UiDrawKind::Opaque);
  ASSERT_EQ(blended.kind, UiDrawKind::Blended);
  const std::vector<Box> middle = Boxes(list, opaque);
  const std::vector<Box> rim = Boxes(list, blended);
  EXPECT_FLOAT_EQ(Area(middle) + Area(rim), 100.0f * 60.0f);  // the whole panel, once
  // Equal area alone could hide a gap made up for by an overlap, so the middle and the rim are
  // also compared piece by piece.
  for (const Box& m : middle) {
    for (const Box& r : rim) EXPECT_FALSE(Overlap(m, r));
  }
  // Every piece measures its corners on the whole panel.
  for (const UiVertex& v : list.vertices) EXPECT_EQ(v.shape, glm::vec3(50.0f, 30.0f, 12.0f));
}

TEST_F(UiBatcherTest, SpritesAreFittedOnWholePixelsAndWhatCannotBeTexturedIsPlainColour) {
  struct Case {
    const char* what;
    engine::UiQuadDesc quad;
    uint32_t texture;
    Box box;
  };
  // In the first case a 2:1 sprite in a 100 x 100 rect becomes 100 x 50, and the spare 50 is split
  // into 25 above and 25 below. The left edge at 0.4 lands on pixel 0.
  const Case cases[] = {
      {"a wide sprite fitted into a square, centred",
       {.rect = {0.4f, 0, 100, 100}, .sprite = "wide", .preserveAspect = true},
       ATLAS,
       {{0, 25}, {100, 75}}},
      {"stretched when not fitted", {.rect = {0, 0, 100, 30}, .sprite = "wide"}, ATLAS, {{0, 0}, {100, 30}}},
      {"a picture that cannot be read", {.rect = {0, 0, 50, 50}, .sprite = "missing"}, 0, {{0, 0}, {50, 50}}},
      {"an unknown outside texture", {.rect = {0, 0, 50, 50}, .textureId = 9}, 0, {{0, 0}, {50, 50}}},
      {"a known outside texture", {.rect = {0, 0, 50, 50}, .textureId = 1}, PICTURE, {{0, 0}, {50, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frame.Clear();
    frame.AddQuad(c.quad);
    const UiDrawList list = Build();
    ASSERT_EQ(list.draws.size(), 1u);
    EXPECT_EQ(list.draws[0].texture, c.texture);
    // A quad that loses its texture is drawn in its own colour, which is opaque in these cases, so
    // it becomes an Opaque draw and not a Textured one.
    EXPECT_EQ(list.draws[0].kind, c.texture != 0 ? UiDrawKind::Textured : UiDrawKind::Opaque);
    const std::vector<Box> boxes = Boxes(list, list.draws[0]);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].min, c.box.min);
    EXPECT_EQ(boxes[0].max, c.box.max);
    if (c.texture == ATLAS) {
      EXPECT_EQ(list.vertices[0].uv, glm::vec2(0.5f, 0.5f));
    }
  }
  // The list gathers over all cases. The fitted sprite is asked for at 100 x 50, not at its rect's
  // size, and neither the missing sprite nor the outside textures add an entry.
  EXPECT_EQ(sources.asked, (std::vector<glm::vec2>{{100, 50}, {100, 30}}));  // the sizes shown
}

TEST_F(UiBatcherTest, LabelsAreAlignedOnWholePixelsWithTheirOutlineAndTransparentCommandsDrawNothing) {
  frame.AddText("ab\nc", {.fontSizePx = 20,
                          .color = {1, 1, 1, 1},
                          .rect = {0.3f, 0, 101, 100},
                          .outlineColor = {1, 0, 0, 1},
                          .outlineWidthPx = 2});
  frame.AddText("hidden", {.color = {1, 1, 1, 0}, .rect = {0, 0, 100, 100}});
  frame.AddQuad({0, 0, 100, 100}, {1, 1, 1, 0});
  const UiDrawList list = Build();
  ASSERT_EQ(list.draws.size(), 1u);
  const std::vector<Box> glyphs = Boxes(list, list.draws[0]);
  // Three characters give three quads: the newline makes none, and the outline adds none because
  // its colour travels in the same vertices.
  ASSERT_EQ(glyphs.size(), 3u);
  // Centred: lines 20 and 10 wide in 101, two lines 40 high in 100.
  EXPECT_EQ(glyphs[0].min, glm::vec2(41, 30));
  // The first line starts at 0.3 + (101 - 20) / 2 = 40.8, which lands on 41; this glyph follows
  // one advance of 10 later.
  EXPECT_EQ(glyphs[1].min, glm::vec2(51, 30));
  // Each line is centred by its own width: 0.3 + (101 - 10) / 2 = 45.8 lands on 46, one line
  // height of 20 below the first.
  EXPECT_EQ(glyphs[2].min, glm::vec2(46, 50));
  EXPECT_EQ(list.vertices[0].second, 0xFF0000FFu);  // the outline's red, packed RGBA8
  EXPECT_EQ(list.vertices[0].color, 0xFFFFFFFFu);
}

// A pulse or a pop scales an element as drawn: its label and picture are made at the laid-out size
// and drawn that much larger, so a growing element asks for no new glyphs or rasters.
TEST_F(UiBatcherTest, AScaledElementIsMadeAtItsLaidOutSizeAndDrawnAtItsScale) {
  // Records the size each label is laid out at, then passes the call on, so the glyph boxes stay
  // those of the base class.
  struct Asked final : FakeSources {
    const TextLayout& Layout(std::string_view text, float sizePx, int outlinePx, bool bold) override {
      sizes.push_back(sizePx);
      return FakeSources::Layout(text, sizePx, outlinePx, bold);
    }
    std::vector<float> sizes;
  } asked;
  frame.AddText("a", {.fontSizePx = 40,
                      .rect = {0, 0, 100, 100},
                      .alignX = engine::TextAlignX::Left,
                      .alignY = engine::TextAlignY::Top});
  frame.AddQuad({.rect = {0, 200, 60, 60}, .sprite = "square"});
  // The font size and rects above are the sizes as drawn, so a scale of 2 means laid-out sizes of
  // half: 20 px for the label and 30 x 30 for the sprite.
  for (engine::UiCommand& command : frame.ui) command.drawScale = 2.0f;
  UiDrawList list;
  // Called directly because the fixture's Build would use its own sources and not the recording
  // ones.
  batcher.Build(frame, asked, list);
  EXPECT_EQ(asked.sizes, std::vector<float>{20.0f});
  EXPECT_EQ(asked.asked, std::vector<glm::vec2>{glm::vec2(30, 30)});
  ASSERT_EQ(list.QuadCount(), 2u);
  for (const UiDraw& draw : list.draws) {
    for (const Box& b : Boxes(list, draw)) {
      const glm::vec2 size = b.max - b.min;
      // The 10 x 20 glyph doubles to 20 x 40, while the sprite fills its 60 x 60 rect though it
      // was asked for at 30 x 30.
      EXPECT_TRUE(size == glm::vec2(20, 40) || size == glm::vec2(60, 60)) << size.x << " x " << size.y;
    }
  }
}

TEST_F(UiBatcherTest, QuadsBeyondWhatAFrameHoldsAreLeftOutAndSaidOnce) {
  engine::LogCapture log;
  // Both frames overflow, so the single message expected at the end also shows that it is not
  // repeated in the next frame.
  for (int frames = 0; frames < 2; ++frames) {
    frame.Clear();
    // Positions repeat every 100 quads, yet the full count is expected: an opaque quad under a
    // later opaque one still takes a place.
    for (size_t i = 0; i < UiBatcher::MAX_QUADS + 10; ++i)
      frame.AddQuad({static_cast<float>(i % 100), 0, 1, 1}, {1, 1, 1, 1});
    EXPECT_EQ(Build().QuadCount(), UiBatcher::MAX_QUADS);
  }
  // The text spells out the limit, so changing MAX_QUADS means changing this string too.
  EXPECT_EQ(log.Count("ui: more than 16384 quads in a frame; the rest are not drawn"), 1);
}

}  // namespace
}  // namespace platform
