// The viewport painted onto a bitmap of 240 x 120 pixels that shows its 2 x 1 inches, or the 4 x 2 inches
// of the form page that holds it.
#include "forms/pictures/fiDrView.h"
#include "forms/pictures/tests/ViewportFixture.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "shapes/dc/SDC.h"
#include "tests/support/FmMarkerProbe.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace drview_paint_test {

constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kRed = 0x0000FF;
// A drawing's SceneType that makes it a form page, and the colour output pass of printing.
constexpr WORD kPropSceneType = 82;
constexpr int kFormPage = 1;
constexpr int kPrintPass = 2;

// A shape of the scene that remembers how the output context it was painted into was set.
class RecordingShape : public kCfWrap {
public:
  explicit RecordingShape(const SRect& bounds) : kCfWrap(bounds) {}
  void Draw_Export(SDC& dc) override
  {
    reducedDetail.push_back(dc.Qry_ReducedDetail());
    kCfWrap::Draw_Export(dc);
  }
  std::vector<bool> reducedDetail;
};

// A shape of the scene that paints a 4-point field-measurement marker in red at its centre.
class MarkerShape : public kCfWrap {
public:
  explicit MarkerShape(const SRect& bounds) : kCfWrap(bounds) {}
  void Draw_Export(SDC& dc) override { PaintFmMarkerProbe(dc, Qry_Bounds().Qry_Center(), kRed); }
};

class fiDrViewPaintTest : public ViewportFixture {
protected:
  // A context over the bitmap, cleared white, mapping the rectangle onto the whole bitmap.
  SDC& Paper(const std::optional<SRect>& area = std::nullopt)
  {
    const SRect shown = area.value_or(SRect(0, Inch(), 2 * Inch(), 0));
    // The previous context gives the device back with its own mapping before the white goes on.
    paper.reset();
    surface.FillSolidRect(RECT{0, 0, kWidth, kHeight}, 0xFFFFFF);
    paper = std::make_unique<SDC>(&surface, Scale(), false);
    paper->Exec_FitRect(RECT{0, 0, kWidth, kHeight}, shown, 0);
    paper->SetDocContext(&document, form->Qry_Id(), &workbook);
    return *paper;
  }
  // The pixels of the colour, and the device rows that hold one.
  int Count(COLORREF colour) const
  {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        count += bitmap.GetPixel(x, y) == colour ? 1 : 0;
    return count;
  }
  std::optional<int> FirstRowWith(COLORREF colour) const
  {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (bitmap.GetPixel(x, y) == colour)
          return y;
    return std::nullopt;
  }
  int Grey() const
  {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const COLORREF pixel = bitmap.GetPixel(x, y);
        const int blue = static_cast<int>(pixel & 0xFF);
        count += blue == static_cast<int>((pixel >> 8) & 0xFF) && blue == static_cast<int>((pixel >> 16) & 0xFF) &&
                 blue > 0x60 && blue < 0xC0;
      }
    return count;
  }

  static constexpr int kWidth = 240;
  static constexpr int kHeight = 120;
  CBitmap bitmap{kWidth, kHeight, 32};
  CDC surface = CDC::ForBitmap(bitmap, 120);
  std::unique_ptr<SDC> paper;
};

TEST_F(fiDrViewPaintTest, TheSceneIsFittedIntoTheItem)
{
  fiDrView& view = AddView("View");
  view.Draw(Paper());
  // The square scene stands in the middle of the 2:1 item, as high as the item.
  const int green = Count(kGreen);
  EXPECT_GT(green, kHeight * kHeight / 2);
  EXPECT_LT(green, kWidth * kHeight * 2 / 3);
  EXPECT_EQ(bitmap.GetPixel(kWidth / 2, kHeight / 2), kGreen);
  EXPECT_EQ(bitmap.GetPixel(5, kHeight / 2), 0xFFFFFFu) << "the sides stay free";
  EXPECT_EQ(Grey(), 0) << "no label outside the entry window";
  EXPECT_FALSE(view.Qry_ContentExtent().IsEmpty());
}

TEST_F(fiDrViewPaintTest, AViewRectangleShowsExactlyThatAreaClipped)
{
  auto red = std::make_unique<kCfWrap>(SRect(600, 1000, 1000, 600));
  red->Qry_Style().SetFill(viColor(kRed), 1);
  scene->Qry_Layer("Objects")->Exec_AddShape(std::move(red), false);
  fiDrView& view = AddView("View");
  view.Draw(Paper());
  EXPECT_GT(Count(kRed), 0) << "the whole scene without a view rectangle";

  // The lower left quarter of the scene, green only, fills the item's height.
  scene->SetProperty(fiDrView::kPropViewRect, "0,500,500,0");
  view.Draw(Paper());
  EXPECT_EQ(Count(kRed), 0) << "content outside the view rectangle is clipped";
  EXPECT_GT(Count(kGreen), kHeight * kHeight * 3 / 4);
  EXPECT_EQ(bitmap.GetPixel(kWidth / 2 - kHeight / 2 - 4, kHeight / 2), 0xFFFFFFu) << "nothing beside the view";
  scene->SetProperty(fiDrView::kPropViewRect, "0,0,0,0");
  view.Draw(Paper());
  EXPECT_GT(Count(kRed), 0) << "an empty view rectangle counts as none";
}

TEST_F(fiDrViewPaintTest, ItemsUnderFourInchesPaintWithReducedDetail)
{
  auto made = std::make_unique<RecordingShape>(SRect(100, 900, 200, 800));
  RecordingShape& recorder = *made;
  scene->Qry_Layer("Objects")->Exec_AddShape(std::move(made), false);
  const struct {
    const char* name;
    int width;
    int height;
    bool reduced;
  } cases[] = {
      {"2 x 1 in", 2, 1, true},
      {"5 x 3 in", 5, 3, true},
      {"3 x 5 in", 3, 5, true},
      {"5 x 5 in", 5, 5, false},
  };
  for (const auto& c : cases) {
    const SRect item(0, c.height * Inch(), c.width * Inch(), 0);
    fiDrView& view = AddView(c.name, "Scene 1", item);
    recorder.reducedDetail.clear();
    view.Draw(Paper(item));
    // The measuring bitmap paints the scene first; the viewport's own painting comes last.
    ASSERT_FALSE(recorder.reducedDetail.empty()) << c.name;
    EXPECT_EQ(recorder.reducedDetail.back(), c.reduced) << c.name;
  }
}

TEST_F(fiDrViewPaintTest, MarkersKeepTheirPointSizeOnThePageWhateverTheScenesZoom)
{
  scene->Qry_Layer("Objects")->Exec_AddShape(std::make_unique<MarkerShape>(SRect(200, 300, 300, 200)), false);
  fiDrView& view = AddView("View");
  const struct {
    const char* name;
    const char* viewRect;
  } cases[] = {
      {"the whole scene", "0,0,0,0"},
      {"a quarter of the scene, twice as large", "0,500,500,0"},
  };
  // The item's 2 x 1 inches cover the 240 x 120 pixels: 120 pixels an inch of the page.
  const double expected = FourPointMarkerRows(120);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scene->SetProperty(fiDrView::kPropViewRect, c.viewRect);
    view.Draw(Paper());
    const int rows = RowsSpannedBy(kRed, kWidth, kHeight, [this](int x, int y) { return bitmap.GetPixel(x, y); });
    EXPECT_NEAR(rows, expected, 2.0);
  }
}

TEST_F(fiDrViewPaintTest, TheExtentIsMeasuredAgainOnlyWhenTheScenesChangeCountMoved)
{
  fiDrView& view = AddView("View");
  view.Draw(Paper());
  view.Draw(Paper());
  ASSERT_EQ(scene->measured.size(), 1u);
  // At 100 pixels per inch of the item's 2 x 1 inches, given in 1/2540 inch.
  EXPECT_EQ(scene->measured.front().resolution, fiDrView::kMeasureDpi);
  EXPECT_EQ(scene->measured.front().width, 5080);
  EXPECT_EQ(scene->measured.front().height, 2540);
  scene->counter = 4;
  view.Draw(Paper());
  EXPECT_EQ(scene->measured.size(), 2u) << "the scene changed";
  EXPECT_EQ(view.Qry_ContentVersion(), 4);
  view.Draw(Paper());
  EXPECT_EQ(scene->measured.size(), 2u);
}

TEST_F(fiDrViewPaintTest, TheEntryWindowLabelsTheItemWithOrWithoutAScene)
{
  strings.Set(fiDrView::kClickToEditText, "click to edit");
  strings.Set(fiDrView::kReadOnlyText, "THIS CASEBOOK IS READ ONLY!");
  fiDrView& view = AddView("View");
  SDC& entry = Paper();
  entry.SetFormEntryFlag(true);
  view.Draw(entry);
  EXPECT_GT(Grey(), 100) << "the grey frame and text";
  const SRect hint = view.Qry_EditHotRect();
  ASSERT_FALSE(hint.IsEmpty());
  EXPECT_GT(hint.left, 0);
  EXPECT_LT(hint.right, 2 * Inch());
  EXPECT_GT(hint.bottom, 0);
  EXPECT_LT(hint.top, Inch());

  document.viewOnly = true;
  SDC& locked = Paper();
  locked.SetFormEntryFlag(true);
  view.Draw(locked);
  EXPECT_GT(view.Qry_EditHotRect().Width(), hint.Width()) << "the longer read-only text";

  fiDrView& missing = AddView("Missing", "No such scene");
  SDC& bare = Paper();
  bare.SetFormEntryFlag(true);
  missing.Draw(bare);
  EXPECT_EQ(Count(kGreen), 0);
  EXPECT_GT(Grey(), 100) << "the label without a scene";
  EXPECT_FALSE(missing.Qry_EditHotRect().IsEmpty());
}

TEST_F(fiDrViewPaintTest, TheEntryWindowKeepsRoomForItsScrollBars)
{
  fiDrView& view = AddView("View");
  view.Draw(Paper());
  const std::optional<int> plainTop = FirstRowWith(kGreen);
  ASSERT_TRUE(plainTop);
  SDC& entry = Paper();
  entry.SetFormEntryFlag(true);
  entry.SetScrollBarSizes(20, 30);
  view.Draw(entry);
  const std::optional<int> entryTop = FirstRowWith(kGreen);
  ASSERT_TRUE(entryTop);
  // Down by the arrow's height and two thirds of the bar's width.
  EXPECT_GE(*entryTop, *plainTop + 20 + 20);
}

TEST_F(fiDrViewPaintTest, TheFormEditorAndAnItemOfNoSizePaintNoScene)
{
  fiDrView& view = AddView("View");
  SDC& editor = Paper();
  editor.SetEditorFlag(true);
  view.Draw(editor);
  EXPECT_EQ(Count(kGreen), 0) << "the form editor shows the item itself";
  // A viewport without a figure has no size: nothing, not even the label.
  fiDrView bare;
  bare.SetProperty(formItem::kPropLinkScene, "Scene 1");
  SDC& entry = Paper();
  entry.SetFormEntryFlag(true);
  bare.Draw(entry);
  EXPECT_EQ(Count(kGreen) + Grey(), 0);
  EXPECT_TRUE(bare.Qry_EditHotRect().IsEmpty());
}

TEST_F(fiDrViewPaintTest, AFormPageDrawnForItsCasebookShowsTheSceneInItsViewport)
{
  // A page of 4 x 2 inches onto the 240 x 120 pixels, 60 to the inch; the viewport on its lower right
  // quarter, device x 120 to 240 and y 60 to 120, a red box on its upper left quarter.
  form->SetPropertyInt(kPropSceneType, kFormPage);
  auto box = std::make_unique<kCfWrap>(SRect(0, 2 * Inch(), 2 * Inch(), Inch()));
  box->Qry_Style().SetFill(viColor(kRed), 1);
  form->Exec_AddLayer("Form Lines")->Exec_AddShape(std::move(box), false);
  AddView("View", "Scene 1", SRect(2 * Inch(), Inch(), 4 * Inch(), 0));
  const SRect page(0, 2 * Inch(), 4 * Inch(), 0);
  const auto greenOutsideTheViewport = [this] {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        count += (x < kWidth / 2 || y < kHeight / 2) && bitmap.GetPixel(x, y) == kGreen ? 1 : 0;
    return count;
  };

  // As a printed page is drawn: the page's own output pass on a context bound to the casebook.
  form->Exec_RenderToDC(Paper(page), kPrintPass);
  EXPECT_EQ(bitmap.GetPixel(kWidth * 3 / 4, kHeight * 3 / 4), kGreen) << "the square in the viewport's middle";
  EXPECT_GT(Count(kGreen), 50 * 50);
  EXPECT_EQ(greenOutsideTheViewport(), 0);
  EXPECT_EQ(bitmap.GetPixel(kWidth / 4, kHeight / 4), kRed);

  // The page's image export draws on a context of its own, bound to no casebook: the viewport finds no
  // scene to show.
  SRect shown;
  const CBitmap exported = form->Exec_RenderBitmap(24, 60, 4 * 2540, 2 * 2540, 0, false, &shown, &page);
  ASSERT_TRUE(exported.IsValid());
  int red = 0;
  for (int y = 0; y < exported.Height(); ++y)
    for (int x = 0; x < exported.Width(); ++x) {
      ASSERT_NE(exported.GetPixel(x, y), kGreen) << x << "," << y;
      red += exported.GetPixel(x, y) == kRed ? 1 : 0;
    }
  EXPECT_GT(red, 50 * 50) << "the rest of the page is exported";
}

}  // namespace drview_paint_test
