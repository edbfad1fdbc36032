/*
 * Checks the pages made for attachments: an image page built straight from a shape and a
 * thumbnail, and the makers that InstallAttachmentDrawings puts into the shared
 * AttachmentDrawingServices. The fixture builds an image page and keeps a plain pointer to its
 * shape, so a test can find that same object again inside the page. Tests of the installed makers
 * first replace the services with an empty set, then install, call through the set they read back,
 * and finally restore the earlier one. The wrapping test follows a file's bytes from disk into a
 * wrapper and on into a storage.
 */
#include "drawing/attachments/AttachmentDrawingMakers.h"

#include "core/seams/model/AttachmentDrawings.h"
#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/MemoryStorage.h"
#include "drawing/wrapped/kStrmWrapDrawing.h"
#include "gdi/objects/Dib.h"
#include "shapes/kinds/kBM.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <span>

namespace attachment_drawing_makers_test {
namespace {

const kDgmScale kInches(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);
constexpr COLORREF kThumbnailColour = RGB(10, 200, 30);
// A BMP file starts with a 14-byte file header, while a packed DIB starts at the info header
// behind it.
constexpr std::size_t kBmpFileHeader = 14;

// The picture of a bitmap shape as a bitmap.
std::optional<Dib> Picture(const kBM& bitmap)
{
  // The size test comes first because subspan must not start past the end; a picture of 14 bytes
  // or fewer gives no bitmap.
  const std::span<const BYTE> file = bitmap.Qry_Picture();
  return file.size() > kBmpFileHeader ? Dib::FromPacked(file.subspan(kBmpFileHeader)) : std::nullopt;
}

class AttachmentDrawingMakersTest : public ::testing::Test {
protected:
  // The image page of a new image shape, with a 100 x 100 thumbnail when asked.
  std::unique_ptr<kDrawing> ImagePage(bool withThumbnail)
  {
    auto image = std::make_unique<kShape>();
    // The address is taken before the move below empties `image`. It stays valid while the page
    // owns the shape.
    m_image = image.get();
    CBitmap thumbnail(100, 100);
    // Painting the whole thumbnail in one colour lets a single pixel tell whether a preview came
    // from it.
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        thumbnail.SetPixel(x, y, kThumbnailColour);
    return MakeAttachmentImageDrawing("IMG_0001.jpg", kInches, std::move(image), withThumbnail ? &thumbnail : nullptr,
                                      m_document);
  }

  // Members are destroyed in reverse order, so the globals outlast the folder and the document.
  TempGlobals m_globals;
  TempFolder m_folder;
  FakeDocument m_document{{}, 7};
  kShape* m_image = nullptr;
};

TEST_F(AttachmentDrawingMakersTest, AnImagePageHoldsTheImageAloneOnLayerImage)
{
  std::unique_ptr<kDrawing> page = ImagePage(true);
  EXPECT_EQ(page->GetName(), "IMG_0001.jpg");
  EXPECT_EQ(page->Qry_SceneType(), 10);
  EXPECT_EQ(page->Qry_Scale(), kInches);
  EXPECT_EQ(page->Qry_DrawingFlags() & 0x1, 0u);
  const auto& layers = page->Qry_Layers().Qry_Layers();
  ASSERT_EQ(layers.size(), 1u);
  kLayer* layer = layers[0]->Qry_AsLayer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetLayerName(), "Image");
  ASSERT_EQ(layer->Qry_Shapes().Qry_Members().size(), 1u);
  // Comparing addresses shows that the page took over the given shape and did not place a copy.
  EXPECT_EQ(layer->Qry_Shapes().Qry_Members()[0].get(), m_image);
}

TEST_F(AttachmentDrawingMakersTest, ThePreviewIsTheThumbnailElseTheRenderedPage)
{
  std::unique_ptr<kDrawing> withThumbnail = ImagePage(true);
  // The cast gives null both for a missing icon and for an icon of another class, so one assertion
  // covers the two.
  const auto* icon = dynamic_cast<const kBM*>(withThumbnail->Qry_Icon());
  ASSERT_NE(icon, nullptr);
  const std::optional<Dib> picture = Picture(*icon);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 100);
  EXPECT_EQ(picture->Height(), 100);
  EXPECT_EQ(picture->Pixel(50, 50), kThumbnailColour);

  // Without a thumbnail the page must still get an icon, drawn from its own content, so the pixel
  // in the middle must not have the thumbnail's colour.
  std::unique_ptr<kDrawing> rendered = ImagePage(false);
  const auto* renderedIcon = dynamic_cast<const kBM*>(rendered->Qry_Icon());
  ASSERT_NE(renderedIcon, nullptr);
  ASSERT_TRUE(Picture(*renderedIcon));
  EXPECT_NE(Picture(*renderedIcon)->Pixel(50, 50), kThumbnailColour);
  // The rendered preview is stamped with the command counter it shows.
  EXPECT_EQ(rendered->Qry_Property(83), "0");
}

TEST_F(AttachmentDrawingMakersTest, InstallingHandsTheCasebookTheImagePageMaker)
{
  // Starting from an empty set proves that the maker found below was put there by
  // InstallAttachmentDrawings and not by an earlier test.
  const AttachmentDrawingServices previous = SetAttachmentDrawingServices({});
  InstallAttachmentDrawings();
  const AttachmentDrawingServices installed = GetAttachmentDrawingServices();
  ASSERT_TRUE(installed.makeImageDrawing);
  std::unique_ptr<IDrawing> page =
      installed.makeImageDrawing("photo", kInches, std::make_unique<kShape>(), nullptr, m_document);
  ASSERT_NE(dynamic_cast<kDrawing*>(page.get()), nullptr);
  // The interface gives the scene type as text in property 82; it is the 10 that Qry_SceneType
  // returns for an image page.
  EXPECT_EQ(page->Qry_Property(82), "10");
  SetAttachmentDrawingServices(previous);
}

TEST_F(AttachmentDrawingMakersTest, AnyOtherFileIsWrappedAndItsBytesGoToTheAttachmentStorage)
{
  const std::string guid = "5A3F0000-0000-0000-0000-000000000001";
  const AttachmentDrawingServices previous = SetAttachmentDrawingServices({});
  InstallAttachmentDrawings();
  const AttachmentDrawingServices installed = GetAttachmentDrawingServices();
  const std::string path = (m_folder.Path() / "notes.txt").string();
  // The temporary stream closes at the end of this statement, so the five bytes are on disk before
  // wrapFile reads them.
  std::ofstream(path, std::ios::binary) << "notes";
  std::string error;
  std::unique_ptr<IDrawing> wrapped = installed.wrapFile("notes.txt", path, kInches, error);
  ASSERT_NE(wrapped, nullptr) << error;
  // A cast to a reference throws when the wrapper has another class, which fails the test without
  // a null check.
  auto& wrapper = dynamic_cast<kStrmWrapDrawing&>(*wrapped);
  EXPECT_EQ(wrapper.GetName(), "notes.txt");
  EXPECT_EQ(wrapper.Qry_ContentLength(), 5u);

  std::unique_ptr<storage::Storage> storage = MemoryStorage();
  ASSERT_TRUE(installed.writeWrappedFile(*wrapped, *storage, guid));
  // After a successful write the wrapper names the storage by the guid and no longer holds the
  // content: its length goes from 5 to 0.
  EXPECT_EQ(wrapper.Qry_StorageName(), guid);
  EXPECT_EQ(wrapper.Qry_ContentLength(), 0u);
  std::unique_ptr<storage::Stream> stream;
  EXPECT_EQ(storage->OpenStream("Contents", storage::Access::Read, stream), storage::Status::Ok);

  // A missing file is not wrapped, and says why.
  EXPECT_EQ(installed.wrapFile("gone", path + ".gone", kInches, error), nullptr);
  // The null result alone does not give a reason; the caller depends on `error` for the text to
  // show.
  EXPECT_NE(error, "");
  SetAttachmentDrawingServices(previous);
}

}  // namespace
}  // namespace attachment_drawing_makers_test
