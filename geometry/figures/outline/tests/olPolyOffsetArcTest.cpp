/*
 * Checks how an outline path takes sideways shifts at its ends, and how each shift is carried by
 * an arc laid over the first or last segment. Tests build a base path from segments 1000 units
 * long, then either drag a handle found through Qry_ExtraHandleAt or set the arcs directly. They
 * read back the offset path, the handles, the measurement text or the stored bytes. A shift is
 * half the distance the end moves, and it is kept apart from the arc's own offset. A path of one
 * segment has room for the start arc alone.
 */
#include "geometry/figures/outline/olPolyOffsetArc.h"

#include "geometry/SPointArray.h"
#include "geometry/figures/handles/CArrowHandlePoint.h"
#include "geometry/figures/tests/FigureChecks.h"
#include "geometry/kDgmScale.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>
#include <sstream>

namespace olPolyOffsetArcTests {
namespace {
// (0, 0) -> (1000, 0).
olPolyArc OneSegment()
{
  return olPolyArc(SPointArray{SPoint(0, 0), SPoint(1000, 0)});
}

// (0, 0) -> (1000, 0) -> (2000, 0) -> (3000, 0).
olPolyArc ThreeSegments()
{
  return olPolyArc(SPointArray{SPoint(0, 0), SPoint(1000, 0), SPoint(2000, 0), SPoint(3000, 0)});
}

// An offset arc over the segment with the offset, ratio 1.33, position 0.5.
std::unique_ptr<olOffsetArc> ArcOver(const olArc& segment, double offset)
{
  return std::make_unique<olOffsetArc>(segment, offset, 1.33, 0.5);
}

// A one-segment path whose end was dragged 60 up: a start arc shifting the far end by 30.
olPolyOffsetArc EndDragged()
{
  olPolyOffsetArc figure(OneSegment());
  int kind = 0, index = -1;
  double angle = 0.0;
  // The lookup has to come first, because it fills the kind, index and angle that Exec_MoveHandle
  // takes. The drag displaces the end by 60, which is kept as a shift of 30.
  EXPECT_TRUE(figure.Qry_ExtraHandleAt(SPoint(1000, 0), kind, index, angle));
  EXPECT_EQ(kind, olPolyOffsetArc::kEndHandle);
  figure.Exec_MoveHandle(SPoint(1000, 60), kind, index, angle);
  return figure;
}

TEST(olPolyOffsetArc, EndDragOnOneSegmentMakesTheStartArcAndRecordsTheShiftThere)
{
  const olPolyOffsetArc figure = EndDragged();
  ASSERT_NE(figure.Qry_StartOffsetArc(), nullptr);
  EXPECT_EQ(figure.Qry_EndOffsetArc(), nullptr);
  // 0.33 of the 1000 units is 330, the distance Exec_RebuildOffsets reports for this same figure.
  EXPECT_DOUBLE_EQ(figure.Qry_StartOffsetArc()->Qry_Position(), 0.33);
  EXPECT_DOUBLE_EQ(figure.Qry_StartShift(), 30.0);
  EXPECT_EQ(figure.Qry_Start(), SPoint(0, 0));
  EXPECT_EQ(figure.Qry_End(), SPoint(1000, 60));
  EXPECT_EQ(figure.Qry_OffsetPath().Qry_Parts().size(), 4u);
  EXPECT_TRUE(figure.Qry_HasWidth());
}

// With two segments the shifted far end belongs to the last one, so the arc leaves the start slot
// and the start shift goes to 0. The shift of 30 survives and applies to the new end: (2000, 0)
// moves by 2 * 30 to (2000, 60).
TEST(olPolyOffsetArc, ExtendingAPathShiftedAtItsFarEndMovesTheArcToTheEndSlot)
{
  olPolyOffsetArc figure = EndDragged();
  figure.SetBasePath(olPolyArc(SPointArray{SPoint(0, 0), SPoint(1000, 0), SPoint(2000, 0)}));
  EXPECT_EQ(figure.Qry_StartOffsetArc(), nullptr);
  ASSERT_NE(figure.Qry_EndOffsetArc(), nullptr);
  EXPECT_DOUBLE_EQ(figure.Qry_EndShift(), 30.0);
  EXPECT_EQ(figure.Qry_StartShift(), 0.0);
  EXPECT_EQ(figure.Qry_Start(), SPoint(0, 0));
  EXPECT_EQ(figure.Qry_End(), SPoint(2000, 60));
}

TEST(olPolyOffsetArc, GrabbingTheStartOfAnEndShiftedSegmentDropsThatShift)
{
  olPolyOffsetArc figure = EndDragged();
  int kind = 0, index = -1;
  double angle = 0.0;
  // The lookup itself changes the figure: finding the start handle sets the arc's offset to 0
  // before any move is made. The arc object stays in its slot and can still be read.
  ASSERT_TRUE(figure.Qry_ExtraHandleAt(SPoint(0, 0), kind, index, angle));
  EXPECT_EQ(kind, olPolyOffsetArc::kStartHandle);
  EXPECT_EQ(figure.Qry_StartOffsetArc()->Qry_OffsetValue(), 0.0);
}

// The text gives the full displacement, twice the shift: 20 reads as a length of 40 and 35 as 70.
// The label is numbered when both shifts exist; a lone shift has the bare label even in the end
// slot, and a path without shifts writes nothing.
TEST(olPolyOffsetArc, MeasurementNamesEachShiftThatExists)
{
  FakeStringTable strings;
  strings.Set(5404, "Offset");
  const kDgmScale scale;
  const olPolyArc base = ThreeSegments();
  olPolyOffsetArc both(base);
  // The second argument is the shift, passed apart from the arc's offset. Here the two agree; the
  // clamp test makes them differ.
  both.SetStartOffsetArc(ArcOver(*base.Qry_Parts().front(), 20.0), 20.0);
  both.SetEndOffsetArc(ArcOver(*base.Qry_Parts().back(), 35.0), 35.0);
  std::ostringstream twoShifts;
  both.Exec_WriteMeasurements(twoShifts, scale);
  EXPECT_EQ(twoShifts.str(), "Offset 1: " + scale.FormatLength(40) + "   " + "Offset 2: " + scale.FormatLength(70));

  olPolyOffsetArc endOnly(base);
  endOnly.SetEndOffsetArc(ArcOver(*base.Qry_Parts().back(), 35.0), 35.0);
  std::ostringstream oneShift;
  endOnly.Exec_WriteMeasurements(oneShift, scale);
  EXPECT_EQ(oneShift.str(), "Offset: " + scale.FormatLength(70));

  std::ostringstream none;
  olPolyOffsetArc(base).Exec_WriteMeasurements(none, scale);
  EXPECT_EQ(none.str(), "");
}

TEST(olPolyOffsetArc, ClampComparesTheThresholdWithTheShift)
{
  const olPolyArc base = ThreeSegments();
  olPolyOffsetArc figure(base);
  // The arc's own offset (40) is above the threshold; its shift (15) is not.
  figure.SetStartOffsetArc(ArcOver(*base.Qry_Parts().front(), 40.0), 15.0);
  // A shift of 15 is not below 10, so the arc stays. Against 20 it is, so the arc goes, the shift
  // returns to 0 and the path is back to its three base segments.
  figure.Exec_ClampOffset(10.0);
  EXPECT_NE(figure.Qry_StartOffsetArc(), nullptr);
  figure.Exec_ClampOffset(20.0);
  EXPECT_EQ(figure.Qry_StartOffsetArc(), nullptr);
  EXPECT_EQ(figure.Qry_StartShift(), 0.0);
  EXPECT_EQ(figure.Qry_OffsetPath().Qry_Parts().size(), 3u);
}

TEST(olPolyOffsetArc, EmptyBaseGivesAnEmptyPathAndSimplifiesToItself)
{
  olPolyOffsetArc figure;
  // There is no segment to lay an arc over, so the move must leave the figure without arcs or
  // parts.
  figure.Exec_MoveHandle(SPoint(5, 5), olPolyOffsetArc::kEndHandle, 0, 0.0);
  EXPECT_TRUE(figure.Qry_OffsetPath().Qry_Parts().empty());
  EXPECT_EQ(figure.Qry_Simplified(), &figure);
  EXPECT_EQ(figure.Qry_StartOffsetArc(), nullptr);
  const olPolyOffsetArc single(OneSegment());
  // Compared by address: the answer is the very part held by the figure's own offset path, so a
  // caller does not own it.
  EXPECT_EQ(single.Qry_Simplified(), single.Qry_OffsetPath().Qry_Parts().front().get());
}

TEST(olPolyOffsetArc, ReportsTheShiftsAsOffsetAndDistanceAlongThePath)
{
  // Starting from 7 shows that the zeros are written even when the call returns false.
  double values[4] = {7, 7, 7, 7};
  olPolyOffsetArc plain(ThreeSegments());
  EXPECT_FALSE(plain.Exec_RebuildOffsets(values[0], values[1], values[2], values[3]));
  EXPECT_EQ(values[0], 0.0);
  EXPECT_EQ(values[3], 0.0);

  olPolyOffsetArc single = EndDragged();
  ASSERT_TRUE(single.Exec_RebuildOffsets(values[0], values[1], values[2], values[3]));
  // The arc sits in the start slot, yet it is reported in the second pair, because the far end is
  // the one that moved.
  EXPECT_EQ(values[0], 0.0);
  EXPECT_DOUBLE_EQ(values[2], single.Qry_StartOffsetArc()->Qry_OffsetValue());
  EXPECT_NEAR(values[3], 330.0, 1e-9);

  const olPolyArc base = ThreeSegments();
  olPolyOffsetArc both(base);
  both.SetStartOffsetArc(ArcOver(*base.Qry_Parts().front(), 20.0), 20.0);
  both.SetEndOffsetArc(ArcOver(*base.Qry_Parts().back(), -35.0), -35.0);
  // Distances run from the start of the path: half of the first segment is 500, and half of the
  // third is 2000 + 500 = 2500. Offsets keep their sign, as -35 shows.
  ASSERT_TRUE(both.Exec_RebuildOffsets(values[0], values[1], values[2], values[3]));
  EXPECT_DOUBLE_EQ(values[0], 20.0);
  EXPECT_NEAR(values[1], 500.0, 1e-9);
  EXPECT_DOUBLE_EQ(values[2], -35.0);
  EXPECT_NEAR(values[3], 2500.0, 1e-9);
}

TEST(olPolyOffsetArc, StoredFormHoldsTheArcsTheirShiftsAndTheBase)
{
  const olPolyArc base = ThreeSegments();
  olPolyOffsetArc plain(base);
  // Without arcs the stored form is these five bytes, followed by the base path exactly as it
  // stores itself.
  std::vector<BYTE> expected{1, 0, 0, 0, 0};
  olPolyArc baseCopy(base);
  const std::vector<BYTE> baseBytes = Stored(baseCopy);
  expected.insert(expected.end(), baseBytes.begin(), baseBytes.end());
  EXPECT_EQ(Stored(plain), expected);

  olPolyOffsetArc both(base);
  both.SetStartOffsetArc(ArcOver(*base.Qry_Parts().front(), 20.0), 20.0);
  both.SetEndOffsetArc(ArcOver(*base.Qry_Parts().back(), -35.0), -35.0);
  // Loading drops what the figure held before.
  olPolyOffsetArc loaded = EndDragged();
  // The target starts with one segment and a start shift of 30, so the shift of 20 and the three
  // segments below can only come from the stored bytes.
  Load(loaded, Stored(both));
  ASSERT_NE(loaded.Qry_StartOffsetArc(), nullptr);
  ASSERT_NE(loaded.Qry_EndOffsetArc(), nullptr);
  EXPECT_DOUBLE_EQ(loaded.Qry_StartShift(), 20.0);
  EXPECT_DOUBLE_EQ(loaded.Qry_EndShift(), -35.0);
  EXPECT_EQ(loaded.Qry_Start(), both.Qry_Start());
  EXPECT_EQ(loaded.Qry_End(), both.Qry_End());
  EXPECT_EQ(loaded.Qry_BasePath().Qry_Parts().size(), 3u);
}

// The only segment is both first and last and serves the start slot alone, so an arc given for the
// end slot is discarded.
TEST(olPolyOffsetArc, OneSegmentPathDropsAnEndArc)
{
  const olPolyArc base = OneSegment();
  olPolyOffsetArc figure(base);
  figure.SetEndOffsetArc(ArcOver(*base.Qry_Parts().front(), 20.0), 20.0);
  EXPECT_EQ(figure.Qry_EndOffsetArc(), nullptr);
}
TEST(olPolyOffsetArc, EndArrowsPointAcrossThePathWithEachArcsTransitionAfterIt)
{
  const olPolyArc base = ThreeSegments();
  olPolyOffsetArc figure(base);
  figure.SetEndOffsetArc(ArcOver(*base.Qry_Parts().back(), 35.0), 35.0);
  FakeFigureContext dc;
  HandleList handles;
  // Building handles before Ntfy_BaseChanged adds nothing; the notification is what fills the
  // list, with both end arrows ahead of the transition point.
  figure.Exec_BuildHandles(dc, handles);
  EXPECT_TRUE(handles.empty());
  figure.Ntfy_BaseChanged(dc, handles);
  ASSERT_EQ(handles.size(), 3u);
  EXPECT_EQ(handles[0]->Qry_Position(), figure.Qry_Start());
  EXPECT_EQ(handles[1]->Qry_Position(), figure.Qry_End());
  EXPECT_EQ(handles[2]->Qry_Position(), figure.Qry_EndOffsetArc()->Qry_TransitionPoint());
  EXPECT_EQ(handles[0]->Qry_Cursor(), olPolyOffsetArc::kEndArrowCursor);
  // The path runs along the x axis, so an arrow across it points at pi / 2.
  EXPECT_NEAR(dynamic_cast<const CArrowHandlePoint&>(*handles[0]).Qry_DirectionAngle(), 1.5707963267948966, 1e-9);
  int kind = 0, index = 0;
  double angle = 0.0;
  ASSERT_TRUE(figure.Qry_HandleAt(handles[2]->Qry_Position(), kind, index, angle));
  EXPECT_EQ(kind, olPolyOffsetArc::kTransitionHandle);
  // For a transition handle the index names the arc it belongs to, not its place in the handle
  // list.
  EXPECT_EQ(index, olPolyOffsetArc::kEndArc);
}
}  // namespace
}  // namespace olPolyOffsetArcTests
