// The form entry window's row commands over a casebook's form page with three instances of a
// repeating row, the real row operations behind them: menu commands on the target item, row buttons
// and the row machinery's requests, the question before a filled row goes, the limit on window-owning
// items, where the focus goes afterwards, collapsing, and a tagged row's remembered content.
#include "forms/entry/FormEntryRowCommands.h"

#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/commands/FormEntryCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/settings/CachedSettingQueries.h"
#include "drawing/recalcs/kCmdRecalc.h"
#include "drawing/rows/kFormIndex.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "drawing/tests/CmdFakes.h"
#include "forms/entry/FormEntryItems.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/IRowCommandWindow.h"
#include "forms/entry/feBtn.h"
#include "forms/tests/FakeEntryWindow.h"
#include "forms/tests/RowOperationsFixture.h"
#include "gdi/dc/CDC.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/events/kBroadcastResources.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace form_entry_row_commands_test {

using namespace row_operations_fixture;
using namespace row_commands;

constexpr WORD kPropSceneType = 82;
constexpr int kFormPageType = 1;

// A command button on the form, bound to a row by its id, as the button kind makes its entry item.
class RowButton : public formItem {
public:
  // Row id 0 leaves the button unbound. The buttons share one rectangle, which does not matter
  // because the tests reach them by index and not by position.
  RowButton(const std::string& name, DWORD rowId) : formItem(cfRect(SRect(600, 1000, 700, 950)), name), rowId(rowId) {}
  std::unique_ptr<IFormEntryControl> Qry_CreateEntryItem(kLayer& layer) override
  {
    // Hands over the layer, item and row ids along with the name. The row id is what ties the
    // entry item to its row, so it has to be a shape id and not an instance key such as 4.1.
    return std::make_unique<feBtn>(Qry_Bounds(), Qry_Property(kPropName), layer.Qry_Id(), Qry_Id(),
                                   static_cast<int>(rowId), 14, "", "", "");
  }
  DWORD rowId;
};

// An item of the form that notes the notifications it hears.
class ListeningItem : public formItem {
public:
  explicit ListeningItem(std::vector<std::string>& heard)
      : formItem(cfRect(SRect(600, 500, 700, 450)), "Listener"), m_heard(heard)
  {}
  // The key is noted before the base handles it, so anything the base sends on in turn comes later
  // in the list and the order stays the order of arrival.
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override
  {
    m_heard.push_back(key);
    formItem::Ntfy_broadcast(key, data, resources);
  }

private:
  std::vector<std::string>& m_heard;
};

// The window over the page without a screen: the items as the drawing makes them (a plain entry item
// for each valued test item), the page the drawing has, and a view the test chooses.
class FakeRowWindow : public IRowCommandWindow {
public:
  // The entry window shares the drawing and context with the commands under test, while the page
  // rectangle starts empty until it is reloaded.
  FakeRowWindow(kDrawing* drawing, kDrawWndContext* context) : entry(drawing, context) {}

  IFormEntryWindow& EntryWindow() override { return entry; }
  FormEntryItems& Items() override { return items; }
  SRect Qry_Page() const override { return page; }
  SRect Qry_VisibleWorld() const override { return visible; }
  // Takes a copy of the bounds. Qry_Page returns that copy, so a change in the drawing is not seen
  // until the page is reloaded.
  void Exec_ReloadPage() override { page = entry.drawing->Qry_Bounds(); }
  void Exec_FitPage(int mode) override { fits.push_back(mode); }
  void Exec_UpdateScrollBars() override { ++barUpdates; }
  void Exec_BuildEntryItems() override
  {
    // The drawing hands out the controls by their interface while the array takes feItem, so
    // ownership is released from one pointer and taken up by the other. A rebuild makes new items,
    // and pointers to the old ones must not be used afterwards.
    std::vector<std::unique_ptr<IFormEntryControl>> controls;
    entry.drawing->Qry_EntryControls(controls);
    std::vector<std::unique_ptr<feItem>> made;
    for (std::unique_ptr<IFormEntryControl>& control : controls)
      if (auto* item = dynamic_cast<feItem*>(control.release()))
        made.emplace_back(item);
    items.Exec_BuildEntryItems(std::move(made));
  }
  void Exec_ShowBusy(bool busy) override { busyStates.push_back(busy); }

  // Stands before the items because they are built on it, and it is destroyed after them.
  FakeEntryWindow entry;
  FormEntryItems items{entry};
  SRect page;
  // Reaches from y 2000 down to -2000 unless a test chooses another view.
  SRect visible{0, 2000, 1000, -2000};
  std::vector<int> fits;
  int barUpdates = 0;
  std::vector<bool> busyStates;
};

// Sets up the row fixture's page with the instances 4.0 Ann, 4.1 Bob and 4.2 Cy. Commands act on
// the real drawing; message boxes, the view and the message queue are caught by fakes that the
// tests read.
class FormEntryRowCommandsTest : public RowOperations {
protected:
  FormEntryRowCommandsTest()
  {
    RegisterShapeCmdKinds();
    RegisterRecalcCmdKinds();
    // A casebook's form page, whose row commands run as form page commands.
    page->SetPropertyInt(kPropSceneType, kFormPageType);
    // The valued test items take entry as plain entry items.
    FormRowServices rows = GetFormRowServices();
    // The earlier hook is copied into the lambda before the assignment replaces it. Other items,
    // the buttons among them, are passed on to that copy, so the new hook does not call itself.
    rows.createEntryControl = [made = rows.createEntryControl](kShape& item,
                                                               kLayer& layer) -> std::unique_ptr<IFormEntryControl> {
      if (dynamic_cast<ValuedItem*>(&item) != nullptr)
        return std::make_unique<feItem>(item.Qry_Bounds(), item.Qry_Property(formItem::kPropName), layer.Qry_Id(),
                                        item.Qry_Id());
      return made(item, layer);
    };
    SetFormRowServices(rows);
    // The texts are set here so that the box list can be compared word for word, and each question
    // tells which path the command took.
    strings.Set(FormEntryRowCommands::kAskDeleteFilledRow, "Row is not empty. Delete anyway?");
    strings.Set(fiFormRow::kAskErase, "Erase remembered content?");
    strings.Set(fiFormRow::kAskRemember, "Remember current content?");
    strings.Set(fiFormRow::kAskReplace, "Replace?");
    // Row commands find the drawing surface, casebook and page through this context, so it is
    // filled before the first command is sent.
    context.SetWindow(&window, &dc);
    context.SetDocument(&casebook, &workbook, page);
    // The fake window starts with an empty page and no items; both are loaded once so that the
    // first command finds the state of an open form.
    rowWindow.Exec_ReloadPage();
    rowWindow.Exec_BuildEntryItems();
    // The query reads the member when asked, so a test can switch the display off halfway. The
    // earlier query is kept for the destructor.
    previousDisplay = SetMessageDisplayQuery([this] { return messageDisplay; });
    previousSink = SetMessageBoxSink([this](const std::string& text, const std::string&, UINT) {
      // The highlight has to be read here, while the question is open, because it is gone again
      // once the command returns. With no row chosen the bare text is noted.
      const kShape* row = asked;
      boxes.push_back(text + (row != nullptr && row->Qry_Flag(1, fiFormRow::kHighlighted) != 0 ? " [lit]" : ""));
      return answer;
    });
  }
  // The sink and the query are global and their lambdas hold this fixture's address. Putting the
  // earlier ones back keeps a later test from calling into a destroyed object.
  ~FormEntryRowCommandsTest() override
  {
    SetMessageBoxSink(previousSink);
    SetMessageDisplayQuery(previousDisplay);
  }

  // The index of the entry item of the "Name" item of the instance; -1 for none.
  int NameIndex(const std::string& key) const
  {
    // Looked up afresh by key and name, since rebuilding the items and adding or removing rows
    // shift the indices.
    for (int index = 0; index < rowWindow.items.Qry_Count(); ++index) {
      const formItem* item = rowWindow.items.Qry_Item(index)->Qry_FormItem();
      if (item != nullptr && item->Qry_Property(formItem::kPropRowKey) == key &&
          item->Qry_SavedProperty(formItem::kPropName) == "Name")
        return index;
    }
    return -1;
  }
  // The instance key and value of the item the posted 1751 enters, "" without one; every posted
  // message is taken.
  std::string FocusTarget()
  {
    // The index in the message is resolved against the items as they are now, after the rebuild. A
    // later entry message replaces an earlier one, and an index with no item is passed over.
    std::string target;
    for (const WindowMessage& message : rowWindow.entry.Posted())
      if (message.msg == Messages::kEnterItem)
        if (const feItem* item = rowWindow.items.Qry_Item(static_cast<int>(message.wParam))) {
          const auto* valued = dynamic_cast<const ValuedItem*>(item->Qry_FormItem());
          // Key and value are joined, as in "4.2=Bob", because the key alone would not tell a
          // moved instance from the one whose place it took.
          target = item->Qry_ItemProperty(formItem::kPropRowKey) + "=" + (valued != nullptr ? valued->value : "?");
        }
    return target;
  }
  // The button on the form, and the entry items made again; the index of its entry item.
  int Place(std::unique_ptr<RowButton> button)
  {
    // The name has to be copied before the button is moved away on the next line.
    const std::string name = button->Qry_Property(formItem::kPropName);
    page->Qry_Layer("Form Entry")->Exec_AddShape(std::move(button), false);
    rowWindow.Exec_BuildEntryItems();
    // The first item of that name wins, so a test that places a second button gives it another
    // name, or it would get the index of the first.
    for (int index = 0; index < rowWindow.items.Qry_Count(); ++index)
      if (rowWindow.items.Qry_Item(index)->GetName() == name)
        return index;
    return -1;
  }
  // A button bound to the instance.
  int AddButton(const std::string& key, const std::string& name = "Row button")
  {
    // Bound by the row's shape id as it is now, since the instance keys are renumbered when rows
    // are added, moved or deleted.
    return Place(std::make_unique<RowButton>(name, RowAt(key)->Qry_Id()));
  }
  void Focus(int index)
  {
    // The placing rectangle does not matter without a screen, so it is empty. The queue is emptied
    // afterwards so that FocusTarget sees only what the command posts.
    rowWindow.items.Exec_Enter(index, std::nullopt, [](feItem&, std::optional<POINT>&) { return RECT{}; });
    rowWindow.entry.Posted();
  }
  // Goes straight to the handler and not through the queue, so the effect is complete when the
  // call returns.
  void Send(UINT msg, WPARAM wParam, LPARAM lParam = 0) { commands.HandleMessage(msg, wParam, lParam); }

  CAppCommon app{ModuleHooks()};
  CallLog log;
  // Each member from here on may refer to earlier ones: the window to the log, the SDC to the
  // device, the row window to the context and the commands to the row window. Reordering them
  // would hand out members not yet built.
  LoggingWindow window{log};
  CDC device = CDC::ForRecording(400, 300, 96);
  SDC dc{&device, kDgmScale(), false};
  kDrawWndContext context;
  FakeRowWindow rowWindow{page, &context};
  FormEntryRowCommands commands{rowWindow};
  // With 0 no box is shown and a question counts as No, whatever the answer below says.
  int messageDisplay = 1;
  int answer = IDYES;
  // The row whose highlight the sink reads, or null. It is not owned, so a test must not let a box
  // come up after this row is deleted.
  const kShape* asked = nullptr;
  std::vector<std::string> boxes;
  IntSettingQuery previousDisplay;
  MessageBoxSink previousSink;
};

struct MenuCase {
  const char* name;
  UINT command;
  std::vector<std::string> names;
  // Instance key and value of the item expected to be entered, in the form FocusTarget returns.
  const char* focus;
};

class MenuCommands : public FormEntryRowCommandsTest, public testing::WithParamInterface<MenuCase> {};

TEST_P(MenuCommands, AMenuCommandActsOnTheTargetsRowAndPlacesTheFocus)
{
  // The button belongs to Bob's row while the focus sits in Ann's, so a command that went by the
  // focus would change the wrong instance.
  const int button = AddButton("4.1");
  Focus(NameIndex("4.0"));
  // Set after the button is placed, because placing rebuilds the items and the index belongs to
  // the new array.
  rowWindow.items.SetTargetIndex(button);
  commands.Exec_Command(GetParam().command);
  EXPECT_EQ(Names(), GetParam().names);
  EXPECT_EQ(FocusTarget(), GetParam().focus);
  EXPECT_GT(rowWindow.items.Qry_Count(), 0) << "the entry items are made again";
  EXPECT_GT(rowWindow.barUpdates, 0);
}

// The commands start from Ann, Bob, Cy with Bob as the target. Insert puts an empty 4.1 before Bob
// and pushes him to 4.2; clone puts the copy after him, at 4.2. Delete needs the default answer
// Yes, since Bob's row is filled, and Cy then moves up to 4.1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuCommands,
    testing::Values(
        MenuCase{"InsertFocusesTheNewInstance", Commands::kRowInsert, {"4.0=Ann", "4.1=", "4.2=Bob", "4.3=Cy"}, "4.1="},
        MenuCase{"CloneFocusesTheCopy", Commands::kRowClone, {"4.0=Ann", "4.1=Bob", "4.2=Bob", "4.3=Cy"}, "4.2=Bob"},
        MenuCase{
            "AppendFocusesTheLastInstance", Commands::kRowAppend, {"4.0=Ann", "4.1=Bob", "4.2=Cy", "4.3="}, "4.3="},
        MenuCase{"DeleteFocusesTheNextInstance", Commands::kRowDelete, {"4.0=Ann", "4.1=Cy"}, "4.1=Cy"},
        MenuCase{"MoveUpTakesTheFocusAlong", Commands::kRowMoveUp, {"4.0=Bob", "4.1=Ann", "4.2=Cy"}, "4.0=Bob"},
        MenuCase{
            "MoveToBottomTakesTheFocusAlong", Commands::kRowMoveToBottom, {"4.0=Ann", "4.1=Cy", "4.2=Bob"}, "4.2=Bob"}),
    [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

TEST_F(FormEntryRowCommandsTest, DeletingTheLastInstanceFocusesTheOneBefore)
{
  // There is no instance after 4.2 to take its number, so the focus goes back to 4.1. The message
  // carries the entry item's index, not the row id.
  Send(Messages::kDeleteRow, static_cast<WPARAM>(AddButton("4.2")));
  EXPECT_EQ(Names(), (std::vector<std::string>{"4.0=Ann", "4.1=Bob"}));
  EXPECT_EQ(FocusTarget(), "4.1=Bob");
}

TEST_F(FormEntryRowCommandsTest, AFilledRowIsHighlightedWhileTheQuestionIsAskedAndOnlyYesDeletes)
{
  // The index is used again after the refusal below, which works because a refused delete leaves
  // the items as they are.
  const int button = AddButton("4.1");
  asked = RowAt("4.1");
  answer = IDNO;
  Send(Messages::kDeleteRow, static_cast<WPARAM>(button));
  EXPECT_EQ(boxes, std::vector<std::string>{"Row is not empty. Delete anyway? [lit]"});
  EXPECT_EQ(RowAt("4.1")->Qry_Flag(1, fiFormRow::kHighlighted), 0U) << "the highlight goes after the answer";
  EXPECT_EQ(Names().size(), 3U) << "No keeps the row";

  boxes.clear();
  // The answer is Yes here on purpose: the row must stay although the sink would have agreed,
  // because with the display off it is not asked.
  answer = IDYES;
  messageDisplay = 0;
  Send(Messages::kDeleteRow, static_cast<WPARAM>(button));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(Names().size(), 3U) << "without message display the question counts as No";

  messageDisplay = 1;
  // Clears Bob's value directly in the drawing, so the row counts as empty at the next delete and
  // no question comes up.
  for (const auto& member : page->Qry_Layer("Form Entry")->Qry_Shapes().Qry_Members())
    if (auto* item = dynamic_cast<ValuedItem*>(member.get()); item != nullptr && item->value == "Bob")
      item->value.clear();
  // A new name is needed because the first button is still on the form and would be found by its
  // name.
  Send(Messages::kDeleteRow, static_cast<WPARAM>(AddButton("4.1", "Again")));
  EXPECT_TRUE(boxes.empty()) << "an empty row goes without a question";
  EXPECT_EQ(Names(), (std::vector<std::string>{"4.0=Ann", "4.1=Cy"}));
}

TEST_F(FormEntryRowCommandsTest, AddingARowStopsPastTwoHundredFiftyFiveWindowOwningItems)
{
  kLayer& entry = *page->Qry_Layer("Form Entry");
  // 254 fillers and the button below make 255. The plain entry items for the names are not
  // counted, or the limit would be reached sooner. The fillers become entry items when AddButton
  // rebuilds.
  for (int count = 0; count < 254; ++count)
    entry.Exec_AddShape(std::make_unique<RowButton>("Filler", 0), false);
  const int button = AddButton("4.1");
  // The new row brings a plain item and no button, so the count is still 255 after it.
  Send(Messages::kAppendRow, static_cast<WPARAM>(button));
  EXPECT_EQ(Names().size(), 4U) << "255 window-owning items take one more row";
  EXPECT_TRUE(boxes.empty());

  // This button is the 256th, which turns the same kind of request into a refusal with a message.
  const int again = AddButton("4.1", "Again");
  Send(Messages::kCloneRow, static_cast<WPARAM>(again));
  EXPECT_EQ(Names().size(), 4U) << "256 do not";
  EXPECT_EQ(boxes, std::vector<std::string>{FormEntryRowCommands::kNoMoreRowsText});
  // Sent with the count still at 256. Bob's row is filled, so the question comes up and the
  // default answer Yes lets it go.
  Send(Messages::kDeleteRow, static_cast<WPARAM>(again));
  EXPECT_EQ(Names().size(), 3U) << "deleting is not limited";
}

TEST_F(FormEntryRowCommandsTest, TheAutomaticAddsTakeTheFocusToTheNewRowOnlyWhenAsked)
{
  AddButton("4.2");
  // Read before the rows change: the id stays with Cy's row while its key goes from 4.2 to 4.3
  // further down.
  const DWORD rowId = RowAt("4.2")->Qry_Id();
  Focus(NameIndex("4.2"));
  // Would lead to item 0 if it were still queued after the rebuild, so FocusTarget would not end
  // at Cy.
  PostMessage(rowWindow.entry.Qry_MessageTarget(), Messages::kEnterItem, 0, 0);
  Send(Messages::kAddFormRow, 20, static_cast<LPARAM>(rowId));
  EXPECT_EQ(Names(), (std::vector<std::string>{"4.0=Ann", "4.1=Bob", "4.2=Cy", "4.3="})) << "appended (20)";
  EXPECT_EQ(FocusTarget(), "4.2=Cy") << "the focus stays; the queued entry is dropped";

  // FocusTarget has taken the messages and the items were made again, so the focus is set anew
  // from a fresh index.
  Focus(NameIndex("4.2"));
  // The row is still found by Cy's row id. The empty instance goes in at 4.2, Cy moves to 4.3 and
  // the empty one appended before moves from 4.3 to 4.4.
  Send(Messages::kAddFormRow, form_entry::kAddRowFocusNew, static_cast<LPARAM>(rowId));
  EXPECT_EQ(Names(), (std::vector<std::string>{"4.0=Ann", "4.1=Bob", "4.2=", "4.3=Cy", "4.4="}))
      << "inserted before the instance (10)";
  EXPECT_EQ(FocusTarget(), "4.2=");

  // The id belongs to no row, so there is no bound item to act on and the count stays at 5.
  Send(Messages::kAddFormRow, 20, 99999);
  EXPECT_EQ(Names().size(), 5U) << "no item bound to the row: nothing";
}

TEST_F(FormEntryRowCommandsTest, ADynamicRowRequestFindsItsItemByIdAndLeavesTheFocusWhereItWas)
{
  const int cy = NameIndex("4.2");
  Focus(cy);
  // This request carries an item id in lParam, unlike the button messages, which carry an index in
  // wParam.
  const DWORD ann = rowWindow.items.Qry_Item(NameIndex("4.0"))->Qry_ItemId();
  // Ann's item is no dynamic row, yet the request is carried through to the rebuild, and the focus
  // has to find its way back to Cy's item.
  Send(Messages::kAddDynamicRow, 20, static_cast<LPARAM>(ann));
  EXPECT_EQ(rowWindow.barUpdates, 1) << "rebuilt once";
  EXPECT_EQ(FocusTarget(), "4.2=Cy") << "no new-item rule for the automatic add";
}

TEST_F(FormEntryRowCommandsTest, InvalidTargetsChangeNothing)
{
  const std::vector<std::string> before = Names();
  // Menu commands act on the target item, so -1 leaves them without one. The messages below fail
  // in another way, by an index past the end or an unknown id.
  rowWindow.items.SetTargetIndex(-1);
  commands.Exec_Command(Commands::kRowDelete);
  commands.Exec_Command(Commands::kDynamicAddAtBottom);
  Send(Messages::kAppendRow, 500);
  Send(Messages::kCollapseRow, 500);
  Send(Messages::kRememberRow, 500);
  Send(Messages::kAddDynamicRow, 20, 424242);
  EXPECT_EQ(Names(), before);
  EXPECT_TRUE(boxes.empty());
  // The bar count serves as the sign of a rebuild, so this also shows that the commands stopped
  // before touching the view.
  EXPECT_EQ(rowWindow.barUpdates, 0) << "no rebuild";
}

TEST_F(FormEntryRowCommandsTest, ACollapseButtonFoldsItsParentRowUnlessItsRowHasASummaryRow)
{
  // The round without a summary row has to come first, because the row added in the second round
  // stays on the page.
  for (const bool summary : {false, true}) {
    SCOPED_TRACE(summary ? "with a summary row" : "without a summary row");
    if (summary)
      Row(*page, "4.1.0", fiFormRow::kSummaryRow, 900, {}, 20);
    // Not bound by row id: the button counts as part of instance 4.1 through its row key, and the
    // row to fold is found from there. The names differ so that Place does not return the first
    // round's button.
    auto made = std::make_unique<RowButton>(summary ? "Fold in summary" : "Fold", 0);
    made->SetProperty(formItem::kPropRowKey, "4.1");
    const int fold = Place(std::move(made));
    ASSERT_GE(fold, 0);
    Send(Messages::kCollapseRow, static_cast<WPARAM>(fold));
    // Folding moves no entry, so the queue holds no message for an item.
    EXPECT_EQ(FocusTarget(), "") << "no focus step";
    if (!summary) {
      EXPECT_GT(RowAt("4")->Qry_PropertyInt(fiFormRow::kPropFoldedHeight), 0) << "the parent row folds";
      // Unfolded again from the menu of the parent row, for the second round.
      rowWindow.items.SetTargetIndex(-1);
      // The same collapse command unfolds a folded row. It is sent to the row by layer and shape
      // id, so the button under test plays no part in it.
      event_shapeAttrib unfold(&context, "FORMROW", "", "", "", static_cast<int>(Commands::kRowCollapse), 0, 0);
      page->Exec_ShapeAttrib(unfold, {page->Qry_Layer("Form Entry")->Qry_Id(), RowAt("4")->Qry_Id()});
      // If row 4 stayed folded, the second round could not tell whether its button had folded it.
      ASSERT_EQ(RowAt("4")->Qry_Property(fiFormRow::kPropFoldedHeight), "");
    } else {
      EXPECT_EQ(RowAt("4")->Qry_Property(fiFormRow::kPropFoldedHeight), "");
      // With the summary row in place the fold stops at instance 4.1 and leaves row 4 open, the
      // reverse of the first round.
      EXPECT_GT(RowAt("4.1")->Qry_PropertyInt(fiFormRow::kPropFoldedHeight), 0) << "its own row folds";
    }
  }
}

TEST_F(FormEntryRowCommandsTest, DeletingTheRowThatHeldTheViewsBottomRefitsTheView)
{
  // The view ends at y 650, which the page still reaches while the last instance is there and no
  // longer does once it is deleted.
  rowWindow.visible = SRect(0, 1000, 1000, 650);
  Send(Messages::kDeleteRow, static_cast<WPARAM>(AddButton("4.2")));
  EXPECT_EQ(rowWindow.fits, std::vector<int>{SDC::kFitTop}) << "the page now ends above the view's bottom";
}

TEST_F(FormEntryRowCommandsTest, ATaggedRowsContentIsRememberedAndLoadedBack)
{
  kLayer& entry = *page->Qry_Layer("Form Entry");
  // Row id 0 again: this button finds its row by the tag, which leads to the repeating row 4 as a
  // whole and not to one instance.
  auto made = std::make_unique<RowButton>("Memory", 0);
  made->SetProperty(FormEntryRowCommands::kPropBtnRowTag, "People");
  const int button = Place(std::move(made));
  ASSERT_GE(button, 0);
  const std::string path = RowAt("4")->Qry_RememberPath(resources, false);
  ASSERT_FALSE(path.empty());
  // The folder is made here so that writing the file does not depend on it being there already.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());

  asked = RowAt("4");
  Send(Messages::kRememberRow, static_cast<WPARAM>(button));
  EXPECT_EQ(boxes, std::vector<std::string>{"Remember current content? [lit]"});
  EXPECT_TRUE(std::filesystem::exists(path));
  // Busy has to be switched off again after the work, so both states are expected and in this
  // order.
  EXPECT_EQ(rowWindow.busyStates, (std::vector<bool>{true, false}));

  // Changes the live value after it was remembered; without a difference, loading back could not
  // be told from doing nothing.
  for (const auto& member : entry.Qry_Shapes().Qry_Members())
    if (auto* item = dynamic_cast<ValuedItem*>(member.get()); item != nullptr && item->value == "Ann")
      item->value = "Zed";
  boxes.clear();
  answer = IDNO;
  Send(Messages::kLoadRow, static_cast<WPARAM>(button));
  EXPECT_EQ(boxes, std::vector<std::string>{"Replace? [lit]"});
  EXPECT_EQ(Names().front(), "4.0=Zed") << "No loads nothing";

  answer = IDYES;
  std::vector<std::string> heard;
  // Added to the layer without rebuilding the entry items: it hears notifications as a shape of
  // the page and needs no entry item for that.
  entry.Exec_AddShape(std::make_unique<ListeningItem>(heard), false);
  // A key that belongs to no item, so it disappears only if the index is cleared and not merely
  // added to.
  page->Qry_FormIndex()->Qry_Keys()["Stale"] = 1;
  Send(Messages::kLoadRow, static_cast<WPARAM>(button));
  EXPECT_EQ(Names(), (std::vector<std::string>{"4.0=Ann", "4.1=Bob", "4.2=Cy"}));
  EXPECT_GT(rowWindow.items.Qry_Count(), 0) << "the entry items are made again";
  EXPECT_EQ(page->Qry_FormIndex()->Qry_Keys().count("Stale"), 0U) << "the form index is cleared";
  // The second search starts at RECALC, so a FORMROW_POSTLOAD heard before it does not count.
  // Without RECALC the range is empty and both checks fail.
  const auto recalc = std::ranges::find(heard, "RECALC");
  EXPECT_NE(recalc, heard.end());
  EXPECT_NE(std::find(recalc, heard.end(), "FORMROW_POSTLOAD"), heard.end()) << "after RECALC";
}

TEST_F(FormEntryRowCommandsTest, RememberingAnEmptyRowAsksToEraseAndATagThatNamesNoRowDoesNothing)
{
  kLayer& entry = *page->Qry_Layer("Form Entry");
  // With all the values empty there is nothing to remember, and the command asks to erase the
  // stored content instead.
  for (const auto& member : entry.Qry_Shapes().Qry_Members())
    if (auto* item = dynamic_cast<ValuedItem*>(member.get()))
      item->value.clear();
  auto made = std::make_unique<RowButton>("Memory", 0);
  made->SetProperty(FormEntryRowCommands::kPropBtnRowTag, "People");
  entry.Exec_AddShape(std::move(made), false);
  auto wrong = std::make_unique<RowButton>("Wrong", 0);
  // "Name" does name items on the page, but they are valued items and no rows, so the lookup finds
  // something and still has to turn it down.
  wrong->SetProperty(FormEntryRowCommands::kPropBtnRowTag, "Name");
  entry.Exec_AddShape(std::move(wrong), false);
  rowWindow.Exec_BuildEntryItems();
  // No leaves the stored content and the items alone, so the indices in the loop stay good after
  // each message.
  answer = IDNO;
  for (int index = 0; index < rowWindow.items.Qry_Count(); ++index) {
    const std::string name = rowWindow.items.Qry_Item(index)->GetName();
    if (name == "Memory" || name == "Wrong")
      Send(Messages::kRememberRow, static_cast<WPARAM>(index));
  }
  // Both buttons are pressed but one question is expected, the one from "Memory". It has no
  // highlight mark because no row was chosen for the sink to watch.
  EXPECT_EQ(boxes, std::vector<std::string>{"Erase remembered content?"}) << "a tag naming an item that is no row";
}

}  // namespace form_entry_row_commands_test
