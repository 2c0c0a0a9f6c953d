// The real decoder: PNG and JPEG pixels arrive whole and in order, damaged files are errors, and a
// downloaded picture becomes a texture through the world's picture thread.
#include "platform/sdl_image/sdl_picture_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

#include "engine/core/world.h"
#include "engine/render/world_pictures.h"
#include "platform/headless/headless_textures.h"
#include "tests/support/test_pictures.h"

namespace platform {
namespace {

using engine::PictureFormat;
using testing_support::MakePicture;

// Both formats go through one decoder object in turn, so the second pass also shows that it can be
// used again after a picture of another format.
TEST(SdlPictureDecoder, PngAndJpegDecodeToTheirPixels) {
  SdlPictureDecoder decoder;
  for (PictureFormat format : {PictureFormat::Png, PictureFormat::Jpeg}) {
    const std::string file = MakePicture(format, 37, 21);  // odd sizes: rows are not padded
    engine::DecodedPicture pixels;
    std::string error;
    ASSERT_TRUE(decoder.Decode(engine::BytesOf(file), format, pixels, error)) << error;
    EXPECT_EQ(pixels.width, 37);
    EXPECT_EQ(pixels.height, 21);
    // 37 * 21 * 4 = 3108 bytes. This has to be an ASSERT, because the lines below index into the
    // buffer and would read outside it if it were short or empty.
    ASSERT_EQ(pixels.rgba.size(), 37u * 21u * 4u);
    // The far corner: red and green full, blue none (JPEG only near it).
    const uint8_t* last = &pixels.rgba[pixels.rgba.size() - 4];
    // PNG is lossless, so its colours must match exactly. JPEG is lossy and may miss by up to 24
    // of 255 a channel.
    const int tolerance = format == PictureFormat::Png ? 0 : 24;
    EXPECT_NEAR(last[0], 255, tolerance);
    EXPECT_NEAR(last[1], 255, tolerance);
    EXPECT_NEAR(last[2], 0, tolerance);
    // No tolerance here for either format: JPEG stores no alpha, so the decoder has to fill in
    // full opacity itself.
    EXPECT_EQ(last[3], 255);
    if (format == PictureFormat::Png) {
      uint32_t first = 0;
      std::memcpy(&first, pixels.rgba.data(), 4);
      EXPECT_EQ(first, testing_support::GradientPixel(0, 0, 37, 21));
    }
  }
}

TEST(SdlPictureDecoder, DamagedFilesAreErrorsNotCrashes) {
  SdlPictureDecoder decoder;
  const std::string png = MakePicture(PictureFormat::Png, 64, 64);
  const std::string jpeg = MakePicture(PictureFormat::Jpeg, 64, 64);
  std::string flipped = png;
  // The signature (8 bytes) and the IHDR chunk (25 bytes) end at byte 33, so starting at 40 leaves
  // the size readable and puts the damage in what follows. XOR with a nonzero value changes every
  // byte it touches.
  for (size_t i = 40; i < flipped.size(); i += 7) flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
  struct Case {
    const char* what;
    std::string bytes;
    PictureFormat format;
  } cases[] = {
      {"PNG cut after its header", png.substr(0, 40), PictureFormat::Png},
      {"PNG with damaged data", flipped, PictureFormat::Png},
      {"JPEG cut after its header", jpeg.substr(0, 200), PictureFormat::Jpeg},
      {"PNG given as JPEG", png, PictureFormat::Jpeg},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so that a message found in `error` can only come from this call.
    engine::DecodedPicture pixels;
    std::string error;
    EXPECT_FALSE(decoder.Decode(engine::BytesOf(c.bytes), c.format, pixels, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(SdlPictureDecoder, ADownloadedPictureBecomesATextureOfItsSize) {
  engine::World world({.fixedStep = 1.0f / 60.0f});
  SdlPictureDecoder decoder;
  HeadlessTextures textures;
  engine::SetPictureBackends(world, {.decoder = &decoder, .textures = &textures});
  for (PictureFormat format : {PictureFormat::Png, PictureFormat::Jpeg}) {
    std::optional<engine::LoadedPicture> answer;
    engine::LoadPicture(world, MakePicture(format, 40, 30), {},
                        [&](engine::LoadedPicture loaded) { answer = std::move(loaded); });
    // Loading is asynchronous, so the world has to be stepped until the callback fills `answer`.
    // The limit of 5000 rounds, each sleeping at least 1 ms, turns a lost answer into a failure
    // instead of a hang.
    for (int i = 0; i < 5000 && !answer; ++i) {
      world.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(answer && answer->texture) << (answer ? answer->error : "no answer");
    EXPECT_EQ(textures.SizeOf(answer->texture.Id()), glm::ivec2(40, 30));
    // Dropping the answer drops its texture handle, which must give the texture back. The count is
    // then zero again before the next format starts.
    answer.reset();
    EXPECT_EQ(textures.Count(), 0u);
  }
}

}  // namespace
}  // namespace platform
