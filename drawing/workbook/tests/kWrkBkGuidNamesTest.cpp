/*
 * Checks what Exec_AssignDrawingNames makes of a workbook: plain drawing names become GUID names,
 * and forms and diagrams get labels worked out from patterns. Tests build forms, diagrams and view
 * items with the fixture's helpers, call Assign once everything is in place, and read the labels
 * back. Whether an item lies in a repeating row is asked through a replaceable service, which the
 * fixture answers from the map that InRow fills. The fake document counts edits, which shows
 * whether a run changed something.
 */
#include "core/testing/ZerurizFakes.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/RepeatingRowServices.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "tests/support/FakeStringTable.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace wrkbk_guid_names_test {
namespace {
using Strings = std::vector<std::string>;
// The label is what Assign writes. The pattern in 1015 is what it is worked out from, and it sits
// on a form itself or on the view item that shows a diagram.
constexpr WORD kPropLabel = 18;
constexpr WORD kPropFormNavLabel = 1015;

// A GUID text numbered n.
std::string Guid(int n)
{
  char text[40];
  // The number is padded to eight digits, so 901 starts with 00000901. The text has 36 characters
  // and fits the buffer with its closing zero.
  std::snprintf(text, sizeof text, "%08d-0000-0000-0000-000000000000", n);
  return text;
}

bool IsGuidNamed(const kDrawing& drawing)
{
  return (drawing.Qry_DrawingFlags() & kDrawing::kNameIsGuid) != 0;
}

class GuidNamesTest : public ::testing::Test {
protected:
  // The call that installs the services returns the earlier ones, which the destructor puts back.
  // Without that, the lambda would stay installed and use a fixture that no longer exists.
  GuidNamesTest()
  {
    RepeatingRowServices services;
    services.repeatRowAnchor = [this](kShape& item, kLayer&) {
      // Items are looked up by address. One that InRow never saw gives null, which stands for
      // lying outside a repeating row.
      const auto found = rowOf.find(&item);
      return found == rowOf.end() ? nullptr : found->second;
    };
    m_saved = SetRepeatingRowServices(services);
  }
  ~GuidNamesTest() override { SetRepeatingRowServices(m_saved); }

  // The workbook owns the drawing from here on; the reference holds until the drawing is deleted.
  kDrawing& Add(std::unique_ptr<kDrawing> drawing) { return *workbook.Exec_AppendDrawing(std::move(drawing)); }
  // A form instance of the group with the pattern (1015).
  kDrawing& GroupForm(const std::string& group, int id, const std::string& pattern)
  {
    // The counter gives each form its own name. Tests that pick a number themselves use 900 and
    // 901, far from what the counter reaches.
    kDrawing& form = Add(workbook_test::Form(Guid(++m_made)));
    // Property 77 is the group and 78 the id of the instance in it. Forms with the same id count
    // as one instance.
    form.SetProperty(77, group);
    form.SetPropertyInt(78, id);
    form.SetProperty(kPropFormNavLabel, pattern);
    return form;
  }
  // A form showing the diagram through a drawing-view item with the pattern; the item.
  kShape& ShowOnForm(const kDrawing& diagram, const std::string& pattern)
  {
    kDrawing& form = Add(workbook_test::FormWithView(Guid(++m_made), "view"));
    kShape& view = *workbook_test::ViewItem(form, "view");
    // The view finds its diagram by name, taken at this moment, so the diagram needs its GUID name
    // before this call.
    view.SetProperty(54, diagram.GetName());
    view.SetProperty(kPropFormNavLabel, pattern);
    return view;
  }
  // Puts the item into a repeating row at the index of that many rows.
  void InRow(kShape& item, int index, int count)
  {
    auto row = std::make_unique<FakeMember>();
    // The index counts from 0 while labels count from 1: index 1 of 3 leads to "Sketch 2".
    row->SetPropertyInt(1906, index);
    row->SetPropertyInt(1907, count);
    // The map only borrows the row, so its address is taken before the move below hands it to the
    // owning vector.
    rowOf[&item] = row.get();
    rows.push_back(std::move(row));
  }
  void Assign() { workbook.Exec_AssignDrawingNames(&document); }

  FakeStringTable strings;
  FakeDocument document{"Forms.brfs", 7};
  kWrkBk workbook;
  std::map<const kShape*, kShape*> rowOf;
  std::vector<std::unique_ptr<kShape>> rows;

private:
  RepeatingRowServices m_saved;
  int m_made = 0;
};

TEST_F(GuidNamesTest, DrawingsGetGuidNamesAnnouncedAsRenamesAndTheDocumentIsMarked)
{
  Strings log;
  workbook.Exec_AppendDrawing(std::make_unique<NotedDrawing>("Scene 1", log));
  Assign();
  kDrawing& drawing = *workbook.Qry_DrawingAt(0);
  ASSERT_TRUE(IsGuidNamed(drawing));
  // Exactly one announcement is expected, with the old name left of the equals sign and the new
  // one right of it.
  EXPECT_EQ(log, (Strings{drawing.GetName() + ": SCNMCHANGE(Scene 1=" + drawing.GetName() + ")"}));
  EXPECT_GT(document.edits, 0);

  const std::string guid = drawing.GetName();
  Assign();
  EXPECT_EQ(drawing.GetName(), guid) << "a GUID name stays";
}

TEST_F(GuidNamesTest, OnlyACasebookWithFormsIsNamedAndAnUndecidedTypeIsWorkedOutFirst)
{
  kDrawing& drawing = Add(workbook_test::Diagram("Scene 1"));
  // Property 22 holds the document's type. With "3" nothing is renamed and the document isn't
  // marked as edited. Once it is erased, the detected type 7 is used and also written back.
  document.properties[22] = "3";
  Assign();
  EXPECT_EQ(drawing.GetName(), "Scene 1");
  EXPECT_EQ(document.edits, 0);

  document.properties.erase(22);
  document.detectedType = 7;
  Assign();
  EXPECT_TRUE(IsGuidNamed(drawing));
  EXPECT_EQ(document.GetDocProperty(22), "7");
}

TEST_F(GuidNamesTest, FormLabelsNumberTheInstancesOfAGroupInTheOrderTheirIdsAppear)
{
  struct Case {
    const char* name;
    std::vector<int> ids;
    std::string pattern;
    std::string parent;
    Strings labels;
  };
  // Numbers follow first appearance, not the size of the id: with 9, 4, 9 the id 9 becomes 1, 4
  // becomes 2, and the third form gets 1 again. All marks in a pattern take the same number, so
  // "Unit #/#" becomes "Unit 2/2" for the second. When a lone instance drops its marks, the spare
  // spaces go too.
  const Case cases[] = {
      {"ids 4 and 9", {4, 9}, "Vehicle", "", {"Vehicle 1", "Vehicle 2"}},
      {"an id seen before keeps its number", {9, 4, 9}, "Unit", "", {"Unit 1", "Unit 2", "Unit 1"}},
      {"a single instance gets no number", {4}, "Vehicle", "", {"Vehicle"}},
      {"marks take the number", {4, 9}, "Unit #/#", "", {"Unit 1/1", "Unit 2/2"}},
      {"a lone instance loses its marks", {4}, "Unit # of #", "", {"Unit of"}},
      {"a form with a parent is numbered only by marks", {4, 9}, "Driver", "Vehicle", {"Driver", "Driver"}},
      {"a parent does not stop the marks", {4, 9}, "Driver #", "Vehicle", {"Driver 1", "Driver 2"}},
  };
  for (const Case& c : cases) {
    // Every case uses the same group, so forms left from the case before would count as further
    // instances.
    workbook.Exec_DeleteAllDrawings();
    std::vector<kDrawing*> forms;
    for (int id : c.ids) {
      forms.push_back(&GroupForm("Vehicles", id, c.pattern));
      forms.back()->SetProperty(1024, c.parent);
    }
    // Runs only after all forms are in, since a number depends on the group having more than one
    // id.
    Assign();
    Strings labels;
    for (const kDrawing* form : forms)
      labels.push_back(form->Qry_Property(kPropLabel));
    EXPECT_EQ(labels, c.labels) << c.name;
  }
}

TEST_F(GuidNamesTest, AFormOutsideAGroupKeepsItsLabel)
{
  kDrawing& form = Add(workbook_test::Form(Guid(900)));
  form.SetProperty(kPropLabel, "Mine");
  // The form has a pattern but no group, so the pattern isn't applied and the label set above
  // survives.
  form.SetProperty(kPropFormNavLabel, "Incident");
  Assign();
  EXPECT_EQ(form.Qry_Property(kPropLabel), "Mine");
}

TEST_F(GuidNamesTest, DiagramLabelsFollowTheViewPatternAndTheRowTheViewLiesIn)
{
  struct Case {
    const char* name;
    std::string pattern;
    std::string zerurizName;
    int rowIndex;
    int rowCount;
    std::string label;
  };
  // An empty pattern falls back to the text in property 1003, and if that is empty too, to the
  // word Diagram. Index 2 of 4 turns "Site Plan" into "Site Plan 3", while a row count of 1 gives
  // no number. A row index of -1 keeps the item out of a row.
  const Case cases[] = {
      {"the pattern as it is", "Sketch", "", -1, 0, "Sketch"},
      {"row 2 of 3", "Sketch", "", 1, 3, "Sketch 2"},
      {"row 2 of 3 into the mark", "Sketch (#)", "", 1, 3, "Sketch (2)"},
      {"a one-row row gives no number", "Sketch", "", 0, 1, "Sketch"},
      {"the zeruriz name with a mark", "", "Site Plan", 2, 4, "Site Plan 3"},
      {"a lone GUID-named diagram is a Diagram", "", "", 0, 1, "Diagram"},
      {"outside a row the mark goes", "", "", -1, 0, "Diagram"},
  };
  for (const Case& c : cases) {
    workbook.Exec_DeleteAllDrawings();
    // The keys are addresses of shapes just deleted. A new view item could get the same address
    // and seem to lie in an old row.
    rowOf.clear();
    kDrawing& diagram = Add(workbook_test::Diagram(Guid(901)));
    diagram.SetProperty(1003, c.zerurizName);
    kShape& view = ShowOnForm(diagram, c.pattern);
    if (c.rowIndex >= 0)
      InRow(view, c.rowIndex, c.rowCount);
    Assign();
    EXPECT_EQ(diagram.Qry_Property(kPropLabel), c.label) << c.name;
  }
}

TEST_F(GuidNamesTest, ADiagramShownThroughAnIntermediaryIsNotLabelled)
{
  kDrawing& diagram = Add(workbook_test::Diagram(Guid(901)));
  // Without property 93 the same set-up yields the label "Sketch", so its value alone keeps the
  // diagram unlabelled.
  ShowOnForm(diagram, "Sketch").SetProperty(93, "via");
  Assign();
  EXPECT_EQ(diagram.Qry_Property(kPropLabel), "");
}

TEST_F(GuidNamesTest, TheNavigationLabelShapeShowsTheLabelAndUnchangedLabelsLeaveTheDocumentAlone)
{
  kDrawing& diagram = Add(workbook_test::Diagram(Guid(901)));
  ShowOnForm(diagram, "Sketch");
  kDrawing& form = GroupForm("Incident", 3, "Incident");
  kLayer& lines = *form.Exec_AddLayer("Form Lines");
  auto navLabel = std::make_unique<FakeMember>();
  // The shape that shows the label is recognised by this name on the layer "Form Lines".
  navLabel->SetProperty(17, "NAVLABEL");
  kShape& shown = *navLabel;
  lines.Exec_AddShape(std::move(navLabel), false);
  Assign();
  EXPECT_EQ(shown.GetName(), "Incident");
  EXPECT_EQ(diagram.Qry_Property(kPropLabel), "Sketch");
  const int edits = document.edits;
  // Makes sure the first run was counted at all; otherwise the equal counts below would prove
  // nothing.
  ASSERT_GT(edits, 0);

  Assign();
  EXPECT_EQ(document.edits, edits) << "nothing changed";
  // The mark of a lone instance goes, so the pattern still yields "Incident". Only the stored
  // "Old" differs from it, and that is enough for an edit.
  form.SetProperty(kPropFormNavLabel, "Incident #");
  form.SetProperty(kPropLabel, "Old");
  Assign();
  EXPECT_EQ(form.Qry_Property(kPropLabel), "Incident");
  EXPECT_GT(document.edits, edits);
}
}  // namespace
}  // namespace wrkbk_guid_names_test
