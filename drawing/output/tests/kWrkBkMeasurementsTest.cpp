/*
 * Checks the field measurements that a workbook writes as XML for one of its diagrams. The fixture
 * holds a workbook with one form and one diagram, and a document that starts with unrelated
 * content, so a test can tell whether that content was replaced or kept. ScopedWriters swaps the
 * installed measurement writers for simple ones that turn a measured shape into an element with
 * its identifier. The tests read the result by parsing the document's text again with a second
 * cursor.
 */
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/output/FieldMeasurementServices.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"
#include "shapes/stations/kStationLn.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A triangulation net stand-in of a class of its own.
class FakeTriangulationNet : public FakeMember {
  // The separate runtime class lets services.triangNetClass pick out the nets; a plain FakeMember
  // in the same layer gets no element.
  DECLARE_DYNAMIC(FakeTriangulationNet)

public:
  FakeTriangulationNet() : FakeMember(SRect(0, 10, 10, 0)) {}
};
IMPLEMENT_DYNAMIC(FakeTriangulationNet, FakeMember)

namespace workbook_measurements_test {
namespace {
const kDgmScale kFootScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);

// Writers that add one element per shape, named by its kind, with the shape's identifier and the
// scale's resolution.
class ScopedWriters {
public:
  ScopedWriters()
  {
    FieldMeasurementServices services;
    services.writeStationLine = [](kShape& line, XmlCursor& document, const kDgmScale& scale) {
      Write("StationLine", line, document, scale);
    };
    services.triangNetClass = FakeTriangulationNet::GetThisClass();
    services.writeTriangNet = [](kShape& net, XmlCursor& document, const kDgmScale& scale) {
      Write("TriangNet", net, document, scale);
    };
    // The setter hands back the services it replaces, and the destructor installs those again, so
    // the test's writers last only as long as this object.
    m_previous = SetFieldMeasurementServices(services);
  }
  ~ScopedWriters() { SetFieldMeasurementServices(m_previous); }
  // A copy would restore the saved services a second time, at the end of its own life.
  ScopedWriters(const ScopedWriters&) = delete;
  ScopedWriters& operator=(const ScopedWriters&) = delete;

private:
  static void Write(const char* name, kShape& shape, XmlCursor& document, const kDgmScale& scale)
  {
    document.AddElement(name);
    document.SetAttribute("Id", std::to_string(shape.Qry_Id()));
    document.SetAttribute("Resolution", std::to_string(scale.Qry_Resolution()));
  }
  FieldMeasurementServices m_previous;
};

class WorkbookMeasurementsTest : public testing::Test {
protected:
  WorkbookMeasurementsTest()
  {
    m_strings.Set(6786, "Error %1 - ");
    m_strings.Set(5140, "Drawing %1 access exception");
    // The form goes in ahead of the diagram to show that the index given to Qry_FieldMeasurements
    // counts diagrams only: index 0 finds "Plan", the second drawing, and index 1 is refused
    // although the workbook holds two drawings.
    m_workbook.Exec_AppendDrawing(workbook_test::Form("form"));
    m_scene = m_workbook.Exec_AppendDrawing(std::make_unique<kDrawing>("Plan", kFootScale));
    m_document.Parse("<Old><Stuff/></Old>");
  }

  // The elements inside "FieldMeasurements" as "name id" texts; "no root" without that element.
  std::vector<std::string> Children()
  {
    // Parsing the text into a cursor of its own leaves the position of m_document alone and proves
    // that the text is well formed.
    XmlCursor back;
    if (!back.Parse(m_document.Text()) || !back.FindNext("FieldMeasurements"))
      return {"no root"};
    std::vector<std::string> children;
    while (back.FindChild())
      children.push_back(back.ChildName() + " " + back.ChildAttribute("Id"));
    return children;
  }

  FakeStringTable m_strings;
  kWrkBk m_workbook;
  kDrawing* m_scene = nullptr;
  XmlCursor m_document;
};

TEST_F(WorkbookMeasurementsTest, ADiagramWithoutMeasurementsGivesTheEmptyElementInMetres)
{
  ScopedWriters writers;
  m_scene->Exec_AddLayer("Streets")->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)), false);
  const kResult result = m_workbook.Qry_FieldMeasurements(0, "ignored", m_document);
  ASSERT_TRUE(result.m_ok) << result.m_msgText;
  XmlCursor back;
  ASSERT_TRUE(back.Parse(m_document.Text()));
  ASSERT_TRUE(back.FindNext("FieldMeasurements"));
  // The diagram's scale is in feet, yet the element names metres.
  EXPECT_EQ(back.Attribute("Units"), "Meters");
  EXPECT_FALSE(back.FindChild());
  EXPECT_FALSE(back.FindNext()) << "the old content is gone";
}

TEST_F(WorkbookMeasurementsTest, StationLinesComeFirstThenTriangulationNetsEachInLayerOrder)
{
  ScopedWriters writers;
  kLayer* first = m_scene->Exec_AddLayer("Field Measurements");
  kLayer* second = m_scene->Exec_AddLayer("More");
  // The net is added before the line, so plain layer order would give net1, line1, line2, net2.
  // The expected list has line1, line2, net1, net2, which takes one pass over both layers for each
  // kind.
  const DWORD net1 = first->Exec_AddShape(std::make_unique<FakeTriangulationNet>(), false);
  const DWORD line1 = first->Exec_AddShape(std::make_unique<kStationLn>(), false);
  const DWORD line2 = second->Exec_AddShape(std::make_unique<kStationLn>(), false);
  const DWORD net2 = second->Exec_AddShape(std::make_unique<FakeTriangulationNet>(), false);
  second->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)), false);

  ASSERT_TRUE(m_workbook.Qry_FieldMeasurements(0, "", m_document).m_ok);
  EXPECT_EQ(Children(),
            (std::vector<std::string>{"StationLine " + std::to_string(line1), "StationLine " + std::to_string(line2),
                                      "TriangNet " + std::to_string(net1), "TriangNet " + std::to_string(net2)}));
  XmlCursor back;
  ASSERT_TRUE(back.Parse(m_document.Text()));
  ASSERT_TRUE(back.FindPath("/FieldMeasurements/StationLine"));
  EXPECT_EQ(back.Attribute("Resolution"), "100") << "written with the diagram's scale";
}

TEST_F(WorkbookMeasurementsTest, AMissingDiagramIsRefusedWith5140AndTheDocumentIsKept)
{
  const kResult result = m_workbook.Qry_FieldMeasurements(1, "", m_document);
  EXPECT_EQ(result.m_msgNumber, 5140u);
  EXPECT_EQ(Children(), std::vector<std::string>{"no root"});
  EXPECT_NE(m_document.Text().find("<Old>"), std::string::npos);
}
}  // namespace
}  // namespace workbook_measurements_test
