/*
 * Pins how an olOffsetArc turns a base arc, an offset, a ratio and a position into an outline of
 * either one part or four: a lead-in, two opposite arcs, and a lead-out on the other side of the
 * base. The expected numbers come from two relations, a transition radius of 2 * offset * ratio
 * and a position measured as a fraction of the base. Most tests share one straight base of length
 * 1000, so coordinates can be checked by hand. Handle tests first ask the figure for a handle's
 * kind, index and angle, then feed these back into the move. Storage tests compare exact bytes and
 * check that bad values are tamed on loading.
 */
#include "geometry/figures/outline/olOffsetArc.h"

#include "geometry/figures/handles/CArrowHandlePoint.h"
#include "geometry/figures/tests/ArchiveBytes.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "geometry/figures/tests/FigureChecks.h"
#include "geometry/kDgmScale.h"
#include "tests/support/FakeStringTable.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

namespace olOffsetArcTests {
namespace {
const olArc kStraightBase(SPoint(0, 0), SPoint(1000, 0), olArc::kStraight, SPoint());

// The radius of a curved outline segment.
std::int32_t RadiusOf(const olPolyArc& outline, std::size_t index)
{
  // The checked at() throws on a missing part, so a wrong part count shows as a test failure
  // instead of a read past the end.
  return outline.Qry_Parts().at(index)->Qry_Radius();
}

TEST(olOffsetArc, OffsetsUnderTenBecomeNoShift)
{
  // Both signs are tried because the limit applies to the magnitude. The result is exactly 0.0 and
  // the outline is the bare base, with radius 0 and the transition point on the base at 0.5 * 1000
  // = 500.
  for (const double offset : {9.9, -9.9}) {
    const olOffsetArc figure(kStraightBase, offset, 1.33, 0.5);
    EXPECT_EQ(figure.Qry_OffsetValue(), 0.0) << offset;
    EXPECT_FALSE(figure.Qry_HasWidth()) << offset;
    ASSERT_EQ(figure.Qry_Outline().Qry_Parts().size(), 1u) << offset;
    EXPECT_EQ(figure.Qry_Start(), SPoint(0, 0)) << offset;
    EXPECT_EQ(figure.Qry_End(), SPoint(1000, 0)) << offset;
    EXPECT_EQ(figure.Qry_TransitionRadius(), 0) << offset;
    EXPECT_EQ(figure.Qry_TransitionPoint(), SPoint(500, 0)) << offset;
  }
}

TEST(olOffsetArc, StraightBaseShiftsThroughTwoReverseArcs)
{
  const olOffsetArc figure(kStraightBase, 20.0, 1.33, 0.5);
  EXPECT_TRUE(figure.Qry_HasWidth());
  // The whole shift is 2 * 20 = 40, and 40 * 1.33 = 53.2 is held as the integer 53.
  EXPECT_EQ(figure.Qry_TransitionRadius(), 53);
  const olPolyArc& outline = figure.Qry_Outline();
  ASSERT_EQ(outline.Qry_Parts().size(), 4u);
  EXPECT_EQ(figure.Qry_Start(), SPoint(0, -20));
  EXPECT_EQ(figure.Qry_End(), SPoint(1000, 20));
  EXPECT_EQ(figure.Qry_TransitionPoint(), SPoint(500, 0));
  // The two arcs must share the point on the base where the shift changes sides, or the outline
  // would have a gap in its middle.
  EXPECT_EQ(outline.Qry_Parts()[1]->Qry_End(), SPoint(500, 0));
  EXPECT_EQ(outline.Qry_Parts()[2]->Qry_Start(), SPoint(500, 0));
  // The arcs are built on integer points, so the radius they report may differ by one unit from
  // the nominal 53.
  EXPECT_NEAR(RadiusOf(outline, 1), 53, 1);
  EXPECT_NEAR(RadiusOf(outline, 2), 53, 1);
  // The first turn bends left (counter-clockwise) toward the far side, the second back.
  EXPECT_EQ(outline.Qry_Parts()[1]->Qry_Type(), olArc::kCounterClockwise);
  EXPECT_EQ(outline.Qry_Parts()[2]->Qry_Type(), olArc::kClockwise);
  EXPECT_TRUE(outline.Qry_Parts()[0]->Qry_IsStraight());
  EXPECT_EQ(outline.Qry_Parts()[0]->Qry_End().y, -20);
  EXPECT_EQ(outline.Qry_Parts()[3]->Qry_Start().y, 20);
}

TEST(olOffsetArc, ShiftTooLargeForTheChordIsReducedKeepingItsSide)
{
  const olArc shortBase(SPoint(0, 0), SPoint(100, 0), olArc::kStraight, SPoint());
  for (const double sign : {1.0, -1.0})
    for (const double ratio : {1.33, -1.33}) {
      const olOffsetArc figure(shortBase, sign * 100.0, ratio, 0.5);
      // The reduced offset makes the radius equal half the chord: 50 / (2 * 1.33) is about 18.8.
      // Only the magnitude of the ratio counts, while the sign of the offset survives because it
      // decides which side each end lies on.
      EXPECT_DOUBLE_EQ(figure.Qry_OffsetValue(), sign * 50.0 / (2.0 * 1.33)) << sign << " " << ratio;
    }
}

TEST(olOffsetArc, PositionStaysWhereTheTransitionFitsTheBase)
{
  struct Case {
    const char* name;
    double position;
    double held;
  };
  // The transition needs its radius of 53 free on both sides, so on a base of 1000 the position is
  // held between 53 / 1000 = 0.053 and 1 - 0.053 = 0.947. The integer radius is used here, not
  // 53.2.
  const Case cases[] = {
      {"before the first fit", 0.01, 0.053},
      {"past the last fit", 0.99, 0.947},
      {"inside", 0.3, 0.3},
  };
  for (const Case& c : cases) {
    const olOffsetArc figure(kStraightBase, 20.0, 1.33, c.position);
    EXPECT_DOUBLE_EQ(figure.Qry_Position(), c.held) << c.name;
  }
}

TEST(olOffsetArc, DraggingTheTransitionSetsThePositionAlongTheBase)
{
  olOffsetArc figure(kStraightBase, 20.0, 1.33, 0.5);
  int kind = 0, index = -1;
  double angle = 0.0;
  // The hit test fills kind, index and angle, and the move needs the same three values to know
  // what is being dragged.
  ASSERT_TRUE(figure.Qry_HandleAt(SPoint(500, 0), kind, index, angle));
  EXPECT_EQ(kind, olOffsetArc::kTransitionHandle);
  figure.Exec_MoveHandle(SPoint(300, 0), kind, index, angle);
  // The dragged point lies 300 along the base of 1000, which gives 0.3.
  EXPECT_DOUBLE_EQ(figure.Qry_Position(), 0.3);
  EXPECT_EQ(figure.Qry_TransitionPoint(), SPoint(300, 0));
}

TEST(olOffsetArc, DraggingAnEndSideMovesThatSideAndKeepsTheOther)
{
  olOffsetArc figure(kStraightBase, 20.0, 1.33, 0.5);
  int kind = 0, index = -1;
  double angle = 0.0;
  ASSERT_TRUE(figure.Qry_ExtraHandleAt(figure.Qry_EndSideHandle(), kind, index, angle));
  EXPECT_EQ(kind, olOffsetArc::kEndSideHandle);
  figure.Exec_MoveHandle(SPoint(900, 60), kind, index, angle);
  // The start side keeps its 20 and the end side now lies 60 from the old base, so the whole shift
  // is 80 and the offset is half of it, 40. The start can only stay at -20 if the base itself
  // moves to y = 20, midway between the sides.
  EXPECT_DOUBLE_EQ(figure.Qry_OffsetValue(), 40.0);
  EXPECT_EQ(figure.Qry_Start(), SPoint(0, -20));
  EXPECT_EQ(figure.Qry_End(), SPoint(1000, 60));
}

TEST(olOffsetArc, SideDragNeedingMoreThanAThirdOfTheChordIsRefused)
{
  olOffsetArc figure(kStraightBase, 20.0, 1.33, 0.5);
  // (20 + 300) / 2 = 160, and 2 * 1.33 * 160 exceeds 1000 / 3.
  figure.Exec_MoveHandle(SPoint(900, 300), olOffsetArc::kEndSideHandle, 0, 0.0);
  // A side drag that does not fit leaves the figure as it was, unlike the constructor, which
  // reduces an offset that is too large.
  EXPECT_DOUBLE_EQ(figure.Qry_OffsetValue(), 20.0);
  EXPECT_EQ(figure.Qry_End(), SPoint(1000, 20));
}

TEST(olOffsetArc, ClampAboveTheOffsetRemovesTheShift)
{
  olOffsetArc figure(kStraightBase, 20.0, 1.33, 0.5);
  // The argument acts as a minimum: 20 passes a limit of 15 unchanged, but under a limit of 25 the
  // shift is dropped to 0 rather than raised to 25.
  figure.Exec_ClampOffset(15.0);
  EXPECT_DOUBLE_EQ(figure.Qry_OffsetValue(), 20.0);
  figure.Exec_ClampOffset(25.0);
  EXPECT_EQ(figure.Qry_OffsetValue(), 0.0);
  EXPECT_EQ(figure.Qry_Outline().Qry_Parts().size(), 1u);
}

TEST(olOffsetArc, TightCurvedBaseWithALargeShiftEndsInTheBaseItself)
{
  // Nearly a half circle of radius 69: the centre lines of the transition arcs (radii 126 and 11,
  // or 112 and 25) have no points twice the transition radius apart.
  const olArc tight(SPoint(-69, 0), SPoint(69, 0), SPoint(0, 68));
  // Guards the premise: if the three points gave a straight arc, the single-part result below
  // would prove nothing about curved bases.
  ASSERT_FALSE(tight.Qry_IsStraight());
  struct Case {
    double offset;
    double ratio;
  };
  // The chord is 138, so both offsets are first cut until the radius is 69: 25 becomes 69 / 6 =
  // 11.5, and 60 becomes about 25.9. The centre lines then reach at most 126 + 11 = 137 or 112 +
  // 25 = 137 apart, short of the 138 needed.
  for (const Case c : {Case{25.0, 3.0}, Case{60.0, 1.33}}) {
    const olOffsetArc figure(tight, c.offset, c.ratio, 0.5);
    ASSERT_EQ(figure.Qry_Outline().Qry_Parts().size(), 1u) << c.offset;
    EXPECT_EQ(figure.Qry_Start(), tight.Qry_Start()) << c.offset;
    EXPECT_EQ(figure.Qry_End(), tight.Qry_End()) << c.offset;
    EXPECT_EQ(figure.Qry_TransitionRadius(), 0) << c.offset;
    EXPECT_EQ(figure.Qry_TransitionPoint(), tight.Qry_MidPoint()) << c.offset;
  }
}

TEST(olOffsetArc, CurvedBaseWithRoomShiftsThroughFourSegments)
{
  const olArc wide(SPoint(-1000, 0), SPoint(1000, 0), SPoint(0, 300));
  const olOffsetArc figure(wide, 30.0, 1.33, 0.5);
  ASSERT_EQ(figure.Qry_Outline().Qry_Parts().size(), 4u);
  // Each end lies the offset away from the base's end, and the tolerance of 1.5 absorbs rounding
  // to integer coordinates on a slanted direction.
  EXPECT_NEAR(SPoint::Distance(figure.Qry_Start(), wide.Qry_Start()), 30.0, 1.5);
  EXPECT_NEAR(SPoint::Distance(figure.Qry_End(), wide.Qry_End()), 30.0, 1.5);
}

TEST(olOffsetArc, BuildsBaseHandlesThenTransitionAndSideArrows)
{
  const olOffsetArc figure(kStraightBase, 20.0, 1.33, 0.5);
  FakeFigureContext dc;
  HandleList handles;
  figure.Exec_BuildHandles(dc, handles);
  // The base contributes the first three handles, so the figure's own arrows start at index 3. The
  // loop below depends on that order.
  ASSERT_EQ(handles.size(), 6u);
  const int cursors[] = {olOffsetArc::kTransitionCursor, olOffsetArc::kSideArrowCursor, olOffsetArc::kSideArrowCursor};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto* arrow = dynamic_cast<const CArrowHandlePoint*>(handles[3 + i].get());
    ASSERT_NE(arrow, nullptr) << i;
    EXPECT_EQ(arrow->Qry_Cursor(), cursors[i]) << i;
  }
  EXPECT_EQ(handles[3]->Qry_Position(), SPoint(500, 0));
  // The side arrows sit on the shifted sides, not on the base: 125 is an eighth of the chord from
  // the start, and 875 is the same distance from the end.
  EXPECT_EQ(handles[4]->Qry_Position(), SPoint(125, -20));
  EXPECT_EQ(handles[5]->Qry_Position(), SPoint(875, 20));
  // Across the base: the start-side arrow points up, the end-side arrow down.
  EXPECT_NEAR(dynamic_cast<const CArrowHandlePoint&>(*handles[4]).Qry_DirectionAngle(), 1.5707963267948966, 1e-9);
  EXPECT_NEAR(dynamic_cast<const CArrowHandlePoint&>(*handles[5]).Qry_DirectionAngle(), 4.71238898, 1e-6);
}

TEST(olOffsetArc, MeasurementIsTheWholeShift)
{
  FakeStringTable strings;
  strings.Set(5404, "Offset");
  const kDgmScale scale;
  std::ostringstream shifted;
  olOffsetArc(kStraightBase, 20.0, 1.33, 0.5).Exec_WriteMeasurements(shifted, scale);
  // The text reports the distance between the two sides, 2 * 20 = 40, not the stored offset. With
  // no shift nothing is written, not even the label.
  EXPECT_EQ(shifted.str(), "Offset: " + scale.FormatLength(40));
  std::ostringstream plain;
  olOffsetArc(kStraightBase, 0.0, 1.33, 0.5).Exec_WriteMeasurements(plain, scale);
  EXPECT_EQ(plain.str(), "");
}

TEST(olOffsetArc, OffsetAndFlipMoveTheDerivedPointsWithoutRebuilding)
{
  olOffsetArc figure(kStraightBase, 20.0, 1.33, 0.5);
  figure.Exec_Offset(10, 5);
  // The transition point and the ends move with the figure: (500, 0) goes to (510, 5), and
  // flipping about y = 0 then negates only y.
  EXPECT_EQ(figure.Qry_TransitionPoint(), SPoint(510, 5));
  EXPECT_EQ(figure.Qry_Start(), SPoint(10, -15));
  figure.Exec_FlipVertAbout(0);
  EXPECT_EQ(figure.Qry_TransitionPoint(), SPoint(510, -5));
  EXPECT_EQ(figure.Qry_Start(), SPoint(10, 15));
  EXPECT_DOUBLE_EQ(figure.Qry_OffsetValue(), 20.0);
}

TEST(olOffsetArc, StoredFormIsTheLayoutAndAnyVersionByteLoads)
{
  // The version byte is followed by the same record that a straight olArc has inside a stored
  // olPolyArc, then by offset, ratio and position. No outline is stored.
  const auto layout = [](std::uint8_t version) {
    return ArchiveBytes()
        .Byte(version)
        .Byte(2)
        .ShortPoint(0, 0)
        .ShortPoint(1000, 0)
        .Byte(0)
        .Double(20.0)
        .Double(1.33)
        .Double(0.5);
  };
  olOffsetArc figure(kStraightBase, 20.0, 1.33, 0.5);
  EXPECT_EQ(Stored(figure), layout(1).Data());
  olOffsetArc loaded;
  Load(loaded, layout(7).Data());
  // Four parts after loading show that the outline is rebuilt from the stored values.
  EXPECT_EQ(loaded.Qry_Outline().Qry_Parts().size(), 4u);
  EXPECT_EQ(loaded.Qry_End(), SPoint(1000, 20));
}

TEST(olOffsetArc, StoredValuesThatAreNotNumbersLoadAsDefaults)
{
  olOffsetArc loaded;
  Load(loaded, ArchiveBytes()
                   .Byte(1)
                   .Byte(2)
                   .ShortPoint(0, 0)
                   .ShortPoint(1000, 0)
                   .Byte(0)
                   .Double(std::nan(""))
                   .Double(INFINITY)
                   .Double(std::nan(""))
                   .Data());
  // NaN and infinity would spread through every later computation, so each is replaced on its own:
  // the offset by no shift, the other two by their named defaults.
  EXPECT_EQ(loaded.Qry_OffsetValue(), 0.0);
  EXPECT_DOUBLE_EQ(loaded.Qry_TransitionRatio(), olOffsetArc::kDefaultRatio);
  EXPECT_DOUBLE_EQ(loaded.Qry_Position(), olOffsetArc::kDefaultPosition);
}
TEST(olOffsetArc, HugeStoredOffsetIsReducedToFitTheChord)
{
  for (const double sign : {1.0, -1.0}) {
    olOffsetArc loaded;
    Load(loaded, ArchiveBytes()
                     .Byte(1)
                     .Byte(2)
                     .ShortPoint(0, 0)
                     .ShortPoint(1000, 0)
                     .Byte(0)
                     .Double(sign * 1e300)
                     .Double(1.33)
                     .Double(0.5)
                     .Data());
    // A finite value takes the reducing path, not the default one: half the chord is 500, and 500
    // / 2.66 is about 188, with the sign kept.
    EXPECT_DOUBLE_EQ(loaded.Qry_OffsetValue(), sign * 500.0 / (2.0 * 1.33)) << sign;
  }
}
}  // namespace
}  // namespace olOffsetArcTests
