// The header check that stands before every decoder: formats by their bytes, sizes by their
// headers, and every way a header can be cut short or lie.
#include "engine/render/picture_check.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/picture_headers.h"

namespace engine {
namespace {

using testing_support::Be16;
using testing_support::PngHeader;

// Start of image, an APP0 segment, then `rest`.
std::string Jpeg(const std::string& rest) {
  // Byte counts are given because these literals hold zero bytes, at which a plain C string would
  // end. A JPEG segment length counts its own two bytes: 2 + 14 bytes of JFIF data = 16.
  return std::string("\xFF\xD8\xFF\xE0", 4) + Be16(16) + std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14) + rest;
}
// The length 17 is 2 for itself, 1 for the precision, 2 + 2 for the size and 10 for the three
// components. The stream holds the height before the width, the reverse of the parameters, so
// swapping the two Be16 calls would swap every expected size.
std::string Frame(char marker, int width, int height) {
  return std::string("\xFF", 1) + marker + Be16(17) + "\x08" + Be16(height) + Be16(width) +
         std::string("\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 10);
}

TEST(PictureCheck, PngAndJpegHeadersGiveTheirSize) {
  struct Case {
    const char* what;
    std::string bytes;
    PictureFormat format;
    int width, height;
  } cases[] = {
      {"PNG", PngHeader(640, 480), PictureFormat::Png, 640, 480},
      {"PNG at the limit", PngHeader(1024, 1024), PictureFormat::Png, 1024, 1024},
      {"baseline JPEG", Jpeg(Frame('\xC0', 320, 200)), PictureFormat::Jpeg, 320, 200},
      {"progressive JPEG", Jpeg(Frame('\xC2', 1, 1)), PictureFormat::Jpeg, 1, 1},
      // fill bytes before a marker, a restart marker that has no length, a table before the frame
      {"JPEG with padding", Jpeg(std::string("\xFF\xFF\xFF\xD0\xFF\xC4", 6) + Be16(4) + "ab" + Frame('\xC1', 8, 9)),
       PictureFormat::Jpeg, 8, 9},
  };
  // The empty limits stand for the defaults. 1024 x 1024 must pass here and 1025 must fail in the
  // next test, which pins the limit as inclusive.
  for (const Case& c : cases) {
    PictureCheck check = CheckPicture(BytesOf(c.bytes), {});
    EXPECT_TRUE(check.Ok()) << c.what << ": " << check.error;
    EXPECT_EQ(check.header.format, c.format) << c.what;
    EXPECT_EQ(check.header.width, c.width) << c.what;
    EXPECT_EQ(check.header.height, c.height) << c.what;
  }
}

TEST(PictureCheck, AnythingElseIsRefusedBeforeDecoding) {
  // A complete APP0 segment with nothing after it, so the search for a frame runs off the end
  // between two segments and not inside one.
  const std::string jpegStart = Jpeg("");
  struct Case {
    const char* what;
    std::string bytes;
    // The text tells apart refusals that would otherwise look the same. The frame of length 5, for
    // example, is whole by its own count (2 + 3 bytes) but stops after the height, so it must fail
    // as a short frame header and not as a segment out of range.
    const char* error;  // a part of the error text
  } cases[] = {
      {"nothing", "", "not a PNG or JPEG"},
      {"a web page", "<html><body>404</body></html>", "not a PNG or JPEG"},
      {"GIF", "GIF89a\x10\0\x10\0", "not a PNG or JPEG"},
      {"BMP", "BM\x36\0\0\0", "not a PNG or JPEG"},
      {"SVG", "<svg xmlns='http://www.w3.org/2000/svg'/>", "not a PNG or JPEG"},
      {"PNG signature alone", PngHeader(1, 1).substr(0, 8), "PNG header cut short"},
      {"PNG cut inside IHDR", PngHeader(1, 1).substr(0, 20), "PNG header cut short"},
      {"PNG starting with another chunk", PngHeader(1, 1, "tEXt"), "IHDR"},
      {"PNG with a long IHDR", PngHeader(1, 1, "IHDR", 14), "IHDR"},
      {"PNG of no width", PngHeader(0, 10), "has no area"},
      {"PNG of no height", PngHeader(10, 0), "has no area"},
      {"PNG too wide", PngHeader(1025, 10), "over the limit of 1024 x 1024"},
      {"PNG too tall", PngHeader(10, 1025), "over the limit"},
      {"PNG of a size no int holds", PngHeader(0x80000000u, 1), "out of range"},
      {"JPEG start marker alone", "\xFF\xD8\xFF", "ends before its frame header"},
      {"JPEG without a frame", jpegStart, "ends before its frame header"},
      {"JPEG image data before a frame", Jpeg(std::string("\xFF\xDA", 2) + Be16(8)), "without a frame header"},
      {"JPEG end before a frame", Jpeg("\xFF\xD9"), "without a frame header"},
      {"JPEG segment past the end", Jpeg(std::string("\xFF\xE1", 2) + Be16(5000) + "abc"),
       "segment length out of range"},
      {"JPEG segment length below 2", Jpeg(std::string("\xFF\xE1", 2) + Be16(1)), "segment length out of range"},
      {"JPEG garbage between segments", Jpeg("xx" + Frame('\xC0', 8, 8)), "damaged"},
      {"JPEG frame cut short", Jpeg(std::string("\xFF\xC0", 2) + Be16(5) + std::string("\x08\0\x01", 3)),
       "frame header cut short"},
      {"JPEG of no height", Jpeg(Frame('\xC0', 16, 0)), "has no area"},
      {"JPEG too large", Jpeg(Frame('\xC0', 4000, 3000)), "over the limit"},
  };
  for (const Case& c : cases) {
    PictureCheck check = CheckPicture(BytesOf(c.bytes), {});
    EXPECT_FALSE(check.Ok()) << c.what;
    EXPECT_NE(check.error.find(c.error), std::string::npos) << c.what << ": " << check.error;
  }
}

// Each call names only the limits it is about and leaves the others at their defaults, so a
// refusal can come from one cause alone.
TEST(PictureCheck, TheLimitsAreTheCallers) {
  const std::string png = PngHeader(300, 200);
  // All three limits equal the picture's own values, and equal still passes. Below, one byte or
  // one pixel less is enough to refuse it.
  EXPECT_TRUE(CheckPicture(BytesOf(png), {.maxBytes = png.size(), .maxWidth = 300, .maxHeight = 200}).Ok());
  EXPECT_NE(CheckPicture(BytesOf(png), {.maxBytes = png.size() - 1}).error.find("over the limit of"),
            std::string::npos);
  EXPECT_FALSE(CheckPicture(BytesOf(png), {.maxWidth = 299}).Ok());
  EXPECT_FALSE(CheckPicture(BytesOf(png), {.maxHeight = 199}).Ok());
}

}  // namespace
}  // namespace engine
