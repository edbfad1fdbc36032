/*
 * Checks how an image turns its bytes into pixels: the quarter turns that follow the frame's
 * angle, when a decode is repeated or skipped, and which message each failure gives. Loading
 * decodes a picture upright; a new figure then changes the angle, and EnsureDecoded compares that
 * with the recorded turn before it decodes again. A display cache marked by hand reveals whether a
 * decode took place, since decoding resets it.
 */
#include "afx/CMemFile.h"
#include "geometry/figures/closed/cfRect.h"
#include "images/shape/kImage.h"
#include "images/shape/tests/ImageShapeFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <string>

namespace image_shape_test {
namespace {

// An image whose display cache a test can mark as built, to see whether decoding drops it.
class WatchedImage : public kImage {
public:
  // Sets the state alone, without building a display image; that is enough to see whether
  // something resets it.
  void MarkDisplayBuilt() { m_displayCache = DisplayCache::kWhole; }
  void TurnFrame(double degrees)
  {
    // The figure takes radians. Replacing it changes the frame's angle and leaves the pixels alone
    // until the next EnsureDecoded.
    Exec_AdoptFigure(std::make_unique<cfRect>(SPoint(0, 0), 400, 200, degrees * std::numbers::pi / 180.0));
  }
};

// One frame angle with the turn recorded for it, the pixel size after turning and the colour that
// ends up in the first pixel.
struct TurnCase {
  const char* name;
  double frameDegrees;
  short decodedRotation;
  int width, height;
  COLORREF topLeft;
};

class kImageTurnTest : public ImageShapeFixture, public testing::WithParamInterface<TurnCase> {};

TEST_P(kImageTurnTest, ThePixelsTurnAgainstTheFrameByQuarterTurns)
{
  const TurnCase& c = GetParam();
  WatchedImage image;
  std::string error;
  ASSERT_TRUE(image.LoadFromPath(Picture("corners.png"), error)) << error;
  image.TurnFrame(c.frameDegrees);

  ASSERT_TRUE(image.EnsureDecoded(error)) << error;
  // The recorded turn is the angle in whole degrees, with an exact half going toward zero: 90.5
  // gives 90, and 359.6 rounds to 360, which counts as 0. An angle of 45 is recorded as well,
  // though the pixels stay unturned.
  EXPECT_EQ(image.Qry_DecodedRotation(), c.decodedRotation);
  EXPECT_EQ(image.Qry_Decoded().GetWidth(), c.width);
  EXPECT_EQ(image.Qry_Decoded().GetHeight(), c.height);
  EXPECT_EQ(image.Qry_Decoded().GetPixelColor(0, 0), c.topLeft);
}

// The 4 x 2 picture turned by 270 degrees shows its top right corner first, by 90 its bottom left.
INSTANTIATE_TEST_SUITE_P(Rotations, kImageTurnTest,
                         testing::Values(TurnCase{"upright", 0.0, 0, 4, 2, kTopLeft},
                                         TurnCase{"quarter", 90.0, 90, 2, 4, kTopRight},
                                         TurnCase{"half", 180.0, 180, 4, 2, kBottomRight},
                                         TurnCase{"threeQuarters", 270.0, 270, 2, 4, kBottomLeft},
                                         TurnCase{"diagonalStaysUnturned", 45.0, 45, 4, 2, kTopLeft},
                                         TurnCase{"almostFullTurnIsNone", 359.6, 0, 4, 2, kTopLeft},
                                         TurnCase{"exactHalfGoesTowardZero", 90.5, 90, 2, 4, kTopRight},
                                         TurnCase{"belowHalfRoundsDown", 270.4, 270, 2, 4, kBottomLeft}),
                         [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

using kImageDecodeTest = ImageShapeFixture;

TEST_F(kImageDecodeTest, AnUnchangedTurnKeepsThePixelsAndTheDisplayImage)
{
  WatchedImage image;
  std::string error;
  ASSERT_TRUE(image.LoadFromPath(Picture("corners.png"), error)) << error;
  image.TurnFrame(90.0);
  ASSERT_TRUE(image.EnsureDecoded(error)) << error;
  // The angle is still 90, so the next call must leave this mark alone; a second decode would
  // reset it to kNone.
  image.MarkDisplayBuilt();

  ASSERT_TRUE(image.EnsureDecoded(error));
  EXPECT_EQ(image.Qry_DisplayCache(), kImage::DisplayCache::kWhole) << "decoded again";
  image.TurnFrame(180.0);
  ASSERT_TRUE(image.EnsureDecoded(error));
  EXPECT_EQ(image.Qry_DisplayCache(), kImage::DisplayCache::kNone);
  EXPECT_EQ(image.Qry_Decoded().GetPixelColor(0, 0), kBottomRight);
}

TEST_F(kImageDecodeTest, DecodingLeavesTheBytesAsTheFileHasThem)
{
  const std::string path = Picture("corners.jpg", ImageType::kJpeg);
  kImage image;
  std::string error;
  ASSERT_TRUE(image.LoadFromPath(path, error)) << error;
  // Drops the decoded pixels, so the call below really decodes again from the bytes. With JPEG,
  // bytes written anew from the pixels would hardly match the file.
  image.ReleaseImageData();
  ASSERT_TRUE(image.EnsureDecoded(error)) << error;
  EXPECT_EQ(image.Qry_Bytes(), FileBytes(path));
}

TEST_F(kImageDecodeTest, APalettePictureIsDecodedToTwentyFourBitsRememberingItsDepth)
{
  kImage image;
  std::string error;
  ASSERT_TRUE(image.LoadFromPath(Picture("corners8.png", ImageType::kPng8), error)) << error;
  EXPECT_EQ(image.Qry_OriginalDepth(), 8);
  EXPECT_EQ(image.Qry_Decoded().GetDepth(), 24);
  EXPECT_EQ(image.Qry_Decoded().GetPixelColor(3, 1), kBottomRight);
}

// An image holding the bytes as the type, not decoded.
void Hold(kImage& image, int type, const std::string& bytes)
{
  // A failed load is expected for most callers' data, and the bytes and type are held all the
  // same.
  CMemFile file(bytes.data(), bytes.size());
  std::string ignored;
  image.LoadFromFile(file, type, SRect(0, 10, 10, 0), ignored);
}

TEST_F(kImageDecodeTest, EachFailureNamesItsCause)
{
  struct Case {
    const char* name;
    int type;
    std::string bytes;
    std::string error;
  };
  // The rows follow the checks a decode makes: first a type, then bytes, then a reader for the
  // format, and last the decoding itself. The last text is taken from the image library rather
  // than repeated.
  const Case cases[] = {
      {"no type", 0, "abc", "Image is not initialized"},
      {"no bytes", ImageType::kPng, "", "Image is not initialized (2)"},
      {"format without a reader", ImageType::kEmf, "abc", "File format is not supported (20)"},
      {"bytes that do not decode", ImageType::kPng, "not a picture", GetImageErrorText(15)},
  };
  for (const Case& c : cases) {
    kImage image;
    Hold(image, c.type, c.bytes);
    std::string error;
    EXPECT_FALSE(image.Decode(90, error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
    // A failed decode must not discard the bytes.
    EXPECT_EQ(image.Qry_Bytes().size(), c.bytes.size()) << c.name;
  }
}

TEST_F(kImageDecodeTest, AFailedDecodeStillRecordsTheTurn)
{
  WatchedImage image;
  Hold(image, ImageType::kPng, "not a picture");
  image.TurnFrame(270.0);
  std::string error;
  EXPECT_FALSE(image.EnsureDecoded(error));
  // The turn is stored even though no pixels exist, so the recorded rotation alone does not prove
  // that an image is decoded.
  EXPECT_EQ(image.Qry_DecodedRotation(), 270);
  EXPECT_FALSE(image.Qry_Decoded().HasPixels());
}

TEST_F(kImageDecodeTest, WithoutBytesThereIsNothingToDecode)
{
  kImage image;
  std::string error;
  EXPECT_FALSE(image.EnsureDecoded(error));
  EXPECT_EQ(error, "Image is not initialized");
}

}  // namespace
}  // namespace image_shape_test
