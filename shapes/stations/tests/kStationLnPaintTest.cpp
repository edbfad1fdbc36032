#include "core/settings/CachedSettingQueries.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/stations/kStationLn.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kstationln_paint_test {
constexpr COLORREF kWhite = 0xFFFFFF;

// A line from (20, 100) 150 ahead and 20 behind on a white 300 x 200 picture, one world unit a
// pixel, markers sized in device pixels (s = 4 at 96 dpi).
class kStationLnPaintTest : public ::testing::Test {
protected:
  kStationLnPaintTest()
  {
    m_device.FillSolidRect(0, 0, 300, 200, kWhite);
    m_dc.SetDeviceSizeMode(true);
    m_line.SetLengths(150, 20);
    m_line.Qry_Style().SetLineColor(0, 0);
    m_line.Qry_StationPoints().push_back(std::make_unique<kStationPt>(60, 40, "1", ""));
    m_line.Qry_StationPoints().push_back(std::make_unique<kStationPt>(100, -40, "2", ""));
    m_line.Qry_StationPoints().push_back(std::make_unique<kStationPt>(130, 0, "", ""));
  }
  bool Inked(int x, int y) const { return m_device.GetPixel(x, y) != kWhite; }
  int InkedAround(const SPoint& p, int reach) const
  {
    int count = 0;
    for (int y = p.y - reach; y <= p.y + reach; ++y)
      for (int x = p.x - reach; x <= p.x + reach; ++x)
        count += Inked(x, y);
    return count;
  }

  TempProfile m_profile;
  CBitmap m_bitmap{300, 200, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap, 96);
  SDC m_dc{&m_device, kDgmScale(), false};
  kStationLn m_line{SPoint(20, 100), 0.0, 0.0};
};

TEST_F(kStationLnPaintTest, TheLineShowsItsArrowheadTickLettersAndPoints)
{
  m_line.Draw(m_dc);
  EXPECT_EQ(m_line.Qry_MarkSize(), 4);
  // The arrowhead: b = 6 back from the ahead end (170, 100), 2 to each side.
  EXPECT_TRUE(Inked(166, 101));
  EXPECT_TRUE(Inked(166, 99));
  EXPECT_FALSE(Inked(160, 104));
  // The shaft, the cross tick 16 to each side of the zero point, the zero circle.
  EXPECT_TRUE(Inked(100, 100));
  EXPECT_TRUE(Inked(20, 112));
  EXPECT_TRUE(Inked(20, 88));
  EXPECT_FALSE(Inked(20, 120));
  // The letters lie beyond the ends and 4s + a to the sides.
  const int a = std::max(m_dc.Qry_TextExtent("W").cx, m_dc.Qry_TextExtent("W").cy);
  for (const SPoint& letter :
       {SPoint(170 + a, 100), SPoint(0 - a, 100), SPoint(20, 100 + 16 + a), SPoint(20, 100 - 16 - a)})
  {
    if (letter.x < 0)
      continue;  // the behind letter falls off the picture
    EXPECT_GT(InkedAround(letter, a / 2), 0) << letter.x << "," << letter.y;
  }
  // The plus of the unlabelled point, and the labelled points' underlines above and right of them.
  EXPECT_TRUE(Inked(150, 103));
  EXPECT_GT(InkedAround(SPoint(85, 145), 6), 0);
}

TEST_F(kStationLnPaintTest, TrackingDrawsNoLetters)
{
  m_line.Draw_Tracking(m_dc);
  const int a = std::max(m_dc.Qry_TextExtent("W").cx, m_dc.Qry_TextExtent("W").cy);
  EXPECT_TRUE(Inked(100, 100));
  EXPECT_EQ(InkedAround(SPoint(170 + a, 100), a / 2), 0);
  EXPECT_TRUE(Inked(150, 103));
}

TEST_F(kStationLnPaintTest, ExportPaintsWhatThePrintBitsAsk)
{
  struct Case {
    const char* name;
    bool markers;
    bool reduced;
    bool baseline;
    bool points;
  };
  const Case cases[] = {
      {"bits clear", false, false, false, false},
      {"reduced detail", true, true, false, false},
      {"both bits", true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_device.FillSolidRect(0, 0, 300, 200, kWhite);
    m_line.SetMarkers(c.markers);
    m_dc.SetReducedDetail(c.reduced);
    m_line.Draw_Export(m_dc);
    EXPECT_EQ(Inked(100, 100), c.baseline);
    EXPECT_EQ(Inked(150, 103), c.points);
  }
}

TEST_F(kStationLnPaintTest, PrintBitTwoAlonePaintsThePointsWithoutTheBaseline)
{
  m_line.SetPrintOptions(kStationLn::kPrintPoints);
  m_line.Draw_Export(m_dc);
  EXPECT_FALSE(Inked(100, 100));
  EXPECT_FALSE(Inked(166, 101));
  EXPECT_TRUE(Inked(150, 103));
  EXPECT_GT(InkedAround(SPoint(85, 145), 6), 0);
}

TEST(kStationLnFontTest, TheLabelHeightGoesThroughTheTwipsFactors)
{
  const TempProfile profile;
  const IntSettingQuery previous = SetMessageDisplayQuery([] { return 1; });
  MessageBoxRecorder boxes;
  SDC dc;
  EXPECT_EQ(GetStationLineFontHeight(dc), 140);
  dc.SetDeviceSizeMode(true);
  // The zoom, then the text zoom: ceil(140 / 2) = 70, 70 / 3 = 23.3.
  dc.SetZoom(2.0);
  dc.SetTextScale(3.0);
  EXPECT_EQ(GetStationLineFontHeight(dc), 23);
  dc.SetTextScale(0.0);
  EXPECT_EQ(GetStationLineFontHeight(dc), 140);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Divisor is 0 at fm 1689"});
  SetMessageDisplayQuery(previous);
}
}  // namespace kstationln_paint_test
