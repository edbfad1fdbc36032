/*
 * Exercises the services that image start-up installs, calling them through a copied service table
 * and through free functions that take a shape. Set-up saves the earlier services before
 * installing and tear-down puts them back, so one test's installation does not reach the next. The
 * tests cover creation by stored class name, the makers for files, memory and bitmaps, and the
 * entries that act on an existing shape. The last test takes one shape from holding its own bytes
 * to being linked to an attachment, so its steps depend on their order.
 */
#include "images/shape/ImageShapeInstall.h"

#include "afx/CMemFile.h"
#include "core/display/kImageConversionSettings.h"
#include "core/seams/libraries/ImageServices.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/testing/ZerurizFakes.h"
#include "images/shape/kImage.h"
#include "images/shape/tests/ImageShapeFixture.h"
#include "images/startup/ImagesStartup.h"
#include "shapes/seams/ImageShapeServices.h"
#include "storage/MemoryBuffer.h"
#include "storage/Storage.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace image_shape_test {
namespace {

// Installs the images for one test and puts the earlier services back.
class ImageShapeInstallTest : public ImageShapeFixture {
protected:
  void SetUp() override
  {
    // Both saves must come before InstallImages, or tear-down would put back the newly installed
    // services. The copy in m_services has to be taken after it.
    m_previous = GetImageServices();
    m_previousShapes = GetImageShapeServices();
    InstallImages(m_hooks);
    m_services = GetImageShapeServices();
  }
  // GoogleTest runs this even after a failed ASSERT in the test body, so the earlier services
  // return in that case too.
  void TearDown() override
  {
    InstallImageServices(m_previous);
    SetImageShapeServices(m_previousShapes);
  }

  ModuleHooks m_hooks;
  ImageShapeServices m_services;

private:
  ImageServices m_previous;
  ImageShapeServices m_previousShapes;
};

TEST_F(ImageShapeInstallTest, TheImageShapeIsMadeByItsStoredName)
{
  const std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("kImage"));
  ASSERT_NE(dynamic_cast<kImage*>(made.get()), nullptr);
  EXPECT_EQ(made->GetRuntimeClass()->m_wSchema, 1u);
  EXPECT_TRUE(IsImageShapeInstalled());
  EXPECT_TRUE(IsImageShape(static_cast<kImage&>(*made)));
  EXPECT_FALSE(IsImageShape(kCfWrap(SRect(0, 10, 10, 0))));
}

TEST_F(ImageShapeInstallTest, TheMakersAnswerWithImageShapes)
{
  const std::string path = Picture("corners.png");
  EXPECT_TRUE(LoadsAsImage(path));
  EXPECT_FALSE(LoadsAsImage(TextFile("notes.txt", "plain words")));

  std::string error;
  const SRect frame(0, 20, 40, 0);
  std::unique_ptr<kShape> inFrame = m_services.fromFileInFrame(path, frame, error);
  EXPECT_EQ(error, "");
  ASSERT_TRUE(inFrame && IsImageShape(*inFrame));
  // The expected bounds come from another shape over the same rectangle, so the check does not
  // assume that a shape's bounds equal its frame.
  EXPECT_EQ(inFrame->Qry_Bounds(), kCfWrap(frame).Qry_Bounds());

  kImageConversionSettings settings;
  std::unique_ptr<kShape> converted = m_services.fromFileConverted(path, frame, settings, error);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(converted && IsImageShape(*converted));

  std::unique_ptr<kShape> atPoint = m_services.fromFile(path, SPoint(50, 60), nullptr, error);
  EXPECT_EQ(error, "");
  ASSERT_TRUE(atPoint && IsImageShape(*atPoint));
  // The given point becomes the picture's centre, not a corner.
  EXPECT_EQ(atPoint->Qry_Center(), SPoint(50, 60));
  // A file that does not exist gives null and leaves the error empty, so a caller has to test the
  // pointer and not the text.
  EXPECT_EQ(m_services.fromFile((m_files.Path() / "gone.png").string(), SPoint(), nullptr, error), nullptr);
  EXPECT_EQ(error, "");

  const std::vector<BYTE> bytes = FileBytes(path);
  CMemFile file(bytes.data(), bytes.size());
  std::unique_ptr<kShape> fromMemory = m_services.fromMemoryFile(file, ImageType::kPng, frame);
  ASSERT_TRUE(fromMemory && IsImageShape(*fromMemory));
  // The shape keeps the file's bytes exactly as they were, without encoding the picture again.
  EXPECT_EQ(static_cast<kImage&>(*fromMemory).Qry_Bytes(), bytes);

  CISImageEx picture;
  ASSERT_EQ(picture.LoadFile(path), 0);
  std::unique_ptr<kShape> pasted = m_services.fromDib(picture.ToDIB(), nullptr, error);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(pasted && IsImageShape(*pasted));
  const BYTE junk[] = {1, 2, 3};
  // Three bytes cannot hold even a bitmap header, which takes 40.
  EXPECT_EQ(m_services.fromDib(GlobalBlock(junk, sizeof(junk)), nullptr, error), nullptr);
  EXPECT_EQ(error, "Import error: unrecognized file format");
}

TEST_F(ImageShapeInstallTest, TheEntriesActOnImagesAndLeaveOtherShapesAlone)
{
  std::string error;
  std::unique_ptr<kShape> image = m_services.fromFileInFrame(Picture("corners.png"), SRect(0, 20, 40, 0), error);
  ASSERT_TRUE(image);
  auto& shape = static_cast<kImage&>(*image);
  kCfWrap other(SRect(0, 10, 10, 0));

  int width = 0, height = 0;
  // The answer is the picture's 4 x 2 pixels, not the 40 x 20 frame. No document is needed while
  // the shape holds its own bytes.
  EXPECT_TRUE(m_services.imageSize(shape, nullptr, width, height, error));
  EXPECT_EQ(width, 4);
  EXPECT_EQ(height, 2);
  EXPECT_FALSE(m_services.imageSize(other, nullptr, width, height, error));

  m_services.placeInFrame(shape, SRect(100, 300, 500, 100));
  EXPECT_EQ(shape.Qry_Bounds(), kCfWrap(SRect(100, 300, 500, 100)).Qry_Bounds());

  // As a WORD, -6 is stored as 65530, so the expected value below needs the same cast.
  m_services.setEffects(shape, ImageEffectValues{5, static_cast<WORD>(-6), 7, 80});
  ImageEffectValues values;
  ASSERT_TRUE(ReadImageEffects(shape, values));
  EXPECT_EQ(values, (ImageEffectValues{5, static_cast<WORD>(-6), 7, 80}));
  EXPECT_FALSE(ReadImageEffects(other, values));
  m_services.dropProcessedImage(shape);
  EXPECT_EQ(shape.Qry_DisplayCache(), kImage::DisplayCache::kNone);

  // The texts start as "x" so that an empty latitude proves the call wrote it. True is returned
  // even though no latitude was found.
  ImageGpsTexts gps{"x", "x", "x", "x"};
  EXPECT_TRUE(ReadImageExifGps(shape, gps));
  EXPECT_EQ(gps.latitude, "");
  EXPECT_FALSE(ReadImageExifGps(other, gps));

  // Only the decoded pixels go; the bytes stay, so the annotated picture below can still be made
  // without a document.
  ReleaseImagePicture(shape);
  EXPECT_FALSE(shape.Qry_Decoded().HasPixels());

  ASSERT_TRUE(m_services.annotatedImage);
  const std::unique_ptr<CISImageEx> annotated = m_services.annotatedImage(shape, nullptr, nullptr, 2, 2);
  ASSERT_TRUE(annotated);
  EXPECT_EQ(annotated->GetWidth(), 2) << "shrunk into the maximum";
  EXPECT_EQ(annotated->GetHeight(), 1);
  EXPECT_EQ(m_services.annotatedImage(other, nullptr, nullptr, 0, 0), nullptr);

  ASSERT_TRUE(m_services.fitSizeWithin);
  // The width limit halves 4 x 3 to 2 x 1.5, and the height becomes 1; the limit of 10 plays no
  // part.
  EXPECT_EQ(m_services.fitSizeWithin(SIZE{4, 3}, 2, 10), (SIZE{2, 1})) << "an exact half goes toward zero";

  storage::OpenOptions options;
  options.access = storage::Access::ReadWrite;
  // The variable may share the namespace's name because lookup before :: considers only namespaces
  // and types.
  std::unique_ptr<storage::Storage> storage;
  ASSERT_EQ(storage::Storage::Create(std::make_shared<storage::MemoryBuffer>(), options, storage), storage::Status::Ok);
  EXPECT_FALSE(WriteImageToStorage(other, *storage, "{guid}", ""));
  EXPECT_TRUE(WriteImageToStorage(shape, *storage, "{guid}", ""));
  // After the write the shape holds the attachment's guid in place of its bytes, so the steps
  // below depend on a document.
  EXPECT_EQ(shape.Qry_AttachmentGuid(), "{guid}");
  EXPECT_EQ(shape.Qry_ByteCount(), 0u);

  ReleaseImageData(shape);
  EXPECT_FALSE(m_services.imageSize(shape, nullptr, width, height, error));
  EXPECT_EQ(error, "Unable to open linked attachment stream for {guid}");

  // Linked to its attachment, the picture's bytes lie in the document's attachments: without the
  // document there is nothing to draw, with it the picture.
  EXPECT_EQ(m_services.annotatedImage(shape, nullptr, nullptr, 0, 0), nullptr);
  FakeDocument document;
  const std::vector<BYTE> bytes = FileBytes(Picture("corners.png"));
  // Building the string from iterators keeps the zero bytes of the PNG, where a C string would end
  // at the first one.
  document.linkedStreams[std::string("{guid}/") + kImage::kDefaultStreamName] = std::string(bytes.begin(), bytes.end());
  // A maximum of 0 by 0 sets no limit, so the picture keeps its 4 x 2 pixels.
  const std::unique_ptr<CISImageEx> linked = m_services.annotatedImage(shape, &document, nullptr, 0, 0);
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked->GetWidth(), 4);
  EXPECT_EQ(linked->GetHeight(), 2);
}

}  // namespace
}  // namespace image_shape_test
