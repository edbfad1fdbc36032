// Fault mended: CAD programs write mirrored 2D entities with the extrusion (0, 0, -1), whose object
// coordinate system runs x the other way; read as world coordinates they landed mirrored through the
// y axis and widened the drawing. They now land where the file puts them, and an extrusion up the z
// axis changes nothing.

#include "exchange/dxf/tests/DxfImportFixture.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes/kinds/kCfTxt.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace dxf_test;

namespace {

struct ExtrusionCase {
  const char* name;
  // Groups 210, 220 and 230.
  std::string extrusion;
  // World x of the object system's x of 3.5 feet, in logical units.
  int x;
};

TEST_F(DxfImportTest, EntitiesOfAMirroredObjectSystemLandWhereTheFilePutsThem)
{
  const std::vector<ExtrusionCase> cases = {
      {"mirrored", Groups({"210", "0", "220", "0", "230", "-1"}), -350},
      {"upright", Groups({"210", "0", "220", "0", "230", "1"}), 350},
      {"none", "", 350},
  };
  for (const ExtrusionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string circle = Groups({"0", "CIRCLE", "10", "3.5", "20", "1", "40", "1"}) + c.extrusion;
    const cfCirc* round = ClosedOf<cfCirc>(OnlyMember(EntitiesFile(circle)));
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->Qry_FigureCenter(), SPoint(c.x, 100));

    // A quarter from 0 to 90 degrees of the object system: mirrored, it runs from north to west.
    const std::string arc =
        Groups({"0", "ARC", "10", "3.5", "20", "1", "40", "1", "50", "0", "51", "90"}) + c.extrusion;
    const olArc* quarter = OutlineOf<olArc>(OnlyMember(EntitiesFile(arc)));
    ASSERT_NE(quarter, nullptr);
    EXPECT_EQ(quarter->Qry_CenterPoint(), SPoint(c.x, 100));
    EXPECT_EQ(quarter->Qry_Start(), c.x < 0 ? SPoint(c.x, 200) : SPoint(c.x + 100, 100));
    EXPECT_EQ(quarter->Qry_End(), c.x < 0 ? SPoint(c.x - 100, 100) : SPoint(c.x, 200));

    const std::string light =
        Groups({"0", "LWPOLYLINE", "70", "0", "10", "3.5", "20", "0", "10", "4.5", "20", "0", "10", "4.5", "20", "1"}) +
        c.extrusion;
    const std::string heavy = Groups({"0", "POLYLINE", "70", "0"}) + c.extrusion +
                              Groups({"0",  "VERTEX", "10", "3.5",    "20", "0",   "0",  "VERTEX", "10", "4.5",
                                      "20", "0",      "0",  "VERTEX", "10", "4.5", "20", "1",      "0",  "SEQEND"});
    for (const std::string& polyline : {light, heavy}) {
      const olPolyArc* path = OutlineOf<olPolyArc>(OnlyMember(EntitiesFile(polyline)));
      ASSERT_NE(path, nullptr);
      EXPECT_EQ(path->Qry_Start(), SPoint(c.x, 0));
      EXPECT_EQ(path->Qry_End(), SPoint(c.x < 0 ? c.x - 100 : c.x + 100, 100));
    }

    // "abc" 15 high and 30 wide; mirrored, it reads back from its insertion point.
    const std::string text = Groups({"0", "TEXT", "10", "3.5", "20", "2", "40", "0.12", "1", "abc"}) + c.extrusion;
    const cfRect* box = ClosedOf<cfRect>(OnlyMember(EntitiesFile(text)));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Qry_Rotation(), 0.0);
    EXPECT_NEAR(box->Qry_FigureCenter().x, c.x < 0 ? c.x - 15 : c.x + 15, 1.0);
    EXPECT_NEAR(box->Qry_FigureCenter().y, 207.5, 1.0);
  }
}

}  // namespace
