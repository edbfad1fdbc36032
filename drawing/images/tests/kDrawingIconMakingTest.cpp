/*
 * Checks the ways a drawing gets its icon, from its symbol, an image shape or the clipboard, and
 * how the icon goes out again to the clipboard and a thumbnail stream. The fixture swaps in a
 * clipboard of its own: what the drawing copies lands in a list, and what it pastes is a block the
 * test sets. Results are mostly read by unpacking the icon's bitmap and looking at size and
 * pixels. Property 83 shows the change count at which the icon was set.
 */
#include "core/seams/desktop/ClipboardServices.h"
#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/tests/SymbolShapeFakes.h"
#include "drawing/tests/TestDibs.h"
#include "gdi/objects/Dib.h"
#include "geometry/figures/closed/closedFigure.h"
#include "shapes/kinds/kBM.h"
#include "shapes/seams/ImageShapeServices.h"
#include "storage/MemoryBuffer.h"
#include "storage/Storage.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace drawing_icon_making_test {
namespace {

// Gives no value when there is no icon or it is not a bitmap, so tests check has_value before
// using the picture.
std::optional<Dib> IconPicture(const kDrawing& drawing)
{
  const auto* icon = dynamic_cast<const kBM*>(drawing.Qry_Icon());
  if (icon == nullptr)
    return std::nullopt;
  const GlobalBlock dib = icon->Qry_PackedDib();
  return Dib::FromPacked(std::span<const std::uint8_t>(dib.Data(), dib.Size()));
}

// A member the image services take for an image shape.
class ImageMember : public FakeMember {
public:
  using FakeMember::FakeMember;
};

class DrawingIconMaking : public testing::Test {
protected:
  DrawingIconMaking()
  {
    ClipboardServices clipboard;
    // Both functions hold a pointer to the fixture, so they must not outlive it; the destructor
    // puts the earlier services back before the members go.
    clipboard.setContent = [this](const ClipboardContent& content) {
      offered.push_back(content);
      return true;
    };
    // The block starts out null, which stands for a clipboard without a bitmap; other formats
    // always get a null block.
    clipboard.getBlock = [this](UINT format) { return format == kClipboardDibFormat ? onClipboard : GlobalBlock(); };
    m_previousClipboard = SetClipboardServices(clipboard);
  }
  ~DrawingIconMaking() override { SetClipboardServices(m_previousClipboard); }
  bool BitmapsLeftInWorkFolders() const
  {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_globals.Root()))
      if (entry.path().extension() == ".bmp")
        return true;
    return false;
  }

  TempProfile m_profile;
  TempGlobals m_globals;
  FakeStringTable m_strings;
  ScopedSymbolShapes m_symbols;
  // Declared after the globals, strings and symbol shapes, so the drawing is made with them in
  // place and destroyed before them.
  kDrawing m_drawing{"Cone", kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1000)};
  std::vector<ClipboardContent> offered;
  GlobalBlock onClipboard;

private:
  ClipboardServices m_previousClipboard;
};

// The export size gives the pixels: 2540 / 2540 inch at 56 per inch is 56, and 1455 / 2540 * 56 is
// about 32.
TEST_F(DrawingIconMaking, TheSymbolBecomesA56By32PictureOnGreyCopiedToTheClipboard)
{
  m_drawing.Qry_History().SetChangeCount(4);
  m_drawing.Exec_AddLayer("Symbol")->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 500, 1000, 0)), false);

  ASSERT_TRUE(m_drawing.Exec_MakeIcon());
  const std::optional<Dib> picture = IconPicture(m_drawing);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->Width(), 56);
  EXPECT_EQ(picture->Height(), 32);
  EXPECT_EQ(picture->BitCount(), 8);
  EXPECT_EQ(picture->Pixel(0, 0), 0xC0C0C0u) << "the icon background";
  const auto* icon = dynamic_cast<const kBM*>(m_drawing.Qry_Icon());
  ASSERT_NE(icon->Qry_Figure(), nullptr);
  EXPECT_EQ(icon->Qry_Figure()->Qry_BoundingRect(), SRect(0, 32, 56, 0));
  EXPECT_EQ(m_drawing.Qry_Icon()->Qry_Property(83), "4");
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_FALSE(offered.front().dib.IsNull());
  EXPECT_FALSE(BitmapsLeftInWorkFolders()) << "the temporary picture is deleted";
  // The "Temp" layer is added to the copy that is exported, so it must not turn up here.
  EXPECT_EQ(m_drawing.Qry_Layer("Temp"), nullptr) << "the drawing keeps its layers";
}

// Covers a drawing without layers and one whose symbol layer is empty. The icon and the clipboard
// are touched after a successful export, so both must stay as they were.
TEST_F(DrawingIconMaking, NoSymbolMakesNoIcon)
{
  EXPECT_FALSE(m_drawing.Exec_MakeIcon());
  m_drawing.Exec_AddLayer("Symbol");
  EXPECT_FALSE(m_drawing.Exec_MakeIcon());
  EXPECT_EQ(m_drawing.Qry_Icon(), nullptr);
  EXPECT_TRUE(offered.empty());
}

TEST_F(DrawingIconMaking, TheFirstImageOfTheImageLayerGivesTheIcon)
{
  std::vector<const kShape*> asked;
  ImageShapeServices images;
  images.isImage = [](const kShape& shape) { return dynamic_cast<const ImageMember*>(&shape) != nullptr; };
  // The function refers to a local list, which is why the earlier services are put back within
  // this test.
  images.makeBitmap = [&asked](kShape& image, ICasebookDocument&) -> std::unique_ptr<kShape> {
    asked.push_back(&image);
    return std::make_unique<kBM>(SolidDib(5, 4));
  };
  const ImageShapeServices previous = SetImageShapeServices(images);
  FakeDocument document;

  EXPECT_FALSE(m_drawing.Exec_MakeIconFromImage(document)) << "no Image layer";
  // The layer is filled in steps: a shape that is no image must be passed over, and of the two
  // images added later the first must be taken.
  kLayer* layer = m_drawing.Exec_AddLayer("Image");
  layer->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)), false);
  EXPECT_FALSE(m_drawing.Exec_MakeIconFromImage(document)) << "no image on it";
  auto first = std::make_unique<ImageMember>(SRect(0, 10, 10, 0));
  const kShape* firstImage = first.get();
  layer->Exec_AddShape(std::move(first), false);
  layer->Exec_AddShape(std::make_unique<ImageMember>(SRect(0, 10, 10, 0)), false);
  m_drawing.Qry_History().SetChangeCount(9);
  EXPECT_TRUE(m_drawing.Exec_MakeIconFromImage(document));
  SetImageShapeServices(previous);

  // One entry proves that the search stops at the first image and that the plain member was not
  // offered for conversion.
  EXPECT_EQ(asked, std::vector<const kShape*>{firstImage});
  const std::optional<Dib> picture = IconPicture(m_drawing);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->Width(), 5);
  EXPECT_EQ(m_drawing.Qry_Icon()->Qry_Property(83), "9");
}

TEST_F(DrawingIconMaking, PastingReplacesThePictureOrMakesAnIcon)
{
  EXPECT_FALSE(m_drawing.Exec_PasteIcon()) << "no bitmap";
  // Twelve bytes are fewer than the 40 of a BITMAPINFOHEADER. The trial shape ends up without a
  // picture, so the paste fails before it reaches the icon.
  onClipboard = GlobalBlock(std::vector<BYTE>(12, 0x7F));
  EXPECT_FALSE(m_drawing.Exec_PasteIcon()) << "bytes that are no bitmap";
  EXPECT_EQ(m_drawing.Qry_Icon(), nullptr);

  // The last three arguments come back from Pixel in the same order: 0, 0, 0xFF reads as 0x0000FF.
  onClipboard = SolidDib(6, 3, 0, 0, 0xFF);
  ASSERT_TRUE(m_drawing.Exec_PasteIcon());
  const kShape* made = m_drawing.Qry_Icon();
  ASSERT_NE(dynamic_cast<const kBM*>(made), nullptr);
  EXPECT_EQ(IconPicture(m_drawing)->Pixel(0, 0), 0x0000FFu);

  onClipboard = SolidDib(8, 2, 0xFF, 0, 0);
  ASSERT_TRUE(m_drawing.Exec_PasteIcon());
  // The second paste goes through SetDIB on the existing shape, so a pointer taken earlier still
  // points to the icon.
  EXPECT_EQ(m_drawing.Qry_Icon(), made) << "the icon keeps its place and takes the picture";
  EXPECT_EQ(IconPicture(m_drawing)->Width(), 8);
  EXPECT_EQ(IconPicture(m_drawing)->Pixel(0, 0), 0xFF0000u);
}

TEST_F(DrawingIconMaking, CopyingNeedsABitmapIcon)
{
  EXPECT_FALSE(m_drawing.Exec_CopyIconToClipboard());
  m_drawing.Exec_SetIcon(std::make_unique<kBM>(SolidDib(4, 4)));
  EXPECT_TRUE(m_drawing.Exec_CopyIconToClipboard());
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_FALSE(offered.front().privateBlock.IsNull()) << "the shape itself with the scale";
  EXPECT_FALSE(offered.front().dib.IsNull());
}

TEST_F(DrawingIconMaking, TheIconsThumbnailStreamRoundTrips)
{
  std::unique_ptr<storage::Storage> storage;
  storage::OpenOptions options;
  options.access = storage::Access::ReadWrite;
  ASSERT_EQ(storage::Storage::Create(std::make_shared<storage::MemoryBuffer>(), options, storage), storage::Status::Ok);
  // There is no icon yet, so this save has to pass without doing anything.
  m_drawing.Exec_SaveIconThumbnail(*storage, "Attachments/1");
  m_drawing.Exec_SetIcon(std::make_unique<kBM>(SolidDib(7, 5, 0, 0xFF, 0)));
  m_drawing.Exec_SetIconProperty(57, "sym-3");
  m_drawing.Exec_SaveIconThumbnail(*storage, "Attachments/1");

  // The saved drawing carries the icon and its properties but not the picture. Loading is
  // therefore two steps, and the thumbnail comes second because it needs an icon to load into.
  kDrawing loaded;
  loaded.LoadFromGlobalMem(m_drawing.SaveToGlobalMem());
  const auto* stored = dynamic_cast<const kBM*>(loaded.Qry_Icon());
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(stored->Qry_Picture().empty()) << "the picture lives in the stream";
  EXPECT_EQ(stored->Qry_Property(57), "sym-3");
  loaded.Exec_LoadIconThumbnail(*storage);
  const std::optional<Dib> picture = IconPicture(loaded);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->Width(), 7);
  EXPECT_EQ(picture->Pixel(0, 0), 0x00FF00u);
}

}  // namespace
}  // namespace drawing_icon_making_test
