/*
 * Checks how a workbook recalculates its form pages and what happens when a form is shown for
 * entry. The fixture puts a form with three dynamic rows, a diagram and a plain form into one
 * workbook and replaces three of the form row services with functions that log the pass and the
 * form's name. The tests then call the recalculation or the form entry notification and compare
 * the log, the row properties, the number of rows and the script events. Property 22 of the
 * document switches between the cases: with "7" the passes run, with "2" they do not.
 */
#include "core/testing/ZerurizFakes.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/DynamicRowsFixture.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/input/kParentResources.h"

#include <gtest/gtest.h>

namespace wrkbk_form_pages_test {
namespace {
using Strings = std::vector<std::string>;
constexpr WORD kPropEnableRule = 1107;

// Stands in for the document's scripts and keeps events and drawings in parallel, so that entry n
// of one list belongs to entry n of the other.
class EventScripts : public FakeScripts {
public:
  void Exec_SendEvent(const std::string& eventName, std::shared_ptr<kParentResources> resources) override
  {
    events.push_back(eventName);
    drawings.push_back(resources->drawing);
  }
  Strings events;
  std::vector<IDrawing*> drawings;
};

// The page with three dynamic rows as the form "rows" of a workbook, between a diagram and the plain
// form "plain" that holds one item with an enable rule; the form item passes are logged.
class FormPagesTest : public kFormHelperAddTest {
protected:
  FormPagesTest()
  {
    // The rows must be built before the page's drawing is moved into the workbook; from then on
    // the form is reached through the form pointer.
    ThreeRows();
    page.drawing->SetPropertyInt(82, 1);
    page.drawing->Exec_SetName("rows");
    form = workbook.Exec_AppendDrawing(std::move(page.drawing));
    workbook.Exec_AppendDrawing(workbook_test::Diagram("scene"));
    plain = workbook.Exec_AppendDrawing(workbook_test::FormWithView("plain", "view"));
    workbook_test::ViewItem(*plain, "view")->SetProperty(kPropEnableRule, "x > 1");
    // Starting from the current services keeps the ones that are not replaced below.
    FormRowServices services = GetFormRowServices();
    services.buildFormula = [this](kShape&, kParentResources& resources, std::string&) { Note("build", resources); };
    services.pushValueToFormula = [this](kShape&, kParentResources& resources) { Note("push", resources); };
    services.applyEnableRule = [this](kShape&, kParentResources& resources) { Note("rule", resources); };
    SetFormRowServices(services);
    context.SetDocument(&document, &workbook, form);
  }
  void Note(const std::string& pass, const kParentResources& resources)
  {
    const auto* drawing = dynamic_cast<const kDrawing*>(resources.drawing);
    const std::string at = drawing != nullptr ? drawing->GetName() : "?";
    // Repeats in a row are logged once, so the items of the three rows give a single "build rows".
    // A pass that went back and forth between forms would still show as extra entries.
    if (log.empty() || log.back() != pass + " " + at)
      log.push_back(pass + " " + at);
    EXPECT_EQ(resources.document, &document);
    EXPECT_EQ(resources.workbook, &workbook);
  }
  kFormHelper& FormHelper() { return *form->GetFormHelper(); }
  std::vector<kFormRowHelper*> FormRows()
  {
    std::vector<kFormRowHelper*> rows;
    FormHelper().Qry_Rows(rows);
    return rows;
  }
  // The row's first form item (its text field).
  kShape& Field(kFormRowHelper& row)
  {
    // The row needs at least one entry id, and the lookup must find its shape, because the result
    // is dereferenced.
    kShape* field = nullptr;
    form->Qry_Layer("Form Entry")->Qry_Shapes().Qry_FindById(row.Qry_EntryIds().front(), field);
    return *field;
  }

  FakeDocument document{"Forms.brfs", 7};
  kWrkBk workbook;
  kDrawing* form = nullptr;
  kDrawing* plain = nullptr;
  kDrawWndContext context;
  Strings log;
};

TEST_F(FormPagesTest, RowsAreNumberedAndTheFormulaPassesRunFormByFormInThreePasses)
{
  EXPECT_EQ(workbook.Exec_RecalcFormPagesOf(&document), 7);
  // Property 1017 of the form holds the number of rows; in each row's field 1108 is the row's
  // index from 0 and 1109 the same total, here 0, 1, 2 of 3.
  EXPECT_EQ(form->Qry_Property(1017), "3");
  const std::vector<kFormRowHelper*> rows = FormRows();
  ASSERT_EQ(rows.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Field(*rows[i]).Qry_Property(1108), std::to_string(i));
    EXPECT_EQ(Field(*rows[i]).Qry_Property(1109), "3");
  }
  EXPECT_EQ(log, (Strings{"build rows", "build plain", "push rows", "push plain", "rule plain"}))
      << "only the item with an enable rule applies it";
}

TEST_F(FormPagesTest, OutsideACasebookWithFormsNothingHappens)
{
  // The return value follows property 22, and a null document gives 0.
  document.properties[22] = "2";
  EXPECT_EQ(workbook.Exec_RecalcFormPagesOf(&document), 2);
  EXPECT_EQ(form->Qry_Property(1017), "");
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(workbook.Exec_RecalcFormPagesOf(nullptr), 0);
}

TEST_F(FormPagesTest, FormEntryAppendsAnEmptyRowUnderAFilledLastRowAndSendsFormReady)
{
  auto scripts = std::make_shared<EventScripts>();
  document.scripts = scripts;
  // Only a filled last row calls for a new empty one, so the field needs a value first.
  Field(*FormRows().back()).SetProperty(kFakeValueProperty, "filled");
  context.SetRowRefresh(true);
  form->Ntfy_FormEntryShown(context);
  const std::vector<kFormRowHelper*> rows = FormRows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3]->Qry_Rect(), Band(400)) << "below the last row";
  EXPECT_EQ(FormHelper().Qry_Block(kFormRowHelper::kRowFooter)->Qry_Rect().top, 300);
  EXPECT_EQ(form->Qry_Property(1017), "4");
  EXPECT_EQ(Field(*rows[3]).Qry_Property(1108), "3") << "the form pages were recalculated";
  EXPECT_EQ(scripts->events, Strings{"FormReady"});
  EXPECT_EQ(scripts->drawings, std::vector<IDrawing*>{form});

  // The row just added has no value, so a second notification must not add a fifth.
  form->Ntfy_FormEntryShown(context);
  EXPECT_EQ(FormRows().size(), 4u) << "the last row is empty now";
}

TEST_F(FormPagesTest, FormEntryAddsNoRowWithoutTheRowRefreshOrWhileNoRowMayBeAdded)
{
  Field(*FormRows().back()).SetProperty(kFakeValueProperty, "filled");
  form->Ntfy_FormEntryShown(context);
  EXPECT_EQ(FormRows().size(), 3u) << "no row refresh";
  context.SetRowRefresh(true);
  // Property 11005 on the first row's region shape caps the rows; with three present, a cap of 3
  // leaves no room although the last row is filled.
  FormRows()[0]->Qry_RegionShape(*form)->SetProperty(11005, "3");
  form->Ntfy_FormEntryShown(context);
  EXPECT_EQ(FormRows().size(), 3u) << "at the maximum";
}

TEST_F(FormPagesTest, FormReadyGoesOnlyToReadyScriptsOfACasebookWithForms)
{
  auto scripts = std::make_shared<EventScripts>();
  document.properties[22] = "2";
  document.scripts = scripts;
  Field(*FormRows().back()).SetProperty(kFakeValueProperty, "filled");
  context.SetRowRefresh(true);
  form->Ntfy_FormEntryShown(context);
  EXPECT_TRUE(scripts->events.empty());
  EXPECT_EQ(FormRows().size(), 3u);

  // Same form and same filled row as above, now with forms enabled but no scripts: the row is
  // still added, so adding rows does not depend on sending the event.
  document.properties[22] = "7";
  document.scripts.reset();
  form->Ntfy_FormEntryShown(context);
  EXPECT_EQ(FormRows().size(), 4u) << "rows are kept without scripts";
}
}  // namespace
}  // namespace wrkbk_form_pages_test
