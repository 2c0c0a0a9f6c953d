// Picture loads of a world: checked at once, decoded on the picture thread, answered in a later
// frame with a texture whose handle frees it; refusals, lies about the size, cancels and a world
// that ends with loads in flight.
#include "engine/render/world_pictures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "tests/support/picture_headers.h"

namespace engine {
namespace {

// Pictures are PNG headers alone: enough for the check; the fake decoder reads nothing more.
using testing_support::PngHeader;

// Decodes any picture to grey pixels of its header's size, on whatever thread calls it; can be
// told to fail, to lie about the size, or to take its time.
class FakeDecoder final : public PictureDecoder {
 public:
  std::atomic<int> calls{0};
  std::atomic<bool> fail{false};
  std::atomic<int> lieBy{0};
  std::atomic<int> delayMs{0};

  bool Decode(std::span<const uint8_t> bytes, PictureFormat /*format*/, DecodedPicture& out,
              std::string& error) override {
    ++calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
    if (fail) {
      error = "damaged";
      return false;
    }
    const PictureCheck check = CheckPicture(bytes, {});
    out.width = check.header.width + lieBy;
    out.height = check.header.height;
    out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0x80);
    return true;
  }
};

class FakeTextures final : public TextureStore {
 public:
  std::set<uint32_t> live;
  uint32_t CreateTexture(int /*width*/, int /*height*/, std::span<const uint8_t> /*rgba*/) override {
    live.insert(next_);
    return next_++;
  }
  void DestroyTexture(uint32_t id) override { live.erase(id); }

 private:
  uint32_t next_ = 1;
};

struct Pictures : ::testing::Test {
  FakeDecoder decoder;
  FakeTextures textures;
  std::optional<World> world{std::in_place, WorldDesc{.fixedStep = 1.0f / 60.0f}};

  Pictures() { SetPictureBackends(*world, {.decoder = &decoder, .textures = &textures}); }
  // Steps until `answer` holds one, a frame a millisecond, at most 5 s.
  void StepUntil(const std::optional<LoadedPicture>& answer) {
    for (int i = 0; i < 5000 && !answer; ++i) {
      world->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(answer.has_value());
  }
  PictureLoadId Load(std::string bytes, std::optional<LoadedPicture>& into, const PictureLimits& limits = {}) {
    return LoadPicture(*world, std::move(bytes), limits, [&into](LoadedPicture loaded) { into = std::move(loaded); });
  }
};

TEST_F(Pictures, APictureIsDecodedOffTheFrameAndAnsweredInALaterOne) {
  std::optional<LoadedPicture> answer;
  const PictureLoadId id = Load(PngHeader(30, 20), answer);
  EXPECT_NE(id, 0u);
  EXPECT_FALSE(answer);  // never inside the call
  StepUntil(answer);
  ASSERT_TRUE(answer->texture) << answer->error;
  EXPECT_EQ(answer->texture.Size(), Vec2(30.0f, 20.0f));
  EXPECT_EQ(textures.live.size(), 1u);
  PictureTexture moved = std::move(answer->texture);
  answer.reset();
  EXPECT_EQ(textures.live.size(), 1u);
  moved.Reset();
  EXPECT_TRUE(textures.live.empty());
  EXPECT_EQ(decoder.calls, 1);
}

TEST_F(Pictures, RefusalsAreAnsweredInTheNextFrameWithTheirReason) {
  struct Case {
    const char* what;
    std::string bytes;
    PictureLimits limits;
    int lieBy;
    bool decoderFails;
    const char* error;  // a part of the error text
    int decodes;        // calls of the decoder it costs
  } cases[] = {
      {"not a picture", "GIF89a", {}, 0, false, "not a PNG or JPEG", 0},
      {"over the limits", PngHeader(2000, 10), {}, 0, false, "over the limit", 0},
      {"over the caller's limits", PngHeader(64, 64), {.maxWidth = 63}, 0, false, "over the limit", 0},
      {"a decoder that fails", PngHeader(8, 8), {}, 0, true, "damaged", 1},
      {"a decoder that lies about the size",
       PngHeader(8, 8),
       {},
       1,
       false,
       "decoded to 9 x 8 pixels, its header said 8 x 8",
       1},
  };
  for (const Case& c : cases) {
    decoder.calls = 0;
    decoder.lieBy = c.lieBy;
    decoder.fail = c.decoderFails;
    std::optional<LoadedPicture> answer;
    Load(c.bytes, answer, c.limits);
    StepUntil(answer);
    EXPECT_FALSE(answer->texture) << c.what;
    EXPECT_NE(answer->error.find(c.error), std::string::npos) << c.what << ": " << answer->error;
    EXPECT_EQ(decoder.calls, c.decodes) << c.what;
    EXPECT_TRUE(textures.live.empty()) << c.what;
  }
}

TEST_F(Pictures, ACancelledLoadIsNeverAnsweredAndTheOthersAre) {
  decoder.delayMs = 20;
  std::optional<LoadedPicture> cancelled, refused, kept;
  const PictureLoadId first = Load(PngHeader(4, 4), cancelled);
  const PictureLoadId second = Load("not a picture", refused);
  Load(PngHeader(5, 5), kept);
  CancelPictureLoad(*world, first);
  CancelPictureLoad(*world, second);
  CancelPictureLoad(*world, 12345);  // unknown: ignored
  StepUntil(kept);
  for (int i = 0; i < 30; ++i) world->Step();
  EXPECT_FALSE(cancelled);
  EXPECT_FALSE(refused);
  EXPECT_TRUE(kept->texture);
  kept.reset();
  EXPECT_TRUE(textures.live.empty());  // the cancelled one's pixels never became a texture
}

TEST_F(Pictures, ACallbackMayLoadAgainAndAWorldMayEndWithLoadsInFlight) {
  std::optional<LoadedPicture> second;
  std::optional<LoadedPicture> first;
  LoadPicture(*world, PngHeader(3, 3), {}, [&](LoadedPicture loaded) {
    first = std::move(loaded);
    Load(PngHeader(6, 6), second);
  });
  StepUntil(first);
  StepUntil(second);
  EXPECT_EQ(second->texture.Size(), Vec2(6.0f, 6.0f));
  first.reset();
  second.reset();

  decoder.delayMs = 50;
  int answers = 0;
  for (int i = 0; i < 3; ++i) LoadPicture(*world, PngHeader(7, 7), {}, [&](LoadedPicture) { ++answers; });
  world.reset();  // joins the picture thread after the decode under way
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(textures.live.empty());
}

TEST(PicturesWithoutBackends, EveryLoadIsAnError) {
  World world({.fixedStep = 1.0f / 60.0f});
  std::optional<LoadedPicture> answer;
  LoadPicture(world, PngHeader(4, 4), {}, [&](LoadedPicture loaded) { answer = std::move(loaded); });
  world.Step();
  ASSERT_TRUE(answer);
  EXPECT_NE(answer->error.find("cannot be shown here"), std::string::npos) << answer->error;
}

}  // namespace
}  // namespace engine
