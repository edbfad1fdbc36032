/*
 * Builds images from files, converted files, bitmaps in memory and open streams, and checks what
 * each way leaves in the shape: bytes, type code, file path, figure and error text. The fixture
 * supplies a drawing context with a known scale, so that frames derived from pixel sizes come out
 * as fixed numbers. Failures matter as much as successes here, because the ways of construction
 * differ in whether they report a message and in what they keep.
 */
#include "afx/CMemFile.h"
#include "core/display/kImageConversionSettings.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/closedFigure.h"
#include "images/conversion/ConvertImageFile.h"
#include "images/shape/kImage.h"
#include "images/shape/tests/ImageShapeFixture.h"
#include "shapes/dc/SDC.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace image_shape_test {
namespace {

namespace fs = std::filesystem;

// A drawing context of three world units a device pixel, y up.
class kImageConstructionTest : public ImageShapeFixture {
protected:
  kImageConstructionTest()
  {
    SDC::Mapping mapping;
    mapping.mode = MM_ANISOTROPIC;
    // Three window units to one viewport unit give the scale, and the negative viewport height
    // turns y upward.
    mapping.windowExt = {3, 3};
    mapping.viewportExt = {1, -1};
    m_dc.Exec_SetMapping(mapping);
  }

  static std::size_t PngFilesIn(const fs::path& folder)
  {
    std::size_t count = 0;
    // With an error code, a folder that cannot be opened yields an end iterator instead of an
    // exception and so counts as zero.
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored))
      count += entry.path().extension() == ".png" ? 1 : 0;
    return count;
  }

  // The bitmap of the test picture, converted to 8 bits when asked.
  GlobalBlock Dib(int depth)
  {
    CISImageEx image;
    // EXPECT is needed here: a fatal ASSERT returns without a value, which does not compile in a
    // function that returns one.
    EXPECT_EQ(image.LoadFile(Picture("for-dib.png")), 0);
    if (depth == 8) {
      EXPECT_EQ(image.ConvertTo8Bit(nullptr, 0), 0);
    }
    return image.ToDIB();
  }

  // The order of these three members matters. The device context draws into the bitmap and the SDC
  // keeps a pointer to the device context, so each must be constructed before the one that uses it
  // and destroyed after it.
  CBitmap m_bitmap{50, 50, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap);
  SDC m_dc{&m_device, kDgmScale(), false};
};

TEST_F(kImageConstructionTest, AFileAtAPointShowsOneScreenPixelPerImagePixel)
{
  const std::string path = Picture("corners.png");
  const SPoint at(500, 300);
  std::string error;
  const kImage image(path, &at, &m_dc, error);

  EXPECT_EQ(error, "");
  ASSERT_NE(image.Qry_Figure(), nullptr);
  // The picture has 4 x 2 pixels and a device pixel spans 3 units, hence 4 * 3 = 12 and 2 * 3 = 6.
  EXPECT_EQ(image.Qry_Figure()->Qry_Width(), 12);
  EXPECT_EQ(image.Qry_Figure()->Qry_Height(), 6);
  EXPECT_EQ(image.Qry_Center(), at);
  EXPECT_EQ(image.Qry_Property(kImage::kFileProperty), path);
  EXPECT_EQ(image.Qry_Bytes(), FileBytes(path));
}

TEST_F(kImageConstructionTest, AMissingFileAtAPointMakesNothing)
{
  const SPoint at(500, 300);
  std::string error;
  const kImage image((m_files.Path() / "gone.png").string(), &at, &m_dc, error);
  // This constructor stays silent about a missing file, while the one taking a rectangle reports
  // it. A caller has to look at the figure or the byte count.
  EXPECT_EQ(error, "");
  EXPECT_EQ(image.Qry_Figure(), nullptr);
  EXPECT_EQ(image.Qry_ByteCount(), 0u);
}

TEST_F(kImageConstructionTest, AConvertedFileFillsTheRectangleKeepingTheOriginalPath)
{
  const std::string path = Picture("corners.png");
  kImageConversionSettings settings;
  settings.pixelLimit = 2;
  settings.SetFormat(ImageType::kJpeg);
  const SRect frame(-100, 50, 300, -150);
  std::string error;
  const kImage image(path, frame, error, &settings);

  EXPECT_EQ(error, "");
  EXPECT_EQ(image.Qry_TypeCode(), ImageType::kJpeg);
  // The 4 pixel wide source is cut to the limit of 2, which shows that the converted file was
  // loaded although the path property still names the source.
  EXPECT_EQ(image.Qry_Decoded().GetWidth(), 2);
  EXPECT_EQ(image.Qry_Bounds(), kCfWrap(frame).Qry_Bounds());
  EXPECT_EQ(image.Qry_Property(kImage::kFileProperty), path);
}

TEST_F(kImageConstructionTest, AConversionFailureIsTheResultsMessage)
{
  const std::string path = TextFile("notes.png", "plain words");
  kImageConversionSettings settings;
  settings.pixelLimit = 100;
  std::string converted;
  // The converter is run directly to get its message, so the test does not depend on the wording.
  const std::string expected = ConvertImageFile(path, converted, settings).m_msgText;
  std::string error;
  const kImage image(path, SRect(0, 10, 10, 0), error, &settings);
  // Without this, two empty messages would also compare equal.
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(error, expected);
  EXPECT_EQ(image.Qry_ByteCount(), 0u);
}

TEST_F(kImageConstructionTest, AMissingFileInARectangleCannotBeOpened)
{
  const std::string path = (m_files.Path() / "gone.png").string();
  std::string error;
  const kImage image(path, SRect(0, 10, 10, 0), error, nullptr);
  EXPECT_EQ(error, "Unable to open " + path);
  EXPECT_EQ(image.Qry_ByteCount(), 0u);
}

TEST_F(kImageConstructionTest, WithoutDecodingAPictureFileIsCopiedWholeAndAnyOtherFileGivesOnlyTheFrame)
{
  const SRect frame(-100, 50, 300, -150);
  const std::string picture = Picture("corners.png");
  const kImage copied(picture, frame);
  // The type is known although nothing was decoded; the bytes are the file's own.
  EXPECT_EQ(copied.Qry_TypeCode(), ImageType::kPng);
  EXPECT_EQ(copied.Qry_Bytes(), FileBytes(picture));
  EXPECT_FALSE(copied.Qry_Decoded().HasPixels());
  EXPECT_EQ(copied.Qry_Property(kImage::kFileProperty), picture);

  const kImage other(TextFile("notes.txt", "plain words"), frame);
  // For a file that is no picture, even the path is left out and just the frame is kept.
  EXPECT_EQ(other.Qry_TypeCode(), 0);
  EXPECT_EQ(other.Qry_ByteCount(), 0u);
  EXPECT_EQ(other.Qry_Bounds(), kCfWrap(frame).Qry_Bounds());
  EXPECT_EQ(other.Qry_Property(kImage::kFileProperty), "");
}

TEST_F(kImageConstructionTest, ABitmapOfEightOrTwentyFourBitsBecomesAPngAtTheOrigin)
{
  for (const int depth : {8, 24}) {
    std::string error;
    const kImage image(Dib(depth), &m_dc, error);
    EXPECT_EQ(error, "") << depth;
    EXPECT_EQ(image.Qry_TypeCode(), ImageType::kPng) << depth;
    // Pixel (3, 1) is the last of the 4 x 2 picture, so a bitmap read upside down would show
    // another corner here.
    EXPECT_EQ(image.Qry_Decoded().GetPixelColor(3, 1), kBottomRight) << depth;
    EXPECT_EQ(image.Qry_Center(), SPoint(0, 0)) << depth;
    ASSERT_NE(image.Qry_Figure(), nullptr);
    EXPECT_EQ(image.Qry_Figure()->Qry_Width(), 12) << depth;
    EXPECT_EQ(PngFilesIn(Work()), 0u) << "the temporary picture stays behind";
  }
}

TEST_F(kImageConstructionTest, AnUnreadableBitmapIsNoPicture)
{
  const BYTE junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
  std::string error;
  const kImage image(GlobalBlock(junk, sizeof(junk)), &m_dc, error);
  EXPECT_EQ(error, "Import error: unrecognized file format");
  EXPECT_EQ(image.Qry_ByteCount(), 0u);
}

TEST_F(kImageConstructionTest, ABitmapThatCannotBeWrittenNamesTheFailedSave)
{
  // Nobody, root included, can create a file there.
  IniWriteString("Folders", "AppData", "/proc/self");
  std::string error;
  const kImage image(Dib(24), &m_dc, error);
  // A search starting at position 0 can match just at the beginning, so this is a prefix test that
  // leaves the rest of the file name open.
  EXPECT_EQ(error.rfind("Save failed - /proc/self/", 0), 0u) << error;
  EXPECT_NE(error.find("@12-160]"), std::string::npos) << error;
  EXPECT_EQ(image.Qry_ByteCount(), 0u);
}

TEST_F(kImageConstructionTest, AFileThatIsNoPictureGivesNoBytes)
{
  const std::string path = TextFile("notes.txt", "plain words");
  kImage image;
  std::string error;
  EXPECT_FALSE(image.LoadFromPath(path, error));
  // Loading from a path appends that path to the message; the bitmap constructor gives the same
  // text without one.
  EXPECT_EQ(error, "Import error: unrecognized file format  (" + path + ")");
  EXPECT_EQ(image.Qry_ByteCount(), 0u);
}

TEST_F(kImageConstructionTest, APictureThatDoesNotDecodeKeepsItsPathAndBytes)
{
  // The signature and header of a PNG, cut before its pixels.
  const std::vector<BYTE> whole = FileBytes(Picture("corners.png"));
  // The PNG signature takes 8 bytes and the header chunk 25, together 33. The first 40 bytes
  // therefore still identify the type but end inside the next chunk, so the failure comes at
  // decoding and not at recognition.
  const std::string path = TextFile("cut.png", std::string(whole.begin(), whole.begin() + 40));
  kImage image;
  std::string error;
  EXPECT_FALSE(image.LoadFromPath(path, error));
  EXPECT_NE(error, "");
  EXPECT_EQ(image.Qry_Property(kImage::kFileProperty), path);
  EXPECT_EQ(image.Qry_ByteCount(), 40u);
}

TEST_F(kImageConstructionTest, LoadingFromAnOpenFileStartsAfresh)
{
  const std::vector<BYTE> bytes = FileBytes(Picture("corners.png"));
  kImage image;
  // Set before loading, so that the zero brightness below shows that the load resets earlier
  // adjustments.
  image.SetEffects(10, 20, 30);
  CMemFile file(bytes.data(), bytes.size());
  const SRect frame(0, 20, 40, 0);
  std::string error;
  ASSERT_TRUE(image.LoadFromFile(file, ImageType::kPng, frame, error)) << error;
  EXPECT_EQ(image.Qry_Brightness(), 0);
  EXPECT_EQ(image.Qry_Bytes(), bytes);
  EXPECT_EQ(image.Qry_Bounds(), kCfWrap(frame).Qry_Bounds());
}

TEST_F(kImageConstructionTest, AFitThatCannotDecodeOnlyMovesTheShape)
{
  const std::string junk = "not a picture";
  CMemFile file(junk.data(), junk.size());
  kImage image;
  std::string error;
  // The result is ignored on purpose: the load cannot decode these bytes, but the image still
  // holds them with their type.
  image.LoadFromFile(file, ImageType::kPng, SRect(0, 0, 0, 0), error);
  // The figure is adopted after the load because loading sets the frame from its own rectangle.
  image.Exec_AdoptFigure(std::make_unique<cfRect>(SPoint(0, 0), 40, 20, 0.0));
  const SPoint at(-70, 90);
  EXPECT_FALSE(image.FitFrameToPixels(&at, &m_dc, error));
  // Without pixels no new size can be derived, so the centre moves, the 40 units of width stay and
  // the call returns false.
  EXPECT_EQ(image.Qry_Center(), at);
  EXPECT_EQ(image.Qry_Figure()->Qry_Width(), 40);
}

}  // namespace
}  // namespace image_shape_test
