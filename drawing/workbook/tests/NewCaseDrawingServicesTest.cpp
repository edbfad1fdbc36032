/*
 * Tests the services that prepare the drawings of a new case: naming them, setting the viewports
 * that show a diagram, and filling a form from XML. The fixture swaps the services in for the
 * length of a test and puts the earlier ones back. The naming tests build a diagram and a form,
 * tie them by a dependency and then compare names, flags and the view's rectangle.
 */
#include "drawing/workbook/NewCaseDrawingServices.h"

#include "core/seams/model/DrawingServices.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/FormRowFakes.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <gtest/gtest.h>

namespace new_case_drawing_services_test {
namespace {
constexpr WORD kPropViewRect = 2001;

class NewCaseDrawingServicesTest : public ::testing::Test {
protected:
  // The initializer runs before the body, so the services saved are those in place before the
  // installation; the destructor can then restore them for other tests.
  NewCaseDrawingServicesTest() : m_saved(GetDrawingServices()) { InstallNewCaseDrawingServices(); }
  ~NewCaseDrawingServicesTest() override { SetDrawingServices(m_saved); }

private:
  DrawingServices m_saved;
};

TEST_F(NewCaseDrawingServicesTest, NamingGivesGuidNamesAndEveryDiagramSetsTheViewportsShowingIt)
{
  kWrkBk workbook;
  kDrawing& scene = *workbook.Exec_AppendDrawing(workbook_test::Diagram("Scene 1"));
  // The shape gives the diagram bounds that are not empty; without it the view's rectangle could
  // not be told from that of an empty diagram.
  scene.Exec_AddLayer("Sketch")->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 400, 900, -100)), false);
  kDrawing& form = *workbook.Exec_AppendDrawing(workbook_test::FormWithView("Incident", "view"));
  kShape& view = *workbook_test::ViewItem(form, "view");
  view.SetProperty(workbook_test::kPropLinkScene, "Scene 1");
  // The dependency is made of ids, so the form is appended first; it tells the scene which item of
  // which form shows it.
  scene.Exec_AddDependency({form.Qry_Id(), view.Qry_Id()});
  FakeDocument casebook{"Forms.brfs", 7};

  NameAndInitDrawings(workbook, casebook);
  EXPECT_NE(scene.Qry_DrawingFlags() & kDrawing::kNameIsGuid, 0u);
  EXPECT_NE(form.Qry_DrawingFlags() & kDrawing::kNameIsGuid, 0u);
  EXPECT_FALSE(scene.Qry_Bounds().IsEmpty());
  EXPECT_EQ(view.Qry_Property(kPropViewRect), scene.Qry_Bounds().Format());
}

TEST_F(NewCaseDrawingServicesTest, ADocumentWithoutFormsKeepsItsNamesButItsDiagramsArePrepared)
{
  kWrkBk workbook;
  kDrawing& scene = *workbook.Exec_AppendDrawing(workbook_test::Diagram("Scene 1"));
  kDrawing& form = *workbook.Exec_AppendDrawing(workbook_test::FormWithView("Incident", "view"));
  kShape& view = *workbook_test::ViewItem(form, "view");
  // The old value shows that the rectangle is really cleared; without it, an item never touched
  // would pass as well.
  view.SetProperty(kPropViewRect, "stale");
  scene.Exec_AddDependency({form.Qry_Id(), view.Qry_Id()});
  // This workbook holds a form too, so it is the document and not the drawings at hand that
  // decides whether names are replaced.
  FakeDocument diagram{"Basic Diagram.brfs", 3};

  NameAndInitDrawings(workbook, diagram);
  EXPECT_EQ(scene.GetName(), "Scene 1");
  EXPECT_EQ(view.Qry_Property(kPropViewRect), "") << "an empty diagram shows nothing";
}
TEST_F(NewCaseDrawingServicesTest, AFormIsFilledFromTheFirstChildOfItsElement)
{
  FormPage page;
  auto& item = page.Add<fiText>(page.Entry(), SRect(10, 10, 50, 30));
  item.SetProperty(17, "Name");
  item.SetProperty(34481, "Name");  // the name casebook XML goes by
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse("<Witness><AllForm><Name datatype=\"fiText\"><value>Lee</value></Name></AllForm></Witness>"));
  // The cursor moves to Witness, into it and on to AllForm, so loading starts with AllForm as the
  // current element and Name below it.
  xml.FindNext();
  xml.Enter();
  xml.FindNext();
  kBroadcastResources resources;

  LoadFormFromImplicitXml(*page.drawing, xml, resources);
  EXPECT_EQ(item.Qry_Property(kFakeValueProperty), "Lee");
}

}  // namespace
}  // namespace new_case_drawing_services_test
