/*
 * Checks where the markers of a triangulation net lie and what that place depends on, along with
 * labels, print bits and copies. A marker is given two reference point identifiers and two
 * distances in metres, not a position; Locate works the position out from the net it is handed.
 * Scaling, moving or copying a net must therefore keep its points, identifiers and unit scale in
 * step. No test here paints, so the results come from the geometry and not from stored boxes.
 */
#include "drawing/drawings/kDrawing.h"
#include "geometry/SMatrix.h"
#include "measure/triangulation/tests/TriangNetFixture.h"
#include "shapes/events/kBroadcastResources.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace triang_net_locate_test {
using triang_net_fixture::kCentimetres;
using triang_net_fixture::TriangNetTest;

// With A at (0, 0), B at (1000, 0) and radii of 600 and 800, the crossing lies (600² - 800² +
// 1000²) / (2 * 1000) = 360 along AB and sqrt(600² - 360²) = 480 away from it. The shaded flag
// only chooses the side.
TEST_F(TriangNetTest, AMarkerLiesWhereTheTwoCirclesCrossOnTheSideItsFlagNames)
{
  struct Case {
    const char* name;
    double fromA;
    double fromB;
    bool shaded;
    bool located;
    SPoint expected;
  };
  // Touching circles count as a failure: 500 + 500 is exactly the 1000 between the points. Radii
  // of 100 and 2000 never meet, as 2000 - 100 is more than 1000, and 200 + 300 falls short of it.
  // Without truncation, 600.9 and 800.9 would give a height of about 481 instead of 480.
  const Case cases[] = {
      {"6 m and 8 m, unshaded: right of A -> B", 6.0, 8.0, false, true, SPoint(360, -480)},
      {"6 m and 8 m, shaded: left of A -> B", 6.0, 8.0, true, true, SPoint(360, 480)},
      {"5 m and 5 m touch in one point", 5.0, 5.0, false, false, SPoint()},
      {"1 m and 20 m: one circle holds the other", 1.0, 20.0, false, false, SPoint()},
      {"2 m and 3 m lie apart", 2.0, 3.0, false, false, SPoint()},
      {"radii truncated: 6.009 m and 8.009 m are 600 and 800", 6.009, 8.009, false, true, SPoint(360, -480)},
      {"a distance that is no number", std::nan(""), 8.0, false, false, SPoint()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kMarkerTrPt& marker = AddMarker(c.fromA, c.fromB, c.shaded);
    // A start value that no case expects shows whether a failed Locate wrote to its output.
    SPoint at(-1, -1);
    EXPECT_EQ(marker.Locate(*m_net, at), c.located);
    if (c.located)
      EXPECT_EQ(at, c.expected);
    else
      EXPECT_EQ(at, SPoint(-1, -1)) << "nothing written";
  }
}

TEST_F(TriangNetTest, AMarkerWithoutItsReferencePointsOrAUnitScaleIsNotLocated)
{
  SPoint at;
  // No point has the identifier 99. It is tried in each place in turn, so one valid reference is
  // not enough.
  EXPECT_FALSE(AddMarkerTo(*m_net, m_a, 6.0, 99, 8.0, false, "gone").Locate(*m_net, at));
  EXPECT_FALSE(AddMarkerTo(*m_net, 99, 6.0, m_b, 8.0, false, "gone").Locate(*m_net, at));

  // A net made without a drawing scale has unit scale 0, and adding points does not set one. Both
  // references exist here, so the missing scale alone makes Locate fail.
  kTriangNet unscaled;
  EXPECT_EQ(unscaled.Qry_UnitScale(), 0);
  unscaled.AddRefPoint(std::make_unique<kRefPt>(SPoint(0, 0)));
  unscaled.AddRefPoint(std::make_unique<kRefPt>(SPoint(1000, 0)));
  std::vector<DWORD> ids;
  unscaled.Qry_RefPtIds(ids);
  EXPECT_FALSE(AddMarkerTo(unscaled, ids[0], 6.0, ids[1], 8.0, false, "1").Locate(unscaled, at));
}

TEST_F(TriangNetTest, TheUnitScaleIsOneMetreAtTheDrawingScaleAndFollowsScaling)
{
  EXPECT_EQ(m_net->Qry_UnitScale(), 100);
  const kMarkerTrPt& marker = AddMarker(6.0, 8.0);

  m_net->Exec_Scale(1.0);
  EXPECT_EQ(m_net->Qry_UnitScale(), 100);

  m_net->Exec_Scale(2.0);
  EXPECT_EQ(m_net->Qry_UnitScale(), 200);
  SPoint at;
  ASSERT_TRUE(marker.Locate(*m_net, at));
  EXPECT_EQ(at, SPoint(720, -960)) << "the same relative place";

  SMatrix shift;
  shift.SetTranslation(300, -50);
  m_net->Exec_Transform(shift);
  EXPECT_EQ(m_net->Qry_UnitScale(), 200) << "a move keeps the length";
  ASSERT_TRUE(marker.Locate(*m_net, at));
  EXPECT_EQ(at, SPoint(1020, -1010));

  // The length measured is the diagonal of a 10000 by 10000 square, 14142.1 units. At 200 units to
  // the metre that is 70.71 m, the divisor used below. Cutting off the fraction instead of
  // rounding would give 66.
  SMatrix third;
  third.SetScaling(1.0 / 3.0, 1.0 / 3.0, SPoint(0, 0));
  m_net->Exec_Transform(third);
  // (10000, 10000) becomes (3333, 3333): 4713.6 / 70.71 = 66.66, rounded to 67.
  EXPECT_EQ(m_net->Qry_UnitScale(), 67);
}

TEST_F(TriangNetTest, TheScaleChangeOfANamedDrawingAndTheEndOfADragRecomputeTheUnitScale)
{
  const kDgmScale halfMetres(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 50);
  kDrawing drawing("Scene", halfMetres);
  // The new scale is read from the drawing that comes with the broadcast, so without a drawing the
  // net keeps the scale it has.
  kBroadcastResources anonymous;
  m_net->Ntfy_broadcast("SCALE_POST_CHANGE", "", anonymous);
  EXPECT_EQ(m_net->Qry_UnitScale(), 100) << "no drawing named";
  kBroadcastResources named;
  named.drawing = &drawing;
  m_net->Ntfy_broadcast("SCALE_POST_CHANGE", "", named);
  EXPECT_EQ(m_net->Qry_UnitScale(), 50);
}

TEST_F(TriangNetTest, ReferencePointsAreLabelledAToZInPlacingOrder)
{
  // The fixture has already placed A and B, so these 25 points bring the net to 27, one more than
  // there are letters.
  for (int i = 2; i < 27; ++i)
    m_net->AddRefPoint(std::make_unique<kRefPt>(SPoint(i * 100, 0)));
  std::vector<DWORD> ids;
  m_net->Qry_RefPtIds(ids);
  ASSERT_EQ(ids.size(), 27u);
  std::string label;
  m_net->Qry_RefPtLabel(label, ids[0]);
  EXPECT_EQ(label, "A");
  m_net->Qry_RefPtLabel(label, ids[25]);
  EXPECT_EQ(label, "Z");
  m_net->Qry_RefPtLabel(label, ids[26]);
  EXPECT_EQ(label, "") << "the 27th has no letter";
  m_net->Qry_RefPtLabel(label, 999);
  EXPECT_EQ(label, "");
  EXPECT_EQ(m_net->Qry_RefPtIdByLabel("B"), ids[1]);
  // An identifier of 0 means that no point was found.
  EXPECT_EQ(m_net->Qry_RefPtIdByLabel("b"), 0u) << "exact match";
  // An empty label is matched like any other, so once the letters run out a nonzero answer does
  // not prove that the point has a letter.
  EXPECT_EQ(m_net->Qry_RefPtIdByLabel(""), ids[26]) << "the first with that label";
  EXPECT_EQ(m_net->Qry_RefPtIdByLabel("AB"), 0u);
}

TEST_F(TriangNetTest, TheNearestMarkerIsTheNearestLocatedOneAndTheFirstOnTies)
{
  SPoint nearest(7, 7);
  // This marker cannot be located, so the net has a marker but no nearest one, and the output must
  // stay untouched.
  AddMarker(1.0, 20.0);
  EXPECT_FALSE(m_net->Qry_NearestMarker(SPoint(0, 0), nearest));
  EXPECT_EQ(nearest, SPoint(7, 7));

  AddMarker(6.0, 8.0, false);  // (360, -480)
  AddMarker(6.0, 8.0, true);   // (360, 480)
  // Both markers are 480 units from (360, 0).
  ASSERT_TRUE(m_net->Qry_NearestMarker(SPoint(360, 0), nearest));
  EXPECT_EQ(nearest, SPoint(360, -480)) << "a tie keeps the first";
  ASSERT_TRUE(m_net->Qry_NearestMarker(SPoint(0, 400), nearest));
  EXPECT_EQ(nearest, SPoint(360, 480));
  // Asked as a snap source, the net gives the position of its nearest marker too.
  const IFieldSnapSource& source = *m_net;
  ASSERT_TRUE(source.Qry_SnapPoint(SPoint(400, -400), nearest));
  EXPECT_EQ(nearest, SPoint(360, -480));
}

TEST_F(TriangNetTest, ANewNetTakesItsPrintBitsFromTheSettingAndItsPointAsA)
{
  for (const char* setting : {"0", "1"}) {
    SCOPED_TRACE(setting);
    // The profile must be in place before the nets are made, because they take their print bits
    // from it on construction.
    const TempProfile profile(std::string("[PrintMeasurements]\nInclFmMarkers=") + setting + "\n");
    const DWORD bits = setting[0] == '1' ? 3u : 0u;
    kTriangNet net(std::make_unique<kRefPt>(SPoint(5, 6)), kCentimetres);
    EXPECT_EQ(net.Qry_NetFlags(), bits);
    EXPECT_EQ(net.Qry_Flag(kTriangNet::kFlagSet, 3), bits);
    EXPECT_EQ(net.Qry_UnitScale(), 100);
    ASSERT_EQ(net.Qry_RefPtCount(), 1u);
    EXPECT_EQ(net.Qry_RefPtIdByLabel("A"), 1u);
    const kTriangNet made;
    EXPECT_EQ(made.Qry_NetFlags(), bits);
    EXPECT_EQ(made.Qry_UnitScale(), 0);
    EXPECT_EQ(made.Qry_RefPtCount(), 0u);
  }
}

TEST_F(TriangNetTest, TheBroadcastsSetBothPrintBits)
{
  // The setting is 1 so that OPTCHANGE, sent below with the data "0", shows that it follows the
  // profile and not its data.
  const TempProfile profile("[PrintMeasurements]\nInclFmMarkers=1\n");
  kBroadcastResources resources;
  struct Case {
    const char* key;
    const char* data;
    DWORD before;
    DWORD after;
  };
  // FMPRINT_MARKERS sets both bits for "1" and clears both for the other data tried, whatever they
  // were before: 1 becomes 3, not 2. The last two keys leave the bits alone.
  const Case cases[] = {
      {"FMPRINT_MARKERS", "1", 0, 3}, {"FMPRINT_MARKERS", "0", 3, 0}, {"FMPRINT_MARKERS", "yes", 3, 0},
      {"FMPRINT_MARKERS", "1", 1, 3}, {"OPTCHANGE", "0", 0, 3},       {"SCALE_POST_CHANGE", "", 2, 2},
      {"RECALC", "1", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.data);
    // SetFlag with true only adds bits, so both are cleared first; otherwise the result of one
    // case would leak into the next.
    m_net->SetFlag(kTriangNet::kFlagSet, 3, false);
    m_net->SetFlag(kTriangNet::kFlagSet, c.before, true);
    m_net->Ntfy_broadcast(c.key, c.data, resources);
    EXPECT_EQ(m_net->Qry_NetFlags(), c.after);
  }
}

TEST_F(TriangNetTest, ACopyCarriesIdentifiersLabelsAndTheLastIdentifierAndStartsAfresh)
{
  m_net->AddRefPoint(std::make_unique<kRefPt>(SPoint(500, 500)));
  // Editing belongs to the net being edited and comes back as 0 in the copy, while the highlighted
  // point set next is carried over.
  m_net->SetEditing(1);
  m_net->SetPropertyInt(kTriangNet::kPropHighlightFirst, static_cast<int>(m_a));
  AddMarker(6.0, 8.0, true, "E1").SetProperty(30, "kept");
  m_net->SetFlag(kTriangNet::kFlagSet, 2, true);

  const std::unique_ptr<kShape> clone = m_net->Clone();
  auto* copy = dynamic_cast<kTriangNet*>(clone.get());
  ASSERT_NE(copy, nullptr);
  // Markers find their points by identifier, so a copy that numbered its points anew would lose
  // its markers' references.
  std::vector<DWORD> copied;
  copy->Qry_RefPtIds(copied);
  EXPECT_EQ(copied, (std::vector<DWORD>{m_a, m_b, 3}));
  EXPECT_EQ(copy->Qry_RefPoints().Qry_LastId(), 3u);
  EXPECT_EQ(copy->Qry_RefPtIdByLabel("B"), m_b);
  EXPECT_EQ(copy->Qry_RefPtIdByLabel("C"), 3u);
  EXPECT_EQ(copy->Qry_UnitScale(), 100);
  EXPECT_EQ(copy->Qry_NetFlags(), m_net->Qry_NetFlags());
  EXPECT_EQ(copy->Qry_Editing(), 0u);
  EXPECT_EQ(copy->Qry_PropertyInt(kTriangNet::kPropHighlightFirst), static_cast<int>(m_a));
  std::vector<kMarkerTrPt*> markers;
  copy->Qry_Markers(markers);
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0]->GetName(), "E1");
  EXPECT_TRUE(markers[0]->Qry_Shaded());
  EXPECT_EQ(markers[0]->Qry_Property(30), "kept");
  SPoint at;
  ASSERT_TRUE(markers[0]->Locate(*copy, at));
  EXPECT_EQ(at, SPoint(360, 480));

  kTriangNet assigned;
  assigned = *copy;
  EXPECT_EQ(assigned.Qry_RefPtIdByLabel("A"), m_a);
  // Assigned to itself, through another name as a caller would, the net keeps its points and markers.
  const kTriangNet& same = assigned;
  assigned = same;
  // An assignment that emptied its own lists before reading the source would leave nothing to find
  // here.
  std::vector<DWORD> kept;
  assigned.Qry_RefPtIds(kept);
  EXPECT_EQ(kept, (std::vector<DWORD>{m_a, m_b, 3}));
  EXPECT_EQ(assigned.Qry_RefPtIdByLabel("B"), m_b);
  std::vector<kMarkerTrPt*> keptMarkers;
  assigned.Qry_Markers(keptMarkers);
  ASSERT_EQ(keptMarkers.size(), 1u);
  EXPECT_EQ(keptMarkers[0]->GetName(), "E1");
}

TEST(kTriangPointsTest, ClonesOfPointsKeepWhatTheirClassKeeps)
{
  kRefPt point(SPoint(3, 4));
  point.SetKinds(3, 2);
  point.SetLabel("C");
  point.SetDescription("kerb");
  const std::unique_ptr<kShape> clone = point.Clone();
  const auto* copy = dynamic_cast<const kRefPt*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Qry_Position(), SPoint(3, 4));
  EXPECT_EQ(copy->Qry_MarkKind(), 3);
  EXPECT_EQ(copy->Qry_OutlineKind(), 2);
  // The copied net in the test above still finds B and C, so those labels do not depend on this
  // Clone.
  EXPECT_EQ(copy->Qry_Label(), "") << "labels come from the net";
  // A reference point's description is dropped as well, unlike a marker's, which is kept below.
  EXPECT_EQ(copy->GetDescription(), "");

  // Each identifier is followed by its own distance: 1.5 m from point 4, then 2.25 m from point 9.
  kMarkerTrPt marker(4, 1.5, 9, 2.25, "M", "glass");
  marker.SetFlag(kMarkerTrPt::kFlagSet, kMarkerTrPt::kShaded, true);
  const std::unique_ptr<kShape> markerClone = marker.Clone();
  const auto* markerCopy = dynamic_cast<const kMarkerTrPt*>(markerClone.get());
  ASSERT_NE(markerCopy, nullptr);
  EXPECT_EQ(markerCopy->Qry_FirstRef(), 4u);
  EXPECT_EQ(markerCopy->Qry_SecondRef(), 9u);
  // Both distances have exact binary values, so comparing them with plain equality is sound.
  EXPECT_EQ(markerCopy->Qry_FirstDistance(), 1.5);
  EXPECT_EQ(markerCopy->Qry_SecondDistance(), 2.25);
  EXPECT_EQ(markerCopy->GetName(), "M");
  EXPECT_EQ(markerCopy->GetDescription(), "glass");
  EXPECT_TRUE(markerCopy->Qry_Shaded());
}
}  // namespace triang_net_locate_test
