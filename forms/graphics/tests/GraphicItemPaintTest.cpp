// What the light sequence and the highlight region paint on an image surface: the housing, balls,
// arrows and letters of the lights, the plain item without lights in the form entry window only, and
// the region's fill in the overlay pass outside the form editor.

#include "forms/graphics/fiHighlightRgn.h"
#include "forms/graphics/fiLtSeq.h"
#include "forms/tests/PaintSurfaceFixture.h"
#include "geometry/figures/closed/cfRect.h"

#include <gtest/gtest.h>
#include <memory>

namespace graphic_item_paint_test {

constexpr COLORREF kInk = 0x000000;
constexpr COLORREF kHousing = 0x404040;
const SRect kView(0, 100, 200, 0);

class GraphicItemPaintTest : public PaintSurfaceFixture {
protected:
  void SetUp() override
  {
    GlobalsFixture::SetUp();
    LoadAsCurrent();
    Clear();
    dc.Exec_FitRect(RECT{10, 10, 210, 110}, kView, 0);
  }
  // A row of three lights over the view: a red ball, a yellow upright arrow and a white ball.
  std::unique_ptr<fiLtSeq> Lights(std::vector<WORD> lights)
  {
    auto item = std::make_unique<fiLtSeq>(cfRect(SRect(1, 99, 199, 1)), "Signal");
    item->Qry_Style().SetLineColor(viColor(kInk));
    item->Qry_Style().SetFill(viColor(kHousing), 1);
    item->SetLights(std::move(lights), fiLtSeq::kHorizontal, fiLtSeq::kAlignCentre);
    return item;
  }
  // The pixels of the colour inside the device box.
  int CountIn(const RECT& box, COLORREF colour) const
  {
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x)
        count += bitmap.GetPixel(x, y) == colour ? 1 : 0;
    return count;
  }
};

TEST_F(GraphicItemPaintTest, TheHousingHoldsBallsArrowsAndTheirLetters)
{
  const std::unique_ptr<fiLtSeq> item =
      Lights({fiLtSeq::MakeLight(fiLtSeq::kRed, 0), fiLtSeq::MakeLight(fiLtSeq::kYellow, 3),
              fiLtSeq::MakeLight(fiLtSeq::kWhite, 0)});
  item->Draw(dc);
  // Gap 10 and diameter 53: the lights are centred at x 36, 99 and 162 (device x 46, 109, 172).
  EXPECT_GT(Count(kHousing), 500) << "the housing";
  const int red = CountIn(RECT{20, 34, 72, 86}, 0x0000FF);
  EXPECT_GT(red, 1000) << "the red ball";
  EXPECT_GT(CountIn(RECT{20, 34, 72, 86}, 0xFFFFFF), 0) << "its white letter";
  const int yellow = CountIn(RECT{83, 34, 135, 86}, 0x00CCFF);
  EXPECT_GT(yellow, 100) << "the yellow arrow";
  EXPECT_LT(yellow, red) << "an arrow covers less than a ball";
  EXPECT_GT(CountIn(RECT{146, 34, 198, 86}, 0xFFFFFF), 1500) << "the white ball";
  EXPECT_EQ(Count(0x00FF00), 0);
}

TEST_F(GraphicItemPaintTest, WithoutLightsOnlyTheFormEntryWindowShowsThePlainItem)
{
  const std::unique_ptr<fiLtSeq> item = Lights({});
  item->Draw(dc);
  EXPECT_EQ(Painted(), 0) << "elsewhere nothing";
  dc.SetFormEntryFlag(true);
  item->Draw(dc);
  EXPECT_GT(Count(kHousing), 10000) << "the item's own figure";

  Clear();
  dc.SetFormEntryFlag(false);
  dc.SetEditorFlag(true);
  Lights({fiLtSeq::MakeLight(fiLtSeq::kRed, 0)})->Draw(dc);
  EXPECT_EQ(Count(0x0000FF), 0) << "the form editor shows the plain item";
  EXPECT_GT(Count(kHousing), 10000);
}

TEST_F(GraphicItemPaintTest, TheRegionFillsInTheOverlayPassOutsideTheFormEditor)
{
  fiHighlightRgn region(cfRect(SRect(50, 80, 150, 20)), "Zone");
  region.Qry_Style().SetLineColor(viColor(viColor::kTransparent));
  region.Qry_Style().SetFill(viColor(0x0000FF), 1);
  region.Draw(dc);
  EXPECT_EQ(Painted(), 0) << "the ordinary pass paints nothing";
  region.Draw_Overlay(dc);
  EXPECT_GT(Count(0x0000FF), 5000);

  Clear();
  region.SetFlag(1, fiHighlightRgn::kHidden, true);
  region.Draw_Overlay(dc);
  EXPECT_EQ(Painted(), 0) << "hidden";

  region.SetFlag(1, fiHighlightRgn::kHidden, false);
  dc.SetEditorFlag(true);
  region.Draw_Overlay(dc);
  EXPECT_EQ(Painted(), 0) << "the form editor has no overlay for it";
  region.Draw(dc);
  EXPECT_GT(Painted(), 0) << "it shows the plain item there";
}

}  // namespace graphic_item_paint_test
