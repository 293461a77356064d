// Decoding outside pictures: PNG and JPEG in every layout come out as RGBA; anything else, and
// every picture that is too large, too costly or cut short, is refused before or while decoding,
// within the decoder's memory and time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/ui/picture.h"
#include "tests/support/picture_files.h"

namespace {

using engine::decodePicture;
using engine::Picture;
using engine::PictureLimits;
using namespace testsupport;

// At most 1024 pixels a side and 1,048,576 in all, so a 1024 x 1024 picture is just within both.
// The other limits keep their defaults.
constexpr PictureLimits kFeed{1024, 1024LL * 1024LL};

// Decodes the same test pattern from each layout and compares it pixel by pixel. The odd size of
// 37 x 21 is no multiple of 8, so JPEG blocks and interlaced passes are cut off at the edges.
TEST(PictureDecode, EveryPngAndJpegLayoutBecomesRgba) {
  struct Case {
    const char* name;
    std::string bytes;
    // PNG is lossless and must match in each channel, while JPEG may stray and is held to a mean
    // error.
    bool exact;
    bool gray;
  };
  const Case cases[] = {
      {"png rgba", pngFile(37, 21, PngKind::Rgba), true, false},
      {"png rgb", pngFile(37, 21, PngKind::Rgb), true, false},
      {"png gray", pngFile(37, 21, PngKind::Gray), true, true},
      {"png rgba interlaced", pngFile(37, 21, PngKind::Rgba, true), true, false},
      {"jpeg baseline", jpegFile(37, 21), false, false},
      {"jpeg progressive", jpegFile(37, 21, JpegKind::Progressive), false, false},
      {"jpeg gray", jpegFile(37, 21, JpegKind::Baseline, true), false, true},
  };
  for (const Case& c : cases) {
    std::string why;
    std::optional<Picture> p = decodePicture(c.bytes, kFeed, &why);
    ASSERT_TRUE(p) << c.name << ": " << why;
    ASSERT_EQ(p->width, 37) << c.name;
    ASSERT_EQ(p->height, 21) << c.name;
    ASSERT_EQ(p->rgba.size(), 37u * 21u * 4u) << c.name;
    long error = 0;
    for (int y = 0; y < 21; ++y)
      for (int x = 0; x < 37; ++x)
        for (int ch = 0; ch < 4; ++ch) {
          // Grey pictures repeat their one channel in red, green and blue, so channel 0 is
          // expected for all three. Alpha is 255 throughout.
          const int want = ch == 3 ? 255 : testPixel(x, y, c.gray ? 0 : ch);
          // Rows are packed without padding: pixel (2, 1), channel 1 is at (37 + 2) * 4 + 1 = 157.
          const int got = p->rgba[static_cast<std::size_t>((y * 37 + x) * 4 + ch)];
          if (c.exact || ch == 3) {
            ASSERT_EQ(got, want) << c.name << " at " << x << "," << y << " channel " << ch;
          }
          error += std::abs(got - want);
        }
    // Alpha matched exactly and adds nothing, so the sum is shared among 37 * 21 * 3 = 2331 colour
    // values. The division drops the fraction, so the total has to stay below 18648.
    EXPECT_LT(error / (37 * 21 * 3), 8) << c.name << ": mean error per channel";
  }
  // Palette and 16-bit grey with alpha: the expansions to 8-bit RGBA.
  std::optional<Picture> pal = decodePicture(pngFile(5, 2, PngKind::Palette), kFeed);
  ASSERT_TRUE(pal);
  // Bytes 4 to 7 are the second pixel of the first row.
  EXPECT_EQ(std::vector<uint8_t>(pal->rgba.begin() + 4, pal->rgba.begin() + 8),
            (std::vector<uint8_t>{255, 0, 0, 255}));  // (1, 0) is colour 1, red
  std::optional<Picture> ga = decodePicture(pngFile(3, 3, PngKind::GrayAlpha16), kFeed);
  ASSERT_TRUE(ga);
  EXPECT_EQ(std::vector<uint8_t>(ga->rgba.begin() + 4, ga->rgba.begin() + 8),
            (std::vector<uint8_t>{1, 1, 1, 255}));
}

TEST(PictureDecode, RefusesEverythingElseAndWhatIsCutShort) {
  const std::string png = pngFile(64, 64, PngKind::Rgb);
  const std::string jpeg = jpegFile(64, 64);
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  };
  // The bmp and the nine-byte jpeg pass an explicit length because a string built from a bare
  // literal would end at its first zero byte.
  const Case cases[] = {
      {"nothing", "", "no picture data"},
      {"radiance loop", radianceLoop(), "not a PNG or JPEG picture"},
      {"gif", "GIF89a\x10\x00\x10\x00\x80\x00\x00", "not a PNG or JPEG picture"},
      {"bmp",
       std::string("BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00", 14) +
           std::string(40, '\0'),
       "not a PNG or JPEG picture"},
      {"photoshop", "8BPS\x00\x01", "not a PNG or JPEG picture"},
      {"text", "<html>no picture</html>", "not a PNG or JPEG picture"},
      {"png signature only", png.substr(0, 8), "PNG without its header"},
      {"png cut in its rows", png.substr(0, png.size() / 2), "bad PNG"},
      {"png with a bad checksum", png.substr(0, 40) + "\x01" + png.substr(41), "bad PNG"},
      {"jpeg of nine bytes", std::string("\xff\xd8\xff\xc4\x00\x16\x00\xd9\xd9", 9), "bad JPEG"},
      {"jpeg header only", jpeg.substr(0, 200), "bad JPEG"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(decodePicture(c.bytes, kFeed, &why)) << c.name;
    // Compares the beginning of the message only, so the decoder may add details after it.
    EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.name << ": " << why;
  }
}

TEST(PictureDecode, TheSizeComesFromTheCheckedHeaderBeforeAnyPixel) {
  struct Case {
    std::string bytes;
    const char* size;
  };
  // The zero bomb of 2 GiB would take seconds to inflate: refusing it fast shows the header did.
  const Case cases[] = {
      {pngFile(1025, 4), "1025 x 4"},
      {pngFile(4, 1025), "4 x 1025"},
      {pngZeroBomb(2000, 2000, std::size_t{1} << 31), "2000 x 2000"},
      {jpegFile(1030, 8), "1030 x 8"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(decodePicture(c.bytes, kFeed, &why)) << c.size;
    EXPECT_EQ(why, std::string("picture too large (") + c.size + ")");
  }
  PictureLimits fewPixels = kFeed;
  // Both sides are far below 1024, which leaves the pixel count to decide: 101 x 100 is 10,100 and
  // refused, 100 x 100 is exactly 10,000 and accepted.
  fewPixels.maxPixels = 100 * 100;
  EXPECT_FALSE(decodePicture(pngFile(101, 100), fewPixels));
  EXPECT_TRUE(decodePicture(pngFile(100, 100), fewPixels));
}

TEST(PictureDecode, HostileDataStaysWithinTheDecodersMemoryAndTime) {
  // 2 MB of compressed zeros that inflate to 2 GiB: the rows take what they need and stop.
  const std::string bomb = pngZeroBomb(1024, 1024, std::size_t{1} << 31);
  ASSERT_GT(bomb.size(), 1500000u);
  PictureLimits tight = kFeed;
  // 1 MiB for the decoder's own work. The finished picture takes 4 MiB and still decodes, so the
  // output does not count against this budget.
  tight.maxDecoderBytes = 1 << 20;
  std::string why;
  std::optional<Picture> p = decodePicture(bomb, tight, &why);
  ASSERT_TRUE(p) << why;
  EXPECT_EQ(p->rgba.size(), 1024u * 1024u * 4u);
  // Byte 12345 is the second channel of pixel 3086, a colour value and not alpha.
  EXPECT_EQ(p->rgba[12345], 0);

  struct Case {
    const char* name;
    std::string bytes;
    PictureLimits limits;
    const char* why;
  };
  PictureLimits tiny = kFeed;
  // 16 KiB, too little even for a 256 x 256 PNG.
  tiny.maxDecoderBytes = 16 << 10;
  PictureLimits noTime = kFeed;
  // With no time at all the decode runs out on a machine of any speed.
  noTime.maxSeconds = 0;
  // A progressive JPEG keeps the coefficients of the whole picture until its last scan, which for
  // 1024 x 1024 is more than 1 MiB. Many scans cost time instead, as each goes over the picture
  // again, so their number has a limit of its own.
  const Case cases[] = {
      {"chunks claiming 2 GiB", pngHugeChunks(), kFeed, "bad PNG"},
      {"png over a small budget", pngFile(256, 256), tiny, "the PNG decoder would need more"},
      {"progressive jpeg over the budget", jpegFile(1024, 1024, JpegKind::Progressive), tight,
       "the JPEG decoder would need more"},
      {"a scan per coefficient", jpegFile(64, 64, JpegKind::ScanPerCoefficient), kFeed,
       "bad JPEG: too many scans"},
      {"png out of time", pngFile(256, 256), noTime, "bad PNG: took too long"},
      {"jpeg out of time", jpegFile(256, 256), noTime, "bad JPEG: took too long"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(decodePicture(c.bytes, c.limits, &why)) << c.name;
    EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.name << ": " << why;
  }
  // The same pictures within their limits decode.
  EXPECT_TRUE(decodePicture(pngFile(256, 256), tight));
  EXPECT_TRUE(decodePicture(jpegFile(1024, 1024, JpegKind::Progressive), kFeed));
}

}  // namespace
