/*
 * Tests the reading of GPS texts, tag lists and IPTC lines from JPEGs, and the thumbnails and
 * upright turning that depend on the EXIF block. Each JPEG is put together in memory by the
 * fixture helpers, with its segments placed right after the start marker, so the expected texts
 * follow from the tags given. The GPS tests read it through a memory source, while the others
 * write it to a temporary folder and load it by path. The orientation tests reduce a picture to
 * the colours of its four quarters and compare those.
 */
#include "imaging/ExifReader.h"

#include "imaging/ImageDest.h"
#include "imaging/ImageMemorySource.h"
#include "imaging/kISImageExtended.h"
#include "imaging/tests/ExifJpegs.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace exif_fixtures;

// The degree sign is given as its two UTF-8 bytes. These strings reappear in the expected texts,
// as in "123 m".
const GpsTextUnits kUnits{"\xC2\xB0", "m"};

struct GpsTexts {
  std::string latitude, longitude, altitude, time, direction;
};

GpsTexts ReadGps(const std::string& jpeg, bool* closed = nullptr)
{
  // Every text starts as "x", so an expected empty text shows that the reader cleared it and did
  // not merely leave it alone.
  GpsTexts texts{"x", "x", "x", "x", "x"};
  ImageMemorySource source(std::span<const BYTE>(reinterpret_cast<const BYTE*>(jpeg.data()), jpeg.size()));
  // The call must return 0 even for damaged input, where the texts are just empty. EXPECT is
  // needed because ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(
      ExifReadGpsInfo(texts.latitude, texts.longitude, texts.altitude, texts.time, texts.direction, source, kUnits), 0);
  if (closed != nullptr)
    *closed = !source.IsOpen();
  return texts;
}

TEST(ExifReader, GpsTextsFromTheGpsDirectory)
{
  using Rs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
  // Seconds are folded into the minutes: 3000/100 is 30 seconds, or half a minute, so 30 minutes
  // become 30.500. Altitude and direction lose their fraction, 123.45 giving 123 and 180.5 giving
  // 180, while the time keeps its raw fractions. Without a latitude reference even the longitude
  // and altitude that are present stay empty.
  const struct {
    const char* name;
    std::vector<Tag> gps;
    GpsTexts expected;
  } cases[] = {
      {"seconds as a fraction",
       {Ascii(1, "N"), Rationals(2, Rs{{47, 1}, {30, 1}, {3000, 100}})},
       {"N 47\xC2\xB0 30.500", "", "", "", ""}},
      {"whole seconds",
       {Ascii(1, "N"), Rationals(2, Rs{{43, 1}, {36, 1}, {30, 1}})},
       {"N 43\xC2\xB0 36.500", "", "", "", ""}},
      {"fractional minutes count",
       {Ascii(1, "N"), Rationals(2, Rs{{47, 1}, {3050, 100}, {0, 1}})},
       {"N 47\xC2\xB0 30.500", "", "", "", ""}},
      {"every text",
       {Ascii(1, "S"), Rationals(2, Rs{{12, 1}, {0, 1}, {0, 1}}), Ascii(3, "W"),
        Rationals(4, Rs{{8, 1}, {15, 1}, {0, 1}}), Rationals(6, Rs{{12345, 100}}),
        Rationals(7, Rs{{13, 1}, {5, 1}, {9, 1}}), Rationals(17, Rs{{1805, 10}})},
       {"S 12\xC2\xB0 0.000", "W 8\xC2\xB0 15.000", "123 m", "13/1,5/1,9/1", "180\xC2\xB0"}},
      {"no latitude reference fills nothing",
       {Rationals(2, Rs{{47, 1}, {0, 1}, {0, 1}}), Ascii(3, "E"), Rationals(4, Rs{{8, 1}, {0, 1}, {0, 1}}),
        Rationals(6, Rs{{12345, 100}}), Rationals(17, Rs{{90, 1}})},
       {"", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    bool closed = false;
    // The EXIF directory is written with no entries, so the texts can come from the GPS directory
    // alone.
    const GpsTexts texts = ReadGps(WithSegments(PlainJpeg(8, 8), ExifSegment(ExifContent{{}, c.gps, {}})), &closed);
    EXPECT_EQ(texts.latitude, c.expected.latitude) << c.name;
    EXPECT_EQ(texts.longitude, c.expected.longitude) << c.name;
    EXPECT_EQ(texts.altitude, c.expected.altitude) << c.name;
    EXPECT_EQ(texts.time, c.expected.time) << c.name;
    EXPECT_EQ(texts.direction, c.expected.direction) << c.name;
    EXPECT_TRUE(closed) << c.name;
  }
}

TEST(ExifReader, DamagedOrMissingBlocksLeaveTheTextsEmpty)
{
  // Cutting at 40 bytes leaves 12 of marker, length and EXIF signature, 8 of TIFF header, the
  // entry count and one whole entry. The second entry, which points to the GPS directory, breaks
  // off after 6 of its 12 bytes.
  const std::string whole =
      WithSegments(PlainJpeg(8, 8), ExifSegment(ExifContent{{}, GpsTags("N", {{47, 1}, {30, 1}, {0, 1}}), {}}));
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"no EXIF block", PlainJpeg(8, 8)},
      {"the block cut short", whole.substr(0, 40)},
      {"no JPEG at all", "not a picture"},
  };
  for (const auto& c : cases) {
    bool closed = false;
    const GpsTexts texts = ReadGps(c.bytes, &closed);
    // Joining the five texts checks them at once, since the sum is empty only when each part is.
    EXPECT_EQ(texts.latitude + texts.longitude + texts.altitude + texts.time + texts.direction, "") << c.name;
    EXPECT_TRUE(closed) << c.name;
  }
}

TEST(ExifReader, TagListsAndIptcLines)
{
  TempFolder folder;
  const std::string jpeg =
      WithSegments(PlainJpeg(8, 8), ExifSegment(ExifContent{{Long(0xA002, 3000)}, GpsTags("N", {{1, 1}}), {}}) +
                                        IptcSegment({{2, 5, "Title"}, {2, 25, "keyword"}}));
  WriteWholeFile(folder / "tagged.jpg", jpeg);
  // The entry already present shows that the reader appends to the list and does not replace it.
  std::vector<std::string> lists{"kept"};
  ASSERT_TRUE(GetExifTagLists((folder / "tagged.jpg").string(), lists));
  // The first directory holds only the pointers to the others, which are no tags of their own.
  ASSERT_EQ(lists.size(), 3u) << "the EXIF and GPS directories after what was there";
  EXPECT_EQ(lists[0], "kept");
  // Only the end of the line is compared, so the test does not depend on how the tag itself is
  // named.
  EXPECT_NE(lists[1].find(": 3000\n"), std::string::npos) << lists[1];
  EXPECT_NE(lists[2].find(": N\n"), std::string::npos) << lists[2];

  std::vector<std::string> iptc;
  ASSERT_TRUE(GetIptcTagList((folder / "tagged.jpg").string(), iptc));
  // Both datasets arrive in one string, a line each, written as record, dataset number and value.
  ASSERT_EQ(iptc.size(), 1u);
  EXPECT_EQ(iptc[0], "2:5: Title\n2:25: keyword\n");

  WriteWholeFile(folder / "plain.jpg", PlainJpeg(8, 8));
  std::vector<std::string> none;
  // A JPEG without the blocks gives false and adds nothing to the list.
  EXPECT_FALSE(GetExifTagLists((folder / "plain.jpg").string(), none));
  EXPECT_FALSE(GetIptcTagList((folder / "plain.jpg").string(), none));
  EXPECT_TRUE(none.empty());
}

TEST(ExifReader, ThumbnailPrefersTheEmbeddedOneAndReportsThePixelDimensions)
{
  TempFolder folder;
  // The picture itself is light and 64 x 48; the embedded thumbnail dark and 160 x 120.
  const std::string jpeg =
      WithSegments(PlainJpeg(64, 48, 230),
                   ExifSegment(ExifContent{{Long(0xA002, 3000), Long(0xA003, 2000)}, {}, PlainJpeg(160, 120, 20)}));
  WriteWholeFile(folder / "camera.jpg", jpeg);
  // Three sizes are in play, so each result shows its source: 3000 x 2000 can come only from the
  // tags, not from the picture or its embedded thumbnail.
  kISImageExtended thumbnail;
  SIZE dimensions{};
  ASSERT_EQ(thumbnail.LoadThumbnail((folder / "camera.jpg").string(), 0, &dimensions), 0);
  EXPECT_EQ(dimensions.cx, 3000);
  EXPECT_EQ(dimensions.cy, 2000);
  EXPECT_EQ(thumbnail.GetWidth(), 100);
  EXPECT_EQ(thumbnail.GetHeight(), 100);
  EXPECT_EQ(thumbnail.GetDepth(), 24);
  // 100 x 75 at (0, 12): rows 12 to 86 dark, white above and below, a grey frame along the edges.
  const auto level = [&](int x, int y) { return GetRValue(thumbnail.GetPixelColor(x, y)); };
  // The embedded thumbnail has level 20 and the picture 230, so a range of 0 to 40 allows for JPEG
  // loss and still tells them apart. The frame is drawn over the picture: (0, 50) lies in its rows
  // yet must be exactly 128.
  const struct {
    const char* name;
    int x, y;
    int low, high;
  } cases[] = {
      {"white above", 50, 11, 255, 255}, {"picture top", 50, 12, 0, 40},     {"picture bottom", 50, 86, 0, 40},
      {"white below", 50, 87, 255, 255}, {"frame top", 50, 0, 128, 128},     {"frame left", 0, 50, 128, 128},
      {"frame right", 99, 50, 128, 128}, {"frame bottom", 50, 99, 128, 128},
  };
  for (const auto& c : cases) {
    EXPECT_GE(level(c.x, c.y), c.low) << c.name;
    EXPECT_LE(level(c.x, c.y), c.high) << c.name;
  }
}

TEST(ExifReader, ThumbnailOfASmallPictureIsCentredAndUnreadableFilesFail)
{
  TempFolder folder;
  CISImageEx small;
  ASSERT_EQ(small.Create(50, 40, 24), 0);
  ASSERT_EQ(small.Fill(RGB(0, 0, 255)), 0);
  ASSERT_EQ(small.SaveFile((folder / "small.png").string(), ImageType::kPng), 0);
  kISImageExtended thumbnail;
  // Starting from 7 shows that the width is set to 0 for a file without the tags, not left as it
  // was.
  SIZE dimensions{7, 7};
  ASSERT_EQ(thumbnail.LoadThumbnail((folder / "small.png").string(), 0, &dimensions), 0);
  EXPECT_EQ(dimensions.cx, 0);
  // The picture keeps its size: (100 - 50) / 2 = 25 and (100 - 40) / 2 = 30 give its first pixel,
  // 25 + 49 = 74 and 30 + 39 = 69 its last. The two pixels checked after these lie just outside
  // and must be white.
  EXPECT_EQ(thumbnail.GetPixelColor(25, 30), RGB(0, 0, 255)) << "the picture's top left";
  EXPECT_EQ(thumbnail.GetPixelColor(74, 69), RGB(0, 0, 255)) << "the picture's bottom right";
  EXPECT_EQ(thumbnail.GetPixelColor(24, 30), RGB(255, 255, 255));
  EXPECT_EQ(thumbnail.GetPixelColor(25, 70), RGB(255, 255, 255));

  WriteWholeFile(folder / "garbage.jpg", "no picture here");
  kISImageExtended failed;
  EXPECT_EQ(failed.LoadThumbnail((folder / "garbage.jpg").string(), 0, nullptr), 5);
  EXPECT_EQ(failed.LoadThumbnail((folder / "missing.jpg").string(), 0, nullptr), 5);
}

// A picture 32 by 16 in four quarters of clearly different colours.
std::string QuarteredPicture()
{
  // Each quarter is 16 by 8 pixels, so its edges fall on the 8 by 8 blocks of JPEG and the colours
  // stay clear at the centres.
  CISImageEx image;
  image.Create(32, 16, 24);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) {
      BYTE* pixel = image.GetPixels() + static_cast<std::size_t>(y) * image.GetRowStride() + 3 * x;
      const COLORREF colour =
          y < 8 ? (x < 16 ? RGB(255, 0, 0) : RGB(0, 255, 0)) : (x < 16 ? RGB(0, 0, 255) : RGB(255, 255, 255));
      pixel[0] = GetRValue(colour);
      pixel[1] = GetGValue(colour);
      pixel[2] = GetBValue(colour);
    }
  ImageDest dest;
  image.WriteDest(dest, ImageType::kJpeg);
  return std::string(dest.Bytes().begin(), dest.Bytes().end());
}

// The photograph as the camera stores it: the picture and its small copy as the camera held them,
// with the orientation tag saying how both are to be turned.
std::string QuarteredJpeg(int orientation)
{
  // The orientation tag goes into the first directory, and the embedded thumbnail is the same
  // unturned picture. Both therefore need the same turn.
  return WithSegments(QuarteredPicture(),
                      ExifSegment(ExifContent{{}, {}, QuarteredPicture()}, {Short(0x0112, orientation)}));
}

// The colours the four quarters of the picture within the area show, each the nearest of the four at
// the quarter's centre: top left, top right, bottom left, bottom right.
std::vector<std::string> Quarters(const CISImageEx& image, int left, int top, int width, int height)
{
  std::vector<std::string> colours;
  for (const auto& [right, bottom] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
    // The centres lie at one and three quarters of each side: a width of 32 gives x 8 and 24, a
    // height of 16 gives y 4 and 12.
    const COLORREF c = image.GetPixelColor(left + width * (1 + 2 * right) / 4, top + height * (1 + 2 * bottom) / 4);
    const bool red = GetRValue(c) > 128, green = GetGValue(c) > 128, blue = GetBValue(c) > 128;
    // White must be tested first, because it also passes the tests for red, green and blue.
    colours.emplace_back(red && green && blue ? "white" : red ? "red" : green ? "green" : blue ? "blue" : "?");
  }
  return colours;
}

struct OrientationCase {
  const char* name;
  int orientation;
  // What the upright picture shows: its size, then its top left, top right, bottom left and bottom
  // right quarters.
  int width, height;
  std::vector<std::string> quarters;
};

class PhotographOrientation : public testing::TestWithParam<OrientationCase> {};

TEST_P(PhotographOrientation, TheTagTurnsThePictureUprightAndTheBytesStay)
{
  const OrientationCase& c = GetParam();
  TempFolder folder;
  // The bytes are kept to compare with the file after loading, as the turn may only affect the
  // image in memory.
  const std::string jpeg = QuarteredJpeg(c.orientation);
  WriteWholeFile(folder / "photo.jpg", jpeg);
  CISImageEx image;
  ASSERT_EQ(image.LoadFile((folder / "photo.jpg").string()), 0);
  EXPECT_EQ(image.GetWidth(), c.width);
  EXPECT_EQ(image.GetHeight(), c.height);
  EXPECT_EQ(Quarters(image, 0, 0, c.width, c.height), c.quarters);
  EXPECT_EQ(ReadWholeFile(folder / "photo.jpg"), jpeg) << "the file is only read";

  // The thumbnail, made of the camera's small copy, is turned the same way; a picture this small is
  // centred on it as it is.
  kISImageExtended thumbnail;
  ASSERT_EQ(thumbnail.LoadThumbnail((folder / "photo.jpg").string(), 0, nullptr), 0);
  const int side = kISImageExtended::kThumbnailSide;
  // On the side of 100 an upright 32 x 16 picture starts at (34, 42), and one turned to 16 x 32 at
  // (42, 34).
  EXPECT_EQ(Quarters(thumbnail, (side - c.width) / 2, (side - c.height) / 2, c.width, c.height), c.quarters);
}

// Orientations 5 to 8 swap width and height. For 6, a quarter turn clockwise, the stored bottom
// left (blue) moves to the top left, red to the top right, green to the bottom right and white to
// the bottom left.
INSTANTIATE_TEST_SUITE_P(
    Orientations, PhotographOrientation,
    testing::Values(OrientationCase{"Upright", 1, 32, 16, {"red", "green", "blue", "white"}},
                    OrientationCase{"Mirrored", 2, 32, 16, {"green", "red", "white", "blue"}},
                    OrientationCase{"HalfTurned", 3, 32, 16, {"white", "blue", "green", "red"}},
                    OrientationCase{"MirroredTopToBottom", 4, 32, 16, {"blue", "white", "red", "green"}},
                    OrientationCase{"MirroredAcrossTheMainDiagonal", 5, 16, 32, {"red", "blue", "green", "white"}},
                    OrientationCase{"QuarterTurnClockwise", 6, 16, 32, {"blue", "red", "white", "green"}},
                    OrientationCase{"MirroredAcrossTheOtherDiagonal", 7, 16, 32, {"white", "green", "blue", "red"}},
                    OrientationCase{"QuarterTurnCounterClockwise", 8, 16, 32, {"green", "white", "red", "blue"}}),
    [](const testing::TestParamInfo<OrientationCase>& info) { return std::string(info.param.name); });

}  // namespace
