/*
 * Tests a crosswalk: a band around an axis line, with side A on the left of the axis direction,
 * side B on the right and four extents that say how far the sides reach from the middle. The tests
 * load stored records, draw into a context that logs its calls as text, and drag handles, then
 * compare the results with coordinates worked out by hand. Tests of bars and hatching first
 * install a temporary settings profile, because the bar width and gap are read from it.
 */
#include "geometry/figures/closed/cfCrossWalk.h"

#include "core/base/MathUtil.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/handles/CArrowHandlePoint.h"
#include "geometry/figures/handles/HandleDragRecord.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/tests/ArchiveBytes.h"
#include "geometry/figures/tests/FigureChecks.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
using Outline = std::array<SPoint, 6>;
using Extents = std::array<std::int32_t, 4>;
using Angles = std::array<std::int16_t, 4>;

// The stored form of a crosswalk on the axis (0, 0) -> (100, 0) with width 600 and extents 50.
ArchiveBytes Record(std::uint8_t schema, std::uint32_t streetId, std::int32_t style, const Angles& angles)
{
  ArchiveBytes bytes;
  bytes.Byte(schema).Byte(1).ShortPoint(0, 0).ShortPoint(100, 0);
  // Schema 1 has no street id, and the end angles below exist from schema 3 on. The fields are
  // positional, so writing one too many would shift everything after it.
  if (schema > 1)
    bytes.Dword(streetId);
  // After the width come the extents in the order side A start, side A end, side B start, side B
  // end, and then the style.
  bytes.Long(600).Long(50).Long(50).Long(50).Long(50).Long(style);
  if (schema >= 3) {
    for (const std::int16_t angle : angles)
      bytes.Short(angle);
  }
  return bytes;
}

// On the heap: a copy would drop the street and the end angles.
std::unique_ptr<cfCrossWalk> Loaded(const ArchiveBytes& bytes)
{
  auto crosswalk = std::make_unique<cfCrossWalk>();
  Load(*crosswalk, bytes.Data());
  return crosswalk;
}

std::vector<std::string> CallsStartingWith(const FakeFigureContext& dc, const std::string& prefix)
{
  std::vector<std::string> found;
  std::copy_if(dc.calls.begin(), dc.calls.end(), std::back_inserter(found),
               [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
  return found;
}

std::unique_ptr<cfCrossWalk> Across(std::int32_t length, std::int32_t width, std::int32_t style)
{
  // The axis starts at the origin and runs along +x, so positions along it are plain x values in
  // the expected calls. The extents are half the length.
  auto crosswalk = std::make_unique<cfCrossWalk>(olLn(SPoint(0, 0), SPoint(length, 0)), width);
  crosswalk->SetStyle(style);
  return crosswalk;
}

TEST(cfCrossWalk, AnAxisAndAWidthGiveExtentsFiveAndABandAcrossTheAxis)
{
  const cfCrossWalk crosswalk(olLn(SPoint(0, 0), SPoint(10, 0)), 600);
  // Half the axis length of 10, for both ends of both sides.
  EXPECT_EQ(crosswalk.Qry_Extents(), (Extents{5, 5, 5, 5}));
  EXPECT_EQ(crosswalk.Qry_Style(), 0);
  EXPECT_EQ(crosswalk.Qry_StreetId(), 0u);
  EXPECT_EQ(crosswalk.Qry_EndAngles(), (Angles{0, 0, 0, 0}));
  // Side A on the left of the axis direction, P0 = A - 5 d, P4 = A + 5 d.
  EXPECT_EQ(crosswalk.Qry_Outline(), (Outline{SPoint(0, 300), SPoint(0, -300), SPoint(5, -300), SPoint(10, -300),
                                              SPoint(10, 300), SPoint(5, 300)}));
  EXPECT_EQ(crosswalk.Qry_SideA().Qry_Start(), SPoint(0, 300));
  EXPECT_EQ(crosswalk.Qry_SideB().Qry_End(), SPoint(10, -300));
  FakeFigureContext dc;
  crosswalk.Draw(dc);
  ASSERT_FALSE(CallsStartingWith(dc, "Polygon").empty());
  EXPECT_EQ(CallsStartingWith(dc, "Polygon")[0], "Polygon 10,300 0,300 0,-300 10,-300");
  EXPECT_EQ(dc.appliedStyles.front().lineColour, 0xFFFFFFFFu) << "the band has no outline";

  cfCrossWalk dragged;
  // An upward drag of length 10 again gives extents of 5, now measured along y.
  dragged.SetFromCorners(SPoint(0, 0), SPoint(0, 10));
  EXPECT_EQ(dragged.Qry_Extents(), (Extents{5, 5, 5, 5}));
  EXPECT_EQ(dragged.Qry_Axis().Qry_End(), SPoint(0, 10));
}

TEST(cfCrossWalk, StoresSchemaThreeAndLoadsOlderSchemasWithSquareEnds)
{
  const ArchiveBytes current = Record(3, 77, 2, Angles{3, -4, 5, -6});
  const std::unique_ptr<cfCrossWalk> fitted = Loaded(current);
  EXPECT_EQ(fitted->Qry_StreetId(), 77u);
  EXPECT_EQ(fitted->Qry_Style(), 2);
  EXPECT_EQ(fitted->Qry_BandWidth(), 600);
  EXPECT_EQ(fitted->Qry_Extents(), (Extents{50, 50, 50, 50}));
  EXPECT_EQ(fitted->Qry_EndAngles(), (Angles{3, -4, 5, -6}));
  EXPECT_EQ(fitted->Qry_Outline()[0], SPoint(0, 300)) << "rebuilt after loading";
  // Saving what was loaded must reproduce the record byte for byte, which fixes both the field
  // order and the widths of the fields.
  EXPECT_EQ(Stored(*fitted), current.Data());

  const std::unique_ptr<cfCrossWalk> first = Loaded(Record(1, 0, 1, {}));
  EXPECT_EQ(first->Qry_StreetId(), 0u);
  EXPECT_EQ(first->Qry_EndAngles(), (Angles{0, 0, 0, 0}));
  EXPECT_EQ(first->Qry_Style(), 1);
  EXPECT_EQ(first->Qry_Extents(), (Extents{50, 50, 50, 50}));
  const std::unique_ptr<cfCrossWalk> second = Loaded(Record(2, 77, 1, {}));
  EXPECT_EQ(second->Qry_StreetId(), 77u);
  EXPECT_EQ(second->Qry_EndAngles(), (Angles{0, 0, 0, 0}));
}

TEST(cfCrossWalk, StoredExtentsNearTheIntegerLimitSaturateTheirSums)
{
  ArchiveBytes bytes;
  bytes.Byte(3).Byte(1).ShortPoint(0, 0).ShortPoint(100, 0).Dword(0);
  // Adding the two extents of side A would exceed 32 signed bits. The expected width is the
  // largest such value and not a negative wrapped one.
  bytes.Long(600).Long(0x7FFFFFFF).Long(0x7FFFFFFF).Long(5).Long(0x7FFFFFFF).Long(0);
  bytes.Short(0).Short(0).Short(0).Short(0);
  const std::unique_ptr<cfCrossWalk> crosswalk = Loaded(bytes);
  EXPECT_EQ(crosswalk->ToRect()->Qry_Width(), 0x7FFFFFFF);
  EXPECT_EQ(crosswalk->Qry_Width(), 0x7FFFFFFF);
}

TEST(cfCrossWalk, ACopyHasSquareEndsAndNoStreet)
{
  const std::unique_ptr<cfCrossWalk> fitted = Loaded(Record(3, 77, 2, Angles{3, -4, 5, -6}));
  const std::unique_ptr<cfCrossWalk> copy = DowncastFigure<cfCrossWalk>(fitted->Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Qry_StreetId(), 0u);
  EXPECT_EQ(copy->Qry_EndAngles(), (Angles{0, 0, 0, 0}));
  EXPECT_EQ(copy->Qry_Style(), 2);
  EXPECT_EQ(copy->Qry_Extents(), fitted->Qry_Extents());
  // The outline is the same although the angles are gone: it depends on the axis, width and
  // extents, not on the end angles.
  EXPECT_EQ(copy->Qry_Outline(), fitted->Qry_Outline());
}

TEST(cfCrossWalk, StylesCycleAndUnknownStylesDrawNothing)
{
  cfCrossWalk crosswalk(olLn(SPoint(0, 0), SPoint(100, 0)), 600);
  const struct {
    std::int32_t current, next;
  } steps[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {7, 0}, {-1, 0}};
  for (const auto& step : steps) {
    // The next style is worked out from the argument, not from the stored style: 7 gives 0 even
    // though the stored style is 0 by then. Values outside the cycle restart it.
    crosswalk.Exec_NextStyle(step.current);
    EXPECT_EQ(crosswalk.Qry_Style(), step.next) << step.current;
  }
  // One past the last known style; the setter accepts it and drawing then makes no calls at all.
  crosswalk.SetStyle(4);
  FakeFigureContext dc;
  crosswalk.Draw(dc);
  EXPECT_TRUE(dc.calls.empty());
}

TEST(cfCrossWalk, SquareEndsShortenTheBandByHalfThePenCutEndsByAllOfIt)
{
  const struct {
    const char* name;
    Angles angles;
    const char* band;
  } cases[] = {
      {"square within a degree", {1, -1, 0, 1}, "Polygon 95,300 5,300 5,-300 95,-300"},
      {"one end cut", {0, 0, 2, 0}, "Polygon 90,300 10,300 10,-300 90,-300"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<cfCrossWalk> crosswalk = Loaded(Record(3, 0, 0, c.angles));
    FakeFigureContext dc;
    dc.lineWidth = 20;
    crosswalk->Draw(dc);
    const std::vector<std::string> polygons = CallsStartingWith(dc, "Polygon");
    ASSERT_EQ(polygons.size(), 3u) << "the band and two mitred side lines";
    EXPECT_EQ(polygons[0], c.band);
  }
}

TEST(cfCrossWalk, PatternedSideLinesDrawThemselvesAndThinOnesAsPlainLines)
{
  const cfCrossWalk crosswalk(olLn(SPoint(0, 0), SPoint(100, 0)), 600);
  FakeFigureContext patterned;
  patterned.lineWidth = 20;
  patterned.linePattern = 1;
  crosswalk.Draw(patterned);
  // The sides start at 45, the middle 50 less an extent of 5.
  EXPECT_EQ(CallsStartingWith(patterned, "MoveTo"), (std::vector<std::string>{"MoveTo 45,300", "MoveTo 45,-300"}));
  FakeFigureContext thin;
  crosswalk.Draw(thin);
  EXPECT_EQ(CallsStartingWith(thin, "MoveTo"), (std::vector<std::string>{"MoveTo 45,300", "MoveTo 45,-300"}));
  // The band is the only polygon, so the thin sides were not drawn as mitred shapes.
  EXPECT_EQ(CallsStartingWith(thin, "Polygon").size(), 1u);
}

TEST(cfCrossWalk, BarsOfTheSettingsLieAcrossTheAxisOnePitchApart)
{
  const TempProfile profile("[StreetDefaults]\nCrossWalkBarWidth=1 ft\nCrossWalkBarGap=1.5 ft\n");
  // 100 units a foot: bars 100 wide, pitch 250, four bars along 1000.
  FakeFigureContext bars;
  Across(1000, 600, cfCrossWalk::kBars)->Draw(bars);
  const std::vector<std::string> polygons = CallsStartingWith(bars, "Polygon");
  ASSERT_EQ(polygons.size(), 4u);
  // Bars cover the whole axis from 0 on, starting at 0, 250, 500 and 750. The last ends at 850 and
  // the remaining 150 is its gap.
  EXPECT_EQ(polygons[0], "Polygon 0,-300 100,-300 100,300 0,300");
  EXPECT_EQ(polygons[3], "Polygon 750,-300 850,-300 850,300 750,300");
  EXPECT_TRUE(bars.appliedStyles.empty()) << "style 2 keeps the pen and brush";

  FakeFigureContext filled;
  filled.penColour = 0x0000FF;
  Across(1000, 600, cfCrossWalk::kBandAndBars)->Draw(filled);
  EXPECT_EQ(CallsStartingWith(filled, "Polygon").size(), 5u) << "the band and four bars";
  // The first applied style belongs to the band and the second to the bars, which are filled with
  // the pen's colour.
  ASSERT_EQ(filled.appliedStyles.size(), 2u);
  EXPECT_TRUE(filled.appliedStyles[1].solidFill);
  EXPECT_EQ(filled.appliedStyles[1].fillColour, 0x0000FFu);

  FakeFigureContext none;
  Across(0, 600, cfCrossWalk::kBars)->Draw(none);
  EXPECT_TRUE(CallsStartingWith(none, "Polygon").empty()) << "an axis of length 0 has no bars";
}

TEST(cfCrossWalk, HatchingLeansAcrossTheBandInsideItsClip)
{
  const TempProfile profile("[StreetDefaults]\nCrossWalkBarGap=1.5 ft\n");
  FakeFigureContext dc;
  Across(1000, 600, cfCrossWalk::kHatching)->Draw(dc);
  // Pitch 150: 7 lines along 1000 and 4 more beyond each end.
  const std::vector<std::string> moves = CallsStartingWith(dc, "MoveTo");
  // 1000 / 150 rounds up to 7 lines along the axis. A band 600 wide needs 600 / 150 = 4 more at
  // either end, because slanted lines that start outside still cross its corners: 7 + 4 + 4 = 15.
  ASSERT_EQ(moves.size(), 15u);
  // The first line crosses the axis at -600, turned by 45 degrees about that point.
  EXPECT_EQ(moves[0], "MoveTo -1024,424");
  // The line reaches 600 either way from its crossing at -600, and 600 times the sine of 45
  // degrees is 424: it runs from -600 - 424 to -600 + 424.
  EXPECT_EQ(CallsStartingWith(dc, "LineTo")[0], "LineTo -176,-424");
  const auto at = [&](const std::string& call) { return std::find(dc.calls.begin(), dc.calls.end(), call); };
  // The clip region is recorded as a path, converted and selected before the first line, then
  // dropped after it. Lines drawn outside this bracket would spill over the ends of the band.
  EXPECT_LT(at("BeginPath"), at("EndPath"));
  EXPECT_LT(at("PathToRegion"), at("ClipToRegion"));
  EXPECT_LT(at("ClipToRegion"), at(moves[0]));
  EXPECT_LT(at(moves[0]), at("RestoreClip 1"));
  // Saved clips and states must be balanced, or later figures drawn into the same context would
  // inherit this one's settings.
  EXPECT_EQ(dc.openClips, 0);
  EXPECT_EQ(dc.openStates, 0);
}

TEST(cfCrossWalk, AZeroPitchDrawsNoBarsAndNoHatching)
{
  // Unreadable settings fall back to a third of the width: 0 for a crosswalk of width 0.
  const TempProfile profile("[StreetDefaults]\nCrossWalkBarWidth=\nCrossWalkBarGap=\n");
  for (const std::int32_t style : {cfCrossWalk::kBandAndBars, cfCrossWalk::kBars, cfCrossWalk::kHatching}) {
    SCOPED_TRACE(style);
    FakeFigureContext dc;
    Across(1000, 0, style)->Draw(dc);
    // A pitch of 0 would never advance along the axis, so bars and hatching are skipped. The band
    // still appears in the styles that have one, which kBars does not.
    EXPECT_EQ(CallsStartingWith(dc, "Polygon").size(), style == cfCrossWalk::kBars ? 0u : 1u) << "the band only";
    EXPECT_TRUE(CallsStartingWith(dc, "MoveTo").empty());
  }
}

TEST(cfCrossWalk, HandlesSitAtTheAxisEndsAndTheOutlinePoints)
{
  cfCrossWalk crosswalk(olLn(SPoint(0, 0), SPoint(100, 0)), 200);
  const struct {
    SPoint point;
    // Kinds 2 and 3 are the axis ends, 4 the middles of the sides, which set the width, and 5 the
    // side ends, which set the extents. For kinds 4 and 5 the index is the position in the
    // outline.
    int kind, index;
  } cases[] = {
      {SPoint(0, 0), 2, 0},     {SPoint(100, 0), 3, 1},   {SPoint(45, 100), 5, 0}, {SPoint(45, -100), 5, 1},
      {SPoint(50, -100), 4, 2}, {SPoint(55, -100), 5, 3}, {SPoint(55, 100), 5, 4}, {SPoint(50, 100), 4, 5},
  };
  for (const auto& c : cases) {
    int kind = -1, index = -1;
    double angle = -1.0;
    ASSERT_TRUE(crosswalk.Qry_HandleAt(c.point, kind, index, angle)) << c.point.x << "," << c.point.y;
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(angle, 0.0);
  }
  int kind = 0, index = 0;
  double angle = 0.0;
  EXPECT_FALSE(crosswalk.Qry_HandleAt(SPoint(50, 0), kind, index, angle));

  FakeFigureContext dc;
  HandleList handles;
  crosswalk.Exec_BuildHandles(dc, handles);
  ASSERT_EQ(handles.size(), 8u);
  // Expected directions of the six arrows that follow the first two handles: four along the axis,
  // then two across it.
  const double expected[] = {0.0, kPi, kPi, 0.0, kPi / 2.0, 3.0 * kPi / 2.0};
  for (std::size_t i = 0; i < 6; ++i) {
    const auto* arrow = dynamic_cast<const CArrowHandlePoint*>(handles[i + 2].get());
    ASSERT_NE(arrow, nullptr);
    EXPECT_NEAR(arrow->Qry_DirectionAngle(), expected[i], 1e-9) << i;
  }
}

TEST(cfCrossWalk, WidthHandlesKeepTheOtherSideAndNeverCrossIt)
{
  cfCrossWalk crosswalk(olLn(SPoint(0, 0), SPoint(100, 0)), 200);
  const Outline before = crosswalk.Qry_Outline();
  // Side A lies at y = 100, so moving side B to 150 would turn the band inside out. The call still
  // reports 0, as for a handled drag, but changes nothing.
  EXPECT_EQ(crosswalk.Exec_MoveHandle(SPoint(50, 150), 4, 2, 0.0), 0);
  EXPECT_EQ(crosswalk.Qry_Outline(), before) << "side B dragged past side A";
  crosswalk.Exec_MoveHandle(SPoint(50, -150), 4, 5, 0.0);
  EXPECT_EQ(crosswalk.Qry_Outline(), before) << "side A dragged past side B";

  // Side B moves from -100 to -200 while side A stays at 100, so the width becomes 300.
  crosswalk.Exec_MoveHandle(SPoint(50, -200), 4, 2, 0.0);
  EXPECT_EQ(crosswalk.Qry_BandWidth(), 300);
  EXPECT_EQ(crosswalk.Qry_Outline()[0], SPoint(45, 100)) << "side A stays";
  EXPECT_EQ(crosswalk.Qry_Outline()[1], SPoint(45, -200));

  // One foot of the drawing is the least width.
  FakeWindow window;
  event_mouse event(&window, event_mouse::kMove, event_mouse::kLeftButton, SPoint(50, 50), SPoint(50, -200));
  HandleDragRecord drag{4, 2, 0.0, &event};
  FakeTracker tracker;
  // Works out the least width, reports it in the record and leaves it in force for the moves that
  // follow, so it has to run before the drag below.
  crosswalk.Exec_ConstrainHandleDrag(drag, tracker);
  EXPECT_EQ(drag.limit, 100);
  // The mouse is 50 away from side A at y = 100, below the limit of 100, so the width stops at
  // 100.
  crosswalk.Exec_MoveHandle(SPoint(50, 50), 4, 2, 0.0);
  EXPECT_EQ(crosswalk.Qry_BandWidth(), 100);
  EXPECT_EQ(crosswalk.Qry_Outline()[0], SPoint(45, 100));
}

TEST(cfCrossWalk, AxisAndExtentHandles)
{
  cfCrossWalk crosswalk(olLn(SPoint(0, 0), SPoint(100, 0)), 200);
  const Outline before = crosswalk.Qry_Outline();
  // Dropping the end on the start would leave an axis without length or direction, so the old end
  // comes back.
  EXPECT_EQ(crosswalk.Exec_MoveHandle(SPoint(0, 0), 3, 1, 0.0), 0);
  EXPECT_EQ(crosswalk.Qry_Axis().Qry_End(), SPoint(100, 0)) << "an axis drag to a point is undone";
  EXPECT_EQ(crosswalk.Qry_Outline(), before);

  // Point 4 is the end of side A. Its new extent is the distance from the side's middle: (50, 100)
  // to (80, 100) is 30.
  crosswalk.Exec_MoveHandle(SPoint(80, 100), 5, 4, 0.0);
  EXPECT_EQ(crosswalk.Qry_Extents(), (Extents{5, 30, 5, 5}));
  // The distance is taken straight and not along the axis: this point lies directly beyond side
  // B's middle (50, -100), yet the extent becomes 60.
  crosswalk.Exec_MoveHandle(SPoint(50, -160), 5, 1, 0.0);
  EXPECT_EQ(crosswalk.Qry_Extents(), (Extents{5, 30, 60, 5}));

  crosswalk.Exec_MoveHandle(SPoint(0, 300), 3, 1, 0.0);
  EXPECT_EQ(crosswalk.Qry_Axis().Qry_End(), SPoint(0, 300));
  // Moving an axis end resets the extents to half the new length of 300, which discards the values
  // dragged above.
  EXPECT_EQ(crosswalk.Qry_Extents(), (Extents{150, 150, 150, 150}));
  // An unknown handle kind is reported by a non-zero result.
  EXPECT_NE(crosswalk.Exec_MoveHandle(SPoint(0, 0), 6, 0, 0.0), 0);
}

TEST(cfCrossWalk, TransformsMapLengthsAndSwapSidesWhenMirrored)
{
  cfCrossWalk crosswalk;
  crosswalk.SetGeometry(200, 10, 20, 30, 40, olLn(SPoint(0, 0), SPoint(100, 0)));
  SMatrix mirror;
  mirror.SetMirrorY();
  crosswalk.Exec_Transform(mirror);
  // The axis lies on y = 0 and stays put, but left and right change places, so the extents of A
  // and B are exchanged as pairs. The turn below is no mirroring and keeps them.
  EXPECT_EQ(crosswalk.Qry_Extents(), (Extents{30, 40, 10, 20}));
  EXPECT_EQ(crosswalk.Qry_BandWidth(), 200);

  SMatrix turn;
  turn.SetRotation(kPi / 2.0, SPoint(0, 0));
  crosswalk.Exec_Transform(turn);
  EXPECT_EQ(crosswalk.Qry_Extents(), (Extents{30, 40, 10, 20}));
  EXPECT_EQ(crosswalk.Qry_Axis().Qry_End(), SPoint(0, 100));

  crosswalk.Exec_Scale(2.0);
  EXPECT_EQ(crosswalk.Qry_Extents(), (Extents{60, 80, 20, 40}));
  EXPECT_EQ(crosswalk.Qry_BandWidth(), 400);
  EXPECT_EQ(crosswalk.Qry_Axis().Qry_End(), SPoint(0, 200));
}

TEST(cfCrossWalk, MeasuresAlongTheAxisAndAcrossIt)
{
  const cfCrossWalk crosswalk(olLn(SPoint(0, 0), SPoint(0, 100)), 600);
  // The text gives the band width, 600 + 8, whereas Qry_Width is the length along the axis, 100.
  // The rotation is that of the upward axis, a quarter turn.
  EXPECT_EQ(crosswalk.Qry_Measurements(0, 8), "_width_=608;_rotation_=1.570796");
  EXPECT_EQ(crosswalk.Qry_Width(), 100);
  EXPECT_EQ(crosswalk.Qry_Center(), SPoint(0, 50));
  EXPECT_NEAR(crosswalk.Qry_Rotation(), kPi / 2.0, 1e-6);
  const std::unique_ptr<closedFigure> rect = crosswalk.ToRect();
  EXPECT_EQ(rect->Qry_Width(), 100);
  EXPECT_EQ(rect->Qry_Height(), 600);
  EXPECT_TRUE(crosswalk.Qry_Contains(SPoint(0, 50)));
  EXPECT_FALSE(crosswalk.Qry_Contains(SPoint(0, 500)));
  // Side A of an upward axis lies at x = -300. Hits are tested against the outline, so the middle
  // of the band is contained but not hit.
  EXPECT_TRUE(crosswalk.Qry_HitTest(SPoint(-300, 50), 1.0)) << "on side A";
  EXPECT_FALSE(crosswalk.Qry_HitTest(SPoint(0, 50), 1.0));
  EXPECT_DOUBLE_EQ(crosswalk.Qry_Distance(SPoint(-310, 50)), 10.0);
}

TEST(cfCrossWalk, CreationSnapsToFifteenDegreesWithControl)
{
  FakeWindow window;
  FakeTracker tracker;
  cfCrossWalk crosswalk(olLn(SPoint(0, 0), SPoint(10, 0)), 600);
  event_mouse event(&window, event_mouse::kMove, event_mouse::kLeftButton | event_mouse::kControl, SPoint(100, 10),
                    SPoint(0, 0));
  EXPECT_EQ(crosswalk.Exec_TrackCreate(event, tracker), kFigure::kTrackGoOn);
  // The drag to (100, 10) points about 5.7 degrees upwards, nearer to 0 than to 15, so the axis is
  // laid flat. The extents follow the snapped length of 100.
  EXPECT_EQ(crosswalk.Qry_Axis().Qry_End(), SPoint(100, 0));
  EXPECT_EQ(crosswalk.Qry_Extents(), (Extents{50, 50, 50, 50}));
}
}  // namespace
