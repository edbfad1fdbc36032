// The combo entry control's logic over windows that only record: a combo item of a form page,
// entered through its entry item, typed into, moved through with the keys and picked from.
#include "forms/controls/ComboControlCore.h"

#include "afx/MessageBox.h"
#include "core/commands/WindowMessages.h"
#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/rows/FormRowServices.h"
#include "forms/controls/ComboListRows.h"
#include "forms/controls/IComboControlView.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/feCombo.h"
#include "forms/items/fiCombo.h"
#include "forms/startup/FormServices.h"
#include "forms/tests/FakeEntryWindow.h"
#include "forms/tests/FormPageFixture.h"
#include "geometry/figures/input/InformationBeep.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace combo_control_core_test {

using Messages::kComboFullList;
using Messages::kLeaveItem;
using Messages::kNextItem;
using Messages::kPreviousItem;
using Key = ComboControlCore::Key;
using FocusTo = ComboControlCore::FocusTo;

// The windows of a combo as a record: the edit's text and selection, the list's rows and marks,
// whether it is open, and where the focus is.
class FakeComboView : public IComboControlView {
public:
  // The rectangle is ignored. A test clears canMakeEdit before entering a combo to make this step
  // fail.
  bool Exec_MakeEdit(const RECT&) override
  {
    editMade = canMakeEdit;
    return editMade;
  }
  void Exec_MakeButton() override { buttonMade = true; }
  // Grows the rectangle by 5 at the bottom so that a test can tell the fitted height from the one
  // it passed in: the fixture's 20 high rectangle comes back 25 high.
  bool Exec_FitEdit(feCombo&, bool listFont, RECT& rect) override
  {
    tookListFont = listFont;
    rect.bottom += 5;
    return true;
  }
  void Exec_EnableMarks(bool on) override { marks = on; }
  // Keeps the edit's rectangle alone; the button's is dropped, so tests work out the button's room
  // from the width the edit has left.
  void Exec_ShowParts(const RECT& e, const RECT&) override
  {
    shown = true;
    edit = e;
  }
  void Exec_HideParts() override { shown = false; }
  bool IsEditShown() const override { return shown; }
  RECT Qry_EditRect() const override { return edit; }
  std::string Qry_EditText() const override { return text; }
  // Puts the caret at 0 and does not call Ntfy_TextChanged, as the interface demands; reporting
  // here would make the control's own text look typed.
  void SetEditText(const std::string& t) override
  {
    text = t;
    from = to = 0;
  }
  void Qry_TextSelection(int& f, int& t) const override
  {
    f = from;
    t = to;
  }
  void Exec_SelectText(int f, int t) override
  {
    from = f;
    to = t;
  }
  void Exec_FocusEdit() override { focus = "edit"; }
  bool EditHasFocus() const override { return focus == "edit"; }
  void Exec_FocusWindow() override { focus = "window"; }
  void Exec_PressEdit(POINT at) override { presses.push_back(at); }
  bool IsBusy() const override { return busy; }
  // A newly made list starts closed, even when it replaces an open one, so the core has to open it
  // again.
  bool Exec_MakeList(int mode, bool showLink) override
  {
    listExists = true;
    listMode = mode;
    link = showLink;
    open = false;
    return true;
  }
  bool HasList() const override { return listExists; }
  void Exec_DestroyList() override
  {
    // Counts real destructions; a call without a list leaves the count alone.
    if (listExists)
      ++listsDestroyed;
    listExists = false;
    open = false;
    rows.clear();
  }
  SIZE Exec_FillList(const combo_list::Rows& filled) override
  {
    rows = filled.rows;
    ++fills;
    // The size follows from the row count, 20 a row and 10 for the frame, so five rows give 110
    // and one row gives 30. The link's height is not included; the core has to add it.
    return SIZE{100, 20 * static_cast<LONG>(filled.rows.size()) + 10};
  }
  int Qry_LinkHeight() const override { return link ? 18 : 0; }
  // With reportTo set, this calls back into the core from inside the core's own call, as a list
  // does that reports each selection change. Both marks are stored first, so the core finds them
  // up to date when it is re-entered. Row -1 is not reported.
  void Exec_MarkRows(int c, int s) override
  {
    current = c;
    suggested = s;
    if (reportTo != nullptr && c >= 0)
      reportTo->Ntfy_RowSelected(c, true);
  }
  void Exec_ScrollToRow(int row) override { scrolledTo = row; }
  bool IsListOpen() const override { return open; }
  void Exec_OpenList(SIZE size) override
  {
    // Without a list nothing opens, so IsListOpen stays false until Exec_MakeList has run.
    open = listExists;
    openedAt = size;
  }
  void Exec_CloseList(bool clearSelection) override
  {
    open = false;
    // Sticky: once a close has asked for clearing, later closes without it do not wipe the record.
    selectionCleared = selectionCleared || clearSelection;
  }
  void Exec_MoveList(int dy) override { moved += dy; }
  void PostToSelf(UINT msg) override { toSelf.push_back(msg); }

  // Types the text as the edit does: each character the control lets through replaces the
  // selection, then the change is reported.
  void Type(ComboControlCore& core, const std::string& typed)
  {
    for (char c : typed) {
      // A refused character changes neither text nor selection and is not reported, so typing goes
      // on as if the key had not been pressed.
      if (!core.Exec_Char(std::string(1, c)))
        continue;
      // Replacing the selection is what lets typing run over a completed tail. After "r" the edit
      // holds "RED" with 1 to 3 selected; "o" then gives "Ro", which the core completes to "ROSE"
      // with 2 to 4 selected.
      text = text.substr(0, static_cast<std::size_t>(from)) + c + text.substr(static_cast<std::size_t>(to));
      from = to = from + 1;
      // The caret must be set before this call, because the core may rewrite both text and
      // selection during it, and the next character builds on the result.
      core.Ntfy_TextChanged();
    }
  }
  // Backspace: the selection goes, or the character before the caret.
  void Backspace(ComboControlCore& core)
  {
    // With a selection just that goes: "ROSE" with 2 to 4 selected becomes "RO". At the start of
    // the text nothing is erased, yet the change is still reported.
    if (from == to && from > 0)
      --from;
    text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    to = from;
    core.Ntfy_TextChanged();
  }
  std::vector<std::string> FirstColumn() const
  {
    std::vector<std::string> column;
    for (const combo_list::Row& row : rows)
      column.push_back(row.first);
    return column;
  }

  bool canMakeEdit = true;
  bool editMade = false;
  bool buttonMade = false;
  bool tookListFont = false;
  bool marks = false;
  bool shown = false;
  RECT edit{};
  std::string text;
  int from = 0;
  int to = 0;
  // The fake sets "edit" and "window"; tests write "list" or "button" themselves to stand for a
  // focus the user moved.
  std::string focus;
  std::vector<POINT> presses;
  bool busy = false;
  bool listExists = false;
  int listMode = -1;
  bool link = false;
  int listsDestroyed = 0;
  std::vector<combo_list::Row> rows;
  int fills = 0;
  // -1 means no row, the same convention the core uses for its current and suggested rows.
  int current = -1;
  int suggested = -1;
  int scrolledTo = -1;
  bool open = false;
  SIZE openedAt{};
  bool selectionCleared = false;
  int moved = 0;
  std::vector<UINT> toSelf;
  // Reports the rows made current as a list would.
  ComboControlCore* reportTo = nullptr;
};

// Builds one combo control from the outside in: the combo item creates its entry item, the entry
// item is bound to the fake window, and the window's comboMaker supplies a real ComboControlCore
// working on the fake view. Tests then drive the core directly and read the outcome from the view,
// the combo item, the window's posted messages and the drawing's history.
class ComboControlCoreTest : public FormPageFixture {
protected:
  ComboControlCoreTest()
  {
    // The table file goes into the program folder of the temporary globals before any combo names
    // a table. Row numbers in the tests follow its order: RED 0, ROSE 1, GRN 2, BLU 3, BLK 4.
    const std::filesystem::path system = std::filesystem::path(globals->GetPgmFldr()) / "system";
    std::filesystem::create_directories(system);
    WriteWholeFile(system / "bretables.txt",
                   "[Colours]\r\nRED\tRed\r\nROSE\tRose\r\nGRN\tGreen\r\nBLU\tBlue\r\n"
                   "BLK\tBlack\r\n[Empty]\r\n[Sizes]\r\nS\tSmall one\r\nM\tMedium\r\n");
    context.SetDocument(&document, nullptr, &drawing);
    dc.SetFormEntryFlag(true);
    strings.Set(combo_list::kSuggestionHint, "(F12 - Select & Go)");
    // Ownership of the core goes to the caller; `made` is just a borrowed pointer to the newest
    // one. After entry.reset() a test has to call Enter before it uses Core() again.
    window.comboMaker = [this](feCombo&, const ComboControlSetup& setup) {
      auto core = std::make_unique<ComboControlCore>(view, setup);
      made = core.get();
      return core;
    };
    SetInformationBeepSink([this](UINT type) { beeps.push_back(type); });
  }
  // The sink captures this fixture and outlives it unless replaced, so a later beep would write
  // into a destroyed vector.
  ~ComboControlCoreTest() override { SetInformationBeepSink({}); }

  // A combo over the table with the modes, named `name`.
  fiCombo& AddCombo(const std::string& table, int listMode, int completion, int display = 2,
                    const std::string& name = "Colour")
  {
    // The three numbers land in separate properties: listMode decides what list and edit show,
    // completion how typed text is matched, and display how the control is placed and whether a
    // picked row leaves the item.
    fiCombo& combo = AddKind<fiCombo>(cfRect(SRect(10, -20, 110, -40)), name);
    combo.Exec_EnsureTextComponent(nullptr, {});
    combo.SetProperty(formItem::kPropEditTable, table);
    combo.SetProperty(fiCombo::kPropComboEditShow, std::to_string(listMode));
    combo.SetProperty(fiCombo::kPropComboComplete, std::to_string(completion));
    combo.SetProperty(fiCombo::kPropComboOutVisual, std::to_string(display));
    return combo;
  }
  // The combo's entry item, prepared and entered the way the window enters it.
  feCombo& Enter(fiCombo& combo, const std::optional<POINT>& click = std::nullopt)
  {
    // A second Enter reuses the entry item, which is how tests check hiding and entering again.
    // For a new combo or changed settings tests reset `entry` first, or the old item would be
    // entered.
    if (!entry) {
      std::unique_ptr<IFormEntryControl> created = combo.Qry_CreateEntryItem(*layer);
      entry.reset(dynamic_cast<feCombo*>(created.release()));
      entry->Bind(&window, 0);
    }
    // Works on a copy because preparing may change the rectangle, while tests compare against the
    // original. `extra` receives the room the item asks for below itself.
    RECT placed = rect;
    entry->Exec_PrepareRect(placed, extra);
    entry->Exec_Activate(placed, click);
    return *entry;
  }
  ComboControlCore& Core() { return *made; }
  // Tests rely on a read emptying the window's record: a bare Posted() discards what entering
  // posted, so the next read holds just the messages of the step under test.
  std::vector<UINT> Posted()
  {
    std::vector<UINT> messages;
    for (const WindowMessage& message : window.Posted())
      messages.push_back(message.msg);
    return messages;
  }

  TempGlobals globals;
  FakeDocument document;
  FakeEntryWindow window{&drawing, &context};
  FakeComboView view;
  ComboControlCore* made = nullptr;
  // Declared after the window and the view, so it is destroyed before them; the entry item is
  // bound to the one and its core works on the other.
  std::unique_ptr<feCombo> entry;
  std::vector<UINT> beeps;
  const RECT rect{10, 20, 110, 40};
  int extra = 0;
};

TEST_F(ComboControlCoreTest, AnEmptyTableGivesAnEmptyListWithoutLinkInFullListMode)
{
  fiCombo& combo = AddCombo("^Empty", 2, 1);
  // Neither code is in the empty table, so the short list comes out empty and the control falls
  // back to the whole table, which needs no link.
  combo.SetProperty(fiCombo::kPropComboShortList, "RED,GRN");
  Enter(combo);
  EXPECT_TRUE(view.rows.empty());
  EXPECT_FALSE(view.link);
  EXPECT_TRUE(Core().IsFullList());
  EXPECT_TRUE(view.open) << "with no row current the list opens";
  EXPECT_TRUE(Core().IsBound());
  Core().Exec_Key(Key::kDown, false);
  EXPECT_EQ(Core().Qry_CurrentRow(), -1) << "the keys find no row";
}

TEST_F(ComboControlCoreTest, TheShortListComesFirstWithTheItemsOwnCodeAndSeeMore)
{
  // The short list is a filter on the table and not an order of its own: "BLK, RED" shows Red
  // before Black. The link appears when at least one code survives the filter, and the item's own
  // code counts: "PINK" with the code ROSE still gives a one-row short list.
  const struct {
    const char* name;
    const char* shortList;
    const char* code;
    std::vector<std::string> shown;
    bool link;
  } cases[] = {
      {"chosen codes in table order", "BLK, RED", "", {"Red", "Black"}, true},
      {"all unknown, no code: the whole table", "PINK,TEAL", "", {"Red", "Rose", "Green", "Blue", "Black"}, false},
      {"the item's code joins", "BLU", "GRN", {"Green", "Blue"}, true},
      {"the item's code alone", "PINK", "ROSE", {"Rose"}, true},
  };
  for (const auto& c : cases) {
    // Drops the previous case's control, so that Enter builds a new one for this combo.
    entry.reset();
    fiCombo& combo = AddCombo("^Colours", 2, 1);
    combo.SetProperty(fiCombo::kPropComboShortList, c.shortList);
    combo.Exec_SetPair(c.code, "");
    Enter(combo);
    EXPECT_EQ(view.FirstColumn(), c.shown) << c.name;
    EXPECT_EQ(view.link, c.link) << c.name;
    EXPECT_EQ(Core().IsFullList(), !c.link) << c.name;
  }
  // Both checks use the last case, where one row is shown. The room asked for is still 110, enough
  // for all five rows, so that switching to the whole table fits; the list itself takes 20 + 10 +
  // 18 = 48.
  EXPECT_EQ(extra, 5 * 20 + 10) << "the room asked below is the whole table's";
  EXPECT_EQ(Core().Qry_ListSize().cy, 1 * 20 + 10 + 18) << "the short list and its link";
}

TEST_F(ComboControlCoreTest, TheSuggestedEntryIsMarkedAndHinted)
{
  fiCombo& combo = AddCombo("^Colours", 4, 1);
  // The part before the bar is the code to suggest. BLU is row 3 of the whole table but row 1 of
  // the short list RED, BLU, so its index must be looked up in the rows that are shown.
  combo.SetProperty(fiCombo::kPropComboSuggestion, "BLU|Most cars are blue");
  combo.SetProperty(fiCombo::kPropComboShortList, "RED,BLU");
  Enter(combo);
  ASSERT_EQ(view.rows.size(), 2u);
  EXPECT_EQ(view.rows[1], (combo_list::Row{"Blue  (F12 - Select & Go)", "BLU"}));
  EXPECT_EQ(Core().Qry_SuggestedRow(), 1) << "the suggested row is found in the short list";
  EXPECT_EQ(view.suggested, 1);
  EXPECT_EQ(view.scrolledTo, 1) << "the open list without current row shows the suggestion";
}

TEST_F(ComboControlCoreTest, AUniqueItemLeavesOutCodesOtherRowsChose)
{
  // Finding the other rows' choices goes through the form services, so they are installed before
  // the combo is entered.
  InstallFormServices();
  drawing.SetProperty(1017, "3");
  for (const auto& [name, code] : {std::pair{"Car[0]", "RED"}, std::pair{"Car[2]", "BLU"}}) {
    fiCombo& other = AddKind<fiCombo>(cfRect(SRect(10, -50, 110, -70)), name);
    other.SetProperty(fiCombo::kPropComboOutData, "1");
    other.Exec_SetPair(code, "");
  }
  fiCombo& combo = AddCombo("^Colours", 1, 1, 2, "Car[1]");
  combo.SetProperty(fiCombo::kPropComboOutData, "1");
  // The combo's own code must stay on offer although a row, its own, has chosen it. RED and BLU
  // belong to Car[0] and Car[2] and drop out, which leaves ROSE, GRN and BLK.
  combo.Exec_SetPair("GRN", "Green");
  combo.SetFlag(formItem::kFlagSet, formItem::kDynamicUnique, true);
  Enter(combo);
  EXPECT_EQ(view.FirstColumn(), (std::vector<std::string>{"ROSE", "GRN", "BLK"}));

  entry.reset();
  combo.SetFlag(formItem::kFlagSet, formItem::kDynamicUnique, false);
  Enter(combo);
  EXPECT_EQ(view.rows.size(), 5u) << "without the flag every code is offered";
  // The row services are shared beyond this fixture, so they are reset for the tests that follow.
  SetFormRowServices({});
}

TEST_F(ComboControlCoreTest, TypingCompletesRefusesAndReports)
{
  // Each case gives the keys typed and the edit's state after the last one. In "bla" with mode 3,
  // "bl" first matches the code BLU and shows Blue; the "a" then fits no code, so the texts are
  // searched and Black is found, with 3 to 5 selected. In "grx" the x is refused with one beep and
  // Green stays with 2 to 5 selected. With modes 0 and 4 nothing can match, so under the limit
  // each key beeps.
  const struct {
    const char* name;
    int listMode;
    int completion;
    bool limit;
    const char* typed;
    int backspaces;
    const char* edit;
    int from;
    int to;
    const char* code;
    const char* text;
    int beeps;
  } cases[] = {
      {"mode 1 completes a code and selects the rest", 1, 1, false, "r", 0, "RED", 1, 3, "RED", "Red", 0},
      {"typing on finds the next code", 1, 1, false, "ro", 0, "ROSE", 2, 4, "ROSE", "Rose", 0},
      {"deleting does not complete again", 1, 1, false, "ro", 1, "RO", 2, 2, "", "RO", 0},
      {"mode 2 completes a text", 2, 2, false, "gr", 0, "Green", 2, 5, "GRN", "Green", 0},
      {"mode 3 finds texts after codes", 2, 3, false, "bla", 0, "Black", 3, 5, "BLK", "Black", 0},
      {"a code completed in a text list shows the text", 2, 1, false, "bl", 0, "Blue", 2, 4, "BLU", "Blue", 0},
      {"no match keeps the typed text without code", 2, 2, false, "Teal", 0, "Teal", 4, 4, "", "Teal", 0},
      {"trailing blanks are retried without them", 2, 2, false, "Medium ", 0, "Medium", 6, 6, "M", "Medium", 0},
      {"limit-to-list drops what matches nothing", 2, 2, true, "grx", 0, "Green", 2, 5, "GRN", "Green", 1},
      {"limit-to-list in mode 0 refuses everything", 2, 0, true, "re", 0, "", 0, 0, "", "", 2},
      {"limit-to-list in mode 4 refuses everything", 2, 4, true, "r", 0, "", 0, 0, "", "", 1},
      {"mode 0 without the limit takes any text", 2, 0, false, "xy", 0, "xy", 2, 2, "", "xy", 0},
  };
  for (const auto& c : cases) {
    entry.reset();
    beeps.clear();
    fiCombo& combo = AddCombo(std::string(c.typed) == "Medium " ? "^Sizes" : "^Colours", c.listMode, c.completion, 2);
    combo.SetFlag(formItem::kFlagSet, formItem::kLimitToList, c.limit);
    Enter(combo);
    view.Type(Core(), c.typed);
    // A deletion is reported like typing, so the core itself has to notice that the text got
    // shorter; completing "RO" again would make the tail impossible to delete.
    for (int i = 0; i < c.backspaces; ++i)
      view.Backspace(Core());
    EXPECT_EQ(view.text, c.edit) << c.name;
    EXPECT_EQ(view.from, c.from) << c.name;
    EXPECT_EQ(view.to, c.to) << c.name;
    EXPECT_EQ(combo.Qry_Code(), c.code) << c.name << ": the item follows live";
    EXPECT_EQ(combo.Qry_ComboText(), c.text) << c.name;
    EXPECT_EQ(static_cast<int>(beeps.size()), c.beeps) << c.name;
  }
}

TEST_F(ComboControlCoreTest, TheControlsOwnTextIsNotReported)
{
  fiCombo& combo = AddCombo("^Colours", 2, 1);
  // The value is set before entering, so showing it is the control's doing and must not come back
  // as a change by the user.
  combo.Exec_SetPair("ROSE", "Rose");
  Enter(combo);
  EXPECT_EQ(view.text, "Rose");
  EXPECT_EQ(Core().Qry_CurrentRow(), 1) << "the row showing the edit's text is current";
  EXPECT_FALSE(view.open) << "with a current row the list stays closed";
  EXPECT_EQ(document.edits, 0) << "showing the value sent nothing";
}

TEST_F(ComboControlCoreTest, UpAndDownOpenTheListAndMoveThroughIt)
{
  fiCombo& combo = AddCombo("^Colours", 2, 1);
  combo.SetProperty(fiCombo::kPropComboShortList, "RED,GRN");
  Enter(combo);
  // Entering without a value left the list open; closing it here makes the next key start from a
  // closed list.
  Core().Exec_CloseList();
  EXPECT_FALSE(view.open) << "1780 closes the list";

  // Without a current row, one press both opens the list and selects. With a current row, the
  // first press on a closed list merely opens it.
  Core().Exec_Key(Key::kUp, false);
  EXPECT_EQ(Core().Qry_CurrentRow(), 1) << "Up without a current row takes the last";
  EXPECT_TRUE(view.open);
  EXPECT_EQ(view.text, "Green");
  EXPECT_EQ(combo.Qry_Code(), "GRN") << "the row is shown and reported";
  Core().Exec_Key(Key::kUp, false);
  Core().Exec_Key(Key::kUp, false);
  EXPECT_EQ(Core().Qry_CurrentRow(), 0) << "Up stops at the first row";

  Core().Exec_Key(Key::kDown, false);
  EXPECT_EQ(view.text, "Green");
  EXPECT_TRUE(view.toSelf.empty());
  // The core does not rebuild the list while handling the key; it posts a message to itself. The
  // fake just records that message, so the test makes the switch by calling Exec_ShowWholeTable.
  Core().Exec_Key(Key::kDown, false);
  EXPECT_EQ(view.toSelf, (std::vector<UINT>{Messages::kComboFullList})) << "past the short list's end";
  Core().Exec_ShowWholeTable();
  EXPECT_TRUE(Core().IsFullList());
  EXPECT_EQ(view.rows.size(), 5u);
  EXPECT_FALSE(view.link);
  EXPECT_TRUE(view.open) << "reopened";
  // Green was row 1 of the short list and is row 2 of the whole table: the current row is found
  // again for the new rows, not carried over by number.
  EXPECT_EQ(Core().Qry_CurrentRow(), 2) << "the entry shown stays current";

  // From row 2 two presses reach the last row, 4; the others stay there and post nothing, since no
  // larger list is left to switch to.
  for (int i = 0; i < 3; ++i)
    Core().Exec_Key(Key::kDown, false);
  Core().Exec_Key(Key::kDown, false);
  EXPECT_EQ(Core().Qry_CurrentRow(), 4);
  EXPECT_EQ(view.toSelf.size(), 1u) << "the whole table has no more";
}

TEST_F(ComboControlCoreTest, AClosedListOnlyOpensAndThePendingKeyOpensIt)
{
  fiCombo& combo = AddCombo("^Colours", 2, 1);
  combo.Exec_SetPair("GRN", "Green");
  Enter(combo);
  EXPECT_FALSE(view.open);
  Core().Exec_Key(Key::kDown, false);
  EXPECT_TRUE(view.open);
  EXPECT_EQ(Core().Qry_CurrentRow(), 2) << "the first Down only opens";

  Core().Hide();
  // Stands for a key the window caught before the control existed. Entering must use it up, or the
  // next entry would open the list again.
  entry->pendingKey = form_entry::kVkDown;
  Enter(combo);
  EXPECT_TRUE(view.open) << "the window's pending Down opens the list";
  EXPECT_EQ(entry->pendingKey, 0);
}

TEST_F(ComboControlCoreTest, F12TakesTheSuggestionAndMovesOn)
{
  fiCombo& combo = AddCombo("^Colours", 2, 2);
  combo.SetProperty(fiCombo::kPropComboSuggestion, "BLK");
  Enter(combo);
  Posted();
  // The suggested row is taken and the move to the next item posted, although the key is reported
  // as not handled.
  EXPECT_FALSE(Core().Exec_Key(Key::kF12, false)) << "the key goes on to the edit";
  EXPECT_EQ(view.text, "Black");
  EXPECT_EQ(combo.Qry_Code(), "BLK");
  EXPECT_EQ(Posted(), (std::vector<UINT>{Messages::kNextItem}));
}

TEST_F(ComboControlCoreTest, EnterTabAndEsc)
{
  fiCombo& combo = AddCombo("^Colours", 2, 1);
  Enter(combo);
  Posted();
  ASSERT_TRUE(view.open);
  // Enter has two stages: with the list open it closes the list and is used up, so the item is not
  // left by accident; the second press leaves it, which hides the edit, destroys the list and
  // empties the table.
  EXPECT_TRUE(Core().Exec_Key(Key::kEnter, false));
  EXPECT_FALSE(view.open) << "Enter closes an open list";
  EXPECT_TRUE(view.selectionCleared);
  EXPECT_TRUE(Posted().empty());
  Core().Exec_Key(Key::kEnter, false);
  EXPECT_EQ(Posted(), (std::vector<UINT>{Messages::kNextItem})) << "with the list closed Enter is Tab";
  EXPECT_FALSE(view.shown);
  EXPECT_FALSE(view.listExists);
  EXPECT_TRUE(Core().Qry_Table().IsEmpty());

  // Entering the same entry item again has to rebuild the list and table that leaving took down.
  Enter(combo);
  // The second argument reverses the direction, as Shift does with Tab.
  Core().Exec_Key(Key::kTab, true);
  EXPECT_EQ(Posted(), (std::vector<UINT>{Messages::kPreviousItem}));
  EXPECT_FALSE(Core().IsBound());

  Enter(combo);
  view.focus = "edit";
  Core().Exec_Key(Key::kEscape, false);
  EXPECT_TRUE(Core().Qry_Cancelled());
  EXPECT_EQ(view.focus, "window");
}

TEST_F(ComboControlCoreTest, AClickedRowIsTheFinalValue)
{
  const struct {
    const char* name;
    int display;
    std::vector<UINT> posted;
  } cases[] = {
      {"display 1 leaves the item", 1, {Messages::kLeaveItem}},
      {"display 2 stays", 2, {}},
  };
  for (const auto& c : cases) {
    entry.reset();
    fiCombo& combo = AddCombo("^Colours", 2, 1, c.display);
    Enter(combo);
    Posted();
    // Counted after entering, so the one step expected below comes from the click alone.
    const int steps = drawing.Qry_History().Qry_Count();
    Core().Ntfy_RowSelected(3, true);
    EXPECT_EQ(view.text, "Blue") << c.name;
    EXPECT_FALSE(view.open) << c.name;
    EXPECT_TRUE(view.selectionCleared) << c.name;
    EXPECT_EQ(combo.Qry_Code(), "BLU") << c.name;
    EXPECT_EQ(drawing.Qry_History().Qry_Count(), steps + 1) << c.name << ": sent as final";
    EXPECT_EQ(Posted(), c.posted) << c.name;
  }
}

TEST_F(ComboControlCoreTest, ARowAlreadyShownStillGivesItsCode)
{
  fiCombo& combo = AddCombo("^Colours", 2, 0);
  Enter(combo);
  // Completion mode 0 matches nothing, so the edit reads "Rose" while the item has no code.
  // Picking row 1 then leaves the text as it is, and the code has to be set even though no text
  // change occurs.
  view.Type(Core(), "Rose");
  EXPECT_EQ(combo.Qry_Code(), "");
  Core().Ntfy_RowSelected(1, true);
  EXPECT_EQ(combo.Qry_Code(), "ROSE");
}

TEST_F(ComboControlCoreTest, WhatTheListReportsWhileTheControlSelectsIsIgnored)
{
  fiCombo& combo = AddCombo("^Colours", 2, 1, 1);
  Enter(combo);
  EXPECT_TRUE(Core().IsNotifying());
  // The list reports every row the control makes current, as a click would.
  view.reportTo = &Core();
  // With display mode 1 a click closes the list, sends the value as final and posts kLeaveItem. If
  // one of the reported rows passed for a click, the history count or the open list would give it
  // away.
  const int steps = drawing.Qry_History().Qry_Count();
  // "g" completes to Green, row 2, and Down moves to Blue, row 3; each marks a row, and so calls
  // Ntfy_RowSelected from inside the core.
  view.Type(Core(), "g");
  Core().Exec_Key(Key::kDown, false);
  EXPECT_EQ(view.text, "Blue");
  EXPECT_TRUE(view.open) << "neither the completion nor the key was taken as a click";
  Core().Hide();
  combo.Exec_SetPair("RED", "Red");
  Enter(combo);
  EXPECT_EQ(view.current, 0);
  EXPECT_EQ(drawing.Qry_History().Qry_Count(), steps) << "nothing was sent as final";
  EXPECT_TRUE(Core().IsNotifying());
  Posted();
  // Handling this click marks row 1, which the fake reports again. One history step and one
  // message show that the nested report was dropped.
  Core().Ntfy_RowSelected(1, true);
  EXPECT_EQ(drawing.Qry_History().Qry_Count(), steps + 1) << "the user's click is";
  EXPECT_EQ(Posted(), (std::vector<UINT>{Messages::kLeaveItem})) << "the click's row made current is no second click";
}

TEST_F(ComboControlCoreTest, WhereTheFocusGoes)
{
  fiCombo& combo = AddCombo("^Colours", 2, 1);
  combo.SetProperty(fiCombo::kPropComboShortList, "RED");
  combo.Exec_SetPair("RED", "Red");
  Enter(combo);
  Posted();

  // The focus is moved first and the loss reported after it, so the core has to pull it back from
  // where it already is.
  view.focus = "list";
  Core().Ntfy_FocusLost(FocusTo::kList);
  EXPECT_EQ(view.focus, "edit") << "the edit takes the focus back from the list";

  view.focus = "button";
  Core().Ntfy_FocusLost(FocusTo::kButton);
  EXPECT_TRUE(view.open) << "the button opens a closed list";
  EXPECT_EQ(view.focus, "edit");
  Core().Ntfy_FocusLost(FocusTo::kButton);
  EXPECT_FALSE(view.open) << "and closes an open one";

  // Closing keeps the whole table loaded; it is the button, opening the list anew, that returns to
  // the short list with its single row.
  Core().Exec_ShowWholeTable();
  ASSERT_TRUE(Core().IsFullList());
  Core().Exec_CloseList();
  Core().Ntfy_FocusLost(FocusTo::kButton);
  EXPECT_FALSE(Core().IsFullList()) << "the button goes back to the short list";
  EXPECT_EQ(view.rows.size(), 1u);
  EXPECT_TRUE(view.open);

  view.busy = true;
  Core().Ntfy_FocusLost(FocusTo::kElsewhere);
  EXPECT_TRUE(Posted().empty()) << "the spell check dialog does not end the entry";
  view.busy = false;
  // Ending the entry unbinds the control, and this makes the second report harmless: hiding
  // windows can itself cause another loss of focus, and the item must not be left twice.
  Core().Ntfy_FocusLost(FocusTo::kElsewhere);
  EXPECT_EQ(Posted(), (std::vector<UINT>{Messages::kLeaveItem}));
  EXPECT_FALSE(Core().IsBound());
  Core().Ntfy_FocusLost(FocusTo::kElsewhere);
  EXPECT_TRUE(Posted().empty()) << "once";
}

TEST_F(ComboControlCoreTest, ShowPlacesThePartsAndPassesAClickInDisplayModeTwo)
{
  fiCombo& combo = AddCombo("^Colours", 1, 3, 2);
  combo.SetFlag(formItem::kFlagSet, formItem::kShellCheck, true);
  combo.Exec_SetPair("", "Navy");
  Enter(combo, POINT{40, 30});
  EXPECT_TRUE(view.marks);
  EXPECT_EQ(view.text, "") << "list mode 1 shows the code";
  ASSERT_EQ(view.presses.size(), 1u);
  EXPECT_EQ(view.presses[0].x, 40 - rect.left);
  // The fitted height is 25, so the edit keeps 100 - 25 = 75 of the width. Using the unfitted
  // height of 20 would make the button's room too narrow.
  EXPECT_EQ(view.edit.right, view.edit.left + (rect.right - rect.left) - (rect.bottom - rect.top + 5))
      << "the edit leaves a square for the button at its fitted height";
  EXPECT_FALSE(view.tookListFont);

  entry.reset();
  fiCombo& framed = AddCombo("^Colours", 2, 2, 1);
  framed.Exec_SetPair("", "Navy");
  Enter(framed, POINT{40, 30});
  EXPECT_EQ(view.text, "Navy") << "list mode 2 shows the text";
  // Still the one press from the first half; the view's record is not cleared in between.
  EXPECT_EQ(view.presses.size(), 1u) << "display mode 1 passes no click";
  EXPECT_TRUE(view.tookListFont);
}

TEST_F(ComboControlCoreTest, WithoutAnEditNothingIsBuilt)
{
  // Must be set before entering, since the edit is made then. Its failure stops the rest: no
  // button, no list, and a table that stays empty.
  view.canMakeEdit = false;
  fiCombo& combo = AddCombo("^Colours", 2, 1);
  Enter(combo);
  EXPECT_FALSE(view.listExists);
  EXPECT_FALSE(view.buttonMade);
  EXPECT_TRUE(Core().Qry_Table().IsEmpty());
}

}  // namespace combo_control_core_test
