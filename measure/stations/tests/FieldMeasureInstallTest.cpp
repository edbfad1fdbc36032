/*
 * Checks that InstallFieldMeasurement connects station lines, field points and triangulation nets
 * to the service slots the drawing code calls. The tests first set some slots to a known state,
 * install, fetch the services back and call them on real shapes. They go from single callbacks,
 * through console commands on a layer, to a workbook that writes its measurements as XML and RTF.
 * The slots outlast a single test, so the fixture saves and restores them.
 */
#include "measure/stations/FieldMeasureInstall.h"

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/LayerDropServices.h"
#include "drawing/layerservices/ToolShapeServices.h"
#include "drawing/output/FieldMeasurementServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "markup/XmlCursor.h"
#include "measure/stations/kFMPt.h"
#include "measure/triangulation/kTriangNet.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/stations/kStationLn.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace field_measure_install_test {
// Keeps the slots as they were around each test.
class FieldMeasureInstallTest : public ::testing::Test {
protected:
  // Runs after a failed assertion too, so services replaced by one test do not reach the next.
  ~FieldMeasureInstallTest() override
  {
    InstallFieldMeasureDropServices(m_drops);
    InstallFieldToolShapes(m_tools);
    InstallCraterToolMaker(m_crater);
    SetFieldMeasurementServices(m_measurements);
  }

  // These initialisers run when the fixture is built, before the test body changes a slot.
  FieldMeasureDropServices m_drops = GetFieldMeasureDropServices();
  FieldToolShapes m_tools = GetFieldToolShapes();
  CraterToolMaker m_crater = GetCraterToolMaker();
  FieldMeasurementServices m_measurements = GetFieldMeasurementServices();
};

TEST_F(FieldMeasureInstallTest, TheLayerKnowsStationLinesAndMakesFieldPoints)
{
  // Emptying the field tools is enough for IsFieldMeasurementInstalled to answer false, whatever
  // ran earlier in the process.
  InstallFieldToolShapes({});
  // The crater maker is a marker for a slot that installing must leave alone; it is checked again
  // further down.
  InstallCraterToolMaker([](const SRect&, double) { return std::make_unique<kShape>(); });
  EXPECT_FALSE(IsFieldMeasurementInstalled());
  InstallFieldMeasurement();
  EXPECT_TRUE(IsFieldMeasurementInstalled());

  const FieldMeasureDropServices drops = GetFieldMeasureDropServices();
  kStationLn line(SPoint(30, 40), 0.0, 0.0);
  const kShape plain;
  EXPECT_TRUE(drops.isStationLine(line));
  EXPECT_FALSE(drops.isStationLine(plain));
  // Switching the markers acts on two things together: the line's print options become 6 and its
  // print suppression is cleared. Switching them off gives 0 and sets the suppression.
  drops.setStationMarkers(line, true);
  EXPECT_EQ(line.Qry_PrintOptions(), 6);
  EXPECT_EQ(line.Qry_Flag(1, ShapeFlag::kSuppressPrint), 0u);
  drops.setStationMarkers(line, false);
  EXPECT_EQ(line.Qry_PrintOptions(), 0);
  EXPECT_NE(line.Qry_Flag(1, ShapeFlag::kSuppressPrint), 0u);
  drops.setStationIncrement(line, 25);
  EXPECT_EQ(line.Qry_Increment(), 25);
  EXPECT_EQ(drops.stationStart(line), SPoint(30, 40));

  const FieldToolShapes installed = GetFieldToolShapes();
  EXPECT_TRUE(GetCraterToolMaker()) << "the other members stay";
  // The maker hands back a plain kShape pointer, so the cast below is what proves that a kFMPt was
  // made.
  const std::unique_ptr<kShape> made = installed.makeFieldPoint(SPoint(500, 500));
  const auto* point = dynamic_cast<const kFMPt*>(made.get());
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->Qry_Position(), SPoint(500, 500));
  // The kinds are compared as numbers because kFMPt stores them as bytes in its archive record,
  // where a changed value would alter existing drawings.
  EXPECT_EQ(point->Qry_MarkKind(), 2);
  EXPECT_EQ(point->Qry_OutlineKind(), 1);
}
TEST_F(FieldMeasureInstallTest, ReferencePointsGatherIntoANetAndTheConsoleMakesTheSamples)
{
  const TempProfile profile;
  FakeStringTable strings;
  // The labels for reference points, separated by bars: the first point of a net becomes A and the
  // second B.
  strings.Set(5841, "A|B|C");
  // Clears the services so that the net class checked below must come from this installation.
  SetFieldMeasurementServices({});
  InstallFieldMeasurement();
  EXPECT_TRUE(IsFieldMeasurementInstalled());
  EXPECT_EQ(GetFieldMeasurementServices().triangNetClass, RUNTIME_CLASS(kTriangNet));

  const FieldMeasureDropServices drops = GetFieldMeasureDropServices();
  const kShape plain;
  const kDgmScale metres(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 100);
  // makeNet takes over the first reference point and starts the net with it; later points join
  // through addToNet, which also takes ownership.
  std::unique_ptr<kShape> made = drops.makeNet(std::make_unique<kRefPt>(SPoint(3, 4)), metres);
  ASSERT_TRUE(made);
  EXPECT_TRUE(drops.isTriangulationNet(*made));
  EXPECT_FALSE(drops.isTriangulationNet(plain));
  drops.addToNet(*made, std::make_unique<kRefPt>(SPoint(9, 9)));
  // A plain shape is offered on purpose: it must be ignored, which leaves the count at 2.
  drops.addToNet(*made, std::make_unique<kShape>());
  const auto& net = dynamic_cast<const kTriangNet&>(*made);
  EXPECT_EQ(net.Qry_UnitScale(), 100);
  EXPECT_EQ(net.Qry_RefPtCount(), 2u) << "only reference points join";
  // Ids count from 1, so the second point, labelled B, has id 2.
  EXPECT_EQ(net.Qry_RefPtIdByLabel("B"), 2u);
  const std::unique_ptr<kShape> point = MakeToolReferencePoint(SPoint(0, 0));
  EXPECT_TRUE(drops.isReferencePoint(*point));
  EXPECT_FALSE(drops.isReferencePoint(plain));

  kLayer layer("Field Measurements");
  kDrawWndContext context(nullptr, nullptr);
  // The two class names are written in lower and upper case, so the lookup has to ignore case.
  layer.Exec_LayerCommand(context, "*krefpt");
  layer.Exec_LayerCommand(context, "*KTRIANGNET");
  const auto& members = layer.Qry_Shapes().Qry_Members();
  ASSERT_EQ(members.size(), 2u);
  // Members keep the order of the commands, so the net from the second command is at index 1.
  const auto* sample = dynamic_cast<const kTriangNet*>(members[1].get());
  ASSERT_NE(sample, nullptr);
  std::vector<DWORD> ids;
  sample->Qry_RefPtIds(ids);
  // Stops here unless there are two ids, since both are used as indexes below.
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(sample->FindRefPt(ids[1])->Qry_Position(), SPoint(5000, 5000));
  EXPECT_EQ(sample->FindRefPt(ids[0])->Qry_Label(), "A");
  std::vector<kMarkerTrPt*> markers;
  sample->Qry_Markers(markers);
  // The sample net comes with one marker, tied to both reference points at a distance of 5 from
  // each.
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0]->GetName(), "A");
  EXPECT_EQ(markers[0]->Qry_FirstRef(), ids[0]);
  EXPECT_EQ(markers[0]->Qry_SecondRef(), ids[1]);
  EXPECT_EQ(markers[0]->Qry_FirstDistance(), 5.0);
  EXPECT_EQ(markers[0]->Qry_SecondDistance(), 5.0);
}

// The workbook's field-measurement document and measurement tables through the installed writers.
TEST_F(FieldMeasureInstallTest, TheWorkbookWritesItsStationLinesAndNetsThroughTheInstalledWriters)
{
  const TempProfile profile;
  FakeStringTable strings;
  strings.Set(5585, "Left (%c)");
  strings.Set(5586, "Right (%c)");
  // This text comes back in the RTF table below, followed by the line's increment.
  strings.Set(5587, "Station Line Increment: ");
  strings.Set(5590, "ID,Description,Station,Direction,Distance");
  strings.Set(5841, "A|B|C");
  strings.Set(5861, "ID,Description,Ref Pt 1,Distance 1,Ref Pt 2,Distance 2");
  SetFieldMeasurementServices({});
  InstallFieldMeasurement();
  ASSERT_TRUE(IsFieldMeasurementInstalled());

  const kDgmScale metres(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 100);
  kWrkBk workbook;
  kDrawing* scene = workbook.Exec_AppendDrawing(std::make_unique<kDrawing>("Plan", metres));
  kLayer& layer = *scene->Exec_AddLayer("Field Measurements");
  // The point given to the constructor gets id 1 and label A, and the one added next gets id 2 and
  // label B; the marker refers to them by these ids.
  auto net = std::make_unique<kTriangNet>(std::make_unique<kRefPt>(SPoint(0, 0)), metres);
  net->AddRefPoint(std::make_unique<kRefPt>(SPoint(1000, 0)));
  // Distances are in metres, while positions are in logical units with 100 to the metre here. The
  // reference points are thus 10 metres apart, and 6, 8 and 10 form a right triangle.
  net->AddMarker(std::make_unique<kMarkerTrPt>(1, 6.0, 2, 8.0, "M", "Shoe"));
  // The layer takes ownership in the next step, but the object itself stays where it is, so this
  // reference remains usable as long as the workbook keeps the shape.
  kTriangNet& netKept = *net;
  layer.Exec_AddShape(std::move(net), false);
  auto line = std::make_unique<kStationLn>();
  // Station 250 is written as 2.50 metres. The offset -75 is split into the distance 0.75 and the
  // direction R, because negative offsets lie to the right.
  line->Qry_StationPoints().push_back(std::make_unique<kStationPt>(250, -75, "1", "Blood"));
  kStationLn& lineKept = *line;
  layer.Exec_AddShape(std::move(line), false);

  XmlCursor document;
  const kResult result = workbook.Qry_FieldMeasurements(0, "", document);
  ASSERT_TRUE(result.m_ok) << result.m_msgText;
  // The whole text is compared, so the order of elements, the tabs and the two decimals are fixed
  // as well. The station line comes before the net.
  EXPECT_EQ(document.Text(),
            "<FieldMeasurements Units=\"Meters\">\n"
            "\t<StationLine>\n\t\t<MarkerPoints>\n\t\t\t<MarkerPt>\n\t\t\t\t<ID>1</ID>\n"
            "\t\t\t\t<Description>Blood</Description>\n\t\t\t\t<Station>2.50</Station>\n"
            "\t\t\t\t<Distance>0.75</Distance>\n\t\t\t\t<Direction>R</Direction>\n\t\t\t</MarkerPt>\n"
            "\t\t</MarkerPoints>\n\t</StationLine>\n"
            "\t<TriangulationMeasurements>\n\t\t<MarkerPoints>\n\t\t\t<MarkerPt>\n\t\t\t\t<ID>M</ID>\n"
            "\t\t\t\t<Description>Shoe</Description>\n\t\t\t\t<RefPt1>A</RefPt1>\n"
            "\t\t\t\t<Distance1>6.00</Distance1>\n\t\t\t\t<RefPt2>B</RefPt2>\n"
            "\t\t\t\t<Distance2>8.00</Distance2>\n\t\t\t\t<Direction>R</Direction>\n\t\t\t</MarkerPt>\n"
            "\t\t</MarkerPoints>\n\t</TriangulationMeasurements>\n"
            "</FieldMeasurements>\n");

  // The tables the output assembly places on pages, in the program's units (feet without globals).
  const FieldMeasurementServices services = GetFieldMeasurementServices();
  EXPECT_EQ(services.stationLineClass, RUNTIME_CLASS(kStationLn));
  const std::string lineTable = services.measurementTable(lineKept, "Lines - Plan", metres);
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the table. The 100 is the increment of a line that was never given one.
  EXPECT_EQ(lineTable.rfind("{\\rtf1\\par Lines - Plan\\par \\par Station Line Increment: 100\\par \\par ", 0), 0u)
      << lineTable;
  EXPECT_NE(lineTable.find("\\qc \\f0\\fs20 \\cf 1\\cell \\ql Blood\\cell "), std::string::npos) << lineTable;
  // Comparing with the shape's own export shows that the service adds nothing and passes the title
  // through.
  EXPECT_EQ(lineTable, lineKept.ExportRtf(metres, "Lines - Plan", false));
  EXPECT_EQ(services.measurementTable(netKept, "Nets - Plan", metres), netKept.ExportRtf(metres, "Nets - Plan", false));
  // A shape that is neither a station line nor a net yields an empty table rather than an error.
  kShape plain;
  EXPECT_EQ(services.measurementTable(plain, "T", metres), "");
}
}  // namespace field_measure_install_test
