// The viewport in PDF output, against an engine that records what it is handed.
#include "afx/GlobalBlock.h"
#include "forms/pictures/fiDrView.h"
#include "forms/pictures/tests/ViewportFixture.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/Dib.h"
#include "pdf/PdfEngine.h"
#include "shapes/dc/SDC.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace drview_pdf_test {

class RecordingEngine : public PdfEngine {
public:
  struct Image {
    PdfRect rect;
    int width = 0;
    int height = 0;
    int bits = 0;
    COLORREF leftMiddle = 0;
  };
  struct Link {
    PdfRect rect;
    std::string destination;
  };
  bool DrawImage(const GlobalBlock& dib, const PdfRect& rect) override
  {
    const std::optional<Dib> read = Dib::FromPacked(std::span(dib.Data(), dib.Size()));
    if (!read) {
      images.push_back(Image{rect});
      return true;
    }
    images.push_back(Image{rect, read->Width(), read->Height(), read->BitCount(), read->Pixel(8, read->Height() / 2)});
    return true;
  }
  bool AddLink(const PdfRect& rect, const std::string& destination) override
  {
    links.push_back(Link{rect, destination});
    return true;
  }
  std::vector<Image> images;
  std::vector<Link> links;
};

class fiDrViewPdfTest : public ViewportFixture {
protected:
  // The viewport painted onto a page: the form's 8.5 x 11 inches, the item's corner 1 inch from the
  // page's left and 2 inches below its top.
  void Print(fiDrView& view)
  {
    CBitmap page(85, 110, 32);
    CDC device = CDC::ForBitmap(page, 10);
    SDC dc(&device, Scale(), true);
    dc.Exec_FitRect(RECT{0, 0, 85, 110}, SRect(0, 0, 85 * Inch() / 10, -11 * Inch()), 0);
    dc.SetDocContext(&document, form->Qry_Id(), &workbook);
    dc.SetPdfEngine(&engine);
    view.Draw(dc);
  }
  fiDrView& AddPrinted(const std::string& name)
  {
    return AddView(name, "Scene 1", SRect(Inch(), -2 * Inch(), 3 * Inch(), -3 * Inch()));
  }

  RecordingEngine engine;
};

TEST_F(fiDrViewPdfTest, TheSceneGoesAsABitmapAtTheItemsRectangleInPoints)
{
  TempProfile settings("[ImageConversion_Pdf]\r\nResolutionDpi=50\r\n");
  Print(AddPrinted("View"));
  ASSERT_EQ(engine.images.size(), 1u);
  const RecordingEngine::Image& image = engine.images.front();
  // 1 to 3 inches across, 2 to 3 inches down the page.
  EXPECT_NEAR(image.rect.left, 72.0, 0.1);
  EXPECT_NEAR(image.rect.top, 144.0, 0.1);
  EXPECT_NEAR(image.rect.right, 216.0, 0.1);
  EXPECT_NEAR(image.rect.bottom, 216.0, 0.1);
  // The item's 2 x 1 inches at 50 pixels per inch, in 24 bits.
  EXPECT_EQ(image.bits, 24);
  EXPECT_GE(image.width, 100);
  EXPECT_LE(image.width, 110);
  EXPECT_TRUE(engine.links.empty()) << "no link symbols";
  // One rendering, of the item's size at the PDF resolution; nothing is measured at 100 ppi.
  ASSERT_EQ(scene->measured.size(), 1u);
  EXPECT_EQ(scene->measured.front().resolution, 50);
  EXPECT_NEAR(scene->measured.front().width, 5080, 3);
  EXPECT_NEAR(scene->measured.front().height, 2540, 3);
}

TEST_F(fiDrViewPdfTest, EveryLinkSymbolWithATargetGetsALinkWhereTheBitmapShowsIt)
{
  AddLink(SRect(0, 1000, 500, 500), "Photo 1");
  AddLink(SRect(500, 500, 1000, 0), "");
  AddLink(SRect(250, 750, 750, 250), std::string(300, 'x'));
  Print(AddPrinted("View"));
  ASSERT_EQ(engine.images.size(), 1u);
  ASSERT_EQ(engine.links.size(), 2u) << "an empty target makes no link";
  EXPECT_EQ(engine.links[0].destination, "Photo 1");
  EXPECT_EQ(engine.links[1].destination, std::string(259, 'x')) << "targets are cut to 259 characters";

  // The square scene, as high as the item, stands in the middle of its 2 inches: its upper left
  // quarter covers half an inch from the item's 1.5 inches across and 2 inches down, grown by 2
  // units (about a tenth of a point) on every side.
  const PdfRect& first = engine.links[0].rect;
  constexpr double kTolerance = 3.0;
  EXPECT_NEAR(first.left, 108.0, kTolerance);
  EXPECT_NEAR(first.top, 144.0, kTolerance);
  EXPECT_NEAR(first.right, 144.0, kTolerance);
  EXPECT_NEAR(first.bottom, 180.0, kTolerance);
  EXPECT_LT(first.left, first.right);
  EXPECT_LT(first.top, first.bottom);
  const PdfRect& centre = engine.links[1].rect;
  EXPECT_NEAR((centre.left + centre.right) / 2, 144.0, kTolerance);
  EXPECT_NEAR((centre.top + centre.bottom) / 2, 180.0, kTolerance);
}

TEST_F(fiDrViewPdfTest, AViewRectangleLimitsTheBitmap)
{
  // At the default 200 pixels per inch the bitmap is the item's 400 x 200 pixels.
  fiDrView& view = AddPrinted("View");
  Print(view);
  EXPECT_EQ(engine.images.front().leftMiddle, 0xFFFFFFu) << "the square scene leaves the item's sides free";
  // The lower half of the square, 2:1 like the item, fills it to the sides.
  scene->SetProperty(fiDrView::kPropViewRect, "0,500,1000,0");
  Print(view);
  ASSERT_EQ(engine.images.size(), 2u);
  EXPECT_EQ(engine.images.back().leftMiddle, 0x00FF00u);
  EXPECT_EQ(engine.images.back().width, engine.images.front().width);
}

TEST_F(fiDrViewPdfTest, AnEmptySceneHandsNothing)
{
  workbook.Exec_AppendDrawing(std::make_unique<kDrawing>("Empty", Scale()));
  Print(AddView("Blank", "Empty", SRect(Inch(), -2 * Inch(), 3 * Inch(), -3 * Inch())));
  EXPECT_TRUE(engine.images.empty());
  EXPECT_TRUE(engine.links.empty());
}

}  // namespace drview_pdf_test
