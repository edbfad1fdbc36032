/*
 * Imports small DXF texts whose HEADER section sets the point variables, and checks which cross a
 * POINT turns into and how wide it is. A table row's header goes to MarkerStrokes, which imports
 * it with one line and one point, finds the nested symbol among the members and returns its
 * strokes. The loop then compares them with offsets from their own centre, so it relies on the
 * order and direction in which the strokes come. The last test builds a marker directly, without
 * an import, to check its style and unit.
 */
#include "exchange/dxf/DxfPointMarker.h"

#include "exchange/dxf/tests/DxfImportFixture.h"
#include "geometry/SRect.h"
#include "geometry/figures/outline/olArc.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace dxf_test;

namespace {

enum class Marker { kNone, kUpright, kDiagonal };

struct PointCase {
  const char* name;
  std::string header;
  Marker marker;
  // The cross's width in logical units (a world foot is 100).
  int size;
};

std::string Header(const std::string& variables)
{
  return Groups({"0", "SECTION", "2", "HEADER"}) + variables + Groups({"0", "ENDSEC"});
}

std::string Variable(const char* name, const char* code, const char* value)
{
  // Group 9 names the variable and the group after it carries the value, so the code must be the
  // one the variable is read from: 70 for $PDMODE, 40 for $PDSIZE.
  return Groups({"9", name, code, value});
}

std::string Extent(const char* minY, const char* maxY)
{
  // The x range is fixed at 950 feet, far from the heights in use, so a size taken from the width
  // would show: a twentieth of it is 47.5 feet, not 5.
  return Groups({"9", "$EXTMIN", "10", "-50", "20", minY, "9", "$EXTMAX", "10", "900", "20", maxY});
}

class DxfPointMarkerTest : public DxfImportTest {
protected:
  // The strokes of the marker the point (3, 4) became, in drawing coordinates; empty when none.
  std::vector<std::pair<SPoint, SPoint>> MarkerStrokes(const std::string& header, SRect& bounds)
  {
    // The line gives the import a member even when the point shows nothing, so a null symbol is a
    // failure here and not one of the expected outcomes.
    m_symbol = Import(header + EntitiesFile(Line("0", "0", "1", "0") + Groups({"0", "POINT", "10", "3", "20", "4"})));
    std::vector<std::pair<SPoint, SPoint>> strokes;
    if (!m_symbol) {
      ADD_FAILURE() << error;
      return strokes;
    }
    for (const kShape* member : Members(*m_symbol)) {
      // The line is no symbol and is passed over; only the marker is a symbol nested in the
      // imported one.
      const auto* marker = dynamic_cast<const kRSymb*>(member);
      if (!marker)
        continue;
      bounds = marker->Qry_Bounds();
      // The world copy has the strokes in drawing coordinates, whereas Members gives them in the
      // file's.
      for (const auto& stroke : marker->Qry_WorldCopyMembers().Qry_Members()) {
        const olArc* line = OutlineOf<olArc>(stroke.get());
        // Straight strokes: arcs of kind 0.
        if (line && line->Qry_Type() == 0)
          strokes.emplace_back(line->Qry_Start(), line->Qry_End());
      }
    }
    return strokes;
  }

private:
  // Separate from the fixture's private member of the same name, which belongs to OnlyMember.
  std::unique_ptr<kRSymb> m_symbol;
};

TEST_F(DxfPointMarkerTest, PointsBecomeTheHeadersMarker)
{
  const std::string upright = Variable("$PDMODE", "70", "2");
  // Sizes are feet at 100 units each: size 2 is 200. For size 0 or below the height counts: 100
  // feet / 20 = 5 feet = 500 units, also when minimum and maximum are swapped. A flat or
  // half-given extent falls back to size 1, which is 100.
  const std::vector<PointCase> cases = {
      {"mode 2 size 2 is an upright cross", Header(upright + Variable("$PDSIZE", "40", "2")), Marker::kUpright, 200},
      {"mode 3 is a diagonal cross", Header(Variable("$PDMODE", "70", "3") + Variable("$PDSIZE", "40", "2")),
       Marker::kDiagonal, 200},
      {"mode 4 is upright", Header(Variable("$PDMODE", "70", "4")), Marker::kUpright, 100},
      {"no size is 1", Header(upright), Marker::kUpright, 100},
      {"a size variable without group 40 is 1", Header(upright + Groups({"9", "$PDSIZE"})), Marker::kUpright, 100},
      {"size 0 takes a twentieth of the height", Header(upright + Variable("$PDSIZE", "40", "0") + Extent("0", "100")),
       Marker::kUpright, 500},
      {"a negative size too, extent before the mode",
       Header(Extent("100", "0") + upright + Variable("$PDSIZE", "40", "-1")), Marker::kUpright, 500},
      {"size 0 with a flat extent is 1", Header(upright + Variable("$PDSIZE", "40", "0") + Extent("7", "7")),
       Marker::kUpright, 100},
      {"size 0 with one extent variable is 1",
       Header(upright + Variable("$PDSIZE", "40", "0") + Groups({"9", "$EXTMAX", "20", "100"})), Marker::kUpright, 100},
      {"mode 1 shows nothing", Header(Variable("$PDMODE", "70", "1")), Marker::kNone, 0},
      {"mode 0 shows nothing", Header(Variable("$PDMODE", "70", "0") + Variable("$PDSIZE", "40", "2")), Marker::kNone,
       0},
      {"no mode shows nothing", Header(Variable("$PDSIZE", "40", "2")), Marker::kNone, 0},
      {"a mode after the first section counts for nothing",
       Header(Variable("$ACADVER", "1", "AC1015")) + Header(Variable("$PDMODE", "70", "3")), Marker::kNone, 0},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    SRect bounds;
    const std::vector<std::pair<SPoint, SPoint>> strokes = MarkerStrokes(c.header, bounds);
    // With no marker the bounds were not filled in, so the checks below must be skipped.
    if (c.marker == Marker::kNone) {
      EXPECT_TRUE(strokes.empty());
      continue;
    }
    ASSERT_EQ(strokes.size(), 2u);
    // The top-left corner of the bounds lies on the point (300, 400): the cross hangs below and to
    // the right of it.
    EXPECT_EQ(bounds.left, 300);
    EXPECT_EQ(bounds.top, 400);
    const int h = c.size / 2;
    // The middle of the first stroke serves as centre for both, so the second stroke passes only
    // if it crosses the first at its middle.
    const SPoint centre(strokes[0].first.x + (strokes[0].second.x - strokes[0].first.x) / 2,
                        strokes[0].first.y + (strokes[0].second.y - strokes[0].first.y) / 2);
    const auto at = [&centre](int dx, int dy) { return SPoint(centre.x + dx, centre.y + dy); };
    if (c.marker == Marker::kUpright) {
      EXPECT_EQ(strokes[0], std::make_pair(at(0, h), at(0, -h)));
      EXPECT_EQ(strokes[1], std::make_pair(at(h, 0), at(-h, 0)));
    } else {
      // The size is the cross's width, not a stroke's length: each diagonal reaches h along both
      // axes.
      EXPECT_EQ(strokes[0], std::make_pair(at(-h, -h), at(h, h)));
      EXPECT_EQ(strokes[1], std::make_pair(at(-h, h), at(h, -h)));
    }
    // For size 200 the centre's x may be 400 or 401: the left arm stays inside the bounds, with at
    // most one unit to spare.
    EXPECT_GE(centre.x - h, bounds.left);
    EXPECT_LE(centre.y + h, bounds.top);
    EXPECT_LE(centre.x - h - bounds.left, 1) << "the bounds hug the cross";
  }
}

TEST(DxfPointStyleTest, TheMarkerHasNoProfileAndFollowsTheDrawingsOwnUnit)
{
  // Metres at 10 logical units each: a marker of size 2 is 20 units whatever the import unit.
  const kDgmScale metres(kDgmScale::kPageInch, kDgmScale::kMetre, 10.0, 10);
  const std::unique_ptr<kRSymb> marker = MakeDxfPointMarker(DxfPointStyle{2, 2.0}, metres);
  ASSERT_NE(marker, nullptr);
  // A start value other than 0, so that the 0 expected below must come from the style.
  WORD profile = 9;
  ASSERT_TRUE(marker->Qry_Style().Qry_Profile(profile));
  EXPECT_EQ(profile, 0);
  ASSERT_EQ(marker->Qry_Members().Qry_Count(), 2);
  const olArc* stroke = DxfImportTest::OutlineOf<olArc>(marker->Qry_Members().Qry_Members().front().get());
  ASSERT_NE(stroke, nullptr);
  // Read from the marker's own members, whose origin is the centre of the cross: half of 20 units
  // straight up.
  EXPECT_EQ(stroke->Qry_Start(), SPoint(0, 10));
  EXPECT_EQ(MakeDxfPointMarker(DxfPointStyle{1, 2.0}, metres), nullptr);
}

}  // namespace
