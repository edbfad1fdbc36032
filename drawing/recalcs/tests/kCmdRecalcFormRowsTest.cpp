/*
 * Runs the form-row command against a form page of three dynamic rows, and against a repeating row
 * whose services only note their calls. Dynamic operations are judged by the resulting order of
 * region identifiers, repeating ones by the lines in a log shared by the services, the window and
 * the frame. Most tests call Exec_Do directly through Run; the last sends attribute events through
 * the drawing, so that the command passes through the registered maker, the machine and the
 * history. The fixture replaces process-wide makers and services and puts them back when it is
 * destroyed.
 */
#include "core/app/CAppCommon.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/commands/kCmdKinds.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/layers/kLayer.h"
#include "drawing/recalcs/kCmdRecalc.h"
#include "drawing/rows/RepeatingRowServices.h"
#include "drawing/tests/CmdFakes.h"
#include "drawing/tests/DynamicRowsFixture.h"
#include "gdi/dc/CDC.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace cmd_recalc_form_rows_test {
namespace {
using Strings = std::vector<std::string>;
constexpr WORD kPropRowKey = 508;

// An editor frame that notes what it is sent and posted.
class NotingFrame : public IEditorFrame {
public:
  explicit NotingFrame(CallLog& log) : m_log(log) {}
  bool IsFrameWindow() const override { return true; }
  bool IsEditorFrame() const override { return true; }
  ICasebookDocument* GetActiveDocument() override { return nullptr; }
  void SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
  {
    // A sent message is noted with both parameters and a posted one by its number alone, so the
    // log reads "send 1859 40 7" but "frame post 1822".
    m_log.push_back("send " + std::to_string(msg) + " " + std::to_string(wParam) + " " + std::to_string(lParam));
  }
  void PostMessage(UINT msg, WPARAM, LPARAM) override { m_log.push_back("frame post " + std::to_string(msg)); }
  void SendMessageToDescendants(UINT, WPARAM, LPARAM) override {}
  PrintDevice* Qry_Printer() override { return nullptr; }

private:
  CallLog& m_log;
};

// A window that keeps the last posted message's second parameter.
class ParamWindow : public LoggingWindow {
public:
  using LoggingWindow::LoggingWindow;
  // The inherited log line shows the message and its first parameter, as in "post 1794 20"; the
  // second, which names the button or row, is kept apart for the tests.
  bool PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
  {
    lastParameter = lParam;
    return LoggingWindow::PostMessage(msg, wParam, lParam);
  }
  LPARAM lastParameter = 0;
};

// A form item that queues, for an attribute event, an ordinary command when the attribute is "EDIT"
// and then the form-row command of the operation the event's first number carries.
class QueuingItem : public fiText {
public:
  explicit QueuingItem(const SRect& bounds, CallLog& log) : fiText(bounds), m_log(log) {}
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override
  {
    // A reference cast, so a machine of another class throws instead of passing unnoticed.
    auto& commands = dynamic_cast<kCmdMachine&>(machine);
    if (event.Qry_Attrib() == "EDIT")
      commands.Exec_AddCmd(std::make_unique<FakeCmd>(m_log, "Edit"));
    // Built as a request rather than as a command object, so that the maker registered under this
    // name is exercised too.
    CmdRequest request = machine.MakeRequest("kCmdRecalcFormRows", 0);
    request.command = static_cast<UINT>(event.integer1);
    machine.Exec_AddCmd(std::move(request));
  }

private:
  CallLog& m_log;
};

// The three dynamic rows of the fixture on a form page of a casebook with forms, in a window of an
// editor frame; repeating-row operations are noted.
class FormRowsCmdTest : public kFormHelperAddTest {
protected:
  FormRowsCmdTest()
  {
    // The makers are taken before RegisterRecalcCmdKinds replaces them; in the other order the
    // destructor would put back the replacements.
    for (const char* kind : {"kCmdRecalcStreets", "kCmdRecalcFormRows"})
      m_makers.emplace_back(kind, Qry_CmdKind(kind));
    RegisterRecalcCmdKinds();
    ThreeRows();
    form = page.drawing.get();
    form->SetPropertyInt(82, 1);
    // This identifier is the first parameter of the message sent for each scene before a delete,
    // hence the 40 in that expectation.
    form->SetId(40);
    // The command finds its frame through the application object, so the frame is set here and
    // cleared again in the destructor.
    m_app.SetMainWindow(&frame);
    context.SetWindow(&window, &dc);
    context.SetDocument(&document, &document.workbook, form);
    RepeatingRowServices rows;
    const auto note = [this](const std::string& what) {
      return [this, what](kShape&, const std::shared_ptr<kParentResources>&) { log.push_back(what); };
    };
    rows.appendRow = note("append");
    rows.insertRow = note("insert");
    rows.cloneRow = note("clone");
    rows.deleteRow = note("delete");
    rows.toggleCollapse = note("collapse");
    rows.moveRow = [this](kShape&, const std::shared_ptr<kParentResources>&, int step) {
      log.push_back("move " + std::to_string(step));
    };
    // This and the lambdas below that return a value read the fixture's fields when called, so a
    // test can change canAdd, scenes, growMode or trigger after set-up.
    rows.canAddRow = [this](kShape&) { return canAdd; };
    rows.viewedSceneIds = [this](kShape&, kParentResources&) { return scenes; };
    rows.autoGrowMode = [this](kShape&) { return growMode; };
    rows.triggerItemId = [this](kShape&, kDrawing&) { return trigger; };
    rows.refreshStamps = [this](kShape&, const std::shared_ptr<kParentResources>&) { log.push_back("stamps"); };
    m_saved = SetRepeatingRowServices(rows);
  }
  ~FormRowsCmdTest() override
  {
    // The installed lambdas capture this fixture, so they must be replaced before it goes away.
    SetRepeatingRowServices(m_saved);
    m_app.SetMainWindow(nullptr);
    for (const auto& [kind, maker] : m_makers)
      RegisterCmdKind(kind, maker);
  }

  // The region identifiers of the rows in order.
  std::vector<DWORD> Order()
  {
    std::vector<DWORD> ids;
    for (kFormRowHelper* row : Rows())
      ids.push_back(row->Qry_RegionId());
    return ids;
  }
  // The text field of row n, which the commands act on.
  kShape& Field(int row)
  {
    kShape* field = nullptr;
    // The lookup hands the shape back through field, which must be found, as it is dereferenced
    // next.
    page.Entry().Qry_Shapes().Qry_FindById(Rows()[row]->Qry_EntryIds().front(), field);
    return *field;
  }
  int Run(kShape& item, int operation)
  {
    // The path is the layer, then the item. The command runs without a machine, so nothing enters
    // a history here.
    kCmdRecalcFormRows command(form, {page.Entry().Qry_Id(), item.Qry_Id()}, operation);
    return command.Exec_Do(context);
  }
  // A repeating row of key "1" (type 10) with an item of that key.
  kShape& RepeatingItem()
  {
    // The command ties the item to this row by the shared key, not by position.
    fiFormRow& row = page.Add<fiFormRow>(page.Entry(), SRect(0, 2000, 100, 1900));
    row.SetProperty(kPropRowKey, "1");
    row.SetPropertyInt(1901, 10);
    repeatingRow = &row;
    fiText& item = page.Add<fiText>(page.Entry(), SRect(10, 1990, 20, 1980));
    item.SetProperty(kPropRowKey, "1");
    return item;
  }
  Strings Posts() const
  {
    // Leaves out the lines of the services, such as "stamps" or "delete", and keeps only messages
    // to the window or frame.
    Strings posts;
    for (const std::string& line : log)
      if (line.starts_with("post ") || line.starts_with("frame post") || line.starts_with("send "))
        posts.push_back(line);
    return posts;
  }

  FakeRowKeys keys;
  // Declared ahead of the window and the frame, which hold references to it; device likewise
  // precedes dc, which takes its address.
  CallLog log;
  FakeDocument document{"Forms.brfs", 7};
  kDrawing* form = nullptr;
  ParamWindow window{log};
  NotingFrame frame{log};
  CDC device = CDC::ForRecording(400, 300, 96);
  SDC dc{&device, kDgmScale(), false};
  kDrawWndContext context;
  kShape* repeatingRow = nullptr;
  bool canAdd = true;
  std::vector<DWORD> scenes;
  int growMode = 0;
  DWORD trigger = 0;

private:
  CAppCommon m_app{ModuleHooks()};
  RepeatingRowServices m_saved;
  std::vector<std::pair<std::string, kCmdMaker>> m_makers;
};

TEST_F(FormRowsCmdTest, NothingIsDoneWithoutTheWindowTheDocumentOrTheWorkbook)
{
  kShape& item = Field(1);
  // Shows that the full context works, so that each 0 below comes from the one thing taken away.
  EXPECT_EQ(Run(item, 40110), 1);
  context.SetDocument(&document, nullptr, form);
  EXPECT_EQ(Run(item, 40110), 0) << "no workbook";
  context.SetDocument(nullptr, &document.workbook, form);
  EXPECT_EQ(Run(item, 40110), 0) << "no document";
  context.SetDocument(&document, &document.workbook, form);
  context.SetWindow(nullptr, nullptr);
  EXPECT_EQ(Run(item, 40110), 0) << "no window";
  context.SetWindow(&window, &dc);
  // No shape on the page has the identifier 999, so the path leads to no item.
  kCmdRecalcFormRows gone(form, {page.Entry().Qry_Id(), 999}, 40110);
  EXPECT_EQ(gone.Exec_Do(context), 0) << "no item";
}

TEST_F(FormRowsCmdTest, DynamicRowOperations)
{
  struct Case {
    const char* name;
    int operation;
    int row;
    std::vector<int> filled;
    std::vector<int> order;  // of the original rows; 3 is a new one
  };
  // Each order lists the original rows by their new position: {2, 0, 1} means that the third row
  // is now first and the other two have moved down.
  const Case cases[] = {
      {"Move Up on the first row stays", 40110, 0, {}, {0, 1, 2}},
      {"Move Up", 40110, 1, {}, {1, 0, 2}},
      {"Move Down on the last row stays", 40111, 2, {}, {0, 1, 2}},
      {"Move Down", 40111, 0, {}, {1, 0, 2}},
      {"Move to Top", 40114, 2, {}, {2, 0, 1}},
      {"Move to Bottom with every row below empty stays", 40115, 0, {0}, {0, 1, 2}},
      {"Move to Bottom goes to the last filled row", 40115, 0, {0, 1}, {1, 0, 2}},
      {"Delete", 40112, 1, {}, {0, 2}},
      {"Insert at Bottom", 40113, 0, {}, {0, 1, 2, 3}},
      {"Insert", 40116, 1, {}, {0, 3, 1, 2}},
  };
  for (const Case& c : cases) {
    // Each case starts from a new page, so that a move or delete does not carry over. The previous
    // drawing is given up here, so form and the context must be pointed at the new one before
    // anything runs.
    page.drawing = std::move(FormPage().drawing);
    form = page.drawing.get();
    form->SetPropertyInt(82, 1);
    form->SetProperty(1003, "Property Form");
    context.SetDocument(&document, &document.workbook, form);
    document.workbook.broadcasts.clear();
    ThreeRows();
    // A value makes a row count as filled, which only Move to Bottom looks at among these
    // operations.
    for (int row : c.filled)
      Field(row).SetProperty(kFakeValueProperty, "x");
    const std::vector<DWORD> before = Order();
    EXPECT_EQ(Run(Field(c.row), c.operation), 1) << c.name;
    const std::vector<DWORD> after = Order();
    DWORD added = 0;
    // The new row is the one whose region identifier was not there before; added stays 0 when the
    // operation adds none.
    for (DWORD id : after)
      if (std::find(before.begin(), before.end(), id) == before.end())
        added = id;
    std::vector<DWORD> expected;
    for (int index : c.order)
      expected.push_back(index < 3 ? before[index] : added);
    EXPECT_EQ(after, expected) << c.name;
    // Exactly one recalculation is expected, even where the row stays in place.
    EXPECT_EQ(document.workbook.broadcasts, Strings{"recalc"}) << c.name << ": the form pages follow";
  }
}

TEST_F(FormRowsCmdTest, TheDynamicRowGrowthCheckAsksTheFormEntryToAddARow)
{
  // A row count of 3 and an index of 2 on the field make its row the last one, since 2 + 1 == 3.
  form->SetPropertyInt(1017, 3);
  Field(2).SetPropertyInt(1108, 2);
  EXPECT_EQ(Run(Field(2), 1), 1);
  const DWORD button = Rows()[2]->Qry_RowButton(*form);
  ASSERT_NE(button, 0u);
  // The 20 is the mode for growth from the last row.
  EXPECT_EQ(Posts(), (Strings{"post 1794 20"}));
  EXPECT_EQ(window.lastParameter, static_cast<LPARAM>(button));

  log.clear();
  // Index 1 gives 2, which differs from the row count of 3, so no message is posted.
  Field(1).SetPropertyInt(1108, 1);
  Run(Field(1), 1);
  EXPECT_TRUE(Posts().empty()) << "not the last row";
}

TEST_F(FormRowsCmdTest, RepeatingRowOperations)
{
  struct Case {
    const char* name;
    int operation;
    bool canAdd;
    Strings calls;
  };
  const Case cases[] = {
      {"Move Up", 40501, true, {"move -1"}},
      {"Move Down", 40502, true, {"move 1"}},
      {"Move to Top", 40505, true, {"move -32767"}},
      {"Move to Bottom", 40506, true, {"move 32767"}},
      {"Insert at Bottom", 40504, true, {"append"}},
      {"Insert", 40507, true, {"insert"}},
      {"Clone", 40510, true, {"clone"}},
      {"Collapse", 40509, true, {"collapse"}},
      {"Insert at Bottom without room", 40504, false, {}},
      {"Insert without room", 40507, false, {}},
      {"Clone without room", 40510, false, {}},
  };
  kShape& item = RepeatingItem();
  for (const Case& c : cases) {
    log.clear();
    canAdd = c.canAdd;
    EXPECT_EQ(Run(item, c.operation), 1) << c.name;
    // The whole log is compared. As scenes is empty, no message to the frame may follow the
    // service call either.
    EXPECT_EQ(log, c.calls) << c.name;
  }
  // Type 20 is neither 10 nor 0, so Exec_Do returns before any service is called.
  repeatingRow->SetPropertyInt(1901, 20);
  log.clear();
  Run(item, 40501);
  EXPECT_TRUE(log.empty()) << "a header row takes no operation";
}

TEST_F(FormRowsCmdTest, DeletingARowWhoseViewportsShowTwoScenesTellsTheFrameOfEachThenRefreshesOnce)
{
  kShape& item = RepeatingItem();
  scenes = {7, 8};
  Run(item, 40503);
  // The two sends come before the delete and the single post after it, which puts "delete" at
  // index 2 of the log.
  EXPECT_EQ(Posts(), (Strings{"send 1859 40 7", "send 1859 40 8", "frame post 1822"}));
  EXPECT_EQ(log[2], "delete");
}

TEST_F(FormRowsCmdTest, AutomaticGrowthOfRepeatingRows)
{
  kShape& item = RepeatingItem();
  // Mode 10 needs instance 0 and the trigger item. The row has no instance number set yet and
  // counts as the first.
  growMode = 10;
  trigger = item.Qry_Id();
  Run(item, 1);
  EXPECT_EQ(Posts(), (Strings{"post 1795 10"})) << "the trigger item of the first instance";
  EXPECT_EQ(window.lastParameter, static_cast<LPARAM>(repeatingRow->Qry_Id()));

  log.clear();
  // The stamps are refreshed before the growth test, so they are noted even when no row is asked
  // for.
  trigger = item.Qry_Id() + 1;
  Run(item, 1);
  EXPECT_EQ(log, Strings{"stamps"}) << "another item";

  log.clear();
  growMode = 20;
  // Instance 2 of 3 is the last one, as 2 + 1 == 3. The trigger still names another item, which
  // mode 20 ignores.
  repeatingRow->SetPropertyInt(1906, 2);
  repeatingRow->SetPropertyInt(1907, 3);
  Run(item, 1);
  EXPECT_EQ(Posts(), (Strings{"post 1795 20"})) << "any item of the last instance";

  log.clear();
  repeatingRow->SetPropertyInt(1907, 4);
  Run(item, 1);
  EXPECT_TRUE(Posts().empty()) << "not the last instance";
  // The count is put back to 3, so that only the missing room can hold the message back.
  canAdd = false;
  repeatingRow->SetPropertyInt(1907, 3);
  Run(item, 1);
  EXPECT_TRUE(Posts().empty()) << "no room";
}

TEST_F(FormRowsCmdTest, ARowOperationStaysOutOfTheUndoHistorySoRedoNeverRepeatsIt)
{
  // A dynamic delete picks its row by the item's centre, here (50, 675), so these bounds must lie
  // within one of the three rows.
  auto queuing = std::make_unique<QueuingItem>(SRect(10, 690, 90, 660), log);
  QueuingItem& item = *queuing;
  page.Entry().Exec_AddShape(std::move(queuing), false);
  kCmdHistory& history = form->Qry_History();

  // Queues the fake edit together with operation 1, the growth check; the two make a single
  // history entry.
  event_shapeAttrib edit(&context, "edit", {}, {}, {}, 1, 0, 0);
  ASSERT_EQ(form->Exec_ShapeAttrib(edit, {page.Entry().Qry_Id(), item.Qry_Id()}), 1);
  ASSERT_EQ(history.Qry_Count(), 1);
  const int changes = history.Qry_ChangeCount();

  // This attribute is not "EDIT", so the machine receives the row delete alone.
  event_shapeAttrib remove(&context, "row", {}, {}, {}, 40112, 0, 0);
  EXPECT_EQ(form->Exec_ShapeAttrib(remove, {page.Entry().Qry_Id(), item.Qry_Id()}), 1);
  EXPECT_EQ(Rows().size(), 2u) << "the row was deleted once";
  EXPECT_EQ(history.Qry_Count(), 1) << "not in the history";
  EXPECT_GT(history.Qry_ChangeCount(), changes) << "viewers still see a change";
  std::string text;
  EXPECT_EQ(history.Qry_UndoText(text), 1);
  EXPECT_NE(text.find("Edit"), std::string::npos) << "Undo offers the previous action: " << text;

  event_cmd undo(&context, 0, {});
  history.Exec_Undo(undo);
  EXPECT_EQ(history.Qry_RedoText(text), 1);
  history.Exec_Redo(undo);
  // Had the delete been repeated, only one row would be left.
  EXPECT_EQ(Rows().size(), 2u) << "redo repeats only the edit";
}
}  // namespace
}  // namespace cmd_recalc_form_rows_test
