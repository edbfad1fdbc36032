/*
 * Checks the questions a workbook answers about its forms: moving between them, printing, counting
 * instances, permission to delete or move, grouping, page labels and lookups by form name.
 * FormStructureTest starts with an empty workbook to which tests append forms and diagrams; the
 * derived fixtures add a state query, label cases or a prepared named form. Most behavior is
 * driven by numbered properties and flags set on the drawings. Diagrams are mixed in to show which
 * queries pass over them, and the order of appending matters because ids and neighbors follow from
 * it.
 */
#include "drawing/drawings/kDrawing.h"
#include "drawing/formgroups/kActiveFormGroup.h"
#include "drawing/formgroups/kFormGroup.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/shape/ShapeFlags.h"

#include <gtest/gtest.h>

namespace workbook_test {
namespace {
// These bits belong to the flag set kDrawing::kFlagSet; the ShapeFlag values below are set in flag
// set 1.
constexpr DWORD kAllowDeleteNav = 0x20;
constexpr DWORD kRestartPageNbr = 0x40;
constexpr DWORD kFormShowInMngr = 0x2;

class FormStructureTest : public ::testing::Test {
protected:
  // A form of that zeruriz name (1003) appended to the workbook.
  kDrawing* AddForm(const std::string& name, const std::string& zerurizName = {})
  {
    kDrawing* form = m_workbook.Exec_AppendDrawing(Form(name));
    form->SetProperty(1003, zerurizName);
    return form;
  }
  // A null result becomes a readable text, so a failed lookup shows up as a mismatch and does not
  // crash the test.
  std::string NameOf(const kDrawing* drawing) { return drawing ? drawing->GetName() : "(null)"; }

  kWrkBk m_workbook;
};

TEST_F(FormStructureTest, VisibleNavigationPassesOverHiddenForms)
{
  kDrawing* first = AddForm("first");
  // Ids follow the order of appending from 1, so this diagram is id 2, which the checks below pass
  // in as an id that is no form.
  m_workbook.Exec_AppendDrawing(Diagram("scene"));
  kDrawing* hidden = AddForm("hidden");
  hidden->SetFlag(1, ShapeFlag::kHideInFrmEditor, true);
  kDrawing* third = AddForm("third");
  kDrawing* last = AddForm("last");
  last->SetFlag(1, ShapeFlag::kHideInFrmEditor, true);

  EXPECT_EQ(NameOf(m_workbook.Qry_NextVisibleForm(first->Qry_Id())), "third");
  // The only form after "third" is hidden, so there is no next visible one.
  EXPECT_EQ(NameOf(m_workbook.Qry_NextVisibleForm(third->Qry_Id())), "(null)");
  EXPECT_EQ(NameOf(m_workbook.Qry_PrevVisibleForm(third->Qry_Id())), "first");
  EXPECT_EQ(NameOf(m_workbook.Qry_PrevVisibleForm(first->Qry_Id())), "(null)");
  EXPECT_EQ(NameOf(m_workbook.Qry_PrevVisibleForm(2)), "(null)") << "a diagram is no form";
  EXPECT_EQ(NameOf(m_workbook.Qry_NextVisibleForm(2)), "third") << "an unknown id starts after the first form";

  EXPECT_EQ(NameOf(m_workbook.Qry_NextForm(first->Qry_Id())), "hidden");
  EXPECT_EQ(NameOf(m_workbook.Qry_PrevForm(hidden->Qry_Id())), "first");
  EXPECT_EQ(NameOf(m_workbook.Qry_PrevForm(first->Qry_Id())), "(null)");
  EXPECT_EQ(NameOf(m_workbook.Qry_NextForm(last->Qry_Id())), "(null)");
  // The plain lookup gives nothing for the diagram's id, unlike the visible lookup above, which
  // goes on to "third" for the same id.
  EXPECT_EQ(NameOf(m_workbook.Qry_NextForm(2)), "(null)");
}

TEST_F(FormStructureTest, PrintableFormsLeaveOutSuppressedOnes)
{
  AddForm("a");
  AddForm("b")->SetFlag(1, ShapeFlag::kSuppressPrint, true);
  m_workbook.Exec_AppendDrawing(Diagram("scene"));
  AddForm("c");
  // The entry 7 put in beforehand must be gone afterwards: the query replaces the list and does
  // not add to it.
  std::vector<DWORD> ids{7};
  m_workbook.Qry_PrintableFormIds(ids);
  // Id 2 is the suppressed form and id 3 the diagram.
  EXPECT_EQ(ids, (std::vector<DWORD>{1, 4}));
}

TEST_F(FormStructureTest, InstancesCountByZerurizNameWithoutRegardToCase)
{
  kDrawing* a = AddForm("a", "Report");
  AddForm("b", "REPORT");
  AddForm("c", "Other");
  // The diagram carries the same name and must not raise the count above 2.
  m_workbook.Exec_AppendDrawing(Diagram("scene"))->SetProperty(1003, "report");
  EXPECT_EQ(m_workbook.Qry_FormInstanceCount(a), 2);
  EXPECT_EQ(m_workbook.Qry_FormInstanceCount(nullptr), 0);
}

struct EditState {
  bool mayDelete;
  bool mayMoveUp;
  bool mayMoveDown;
  friend bool operator==(const EditState&, const EditState&) = default;
  // Lets a failed comparison print the three permissions in words.
  friend std::ostream& operator<<(std::ostream& out, const EditState& state)
  {
    return out << "delete " << state.mayDelete << ", up " << state.mayMoveUp << ", down " << state.mayMoveDown;
  }
};

class FormEditStateTest : public FormStructureTest {
protected:
  EditState StateOf(const kDrawing* form)
  {
    // Starting from true shows that the query itself writes each refusal, also for a null form.
    EditState state{true, true, true};
    m_workbook.Qry_FormEditState(form, state.mayDelete, state.mayMoveUp, state.mayMoveDown);
    return state;
  }
};

TEST_F(FormEditStateTest, TheOnlyInstanceOfARequiredFormStays)
{
  kDrawing* form = AddForm("a", "Report");
  // Property 1012 is the minimum number of instances. With one instance and a minimum of 1 none
  // can be spared, even though the delete flag is set.
  form->SetProperty(1012, "1");
  form->SetFlag(kDrawing::kFlagSet, kAllowDeleteNav, true);
  EXPECT_EQ(StateOf(form), (EditState{false, false, false}));
  EXPECT_EQ(StateOf(nullptr), (EditState{false, false, false}));
}

TEST_F(FormEditStateTest, TwoInstancesAboveTheMinimumMayBeDeletedAndSwapped)
{
  kDrawing* first = AddForm("a", "Report");
  kDrawing* second = AddForm("b", "report");
  for (kDrawing* form : {first, second}) {
    form->SetProperty(1012, "1");
    form->SetFlag(kDrawing::kFlagSet, kAllowDeleteNav, true);
  }
  // Two instances against a minimum of 1 leave one to spare. The names differ only in case and
  // still count as the same form, so each may change places with the other: the first down, the
  // second up.
  EXPECT_EQ(StateOf(first), (EditState{true, false, true}));
  EXPECT_EQ(StateOf(second), (EditState{true, true, false}));
  second->SetFlag(kDrawing::kFlagSet, kAllowDeleteNav, false);
  EXPECT_FALSE(StateOf(second).mayDelete) << "only with AllowDeleteNav";
  // Raising the minimum to 2 uses up the spare instance, so the delete flag on the first form no
  // longer helps. The second form's flag is still cleared at this point.
  first->SetProperty(1012, "2");
  EXPECT_EQ(StateOf(first), (EditState{false, false, false})) << "two instances of a minimum of two";
}

TEST_F(FormEditStateTest, DifferentFormsMoveByPriorityUnderTheSameParent)
{
  kDrawing* top = AddForm("top", "Top");
  // Property 1014 is the order priority; without it a form counts as 9999.
  top->SetProperty(1014, "10");
  kDrawing* middle = AddForm("middle", "Middle");
  middle->SetProperty(1014, "10");
  kDrawing* bottom = AddForm("bottom", "Bottom");
  EXPECT_EQ(StateOf(middle), (EditState{false, true, false})) << "an equal priority above, none (9999) below";
  middle->SetProperty(1014, "20");
  // With 20 the middle form ranks after the 10 above it and before the 9999 below it, so it is
  // held in place on both sides.
  EXPECT_EQ(StateOf(middle), (EditState{false, false, false}));
  // The form below now has the smaller priority, 19.5 against 20, which opens the move down.
  bottom->SetProperty(1014, "19.5");
  EXPECT_EQ(StateOf(middle), (EditState{false, false, true}));
  // Property 1024 names the parent. The priorities would still allow the move, but the middle form
  // has no parent set.
  bottom->SetProperty(1024, "parent");
  EXPECT_FALSE(StateOf(middle).mayMoveDown) << "another parent blocks";
  EXPECT_FALSE(StateOf(top).mayMoveUp) << "nothing above the first form";
}

TEST_F(FormStructureTest, GroupsMergeWithoutRegardToCaseFromTheirFirstForm)
{
  kDrawing* first = AddForm("first");
  // The first form of a group supplies the group's values: property 77 the name, 1012 and 1013 the
  // smallest and largest number of occurrences, 1021 the default.
  first->SetProperty(77, "Vehicles");
  first->SetProperty(1012, "1");
  first->SetProperty(1013, "4");
  first->SetProperty(1021, "2");
  first->SetFlag(kDrawing::kFlagSet, kFormShowInMngr, true);
  AddForm("no group");
  kDrawing* second = AddForm("second");
  second->SetProperty(77, "VEHICLES");
  // This label must not reach the group, since a later form contributes nothing. The first form
  // has no label, so the group name serves as one.
  second->SetProperty(75, "Cars");
  kDrawing* people = AddForm("people");
  people->SetProperty(77, "People");
  people->SetProperty(75, "Persons");
  // The fraction is cut off when the group is built: 12.7 becomes 12.
  people->SetProperty(1014, "12.7");
  m_workbook.Exec_AppendDrawing(Diagram("scene"))->SetProperty(77, "Scenes");

  std::vector<std::unique_ptr<kFormGroup>> groups;
  m_workbook.Qry_FormGroups(groups);
  // The form without a group name and the diagram with one both yield no group.
  ASSERT_EQ(groups.size(), 2u);
  const kFormGroup& vehicles = *groups[0];
  EXPECT_EQ(vehicles.showInManager, 1);
  EXPECT_EQ(vehicles.firstFormName, "first");
  EXPECT_EQ(vehicles.groupName, "Vehicles");
  EXPECT_EQ(vehicles.groupLabel, "Vehicles");
  EXPECT_EQ(vehicles.zerurizMasterPath, "");
  EXPECT_EQ(vehicles.occursMin, 1);
  EXPECT_EQ(vehicles.occursMax, 4);
  EXPECT_EQ(vehicles.occursDefault, 2);
  EXPECT_EQ(vehicles.orderPriority, 9999);
  EXPECT_EQ(groups[1]->groupLabel, "Persons");
  EXPECT_EQ(groups[1]->orderPriority, 12);
  EXPECT_EQ(groups[1]->showInManager, 0);

  // The second form lacks the show flag itself; it is found through its group, whose first form
  // has it.
  EXPECT_EQ(m_workbook.Qry_FormGroupOfDrawing(second->Qry_Id())->firstFormName, "first");
  EXPECT_EQ(m_workbook.Qry_FormGroupOfDrawing(people->Qry_Id()), nullptr) << "not shown in the case manager";
  EXPECT_EQ(m_workbook.Qry_FormGroupOfDrawing(99), nullptr);
}

TEST_F(FormStructureTest, ActiveGroupsAreTheGroupNumbersInUse)
{
  AddForm("a")->SetProperty(78, "3");
  kDrawing* b = AddForm("b");
  b->SetProperty(78, "3");
  // The first drawing with a number fixes the group's name, even an empty one, so this later name
  // is not taken over.
  b->SetProperty(77, "later");
  kDrawing* scene = m_workbook.Exec_AppendDrawing(Diagram("scene"));
  // Unlike the form groups above, active groups also count diagrams, so number 8 is in use.
  scene->SetProperty(78, "8");
  scene->SetProperty(77, "Scenes");
  // The number 0 means no group and adds no entry.
  AddForm("none")->SetProperty(78, "0");

  std::vector<std::unique_ptr<kActiveFormGroup>> groups;
  m_workbook.Qry_ActiveFormGroups(groups);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0]->groupId, 3);
  EXPECT_EQ(groups[0]->groupName, "");
  EXPECT_EQ(groups[1]->groupId, 8);
  EXPECT_EQ(groups[1]->groupName, "Scenes");
  EXPECT_TRUE(groups[1]->ids.empty());
}

TEST_F(FormStructureTest, SyncingGivesEveryFormPageAGroupNumber)
{
  kDrawing* cover = AddForm("cover");
  // Only this form has a number beforehand; the others must join it or get new ones, counted up
  // from the largest in use.
  cover->SetProperty(77, "Cover");
  cover->SetProperty(78, "5");
  kDrawing* back = AddForm("back");
  back->SetProperty(77, "COVER");
  kDrawing* scene = m_workbook.Exec_AppendDrawing(Diagram("scene"));
  kDrawing* notes = AddForm("notes");
  notes->SetProperty(77, "Notes");
  kDrawing* more = AddForm("more notes");
  more->SetProperty(77, "Notes");
  kDrawing* loose = AddForm("loose");

  m_workbook.Exec_SyncFormGroups();
  EXPECT_EQ(back->Qry_PropertyInt(78), 5) << "joins the group before it of the same name";
  EXPECT_EQ(notes->Qry_PropertyInt(78), 6) << "the next number after the largest";
  EXPECT_EQ(more->Qry_PropertyInt(78), 6);
  // A form without a group name cannot join another and gets a number to itself, here 6 + 1.
  EXPECT_EQ(loose->Qry_PropertyInt(78), 7);
  EXPECT_EQ(scene->Qry_PropertyInt(78), 0) << "diagrams are no form pages";
}

TEST_F(FormStructureTest, TakingTheFormPagesLeavesTheDiagrams)
{
  AddForm("a");
  m_workbook.Exec_AppendDrawing(Diagram("scene"));
  // The id is read before the pages leave the workbook, to compare it with the page taken out.
  const DWORD bId = AddForm("b")->Qry_Id();
  std::vector<std::unique_ptr<kDrawing>> pages;
  m_workbook.Exec_TakeFormPages(pages);
  EXPECT_EQ(Names(m_workbook), std::vector<std::string>{"scene"});
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0]->GetName(), "a");
  EXPECT_EQ(pages[1]->Qry_Id(), bId) << "a page keeps its id";
}

struct LabelCase {
  const char* name;
  // In the pattern the first # becomes the page number and the second the count; further marks
  // stay, and a pattern without a mark gets the number appended, "Page" giving "Page 5". The
  // offset is added to the number alone: page 3 with offset 10 reads "Page 13 of 5".
  std::string pattern;
  int form;  // index among the forms added, -1 for an unknown id
  int offset;
  std::string label;
};

// Combines the shared workbook fixture with the parameter interface, so that every label case runs
// on a freshly built workbook.
class PageLabelTest : public FormStructureTest, public ::testing::WithParamInterface<LabelCase> {};

// Forms 0-4 numbered 1-5, a suppressed one between 1 and 2 and a diagram; form 5 restarts the
// numbering and forms 5-6 make the last group of two.
TEST_P(PageLabelTest, NumbersThePrintedFormsOfTheGroup)
{
  std::vector<DWORD> ids;
  for (int i = 0; i < 7; ++i) {
    // The suppressed form and the diagram go in ahead of form 2, so form 2 is page 3 only if
    // neither is counted.
    if (i == 2) {
      AddForm("suppressed")->SetFlag(1, ShapeFlag::kSuppressPrint, true);
      m_workbook.Exec_AppendDrawing(Diagram("scene"));
    }
    kDrawing* form = AddForm("form " + std::to_string(i));
    if (i == 5)
      form->SetFlag(kDrawing::kFlagSet, kRestartPageNbr, true);
    // Only the numbered forms are collected, which keeps the index in a label case free of the
    // suppressed one.
    ids.push_back(form->Qry_Id());
  }
  const LabelCase& label = GetParam();
  // Id 999 belongs to no drawing. Its page number is then 0 plus the offset, and the count is that
  // of the last group: offset 4 gives "Page 4 of 2".
  const DWORD id = label.form < 0 ? 999 : ids[static_cast<std::size_t>(label.form)];
  EXPECT_EQ(m_workbook.Qry_FormPageLabel(label.pattern, id, label.offset), label.label);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, PageLabelTest,
    ::testing::Values(LabelCase{"PageOfCount", "Page # of #", 2, 0, "Page 3 of 5"},
                      LabelCase{"WithAnOffset", "Page # of #", 2, 10, "Page 13 of 5"},
                      LabelCase{"NoMarkAppendsOne", "Page", 4, 0, "Page 5"}, LabelCase{"OneMark", "#", 0, 0, "1"},
                      LabelCase{"FurtherMarksStayAsWritten", "# / # #", 1, 0, "2 / 5 #"},
                      LabelCase{"ARestartStartsAtOne", "Page # of #", 5, 0, "Page 1 of 2"},
                      LabelCase{"AfterARestart", "Page # of #", 6, 0, "Page 2 of 2"},
                      LabelCase{"AnUnknownFormGivesTheOffsetAndTheLastGroup", "Page # of #", -1, 4, "Page 4 of 2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormStructureTest, ASuppressedFormIsNotCounted)
{
  kDrawing* suppressed = AddForm("suppressed");
  suppressed->SetFlag(1, ShapeFlag::kSuppressPrint, true);
  // A restart flag on a form that is not printed must not disturb the numbering: the next form is
  // still 1 of 1, and the suppressed form itself reads 0 of 1.
  suppressed->SetFlag(kDrawing::kFlagSet, kRestartPageNbr, true);
  kDrawing* form = AddForm("form");
  EXPECT_EQ(m_workbook.Qry_FormPageLabel("# of #", form->Qry_Id(), 0), "1 of 1");
  EXPECT_EQ(m_workbook.Qry_FormPageLabel("# of #", suppressed->Qry_Id(), 0), "0 of 1");
}
// A named form's lookups: "Report" holds the views "Map" (showing "Scene"), "Sketch" (showing
// "Scene" through an intermediate link) and "Lost" (showing no drawing), a rich-text item and a
// plain form item "Officer"; "report" holds a view of its own.
class NamedFormTest : public FormStructureTest {
protected:
  NamedFormTest()
  {
    scene = m_workbook.Exec_AppendDrawing(Diagram("Scene"));
    // "report" comes before "Report", so a form lookup that ignored case would stop at the wrong
    // form and fail the tests below.
    m_workbook.Exec_AppendDrawing(FormWithView("report", "Other"));
    report = m_workbook.Exec_AppendDrawing(FormWithView("Report", "Map"));
    ViewItem(*report, "Map")->SetProperty(kPropLinkScene, "Scene");
    for (const char* name : {"Sketch", "Lost"}) {
      auto view = std::make_unique<fiDrView>();
      view->SetProperty(kPropName, name);
      // Wrapping the literal in a string compares the characters; two plain literals would compare
      // addresses.
      view->SetProperty(kPropLinkScene, name == std::string("Sketch") ? "Scene" : "Nowhere");
      report->Exec_AddShapeToLayer("Form Entry", std::move(view));
    }
    // Property 93 makes the link to the scene an indirect one, which the linked id query has to
    // leave out.
    ViewItem(*report, "Sketch")->SetProperty(93, "Intermediate");
    report->Exec_AddShapeToLayer("Form Entry", std::make_unique<fiRichText>());
    auto officer = std::make_unique<formItem>();
    officer->SetProperty(kPropName, "Officer");
    report->Exec_AddShapeToLayer("Form Entry", std::move(officer));
  }
  std::vector<std::string> ItemNames(const std::vector<kShape*>& items)
  {
    std::vector<std::string> names;
    for (const kShape* item : items)
      names.push_back(item->Qry_Property(kPropName));
    return names;
  }

  kDrawing* scene = nullptr;
  kDrawing* report = nullptr;
};

TEST_F(NamedFormTest, ViewsAndRichTextsOfTheFormNamedExactly)
{
  std::vector<kShape*> items;
  m_workbook.Qry_DrViews("Report", items);
  EXPECT_EQ(ItemNames(items), (std::vector<std::string>{"Map", "Sketch", "Lost"}));
  items.clear();
  m_workbook.Qry_RichTextItems("Report", items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_NE(dynamic_cast<fiRichText*>(items[0]), nullptr);
  // The list is emptied first so that the two lookups for "REPORT" alone decide whether it stays
  // empty.
  items.clear();
  m_workbook.Qry_DrViews("REPORT", items);
  m_workbook.Qry_RichTextItems("REPORT", items);
  EXPECT_TRUE(items.empty()) << "form names match exactly";
}

TEST_F(NamedFormTest, LinkedIdsAreTheDrawingsDirectViewsShow)
{
  std::vector<DWORD> ids;
  m_workbook.Qry_DrViewLinkedIds("Report", ids);
  // Of the three views only "Map" counts: "Sketch" reaches the scene indirectly and "Lost" names a
  // drawing that does not exist.
  EXPECT_EQ(ids, std::vector<DWORD>{scene->Qry_Id()});
  ids.clear();
  m_workbook.Qry_DrViewLinkedIds("Missing", ids);
  EXPECT_TRUE(ids.empty());
}

TEST_F(NamedFormTest, ItemsByIdentifierAndByNameWithoutRegardToCase)
{
  kShape* map = ViewItem(*report, "Map");
  EXPECT_EQ(m_workbook.Qry_FormItemById("Report", map->Qry_Id()), map);
  EXPECT_EQ(m_workbook.Qry_FormItemById("Missing", map->Qry_Id()), nullptr);
  // The form exists here but has no item of that id, which gives null just as an unknown form
  // does.
  EXPECT_EQ(m_workbook.Qry_FormItemById("Report", 9999), nullptr);

  // The item name may differ in case, while the form name has to match exactly.
  kShape* officer = m_workbook.Qry_FormItemByName("Report", "OFFICER");
  ASSERT_NE(officer, nullptr);
  EXPECT_EQ(officer->Qry_Property(kPropName), "Officer");
  EXPECT_EQ(m_workbook.Qry_FormItemByName("Report", "Other"), nullptr) << "the other form's item";
  EXPECT_EQ(m_workbook.Qry_FormItemByName("Missing", "Officer"), nullptr);
}

}  // namespace
}  // namespace workbook_test
