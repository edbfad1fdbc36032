/*
 * Checks what InstallImages puts in place by calling the core's own entry points, not the wrapper
 * directly. SetUp saves the two sets of process-wide services before installing, and TearDown puts
 * them back, so the tests don't depend on each other's services. The hooks belong to the fixture,
 * and the imaging library is started through them only in the last test; that start is not undone.
 */
#include "images/startup/ImagesStartup.h"

#include "core/display/kOffscreen.h"
#include "core/seams/libraries/ImageServices.h"
#include "core/seams/module/ModuleHooks.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "images/startup/ImageWrapper.h"
#include "imaging/CISImageEx.h"
#include "shapes/seams/ImageShapeServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <Magick++.h>
#include <gtest/gtest.h>
#include <magick/magick.h>
#include <memory>

namespace images_startup_test {
namespace {

// Installs the images for one test and puts the earlier services back.
class ImagesStartup : public testing::Test {
protected:
  void SetUp() override
  {
    // Both copies must be taken before InstallImages, which replaces the services they hold.
    m_previous = GetImageServices();
    m_previousShapes = GetImageShapeServices();
    InstallImages(m_hooks);
  }
  void TearDown() override
  {
    InstallImageServices(m_previous);
    SetImageShapeServices(m_previousShapes);
  }

  ModuleHooks m_hooks;

private:
  ImageServices m_previous;
  ImageShapeServices m_previousShapes;
};

TEST_F(ImagesStartup, TheCoresImageServicesAnswerWithTheWrapper)
{
  // Case is ignored and only the part after the last dot counts; a name without an extension gives
  // 0.
  EXPECT_EQ(ImageFileTypeOf("scene.Jpeg"), 1);
  EXPECT_EQ(ImageFileTypeOf("a.b.png"), 3);
  EXPECT_EQ(ImageFileTypeOf("plan"), 0);
  const std::unique_ptr<IImageWrapper> image = MakeImageWrapper();
  ASSERT_NE(image, nullptr);
  EXPECT_NE(dynamic_cast<ImageWrapper*>(image.get()), nullptr);
}

TEST_F(ImagesStartup, AnOffscreenSurfaceRoundTripsThroughTheWrapper)
{
  kOffscreen surface;
  ASSERT_TRUE(surface.Create(6, 4));
  surface.Qry_DC()->FillSolidRect(0, 0, 6, 4, RGB(255, 255, 255));
  // The block covers columns 2 to 4 and rows 1 to 2, so (3, 2) and (4, 1) below fall inside it and
  // (0, 0) outside.
  surface.Qry_DC()->FillSolidRect(2, 1, 3, 2, RGB(200, 30, 40));
  const std::unique_ptr<IImageWrapper> image = MakeImageWrapper();
  ASSERT_TRUE(surface.CopyToImage(*image));
  const auto& wrapped = dynamic_cast<ImageWrapper&>(*image).Image();
  EXPECT_EQ(wrapped.GetWidth(), 6);
  EXPECT_EQ(wrapped.GetHeight(), 4);
  EXPECT_EQ(wrapped.GetPixelColor(3, 2), RGB(200, 30, 40));
  EXPECT_EQ(wrapped.GetPixelColor(0, 0), RGB(255, 255, 255));

  CBitmap bitmap;
  ASSERT_EQ(image->ToBitmap(bitmap), 0);
  EXPECT_EQ(bitmap.Width(), 6);
  EXPECT_EQ(bitmap.GetPixel(4, 1), RGB(200, 30, 40));
}

TEST_F(ImagesStartup, ThumbnailsLoadThroughTheCoresSlot)
{
  TempFolder folder;
  CISImageEx picture;
  ASSERT_EQ(picture.Create(50, 40, 24), 0);
  ASSERT_EQ(picture.Fill(RGB(200, 30, 40)), 0);
  ASSERT_EQ(picture.SaveFile((folder / "small.png").string(), ImageType::kPng), 0);
  const std::unique_ptr<IThumbnailImage> thumbnail = MakeThumbnailImage();
  ASSERT_NE(thumbnail, nullptr);
  // Starts at 7 so that the 0 expected afterwards proves the call wrote it.
  SIZE size{7, 7};
  ASSERT_EQ(thumbnail->LoadThumbnail((folder / "small.png").string(), size, 0), 0);
  EXPECT_EQ(size.cx, 0) << "no EXIF dimensions";
  CBitmap bitmap;
  ASSERT_EQ(thumbnail->ToBitmap(bitmap), 0);
  // The 50-pixel picture is centred on a strip 100 wide, so (100 - 50) / 2 = 25 is its first red
  // column and column 10 is white margin.
  EXPECT_EQ(bitmap.Width(), 100);
  EXPECT_EQ(bitmap.GetPixel(25, 30), RGB(200, 30, 40));
  EXPECT_EQ(bitmap.GetPixel(10, 10), RGB(255, 255, 255));
  // A missing file is reported through the result code, not by an exception.
  EXPECT_EQ(thumbnail->LoadThumbnail((folder / "missing.png").string(), size, 0), 5);
}

TEST_F(ImagesStartup, TheExportsConversionSettingsComeFromTheProfile)
{
  // The first section sets both format and limit, the second only a format, and the third row's
  // section is absent, so each fallback to the defaults is covered.
  TempProfile profile("[ImageConversion_Xml]\nFormat=PNG\nResolutionPixels=1200\n[ImageConversion_Ppt]\nFormat=xyz\n");
  const struct {
    const char* name;
    const char* section;
    std::string format;
    int maxSize;
  } cases[] = {
      {"the profile's format in lower case", "ImageConversion_Xml", "png", 1200},
      {"a format the table does not know", "ImageConversion_Ppt", "", 800},
      {"the default, named by its row", "ImageConversion_DgmInXml", "jpg", 800},
  };
  for (const auto& c : cases) {
    // The default format is passed in upper case to show that it is lowered too: JPG comes back as
    // jpg. No section sets a depth, so 8 comes through in each row.
    const ImageConversionChoice choice = ImageConversionSettings(c.section, ImageConversionChoice{"JPG", 800, 8});
    EXPECT_EQ(choice.format, c.format) << c.name;
    EXPECT_EQ(choice.maxSize, c.maxSize) << c.name;
    EXPECT_EQ(choice.colorBits, 8) << c.name;
  }
}

TEST_F(ImagesStartup, TheFirstControlStartsTheImagingLibraryWithItsCodersOnly)
{
  ASSERT_TRUE(m_hooks.startImaging);
  m_hooks.startImaging();
  MagickLib::ExceptionInfo exception;
  // The record has to be initialised before the lookups write to it, and destroyed after them to
  // release what it holds.
  MagickLib::GetExceptionInfo(&exception);
  EXPECT_NE(MagickLib::GetMagickInfo("PNG", &exception), nullptr);
  // SVG stands for the coders left out: its lookup must find nothing even after the library has
  // started.
  EXPECT_EQ(MagickLib::GetMagickInfo("SVG", &exception), nullptr);
  MagickLib::DestroyExceptionInfo(&exception);
  EXPECT_FALSE(m_hooks.stopImaging) << "unload leaves the imaging library loaded";
}

}  // namespace
}  // namespace images_startup_test
