#include "core/settings/CachedSettingQueries.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/event_mouse.h"
#include "measure/triangulation/tests/TriangNetFixture.h"
#include "shapes/dc/SDC.h"
#include "shapes/stations/FmMarker.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/tests/ShapeFakes.h"
#include "tests/support/MessageBoxRecorder.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace triang_net_paint_test {
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kHighlight = RGB(166, 202, 240);
// One metre is 10 logical units: A at (20, 100) and B at (120, 100) lie 10 m apart.
const kDgmScale kDecimetres(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 10);

// A net on a white 200 x 200 picture, one world unit a pixel, markers sized in device pixels (h = 4
// at 96 dpi): A and B, a located marker "1" 6 m and 8 m from them at (56, 52), an unlocatable one.
class kTriangNetPaintTest : public ::testing::Test {
protected:
  kTriangNetPaintTest()
  {
    m_strings.Set(5841, triang_net_fixture::kLetters);
    m_device.FillSolidRect(0, 0, 200, 200, kWhite);
    m_dc.SetDeviceSizeMode(true);
    m_net.AddRefPoint(std::make_unique<kRefPt>(SPoint(120, 100)));
    m_net.Qry_Style().SetLineColor(0, 0);
    m_net.Qry_RefPtIds(m_ids);
    m_net.AddMarker(std::make_unique<kMarkerTrPt>(m_ids[0], 6.0, m_ids[1], 8.0, "1", ""));
    m_net.AddMarker(std::make_unique<kMarkerTrPt>(m_ids[0], 1.0, m_ids[1], 20.0, "2", ""));
    m_net.Qry_Markers(m_markers);
  }
  bool Inked(int x, int y) const { return m_device.GetPixel(x, y) != kWhite; }
  int Count(const SRect& r, const std::function<bool(COLORREF)>& test) const
  {
    int count = 0;
    for (int y = r.bottom; y <= r.top; ++y)
      for (int x = r.left; x <= r.right; ++x)
        count += test(m_device.GetPixel(x, y));
    return count;
  }
  int InkedIn(const SRect& r) const
  {
    return Count(r, [](COLORREF c) { return c != kWhite; });
  }
  int HighlightIn(const SRect& r) const
  {
    return Count(r, [](COLORREF c) { return c == kHighlight; });
  }
  void Clear() { m_device.FillSolidRect(0, 0, 200, 200, kWhite); }
  void Highlight(DWORD first, DWORD second)
  {
    m_net.SetEditing(1);
    m_net.SetPropertyInt(kTriangNet::kPropHighlightFirst, static_cast<int>(first));
    m_net.SetPropertyInt(kTriangNet::kPropHighlightSecond, static_cast<int>(second));
  }

  TempProfile m_profile;
  FakeStringTable m_strings;
  CBitmap m_bitmap{200, 200, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap, 96);
  // A screen inch of 96 units: labels of about 9 units.
  SDC m_dc{&m_device, kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 96), false};
  kTriangNet m_net{std::make_unique<kRefPt>(SPoint(20, 100)), kDecimetres};
  std::vector<DWORD> m_ids;
  std::vector<kMarkerTrPt*> m_markers;
};

TEST_F(kTriangNetPaintTest, ReferencePointsShowTheirLettersAndLocatedMarkersTheirNamesWithLeaders)
{
  // A letter that touches the bottom of its box only with its stem.
  m_strings.Set(5841, "T|T");
  m_net.RelabelRefPoints();
  m_net.Draw(m_dc);
  EXPECT_EQ(m_net.Qry_MarkSize(m_dc), 4);
  // The reference points: a plus in a circle of 5 pixels' radius.
  for (const SPoint& p : {SPoint(20, 100), SPoint(120, 100)}) {
    EXPECT_TRUE(Inked(p.x, p.y));
    EXPECT_TRUE(Inked(p.x - 5, p.y));
    EXPECT_TRUE(Inked(p.x + 5, p.y));
  }
  const kRefPt* a = m_net.FindRefPt(m_ids[0]);
  ASSERT_NE(a, nullptr);
  ASSERT_FALSE(a->Qry_LabelBox().IsNull());
  EXPECT_GT(InkedIn(a->Qry_LabelBox()), 0) << "the letter";
  // No underline along the bottom of a reference point's label.
  const SRect aBottom(a->Qry_LabelBox().left, a->Qry_LabelBox().bottom, a->Qry_LabelBox().right,
                      a->Qry_LabelBox().bottom);
  EXPECT_LE(InkedIn(aBottom), 2) << "the stem alone";
  EXPECT_GE(aBottom.Width(), 4);

  // The located marker: a plus at (56, 52), its name underlined.
  ASSERT_EQ(m_markers[0]->Qry_MarkerBox(), FmMarkerBox(SPoint(56, 52), 4));
  EXPECT_TRUE(Inked(56, 52));
  EXPECT_TRUE(Inked(52, 52));
  EXPECT_TRUE(Inked(56, 49));
  const SRect label = m_markers[0]->Qry_LabelBox();
  // The underline runs from the left edge up to the right one.
  EXPECT_GE(InkedIn(SRect(label.left, label.bottom, label.right, label.bottom)), label.Width());
  // The unlocatable marker has no boxes and nothing of it is drawn.
  EXPECT_TRUE(m_markers[1]->Qry_MarkerBox().IsNull());
  EXPECT_EQ(HighlightIn(SRect(0, 199, 199, 0)), 0) << "no highlight outside the dialog";
}

TEST_F(kTriangNetPaintTest, WhileEditingTheRowsReferencePairIsHighlighted)
{
  // The triangle A, B and (70, 150), filled with the hatch of type 106.
  const SRect triangle(40, 140, 100, 102);
  Highlight(m_ids[0], m_ids[1]);
  m_net.Draw(m_dc);
  EXPECT_GT(HighlightIn(triangle), 0);
  EXPECT_EQ(HighlightIn(SRect(0, 99, 199, 0)), 0) << "nothing on the right of A -> B";
  // The area to repaint holds the half circle over AB on the apex side.
  const SRect area = m_net.Qry_InvalidBounds(m_dc, 0);
  EXPECT_GE(area.top, 150);
  EXPECT_LE(area.left, 20);
  EXPECT_GE(area.right, 120);

  struct Case {
    const char* name;
    DWORD editing;
    DWORD first;
    DWORD second;
  };
  const Case cases[] = {
      {"not editing", 0, m_ids[0], m_ids[1]},
      {"no such first point", 1, 99, m_ids[1]},
      {"no such second point", 1, m_ids[0], 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    Highlight(c.first, c.second);
    m_net.SetEditing(c.editing);
    m_net.Draw(m_dc);
    EXPECT_EQ(HighlightIn(SRect(0, 199, 199, 0)), 0);
    EXPECT_TRUE(Inked(20, 100));
  }
}

TEST_F(kTriangNetPaintTest, TrackingDrawsTheDraggedPointAndTheMarkersWhereTheyNowLie)
{
  m_net.Draw(m_dc);
  const SRect before = m_markers[0]->Qry_MarkerBox();
  // The drag of B's grip (the edit tests start it through the grip).
  ksDragTracker* tracker = m_net.Qry_Style().Exec_BeginDragTracker(m_net, SRect(), kTriangNet::kRefPointDrag, {});
  ASSERT_NE(tracker, nullptr);
  tracker->SetHandleIndex(static_cast<std::int32_t>(m_ids[1]));
  m_net.Exec_DragTo(SPoint(120, 120), nullptr);
  Clear();
  m_net.Draw_Tracking(m_dc);
  EXPECT_TRUE(Inked(125, 120)) << "B where it is dragged";
  EXPECT_FALSE(Inked(25, 100)) << "A is not tracked";
  const SRect after = m_markers[0]->Qry_MarkerBox();
  ASSERT_FALSE(after.IsNull());
  EXPECT_NE(after, before);
  EXPECT_TRUE(Inked(after.Qry_Center().x, after.Qry_Center().y));
  // No leader reaching the label box and no underline along its bottom.
  const SRect label = m_markers[0]->Qry_LabelBox();
  EXPECT_EQ(InkedIn(SRect(label.left, label.bottom, label.right, label.bottom)), 0);

  // The end of the drag drops the boxes measured without the label font.
  event_mouse up;
  FakeCmdMachine machine;
  m_net.Exec_EndDrag(up, machine);
  EXPECT_TRUE(m_markers[0]->Qry_MarkerBox().IsNull());
}

TEST_F(kTriangNetPaintTest, ExportPaintsThePrintedKindsOnlyAndNothingOnReducedDetail)
{
  struct Case {
    const char* name;
    DWORD bits;
    bool reduced;
    bool refs;
    bool markers;
  };
  const Case cases[] = {
      {"neither", 0, false, false, false},
      {"reference points", 1, false, true, false},
      {"marker points", 2, false, false, true},
      {"both", 3, false, true, true},
      {"both on reduced detail", 3, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    m_net.SetPrintBits(false);
    m_net.SetFlag(kTriangNet::kFlagSet, c.bits, true);
    m_dc.SetReducedDetail(c.reduced);
    m_net.Draw_Export(m_dc);
    EXPECT_EQ(Inked(25, 100), c.refs);
    EXPECT_EQ(Inked(52, 52), c.markers);
  }
}

TEST_F(kTriangNetPaintTest, ANewZoomClearsTheCachesBeforePainting)
{
  m_net.Draw(m_dc);
  ASSERT_FALSE(m_markers[0]->Qry_MarkerBox().IsNull());
  m_net.SetPrintBits(false);
  m_net.Draw_Export(m_dc);
  EXPECT_FALSE(m_markers[0]->Qry_MarkerBox().IsNull()) << "the same factor keeps them";
  // The zoom is the first twips factor.
  m_dc.SetZoom(m_dc.Qry_Zoom() * 2.0);
  m_net.Draw_Export(m_dc);
  EXPECT_TRUE(m_markers[0]->Qry_MarkerBox().IsNull());
  EXPECT_TRUE(m_net.FindRefPt(m_ids[0])->Qry_MarkerBox().IsNull());
}

TEST_F(kTriangNetPaintTest, BoundsTakeInLocatedMarkersOnly)
{
  // Before any paint: the reference points and the located position.
  EXPECT_EQ(m_net.Qry_Bounds(), SRect(20, 100, 120, 52));
  EXPECT_EQ(m_net.Qry_Center(), SPoint(70, 100));
  m_net.Draw(m_dc);
  // After a paint: the located marker's boxes.
  SRect expected(20, 100, 120, 100);
  expected.Union(m_markers[0]->Qry_MarkerBox());
  expected.Union(m_markers[0]->Qry_LabelBox());
  EXPECT_EQ(m_net.Qry_Bounds(), expected);
  EXPECT_EQ(m_net.Qry_DeviceBounds(m_dc), expected);
  // A net whose markers all fail is bounded by its reference points.
  kTriangNet bare(std::make_unique<kRefPt>(SPoint(0, 0)), kDecimetres);
  bare.AddRefPoint(std::make_unique<kRefPt>(SPoint(-40, 30)));
  std::vector<DWORD> ids;
  bare.Qry_RefPtIds(ids);
  bare.AddMarker(std::make_unique<kMarkerTrPt>(ids[0], 1.0, ids[1], 50.0, "x", ""));
  EXPECT_EQ(bare.Qry_Bounds(), SRect(-40, 30, 0, 0));
}

TEST_F(kTriangNetPaintTest, APrintPassRepaintsTheNetOnlyWithItsMarkerBitOnFullDetail)
{
  SRect bounds;
  m_net.SetPrintBits(false);
  m_net.SetFlag(kTriangNet::kFlagSet, kTriangNet::kPrintRefPoints, true);
  m_net.Exec_UnionInvalidBounds(m_dc, 0, bounds);
  EXPECT_TRUE(bounds.IsNull());
  m_net.SetFlag(kTriangNet::kFlagSet, kTriangNet::kPrintMarkers, true);
  m_dc.SetReducedDetail(true);
  m_net.Exec_UnionInvalidBounds(m_dc, 0, bounds);
  EXPECT_TRUE(bounds.IsNull());
  m_dc.SetReducedDetail(false);
  m_net.Exec_UnionInvalidBounds(m_dc, 0, bounds);
  const SRect area = m_net.Qry_InvalidBounds(m_dc, 0);
  EXPECT_EQ(bounds, area);
  // The markers' label boxes count: the located marker's name lies up and right of it.
  EXPECT_TRUE(area.Contains(m_markers[0]->Qry_LabelBox()));
  EXPECT_TRUE(area.Contains(FmMarkerBox(SPoint(20, 100), 4)));
}

TEST(kRefPtPaintTest, InDeviceSizeModeAPlusInACircleIsDrawnInDevicePixels)
{
  const TempProfile profile;
  struct Case {
    const char* name;
    WORD pattern;
    int mark;
    bool pixels;
  };
  const Case cases[] = {
      {"plus in a circle, plain pen", 0, kFmMarkPlus, true},
      {"a patterned pen", 2, kFmMarkPlus, false},
      {"an X", 0, kFmMarkX, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBitmap bitmap(100, 100, 32);
    CDC device = CDC::ForBitmap(bitmap, 96);
    device.FillSolidRect(0, 0, 100, 100, kWhite);
    SDC dc(&device, kDgmScale(), false);
    dc.SetDeviceSizeMode(true);
    kRefPt point(SPoint(50, 50));
    point.SetKinds(c.mark, kFmOutlineCircle);
    point.Qry_Style().SetLineColor(0, 0);
    point.Qry_Style().SetLinePattern(c.pattern);
    point.Draw(dc);
    const auto inked = [&device](int x, int y) { return device.GetPixel(x, y) != kWhite; };
    // c = MulDiv(4, 96, 72) = 5: the ellipse (45, 45)-(56, 56), the cross (50, 48)-(50, 53) and
    // (48, 50)-(53, 50), each without its last pixel.
    EXPECT_EQ(inked(45, 50), c.pixels);
    EXPECT_EQ(inked(55, 50), c.pixels);
    EXPECT_EQ(inked(50, 45), c.pixels);
    EXPECT_EQ(inked(50, 55), c.pixels);
    if (c.pixels) {
      EXPECT_FALSE(inked(56, 50));
      EXPECT_FALSE(inked(50, 56));
      EXPECT_TRUE(inked(50, 48));
      EXPECT_TRUE(inked(52, 50));
      EXPECT_FALSE(inked(53, 50));
      EXPECT_FALSE(inked(50, 53));
    }
  }
}

TEST(kTriangNetFontTest, TheLabelFontFollowsTheSettingAndTheTwipsFactors)
{
  const TempProfile profile("[TriangNet]\nFontHeightPts=9\n");
  const IntSettingQuery previous = SetMessageDisplayQuery([] { return 1; });
  MessageBoxRecorder boxes;
  SDC dc;
  EXPECT_EQ(GetTriangNetFontHeight(dc), 180);
  dc.SetDeviceSizeMode(true);
  // The zoom, then the text zoom: ceil(180 / 2) = 90, 90 / 3 = 30.
  dc.SetZoom(2.0);
  dc.SetTextScale(3.0);
  EXPECT_EQ(GetTriangNetFontHeight(dc), 30);
  dc.SetTextScale(0.0);
  EXPECT_EQ(GetTriangNetFontHeight(dc), 180) << "the height outside device-size mode";
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Divisor is 0 at fm 3816"});
  SetMessageDisplayQuery(previous);
}
}  // namespace triang_net_paint_test
