// Files another program writes: python3-ezdxf draws the same plan in each of the seven flavours it
// writes, R12 to R2018 (R12 knows no ellipses and no light-weight polylines), and each imports shape by
// shape with the points and colours written; the entities the importer does not read are skipped and
// the rest of the file still imports. Its justified and turned texts and its mirrored entities land as
// written. A binary DXF of the same plan is refused whole.

#include "exchange/dxf/tests/DxfImportFixture.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/styles/ksText.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace dxf_test;

namespace {

// Writes the plan in feet: a red line, a green quarter arc, a circle on a blue layer, an ellipse and
// an open light-weight polyline with a bulge (both from R2000 on), a closed old-style polyline with a
// bulge, a block of one line inserted at twice its size turned by 90 degrees, a text; then an entity
// the importer does not read (a SOLID in R12, a SPLINE later). Usage: SCRIPT FILE VERSION [bin]
constexpr const char* kPlanWriter = R"(import sys
import ezdxf
version = sys.argv[2]
modern = version != "R12"
document = ezdxf.new(version)
document.layers.add("Blue", color=5)
block = document.blocks.new("B", base_point=(1, 0))
block.add_line((1, 0), (2, 0))
plan = document.modelspace()
plan.add_line((0, 0), (10, 0), dxfattribs={"color": 1})
plan.add_arc((20, 5), 5, 0, 90, dxfattribs={"color": 3})
plan.add_circle((40, 5), 2, dxfattribs={"layer": "Blue"})
if modern:
    plan.add_ellipse((60, 5), major_axis=(4, 0), ratio=0.5)
    plan.add_lwpolyline([(0, 20, 0, 0, 0.5), (10, 20), (10, 30)])
polyline = plan.add_polyline2d([(20, 20), (30, 20), (30, 30), (20, 30)], close=True)
polyline.vertices[1].dxf.bulge = 0.4
plan.add_blockref("B", (50, 20), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 90})
plan.add_text("Plan", dxfattribs={"insert": (0, 40), "height": 2})
if modern:
    plan.add_spline([(0, 50), (5, 55), (10, 50), (15, 55)])
else:
    plan.add_solid([(0, 50), (5, 50), (0, 55)])
if len(sys.argv) > 3:
    document.saveas(sys.argv[1], fmt="bin")
else:
    document.saveas(sys.argv[1])
)";

// Writes texts and mirrored entities in feet: "abc" 0.12 high centred on (5, 5), "abc" turned by 30
// degrees on (0, 2), and a circle, a quarter arc and (from R2000 on) a light-weight polyline whose
// extrusion (0, 0, -1) puts them at x 3.5 of the world. Usage: SCRIPT FILE VERSION
constexpr const char* kMirrorWriter = R"(import sys
import ezdxf
from ezdxf.enums import TextEntityAlignment
version = sys.argv[2]
document = ezdxf.new(version)
plan = document.modelspace()
centred = plan.add_text("abc", dxfattribs={"height": 0.12})
centred.set_placement((5, 5), align=TextEntityAlignment.MIDDLE_CENTER)
plan.add_text("abc", dxfattribs={"insert": (0, 2), "height": 0.12, "rotation": 30})
mirrored = {"extrusion": (0, 0, -1)}
plan.add_circle((-3.5, 1), 1, dxfattribs=mirrored)
plan.add_arc((-3.5, 1), 1, 0, 90, dxfattribs=mirrored)
if version != "R12":
    plan.add_lwpolyline([(-3.5, 0), (-4.5, 0), (-4.5, 1)], dxfattribs=mirrored)
document.saveas(sys.argv[1])
)";

const char* const kFlavours[] = {"R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"};

class DxfEzdxfFilesTest : public DxfImportTest {
protected:
  // The plan of the flavour as python3-ezdxf writes it; empty when the writer failed.
  std::string Written(const std::string& version, bool binary = false, const char* writer = kPlanWriter)
  {
    const std::string script = WriteFile(folder, "plan.py", writer);
    const std::string path = (folder.Path() / (version + (binary ? "-bin" : "") + ".dxf")).string();
    const std::string command =
        "/usr/bin/python3 '" + script + "' '" + path + "' " + version + (binary ? " bin" : "") + " 2>&1";
    return std::system(command.c_str()) == 0 ? path : std::string();
  }

  std::unique_ptr<kRSymb> ImportFile(const std::string& path)
  {
    CDxfImporter importer;
    return importer.Import(path, kFeetScale, showProgress, error);
  }
};

struct FlavourCase {
  const char* version;
  // The flavour has ellipses and light-weight polylines.
  bool modern;
};

TEST_F(DxfEzdxfFilesTest, EachFlavourImportsWhatWasWritten)
{
  for (const char* version : kFlavours) {
    const FlavourCase c{version, std::string(version) != "R12"};
    SCOPED_TRACE(c.version);
    const std::string path = Written(c.version);
    ASSERT_FALSE(path.empty()) << "python3-ezdxf wrote no file";
    const std::unique_ptr<kRSymb> symbol = ImportFile(path);
    ASSERT_NE(symbol, nullptr) << error;
    const std::vector<const kShape*> members = Members(*symbol);
    // Every entity written but the one the importer skips.
    ASSERT_EQ(members.size(), c.modern ? 8u : 6u);
    std::size_t next = 0;

    // The line in colour 1, red (stored with red in the low byte), at 100 units a foot.
    const olLn* line = OutlineOf<olLn>(members[next]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Qry_Start(), SPoint(0, 0));
    EXPECT_EQ(line->Qry_End(), SPoint(1000, 0));
    EXPECT_EQ(LineColour(*members[next++]), 0x0000FF);

    // The quarter arc in colour 3, green, counter-clockwise from east to north.
    const olArc* arc = OutlineOf<olArc>(members[next]);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->Qry_CenterPoint(), SPoint(2000, 500));
    EXPECT_EQ(arc->Qry_Start(), SPoint(2500, 500));
    EXPECT_EQ(arc->Qry_End(), SPoint(2000, 1000));
    EXPECT_EQ(LineColour(*members[next++]), 0x00FF00);

    // The circle in its layer's colour 5, blue.
    const cfCirc* circle = ClosedOf<cfCirc>(members[next]);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Qry_FigureCenter(), SPoint(4000, 500));
    EXPECT_EQ(circle->Qry_Radius(), 200.0);
    EXPECT_EQ(LineColour(*members[next++]), 0xFF0000);

    if (c.modern) {
      const cfEllip* ellipse = ClosedOf<cfEllip>(members[next++]);
      ASSERT_NE(ellipse, nullptr);
      EXPECT_EQ(ellipse->Qry_FigureCenter(), SPoint(6000, 500));
      EXPECT_EQ(ellipse->Qry_Width(), 800);
      EXPECT_EQ(ellipse->Qry_Height(), 400);
      // The bulge is not read: two straight parts from the first vertex.
      const olPolyArc* path = OutlineOf<olPolyArc>(members[next++]);
      ASSERT_NE(path, nullptr);
      ASSERT_EQ(path->Qry_Parts().size(), 2u);
      for (const auto& part : path->Qry_Parts())
        EXPECT_EQ(part->Qry_Type(), 0) << "straight";
      EXPECT_EQ(path->Qry_Start(), SPoint(0, 2000));
    }

    // The closed old-style polyline: a polygon of its four vertices, its bulge not read either.
    const cfPolyg* polygon = ClosedOf<cfPolyg>(members[next++]);
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->Qry_Sides().size(), 4u);

    // The block's line from its base point, twice as long and turned to point north.
    const olLn* inserted = OutlineOf<olLn>(members[next++]);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(inserted->Qry_Start(), SPoint(5000, 2000));
    EXPECT_EQ(inserted->Qry_End(), SPoint(5000, 2200));

    const auto* text = dynamic_cast<const kCfTxt*>(members[next]);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->Qry_Style().Qry_Text(), nullptr);
    EXPECT_EQ(text->Qry_Style().Qry_Text()->Qry_String(), "Plan");
  }
}

TEST_F(DxfEzdxfFilesTest, EachFlavoursJustifiedTurnedAndMirroredEntitiesLandAsWritten)
{
  for (const char* version : kFlavours) {
    SCOPED_TRACE(version);
    const bool modern = std::string(version) != "R12";
    const std::string path = Written(version, false, kMirrorWriter);
    ASSERT_FALSE(path.empty()) << "python3-ezdxf wrote no file";
    const std::unique_ptr<kRSymb> symbol = ImportFile(path);
    ASSERT_NE(symbol, nullptr) << error;
    const std::vector<const kShape*> members = Members(*symbol);
    ASSERT_EQ(members.size(), modern ? 5u : 4u);

    // Centred on its alignment point and level, 30 wide and 15 high.
    const cfRect* centred = ClosedOf<cfRect>(members[0]);
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(centred->Qry_Rotation(), 0.0);
    EXPECT_NEAR(centred->Qry_FigureCenter().x, 500, 1.0);
    EXPECT_NEAR(centred->Qry_FigureCenter().y, 500.5, 1.0);

    const cfRect* turned = ClosedOf<cfRect>(members[1]);
    ASSERT_NE(turned, nullptr);
    EXPECT_NEAR(turned->Qry_Rotation(), std::acos(-1.0) / 6, 1e-6);

    const cfCirc* circle = ClosedOf<cfCirc>(members[2]);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Qry_FigureCenter(), SPoint(350, 100));
    // Mirrored, the quarter from east to north of its own system runs from north to west.
    const olArc* arc = OutlineOf<olArc>(members[3]);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->Qry_CenterPoint(), SPoint(350, 100));
    EXPECT_EQ(arc->Qry_Start(), SPoint(350, 200));
    EXPECT_EQ(arc->Qry_End(), SPoint(250, 100));
    if (modern) {
      const olPolyArc* path = OutlineOf<olPolyArc>(members[4]);
      ASSERT_NE(path, nullptr);
      EXPECT_EQ(path->Qry_Start(), SPoint(350, 0));
      EXPECT_EQ(path->Qry_End(), SPoint(450, 100));
    }
  }
}

TEST_F(DxfEzdxfFilesTest, ABinaryFileIsRefusedWhole)
{
  const std::string path = Written("R2010", true);
  ASSERT_FALSE(path.empty()) << "python3-ezdxf wrote no file";
  EXPECT_EQ(ImportFile(path), nullptr);
  EXPECT_EQ(error, "Import: Format error reading DXF file");
}

}  // namespace
