/*
 * Checks how stripes and zones are written to an archive and read back, and how a stripe behaves
 * as a figure. A record holds the base line, the user's patterns and the zones; edges are not
 * stored but built again on loading. Some records are put together by hand, so that older
 * versions, unsorted lists and wrong objects can be read as well. The figure tests then move,
 * scale, copy and offset stripes and check that edges, lists and zones keep in step with the base
 * line.
 */
#include "afx/CArchiveException.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/tests/ArchiveBytes.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "markup/XmlCursor.h"
#include "streets/stripes/StripeSvgWriter.h"
#include "streets/stripes/olStrp.h"
#include "streets/stripes/tests/StripeTestSupport.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace {
// A stripe holding every kind and two zones.
olStrp EveryKind()
{
  // Each field differs from pattern to pattern where it can, so mixed-up fields show in the
  // comparison. Starts lie one ninth apart, far enough that loading drops none of them as a
  // sliver.
  olStrp stripe(std::make_unique<olArc>(SPoint(0, 0), SPoint(2000, 0), SPoint(1000, 300)));
  kSPArray patterns;
  for (WORD kind = 0; kind <= 8; ++kind)
    patterns.Add(std::make_unique<kStrpPtrn>(kind / 9.0, kind, static_cast<std::int16_t>(10 + kind), 90.0 + kind,
                                             40.0 + kind, 30.0, kind == 2 ? 5.0 : 0.0, 1));
  stripe.SetPatterns(patterns);
  std::vector<std::unique_ptr<kZone>> zones;
  zones.push_back(std::make_unique<kZone>(300.0, 450.0, 2100.0));
  zones.push_back(std::make_unique<kZone>(1200.0, 1300.0, 2100.0));
  stripe.SetGaps(zones);
  return stripe;
}

// Writes the figure as an object, with its class ahead of the data. Tests that call Serialize
// directly read and write the data without that class.
std::vector<BYTE> Stored(const kFigure& figure)
{
  return StoredBytes([&](CArchive& ar) { ar.WriteObject(&figure); });
}

std::unique_ptr<olStrp> Loaded(const std::vector<BYTE>& bytes)
{
  std::unique_ptr<olStrp> read;
  LoadBytes(bytes, [&](CArchive& ar) { read = ReadOwned<olStrp>(ar); });
  return read;
}

TEST(olStrpStore, AStripeRoundTripsByteForByte)
{
  const olStrp stripe = EveryKind();
  const std::vector<BYTE> bytes = Stored(stripe);
  const std::unique_ptr<olStrp> read = Loaded(bytes);
  ASSERT_TRUE(read);
  // Storing the loaded stripe again compares the fields that the list text leaves out, such as
  // widths and lengths. A field missing from both directions would still pass, which is why the
  // list and the zones are checked separately.
  EXPECT_EQ(Stored(*read), bytes);
  EXPECT_EQ(KindsAndStarts(read->Qry_UserPatterns()), KindsAndStarts(stripe.Qry_UserPatterns()));
  ASSERT_EQ(read->Qry_Zones().size(), 2u);
  EXPECT_EQ(read->Qry_Zones()[1]->Qry_Start(), 1200.0);
  EXPECT_TRUE(read->Qry_Edge1() && read->Qry_Edge2());
  // The record's head: class, version 2, the base line as an object.
  ArchiveBytes head;
  head.NewClass(1, "olStrp").Byte(2).NewClass(1, "olArc");
  // The record must be longer than its head, or the comparison below would read past its end.
  ASSERT_GT(bytes.size(), head.Data().size());
  EXPECT_TRUE(std::equal(head.Data().begin(), head.Data().end(), bytes.begin()));
}

TEST(olStrpStore, LoadingSortsAndDropsSliversButMergesNothing)
{
  const olLn line(SPoint(0, 0), SPoint(1000, 0));
  const kSPArray stored = PatternList({{1, 0.5}, {1, 0.0}, {3, 0.004}, {1, 0.995}});
  const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) {
    ar << BYTE{2};
    ar.WriteObject(&line);
    // Serialize both reads and writes, so it isn't const. The cast is allowed only as long as
    // storing leaves the list unchanged, since the object itself is const.
    const_cast<kSPArray&>(stored).Serialize(ar);
    ar.WriteCount(0);
  });
  olStrp stripe;
  LoadBytes(bytes, [&](CArchive& ar) { stripe.Serialize(ar); });
  EXPECT_EQ(KindsAndStarts(stripe.Qry_UserPatterns()), "3@0 1@0.5");
  // DOUBLESOLID of width 0: edges 10 to either side.
  ASSERT_TRUE(stripe.Qry_Edge1());
  EXPECT_EQ(stripe.Qry_Edge1()->Qry_Start(), SPoint(0, 10));

  // Two equal neighbours stay apart on loading, although applying a kind next to the same kind
  // merges them. A stored file thus keeps the divisions the user made.
  const kSPArray equal = PatternList({{1, 0.0}, {1, 0.5}});
  olStrp neighbours;
  LoadBytes(StoredBytes([&](CArchive& ar) {
              ar << BYTE{2};
              ar.WriteObject(&line);
              const_cast<kSPArray&>(equal).Serialize(ar);
              ar.WriteCount(0);
            }),
            [&](CArchive& ar) { neighbours.Serialize(ar); });
  EXPECT_EQ(KindsAndStarts(neighbours.Qry_UserPatterns()), "1@0 1@0.5");
}

// Version 1 stores the painted list after the user's list and has no zones. The invisible stretch
// from 0.25 therefore exists only in that painted list: painting must not rebuild it, and the
// first edit loses it, after which the next paint gives plain 1@0.
TEST(olStrpStore, AVersionOneRecordPaintsItsStoredListUntilAnEdit)
{
  const TempProfile profile;
  const olLn line(SPoint(0, 0), SPoint(1000, 0));
  const kSPArray user = PatternList({{kStrpPtrn::SINGLESOLID, 0.0}});
  const kSPArray painted = PatternList({{kStrpPtrn::SINGLESOLID, 0.0}, {kStrpPtrn::INVISIBLE, 0.25}});
  const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) {
    ar << BYTE{1};
    ar.WriteObject(&line);
    const_cast<kSPArray&>(user).Serialize(ar);
    const_cast<kSPArray&>(painted).Serialize(ar);
  });
  olStrp stripe;
  LoadBytes(bytes, [&](CArchive& ar) { stripe.Serialize(ar); });
  EXPECT_TRUE(stripe.Qry_Zones().empty());
  EXPECT_EQ(KindsAndStarts(stripe.Qry_DerivedPatterns()), "1@0 0@0.25");
  FakeFigureContext dc;
  stripe.Draw(dc);
  // The second paint makes sure the first one didn't mark the stored list as out of date.
  stripe.Draw(dc);
  EXPECT_EQ(KindsAndStarts(stripe.Qry_DerivedPatterns()), "1@0 0@0.25");
  stripe.SetDashLength(80.0);
  EXPECT_TRUE(stripe.Qry_DerivedPatterns().IsEmpty());
  stripe.Draw(dc);
  EXPECT_EQ(KindsAndStarts(stripe.Qry_DerivedPatterns()), "1@0");
  // Stored again it is a version-2 record without zones.
  EXPECT_EQ(Stored(stripe)[ArchiveBytes().NewClass(1, "olStrp").Data().size()], 2);
}

// The null base line replaces the one the stripe had before, from (5, 5) to (50, 5), with the
// default that ends at (100, 100). Keeping the old line would mix two stripes.
TEST(olStrpStore, ARecordWithoutABaseLineGetsTheDefaultOne)
{
  const kSPArray user = PatternList({{kStrpPtrn::DASH, 0.0}});
  olStrp stripe(SPoint(5, 5), SPoint(50, 5));
  LoadBytes(StoredBytes([&](CArchive& ar) {
              ar << BYTE{2};
              ar.WriteObject(nullptr);
              const_cast<kSPArray&>(user).Serialize(ar);
              ar.WriteCount(0);
            }),
            [&](CArchive& ar) { stripe.Serialize(ar); });
  ASSERT_TRUE(stripe.Qry_Base());
  EXPECT_EQ(stripe.Qry_Base()->Qry_End(), SPoint(100, 100));
}

TEST(olStrpStore, TruncatedRecordsAndForeignObjectsAreRefused)
{
  const std::vector<BYTE> bytes = Stored(EveryKind());
  // Tries every shorter length, from no bytes up to one byte less than the record, so a cut inside
  // any field has to end in an exception and not in a half-read stripe.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_THROW(Loaded(cut), CArchiveException) << size;
  }
  // A zone in the place of the base line.
  const kZone zone(1.0, 2.0, 3.0);
  const std::vector<BYTE> foreign = StoredBytes([&](CArchive& ar) {
    ar << BYTE{2};
    ar.WriteObject(&zone);
  });
  olStrp stripe;
  EXPECT_THROW(LoadBytes(foreign, [&](CArchive& ar) { stripe.Serialize(ar); }), CArchiveException);
}

// The merge flag is set to 1 before storing and comes back as 0, since the record has only the
// start, the end and the length.
TEST(kZoneStore, ThreeDoublesAndNoMergeFlag)
{
  kZone zone(10.0, 20.0, 300.0);
  zone.SetMerge(1);
  const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { ar.WriteObject(&zone); });
  ArchiveBytes expected;
  expected.NewClass(1, "kZone").Double(10.0).Double(20.0).Double(300.0);
  EXPECT_EQ(bytes, expected.Data());
  std::unique_ptr<kZone> read;
  LoadBytes(bytes, [&](CArchive& ar) { read = ReadOwned<kZone>(ar); });
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Qry_Start(), 10.0);
  EXPECT_EQ(read->Qry_End(), 20.0);
  EXPECT_EQ(read->Qry_Length(), 300.0);
  EXPECT_EQ(read->Qry_Merge(), 0);
}

TEST(olStrpFigure, AnswersAsItsBaseLineWithoutEdges)
{
  // This line is 500 long, so its midpoint at distance 250 is (150, 200). The three points tested
  // below lie 0, 8 and 320 units away from it.
  const olLn line(SPoint(0, 0), SPoint(300, 400));
  const olStrp stripe(line);
  EXPECT_EQ(stripe.Qry_Length(), line.Qry_Length());
  EXPECT_EQ(stripe.Qry_PointAtDistance(250.0), line.Qry_PointAtDistance(250.0));
  EXPECT_EQ(stripe.Qry_BoundingRect(), line.Qry_BoundingRect());
  for (const SPoint& p : {SPoint(150, 200), SPoint(160, 200), SPoint(400, 0)}) {
    EXPECT_EQ(stripe.Qry_HitTest(p, 5.0), line.Qry_HitTest(p, 5.0));
    EXPECT_EQ(stripe.Qry_Distance(p), line.Qry_Distance(p));
  }
  EXPECT_EQ(stripe.Qry_Measurements(kFeet, 0), line.Qry_Measurements(kFeet, 0));
  EXPECT_EQ(stripe.Qry_GeometryName(), "outlinestripe");
  EXPECT_EQ(stripe.Qry_Cursor(), 4290);
}

// A width of 100 puts the edges at 50 and -50. A click on the base line between them is no hit,
// while 48 is within the tolerance of the upper edge. The distance is measured to the nearest edge
// as well.
TEST(olStrpFigure, WithEdgesItIsHitAndBoundedByThem)
{
  olStrp stripe(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  stripe.SetSinglePattern(kStrpPtrn(0.0, kStrpPtrn::DOUBLESOLID, 100, 0, 0, 0, 0, 1));
  EXPECT_FALSE(stripe.Qry_HitTest(SPoint(500, 0), 5.0));
  EXPECT_TRUE(stripe.Qry_HitTest(SPoint(500, 48), 5.0));
  EXPECT_EQ(stripe.Qry_Distance(SPoint(500, 0)), 50.0);
  EXPECT_EQ(stripe.Qry_BoundingRect(), SRect::FromPoints(SPoint(0, -50), SPoint(1000, 50)));
}

// A width of 40 keeps the first edge 20 units to the left of the line's direction. Once the end
// moves to (10, 1010) the line runs along the y axis, so left means smaller x and the edge ends at
// (-10, 1010).
TEST(olStrpFigure, MovesAndReshapesCarryTheEdges)
{
  olStrp stripe(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  stripe.SetSinglePattern(kStrpPtrn(0.0, kStrpPtrn::DOUBLESOLID, 40, 0, 0, 0, 0, 1));
  stripe.Exec_Offset(10, 10);
  EXPECT_EQ(stripe.Qry_Edge1()->Qry_Start(), SPoint(10, 30));
  stripe.SetEnd(SPoint(10, 1010));
  EXPECT_EQ(stripe.Qry_Edge1()->Qry_End(), SPoint(-10, 1010));
  // The centre was (10, 510), so the start goes to (0, -500) and the edge to (-20, -500).
  stripe.Exec_MoveCenterTo(SPoint(0, 0));
  EXPECT_EQ(stripe.Qry_Edge1()->Qry_Start(), SPoint(-20, -500));
  // For a stripe this call changes nothing: the start stays where the move above put it.
  stripe.SetEndsFrom(olLn(SPoint(7, 7), SPoint(8, 8)));
  EXPECT_EQ(stripe.Qry_Start(), SPoint(0, -500));
  // Width and base line double together, so the edge lies 40 from the new start at (0, -1000).
  stripe.Exec_Scale(2.0);
  EXPECT_EQ(stripe.Qry_UserPatterns().GetAt(0).Qry_Width(), 80);
  EXPECT_EQ(stripe.Qry_Edge1()->Qry_Start(), SPoint(-40, -1000));
}

// Scaling keeps the painted list and scales it like the user's, where other edits empty it. The
// zone from 100 to 200 on 1000 units becomes 50 to 100 on 500. The allowance returns to 0 and is
// worked out again by the next paint.
TEST(olStrpFigure, ScalingScalesListsAndZonesAndResetsTheAllowance)
{
  olStrp stripe(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  stripe.SetSinglePattern(kStrpPtrn(0.0, kStrpPtrn::DASH, 4, 100, 50, 100, 0, 1));
  std::vector<std::unique_ptr<kZone>> zones;
  zones.push_back(std::make_unique<kZone>(100.0, 200.0, 1000.0));
  stripe.SetGaps(zones);
  FakeFigureContext dc;
  stripe.Draw(dc);
  // Without a value other than 0 before scaling, the check for 0 afterwards would prove nothing.
  ASSERT_NE(stripe.Qry_DrawAllowance(), 0);
  stripe.Exec_Scale(0.5);
  EXPECT_EQ(stripe.Qry_DrawAllowance(), 0);
  EXPECT_EQ(stripe.Qry_UserPatterns().GetAt(0).Qry_Dash(), 50.0);
  EXPECT_EQ(stripe.Qry_DerivedPatterns().GetAt(0).Qry_Dash(), 50.0);
  EXPECT_EQ(stripe.Qry_Zones()[0]->Qry_End(), 100.0);
  EXPECT_EQ(stripe.Qry_Zones()[0]->Qry_Length(), 500.0);
}

TEST(olStrpFigure, ConstructionsCopiesAndOffsets)
{
  const olStrp straight(SPoint(0, 0), SPoint(100, 0), SPoint(50, 80));
  const auto* arc = dynamic_cast<const olArc*>(straight.Qry_Base());
  ASSERT_TRUE(arc);
  // The third point, (50, 80), is not on the way from (0, 0) to (100, 0), yet the arc comes out
  // straight.
  EXPECT_TRUE(arc->Qry_IsStraight());
  EXPECT_EQ(KindsAndStarts(straight.Qry_UserPatterns()), "1@0");

  olStrp zoned(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  std::vector<std::unique_ptr<kZone>> zones;
  zones.push_back(std::make_unique<kZone>(100.0, 200.0, 1000.0));
  zoned.SetGaps(zones);
  // A copy takes the user's patterns but neither the zones nor the painted list, so a caller who
  // needs gaps in the copy has to set them again.
  const olStrp copy(zoned);
  EXPECT_TRUE(copy.Qry_Zones().empty());
  EXPECT_TRUE(copy.Qry_DerivedPatterns().IsEmpty());
  EXPECT_EQ(KindsAndStarts(copy.Qry_UserPatterns()), "1@0");
  const std::unique_ptr<kFigure> clone = zoned.Clone();
  EXPECT_TRUE(dynamic_cast<olStrp*>(clone.get()));

  zoned.SetSinglePattern(kStrpPtrn(0.0, kStrpPtrn::DASH, 0, 10, 10, 10, 0, 1));
  // The offset stripe starts with the default solid pattern; the dash set just above is not
  // carried over.
  const std::unique_ptr<outlineFigure> offset = zoned.Qry_Offset(30.0);
  const auto* offsetStripe = dynamic_cast<const olStrp*>(offset.get());
  ASSERT_TRUE(offsetStripe);
  EXPECT_EQ(offsetStripe->Qry_Start(), SPoint(0, 30));
  EXPECT_EQ(KindsAndStarts(offsetStripe->Qry_UserPatterns()), "1@0");

  zoned.Exec_ReleaseCache(0);
  EXPECT_TRUE(zoned.Qry_DerivedPatterns().IsEmpty());
}

TEST(olStrpFigure, TheSvgElementGoesThroughTheInstalledWriter)
{
  olStrp stripe(SPoint(0, 0), SPoint(100, 0));
  const olStrp* written = nullptr;
  // The writer is shared by all stripes, and the call returns the one it replaces. It must be put
  // back before the test ends, because the lambda refers to a local variable.
  const StripeSvgWriter previous = SetStripeSvgWriter(StripeSvgWriter{
      [&](olStrp& s, XmlCursor&, int, int) {
        written = &s;
        // Shows that the writer gets the stripe itself and may change it; with a copy, the
        // allowance of 7 would not be seen below.
        s.SetDrawAllowance(7);
      },
  });
  XmlCursor svg;
  stripe.SvgWrite(svg, 0, 0);
  SetStripeSvgWriter(previous);
  EXPECT_EQ(written, &stripe);
  EXPECT_EQ(stripe.Qry_DrawAllowance(), 7);
}
}  // namespace
