// Downloaded bytes to a texture on the real decoder: PNG and JPEG pixels arrive whole and in
// order; damaged files, a missing back-end and the texture's lifetime.
#include "platform/sdl/sdl_picture_decoder.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/world_pictures.h"
#include "platform/headless/headless_textures.h"
#include "tests/support/test_pictures.h"

namespace platform {
namespace {

using engine::PictureFormat;
using testing_support::MakePicture;

// Builds small gradient pictures with MakePicture and feeds their bytes back through
// SdlPictureDecoder, first directly and then behind engine::LoadPicture. The direct tests look at
// size, corner pixels, and the false result with its error text. The last test goes through a
// world, where a load can only succeed once SetPictureBackends has given it a decoder and a
// texture store. HeadlessTextures counts the live textures there, which shows when a handle
// creates and frees one.
TEST(SdlPictureDecoder, PngAndJpegDecodeToTheirPixels) {
  SdlPictureDecoder decoder;
  for (PictureFormat format : {PictureFormat::Png, PictureFormat::Jpeg}) {
    const std::string file = MakePicture(format, 37, 21);  // odd sizes: rows are not padded
    engine::DecodedPicture pixels;
    std::string error;
    ASSERT_TRUE(decoder.Decode(engine::BytesOf(file), format, pixels, error)) << error;
    EXPECT_EQ(pixels.width, 37);
    EXPECT_EQ(pixels.height, 21);
    // 37 x 21 x 4 is 3108 bytes, so a padded row would show as a larger size. It is an assertion
    // because the next step indexes back from the end.
    ASSERT_EQ(pixels.rgba.size(), 37u * 21u * 4u);
    // The far corner: red and green full, blue none (JPEG only near it).
    const uint8_t* last = &pixels.rgba[pixels.rgba.size() - 4];
    // PNG is lossless and must match exactly; JPEG is lossy, so its colours may drift by up to 24
    // steps.
    const int tolerance = format == PictureFormat::Png ? 0 : 24;
    EXPECT_NEAR(last[0], 255, tolerance);
    EXPECT_NEAR(last[1], 255, tolerance);
    EXPECT_NEAR(last[2], 0, tolerance);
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
  // A PNG's signature and header chunk fill its first 33 bytes, so starting at 40 leaves them
  // whole and damages only what follows. XOR with a non-zero value changes each byte it touches.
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
    engine::DecodedPicture pixels;
    std::string error;
    EXPECT_FALSE(decoder.Decode(engine::BytesOf(c.bytes), c.format, pixels, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(SdlPictureDecoder, LoadPictureMakesATextureThatItsHandleFrees) {
  engine::World world;
  SdlPictureDecoder decoder;
  HeadlessTextures textures;
  const std::string png = MakePicture(PictureFormat::Png, 40, 30);

  engine::LoadedPicture none = engine::LoadPicture(world, engine::BytesOf(png), {});
  EXPECT_FALSE(none.texture);
  EXPECT_NE(none.error.find("cannot be shown here"), std::string::npos) << none.error;

  engine::SetPictureBackends(world, {.decoder = &decoder, .textures = &textures});
  {
    engine::LoadedPicture loaded = engine::LoadPicture(world, engine::BytesOf(png), {});
    ASSERT_TRUE(loaded.texture) << loaded.error;
    EXPECT_EQ(loaded.texture.Size(), engine::Vec2(40.0f, 30.0f));
    EXPECT_EQ(textures.SizeOf(loaded.texture.Id()), glm::ivec2(40, 30));
    // The move hands over ownership: the old handle becomes empty and the count stays at 1, so the
    // texture is freed once, when the moved handle leaves this scope.
    engine::PictureTexture moved = std::move(loaded.texture);
    EXPECT_FALSE(loaded.texture);
    EXPECT_EQ(textures.Count(), 1u);
  }
  EXPECT_EQ(textures.Count(), 0u);

  // The header check runs first: a picture over the limits never reaches the decoder.
  engine::LoadedPicture large = engine::LoadPicture(world, engine::BytesOf(png), {.maxWidth = 39});
  // The picture is 40 wide against a limit of 39, so one pixel too many is enough to refuse it.
  EXPECT_FALSE(large.texture);
  EXPECT_NE(large.error.find("over the limit"), std::string::npos) << large.error;
  // Sixty bytes still hold the whole header, so the size check passes and the failure comes from
  // decoding.
  engine::LoadedPicture damaged = engine::LoadPicture(world, engine::BytesOf(png.substr(0, 60)), {});
  EXPECT_FALSE(damaged.texture);
  EXPECT_NE(damaged.error.find("does not decode"), std::string::npos) << damaged.error;
  EXPECT_EQ(textures.Count(), 0u);
}

}  // namespace
}  // namespace platform
