/*
 * Drives a parking row through storage, transforms, keyword events, mouse drags and painting, and
 * checks the dividers that result. Most checks read the dividers back from the row after a change,
 * since the row lays them out anew from its line, stall width, stall length and angle. The edit
 * tests send events to the row and compare the commands recorded by the fixture's machine. The
 * paint tests read single pixels, chosen to lie on or just off the expected lines.
 */
#include "shapes-symbols/lines/kLnParking.h"

#include "afx/CArchiveException.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/SMatrix.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes-symbols/lines/tests/LineFixtures.h"
#include "shapes/dc/SDC.h"
#include "shapes/tests/BitmapFeedback.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace lnparking_test {
using namespace line_fixtures;

// Feet in logical units at the default scale.
constexpr std::int32_t kFoot = 120;
constexpr std::int32_t kStallWidth = 1020;   // 8.5 ft
constexpr std::int32_t kStallLength = 2160;  // 18 ft

// The row lies on the x axis from the origin, so divider i starts at (i * width, 0) and the
// expected points can be written down directly.
kLnParking Row(std::int32_t length, std::int32_t width = kStallWidth, std::int32_t stall = kStallLength)
{
  return kLnParking(SPoint(0, 0), SPoint(length, 0), width, stall, SPoint(0, 0));
}

double Degrees(double d)
{
  return d * std::numbers::pi / 180.0;
}

TEST(kLnParkingTest, StoresTheRecordByteForByteAndRebuildsTheStallsOnLoading)
{
  kLnParking row = Row(3000, 1000, 400);
  row.SetFigure(std::make_unique<olLn>(SPoint(0, 0), SPoint(3000, 0)));
  row.SetStallAngle(Degrees(60));
  // Style 2 through the keyword cycle is covered below; here the stored byte.
  const Bytes expected =
      Concat({ClassRecord("kLnParking", 1), Bytes{1, 5, 0}, PlainShapePart(), ClassRecord("olLn", 1),
              LineFields(0, 0, 3000, 0), Bytes{1, 0, 1, 0}, Int32(1000), Int32(400), Double(Degrees(60)), Bytes{0}});
  // After the line part the row stores width and length as 32-bit integers, the angle as a double
  // in radians and the style as one byte. No divider is among the bytes, so loading has to rebuild
  // them.
  const Bytes bytes = Store([&](CArchive& ar) { ar.WriteObject(&row); });
  EXPECT_EQ(bytes, expected);

  Bytes styled = expected;
  // The style is the last byte of the record, so this patch changes the style and nothing else.
  styled.back() = 2;
  std::unique_ptr<CObject> read;
  EXPECT_EQ(Load(styled, [&](CArchive& ar) { read = ReadOwned<kLnParking>(ar); }), 0u);
  auto* loaded = dynamic_cast<kLnParking*>(read.get());
  ASSERT_NE(loaded, nullptr);
  // Loading takes the sizes as stored. Style 2 does not exchange them here, whereas stepping from
  // style 0 to style 1 by keyword does.
  EXPECT_EQ(loaded->Qry_StallWidth(), 1000);
  EXPECT_EQ(loaded->Qry_StallLength(), 400);
  EXPECT_EQ(loaded->Qry_StallStyle(), kLnParking::kTMarks);
  EXPECT_DOUBLE_EQ(loaded->Qry_StallAngle(), Degrees(60));
  // 3000 / 1000 gives three whole stalls, and a row needs one divider more than it has stalls:
  // they stand at 0, 1000, 2000 and 3000.
  ASSERT_EQ(loaded->Qry_StallLines().size(), 4u) << "three stalls of 1000 on 3000";
  EXPECT_EQ(loaded->Qry_StallLines()[3].Qry_Start(), SPoint(3000, 0));
}

TEST(kLnParkingTest, EveryTruncationOfTheRecordIsAnArchiveError)
{
  kLnParking row = Row(3000, 1000, 400);
  const Bytes bytes = Store([&](CArchive& ar) { ar.WriteObject(&row); });
  // The cuts run from an empty archive to one byte short of the full record. The full size is left
  // out because that load succeeds.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    std::unique_ptr<CObject> read;
    EXPECT_NE(CauseOf([&] { Load(cut, [&](CArchive& ar) { read = ReadOwned<kLnParking>(ar); }); }),
              CArchiveException::none)
        << size;
  }
}

TEST(kLnParkingTest, DividersStandAtEveryWholeStall)
{
  struct Case {
    const char* name;
    std::int32_t length;
    std::size_t dividers;
  };
  // A row has whole stalls plus one divider, or none at all when not even one stall fits: 1019 /
  // 1020 gives no stall and no divider, 1020 gives one stall and two dividers, and 6000 / 1020
  // gives five stalls and six dividers, with 900 units left over at the end.
  const std::vector<Case> cases = {
      {"shorter than one stall", kStallWidth - 1, 0},
      {"exactly one stall", kStallWidth, 2},
      {"50 ft", 50 * kFoot, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kLnParking row = Row(c.length);
    ASSERT_EQ(row.Qry_StallLines().size(), c.dividers);
    for (std::size_t i = 0; i < c.dividers; ++i) {
      const olLn& divider = row.Qry_StallLines()[i];
      const std::int32_t at = static_cast<std::int32_t>(i) * kStallWidth;
      EXPECT_EQ(divider.Qry_Start(), SPoint(at, 0));
      // Perpendicular: the stall length straight off the line.
      EXPECT_EQ(divider.Qry_End(), SPoint(at, kStallLength));
    }
  }
  EXPECT_EQ(Row(50 * kFoot).Qry_StallLines().back().Qry_Start(), SPoint(5100, 0)) << "the sixth divider at 42.5 ft";
  EXPECT_TRUE(Row(5000, 0).Qry_StallLines().empty()) << "a zero width has no dividers";
}

TEST(kLnParkingTest, TheStallRotationReadsTheAngleFromTheNearestPerpendicular)
{
  struct Case {
    double degrees;
    bool shown;
    int rotation;
  };
  // The rotation is the distance to the nearer of 90 and 270 degrees: 60 gives 30, 200 gives 270 -
  // 200 = 70, and 300 gives 30. Dividers lying along the line are told apart by direction: 180 is
  // shown as 90, while 0 and 360 answer false.
  const std::vector<Case> cases = {{90, true, 0},   {60, true, 30},  {180, true, 90}, {0, false, 0},  {45, true, 45},
                                   {135, true, 45}, {200, true, 70}, {300, true, 30}, {270, true, 0}, {360, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    kLnParking row = Row(3000);
    row.SetStallAngle(Degrees(c.degrees));
    // The preset -1 is no possible rotation, so a call that answers true without setting the value
    // fails the comparison below.
    int rotation = -1;
    EXPECT_EQ(row.Qry_StallRotation(rotation), c.shown);
    if (c.shown) {
      EXPECT_EQ(rotation, c.rotation);
    }
  }
}

TEST(kLnParkingTest, MirroringTurnsTheStallsByHalfATurnAndScalingScalesTheStalls)
{
  kLnParking mirrored = Row(3000, 1000, 400);
  SMatrix reflection;
  // The mirror axis is the row's own line, so the line stays where it is and only the side of the
  // stalls changes: 90 degrees becomes 270, and the second divider ends at y = -400 instead of
  // 400.
  reflection.SetReflection(SPoint(0, 0), SPoint(100, 0));
  mirrored.Exec_Transform(reflection);
  EXPECT_NEAR(mirrored.Qry_StallAngle(), 3 * std::numbers::pi / 2, 1e-9);
  EXPECT_EQ(mirrored.Qry_StallLength(), 400);
  EXPECT_EQ(mirrored.Qry_StallWidth(), 1000);
  ASSERT_FALSE(mirrored.Qry_StallLines().empty());
  EXPECT_EQ(mirrored.Qry_StallLines()[1].Qry_End(), SPoint(1000, -400)) << "the stalls on the mirrored side";

  kLnParking scaled = Row(3000, 1000, 400);
  scaled.Exec_Scale(2.0);
  EXPECT_EQ(scaled.Qry_StallWidth(), 2000);
  EXPECT_EQ(scaled.Qry_StallLength(), 800);
  // The line and the stall width grow together, 6000 / 2000, so the number of stalls stays at
  // three.
  EXPECT_EQ(scaled.Qry_StallLines().size(), 4u);
}

// Adds a shortcut for the keyword events that edit a row. The value travels as the first number of
// the event, and the row records its commands on the fixture's machine.
class kLnParkingEditTest : public LineEditFixture {
protected:
  void ParkingKeyword(kLnParking& row, const std::string& keyword, std::int32_t value = 0)
  {
    event_shapeAttrib event(&m_context, keyword, "", "", "", value, 0, 0);
    row.Ntfy_event(event, m_machine);
  }
};

TEST_F(kLnParkingEditTest, NextStallStyleCyclesThroughTheThreeStylesAndBackToTheSameSizes)
{
  kLnParking row = Row(50 * kFoot);
  struct Step {
    std::int32_t style;
    std::int32_t width;
    std::int32_t length;
  };
  // Entering style 1 exchanges width and length, style 2 keeps them exchanged, and returning to
  // style 0 exchanges them back. A full cycle therefore restores the sizes, and with them the six
  // dividers.
  const std::vector<Step> steps = {
      {1, kStallLength, kStallWidth}, {2, kStallLength, kStallWidth}, {0, kStallWidth, kStallLength}};
  for (const Step& step : steps) {
    // Keywords match in either case: this one is sent in mixed case, the T mark test sends it in
    // capitals.
    ParkingKeyword(row, "nextStallStyle");
    EXPECT_EQ(row.Qry_StallStyle(), step.style);
    EXPECT_EQ(row.Qry_StallWidth(), step.width);
    EXPECT_EQ(row.Qry_StallLength(), step.length);
  }
  EXPECT_EQ(Recorded(), std::vector<std::string>(3, "kCmdMorphPosition 5535"));
  EXPECT_EQ(row.Qry_StallLines().size(), 6u);
}

TEST_F(kLnParkingEditTest, WidthAndLengthAreRaisedToOneFootAndRecorded)
{
  kLnParking row = Row(50 * kFoot);
  ParkingKeyword(row, "STALLWIDTHCHANGE", 10);
  // The lower limit is one foot at the drawing's scale, so the value 10 is raised rather than
  // refused, and the edit is still recorded.
  EXPECT_EQ(row.Qry_StallWidth(), m_drawing.Qry_Scale().UnitsToLogical(1.0, kDgmScale::kFoot));
  ParkingKeyword(row, "STALLLENGTHCHANGE", 3000);
  EXPECT_EQ(row.Qry_StallLength(), 3000);
  ParkingKeyword(row, "STALLWIDTHCHANGE", 1500);
  EXPECT_EQ(row.Qry_StallWidth(), 1500);
  EXPECT_EQ(row.Qry_StallLines().size(), 5u) << "rebuilt: four stalls of 1500 on 6000";
  EXPECT_EQ(Recorded(), std::vector<std::string>(3, "kCmdMorphPosition 5535"));
  ASSERT_FALSE(m_machine.commands.empty());
  EXPECT_TRUE(static_cast<bool>(m_machine.commands.front().snapshot));
}

TEST_F(kLnParkingEditTest, TheRoundHandleTurnsTheDividersTowardsTheDragSnappingNearAQuarterTurn)
{
  // A row of 300 with stalls 100 wide and 100 long: the round handle at (150, 100).
  struct Case {
    const char* name;
    const char* profile;
    SPoint to;
    double degrees;
  };
  // The angle is measured from the middle of the row, (150, 0), to the pointer. (200, 87) is 50
  // across and 87 up, about 60.1 degrees. (153, 100) gives about 88.3, which is 1.7 off the
  // quarter turn: it snaps by default but not within a limit of one degree. (100, -87) lies below
  // the line and gives about 240.1.
  const std::vector<Case> cases = {
      {"towards 60 degrees", "", SPoint(200, 87), std::atan2(87.0, 50.0) * 180 / std::numbers::pi},
      {"2 degrees off a quarter turn snaps", "", SPoint(153, 100), 90.0},
      {"not with a snap of one degree", "[Snap]\r\nRotationDegrees=1\r\n", SPoint(153, 100),
       std::atan2(100.0, 3.0) * 180 / std::numbers::pi},
      {"behind the line", "", SPoint(100, -87), 180 + std::atan2(87.0, 50.0) * 180 / std::numbers::pi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TempProfile profile(c.profile);
    kLnParking row = Row(300, 100, 100);
    // The handle stands over the middle of the line, 300 / 2 = 150, at the distance of one stall
    // length.
    ASSERT_EQ(row.Qry_RotationHandle(), SPoint(150, 100));
    ASSERT_TRUE(row.Exec_BeginHandleDrag(SPoint(150, 100), m_context));
    event_mouse move(&m_context, event_mouse::kMove, event_mouse::kLeftButton, c.to, c.to);
    row.Exec_DragMove(move, &row);
    EXPECT_NEAR(row.Qry_StallAngle(), Degrees(c.degrees), 1e-6);
    // Every divider turned alike: the first from (0, 0) in the direction of the drag.
    ASSERT_EQ(row.Qry_StallLines().size(), 4u);
    const SPoint far = row.Qry_StallLines()[0].Qry_End();
    // The tolerance of one unit leaves room for rounding the divider's end to whole units: 100 *
    // cos(60.1 degrees) is about 49.8.
    EXPECT_NEAR(far.x, 100 * std::cos(Degrees(c.degrees)), 1.0);
    EXPECT_NEAR(far.y, 100 * std::sin(Degrees(c.degrees)), 1.0);
    EXPECT_EQ(row.Qry_FigurePoint(), SPoint(0, 0)) << "the line stays";
    EXPECT_EQ(row.Qry_End(), SPoint(300, 0));
    event_mouse up(&m_context, event_mouse::kLeftUp, 0, c.to, c.to);
    EXPECT_TRUE(row.Exec_EndDrag(up, m_machine));
    EXPECT_NEAR(row.Qry_StallAngle(), Degrees(c.degrees), 1e-6) << "kept after the drag";
  }
}

TEST_F(kLnParkingEditTest, TMarksDrawTheDividersLastSixInchesAndACrossBarAtTheFarEnd)
{
  // Stalls 150 wide and 200 long after the style cycle (style 1 exchanges them); at 120 units a
  // foot six inches are 60 units. The row runs along y = 50; dividers stand at x = 20, 170, 320.
  m_dc.SetScale(kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 120), 1.0);
  // The sizes are given the other way round, 200 wide and 150 long, because the first style step
  // exchanges them. 320 / 150 then gives two stalls and three dividers.
  kLnParking row(SPoint(20, 50), SPoint(340, 50), 200, 150, SPoint(0, 0));
  ParkingKeyword(row, "NEXTSTALLSTYLE");
  ParkingKeyword(row, "NEXTSTALLSTYLE");
  ASSERT_EQ(row.Qry_StallStyle(), kLnParking::kTMarks);
  ASSERT_EQ(row.Qry_StallWidth(), 150);
  ASSERT_EQ(row.Qry_StallLength(), 200);
  row.Qry_Style().SetProfile(0);
  row.Qry_Style().SetLineColor(COLORREF{0x0000FF}, 0);
  // The background must be white before drawing, since a probe counts as painted when its pixel is
  // no longer white.
  m_device.FillSolidRect(0, 0, 400, 400, 0xFFFFFF);
  row.Draw(m_dc);
  // The picture reads world points.
  const auto painted = [&](int x, int y) { return (m_device.GetPixel(x, y) & 0xFFFFFF) != 0xFFFFFF; };
  struct Probe {
    const char* name;
    SPoint at;
    bool painted;
  };
  // The divider at x = 170 runs from y = 50 to y = 250, so its stem covers y = 190 to 250: 192 is
  // painted and 120 is not. The cross bar at y = 250 reaches at least 50 to each side, but not 70.
  const std::vector<Probe> probes = {
      {"the stem near the far end", SPoint(170, 230), true},
      {"the stem's start, 60 before the far end", SPoint(170, 192), true},
      {"the divider below the stem", SPoint(170, 120), false},
      {"the cross bar to one side", SPoint(120, 250), true},
      {"the cross bar to the other", SPoint(220, 250), true},
      {"beyond the cross bar", SPoint(100, 250), false},
      {"the row's line", SPoint(100, 50), true},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(painted(p.at.x, p.at.y), p.painted) << p.name;
}

TEST_F(kLnParkingEditTest, CreationShowsTheDividersOfEachStepAndTakesThemAwayAtTheEnd)
{
  BitmapFeedback feedback;
  m_dc.SetFeedbackSurface(&feedback);
  // As the parking tool makes it: a row of no length, stalls 100 wide and 100 long.
  kLnParking row(SPoint(0, 0), SPoint(0, 0), 100, 100, SPoint(0, 0));
  // Each step passes the same start, (20, 100), and a new pointer position. The row was made at
  // (0, 0) and takes its start from the event. The answer is false while the row is still being
  // drawn and true once it is complete.
  const auto step = [&](int kind, unsigned keys, const SPoint& to) {
    event_mouse event(&m_context, kind, keys, to, SPoint(20, 100));
    return row.Exec_CreateStep(event, m_machine);
  };
  // World (x, y) to the feedback's pixel: y turned up from row 400.
  const auto lit = [&](int x, int y) { return feedback.Lit(x, 400 - y); };

  EXPECT_FALSE(step(event_mouse::kMove, event_mouse::kLeftButton, SPoint(340, 100)));
  // Dividers at 20, 120, 220 and 320, each 100 long upwards.
  EXPECT_EQ(row.Qry_StallLines().size(), 4u);
  EXPECT_TRUE(lit(220, 150)) << "a divider";
  EXPECT_TRUE(lit(320, 150)) << "the last divider";
  // x = 200 lies between the dividers at 120 and 220, so this pixel can come from the line alone.
  EXPECT_TRUE(lit(200, 100)) << "the line";

  EXPECT_FALSE(step(event_mouse::kMove, event_mouse::kLeftButton, SPoint(240, 100)));
  // The row is now 220 long, which leaves two stalls and dividers at 20, 120 and 220.
  EXPECT_EQ(row.Qry_StallLines().size(), 3u);
  EXPECT_TRUE(lit(220, 150));
  EXPECT_FALSE(lit(320, 150)) << "the divider of the step before is taken away";
  EXPECT_FALSE(lit(300, 100)) << "and the line beyond the pointer";

  EXPECT_TRUE(step(event_mouse::kLeftUp, 0, SPoint(240, 100)));
  EXPECT_EQ(feedback.LitPixels(), 0) << "the feedback is gone when the row is complete";
  EXPECT_EQ(row.Qry_StallLines().size(), 3u);
  // The surface is a local of this test while the device context belongs to the fixture and
  // outlives it, so the pointer is cleared before the surface goes.
  m_dc.SetFeedbackSurface(nullptr);
}

TEST_F(kLnParkingEditTest, PropertiesOpenTheParkingPageAndTheRightButtonTheRowsMenu)
{
  kLnParking row = Row(3000);
  event_cmd properties(33350, &m_context);
  row.Ntfy_event(properties, m_machine);
  ASSERT_EQ(Recorded(), std::vector<std::string>{"kCmdEditStyle 5815"});
  // The whole list is compared, so a second page beside 1021 would fail as well.
  EXPECT_EQ(m_machine.commands.front().pages, std::vector<UINT>{1021});

  event_mouse right(&m_context, event_mouse::kRightUp, 0, SPoint(10, 0), SPoint(10, 0));
  row.Ntfy_event(right, m_machine);
  EXPECT_EQ(m_context.Qry_ContextMenu(), 2536);
}

// Paints on a white picture, one world unit a pixel.
class kLnParkingPaintTest : public ::testing::Test {
protected:
  kLnParkingPaintTest() { m_device.FillSolidRect(0, 0, 200, 200, 0xFFFFFF); }
  bool Painted(int x, int y) const { return m_device.GetPixel(x, y) != 0xFFFFFF; }

  // The order of these members matters: the device is made for the bitmap and the drawing context
  // holds the device's address, so each must exist before the next and be destroyed after it.
  TempProfile m_profile;
  CBitmap m_bitmap{200, 200, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap);
  SDC m_dc{&m_device, kDgmScale(), false};
};

TEST_F(kLnParkingPaintTest, APolyArcRowIsDrawnAlongItsOwnSegmentsUpToTheLastDivider)
{
  // Two straight segments, 90 across then 90 down; stalls of 50 end at 150, 60 into the second.
  SPointArray path;
  path.Add(SPoint(10, 100));
  path.Add(SPoint(100, 100));
  path.Add(SPoint(100, 190));
  kLnParking row;
  row.SetFigure(std::make_unique<olPolyArc>(path));
  row.SetStallWidth(50);
  row.SetStallLength(20);
  row.Qry_Style().SetProfile(0);
  row.Qry_Style().SetLineColor(COLORREF{0x0000FF}, 0);
  // The path is 180 long and 180 / 50 gives three stalls. The last divider stands at 150 along the
  // path, 90 on the first segment and 60 down the second, at (100, 160).
  ASSERT_EQ(row.Qry_StallLines().size(), 4u);
  row.Draw(m_dc);
  EXPECT_TRUE(Painted(50, 100)) << "the first segment";
  EXPECT_TRUE(Painted(100, 130)) << "the second segment, before the last divider";
  EXPECT_FALSE(Painted(100, 180)) << "beyond the last divider";
  EXPECT_FALSE(Painted(70, 140)) << "an arc through start, middle and last divider would pass here";
}

TEST_F(kLnParkingPaintTest, AStraightRowEndsAtTheLastDividerAndARowWithoutStallsIsTheWholeLine)
{
  // The row is 180 long with three stalls of 50, so its dividers stand at 10, 60, 110 and 160. The
  // probe at x = 100 is clear of them and tests the line itself.
  kLnParking row(SPoint(10, 100), SPoint(190, 100), 50, 30, SPoint(0, 0));
  row.Qry_Style().SetProfile(0);
  row.Draw(m_dc);
  EXPECT_TRUE(Painted(100, 100));
  EXPECT_FALSE(Painted(180, 100)) << "the last divider stands at 160";

  // The row is 30 long and no stall of 50 fits. With no last divider to end at, the line is drawn
  // to its own end at x = 40.
  kLnParking shortRow(SPoint(10, 50), SPoint(40, 50), 50, 30, SPoint(0, 0));
  shortRow.Qry_Style().SetProfile(0);
  shortRow.Draw(m_dc);
  EXPECT_TRUE(Painted(35, 50));
}
}  // namespace lnparking_test
