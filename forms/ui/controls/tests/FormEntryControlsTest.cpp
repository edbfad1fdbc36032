// The form entry controls in a small window that offers what the entry items need: a form with a
// text box, a check box and a command button, filled in as a user does.
#include "core/app/CAppCommon.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/testing/FakeSpellMgr.h"
#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "core/ui/CLinkBtn.h"
#include "core/ui/KeyboardEntryWindow.h"
#include "core/ui/SpellDialogSlot.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "forms/controls/ComboControlCore.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/IFormEntryWindow.h"
#include "forms/entry/feBtn.h"
#include "forms/entry/feCheckbox.h"
#include "forms/entry/feCombo.h"
#include "forms/entry/feText.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiText.h"
#include "forms/ui/controls/kFormCtrlCheckbox.h"
#include "forms/ui/controls/kFormCtrlCombo.h"
#include "forms/ui/controls/kFormCtrlComboBtn.h"
#include "forms/ui/controls/kFormCtrlEdit.h"
#include "forms/ui/controls/kFormCtrlGrid.h"
#include "forms/ui/controls/kFormCtrlGridHost.h"
#include "forms/ui/controls/kFormCtrlIconBtn.h"
#include "forms/ui/controls/kFormCtrlMonthCal.h"
#include "forms/ui/controls/kFormCtrlTranspBtn.h"
#include "forms/ui/dialogs/CDlgDateTime.h"
#include "gdi/dc/CDC.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WxResourceEnvironment.h"
#include "wx/MessageEvent.h"
#include "wx/WindowMessageTarget.h"
#include "wx/WxRuntime.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace form_entry_controls_test {

// The pointer is never read: the initializer is there to register the environment before the tests
// run, and GoogleTest then owns and deletes the object.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// A form entry window of one page: it enters, leaves and moves between its items as the messages
// say, and records every message it handles.
class FormWindow : public wxPanel, public IFormEntryWindow {
public:
  explicit FormWindow(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(400, 300)), m_target(*this)
  {
    RegisterShapeCmdKinds();
    // One world unit a pixel, y up from the top-left.
    dc.Exec_SetMapping(SDC::Mapping{8, {1, 1}, {1, -1}, SPoint(0, 0), SPoint(0, 0)});
    // The context gets this window's own DC and drawing, but no wx window and no document. A test
    // that needs a document sets one itself, as ComboControlTest does.
    context.SetWindow(nullptr, &dc);
    context.SetDocument(nullptr, nullptr, &drawing);
    dc.SetFormEntryFlag(true);
    layer = drawing.Exec_AddLayer("Form Entry");
    checkbox.Create(RECT{0, 0, 25, 25}, this);
    transparent.Create(RECT{0, 0, 25, 25}, this);
    calendar.Create(RECT{0, 0, 25, 25}, this);
    // Posted messages come in here once events are dispatched, while SendMessage calls Handle at
    // once. Both end in the same record, so a test has to dispatch events before it looks for a
    // posted message.
    wxEvtHandler::Bind(EVT_POSTED_MESSAGE, &FormWindow::OnMessage, this);
  }
  // The items go while every member of the window still exists. Left to member destruction,
  // m_target, which is declared last, would be gone before them.
  ~FormWindow() override { items.clear(); }

  kDrawing* Qry_Drawing() override { return &drawing; }
  kDrawWndContext* Qry_Context() override { return &context; }
  bool HasHandle() const override { return true; }
  TargetId Qry_MessageTarget() const override { return m_target.Id(); }
  TargetId Qry_FrameTarget() const override { return 0; }
  void SendMessage(UINT msg, WPARAM wParam, LPARAM) override { Handle(msg, wParam); }
  RECT Qry_ClientRect() const override { return RECT{0, 0, 400, 300}; }
  void Exec_InvalidateFocusFrame() override {}
  IEntryEditControl* Qry_EditControl(DWORD style) override
  {
    // One edit control serves the text items as long as they ask for the same style. Another style
    // destroys it and makes a new one, so tests read window->edit again after each Enter instead
    // of keeping the pointer.
    if (edit == nullptr || edit->Qry_Style() != style) {
      if (edit != nullptr)
        edit->Destroy();
      edit = new kFormCtrlEdit(*this);
      edit->Create(style, RECT{0, 0, 100, 25}, this);
    }
    return edit;
  }
  IEntryEditControl* Qry_CurrentEditControl() override { return edit; }
  IEntryCheckboxControl* Qry_CheckboxControl() override { return &checkbox; }
  IEntryTranspButton* Qry_TranspButton() override { return &transparent; }
  IEntryMonthCal* Qry_MonthCalendar() override { return &calendar; }
  int NextControlId() override { return ++lastId; }
  std::unique_ptr<IEntryIconButton> MakeIconButton(feBtn& item, const RECT& rect, int id) override
  {
    auto button = std::make_unique<kFormCtrlIconBtn>(*this, item, ButtonFonts{});
    if (!button->Create(rect, this, id))
      return nullptr;
    return button;
  }
  std::unique_ptr<IEntryComboControl> MakeComboControl(feCombo&, const ComboControlSetup& setup) override
  {
    return MakeComboEntryControl(*this, *this, setup);
  }

  // The form item's device rectangle.
  RECT DeviceRect(const feItem& item) const
  {
    const SRect& b = item.Qry_Bounds();
    // World y points up and device y down, so only the signs of y change: bounds of 10, -10, 150,
    // -30 become the rectangle 10, 10, 150, 30. This holds only for the mapping of one unit a
    // pixel with its origin at 0, 0 set in the constructor.
    return RECT{b.left, -b.top, b.right, -b.bottom};
  }
  // Prepares and activates the item, as the window shows it.
  void Enter(int index, std::optional<POINT> click = std::nullopt)
  {
    // Enter does not deactivate the item that was current before. A test that enters several items
    // by hand has to call Exec_Deactivate in between, as the kNextItem case does.
    current = index;
    feItem& item = *items[static_cast<std::size_t>(index)];
    RECT rect = DeviceRect(item);
    int extra = 0;
    item.Exec_PrepareRect(rect, extra);
    item.Exec_Activate(rect, click);
  }

  kDrawing drawing{"Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)};
  CDC device = CDC::ForRecording(400, 300, 96);
  // The DC points to the recording device and takes the drawing's scale, so both have to be
  // declared, and with that constructed, before it.
  SDC dc{&device, drawing.Qry_Scale(), false};
  kDrawWndContext context;
  kLayer* layer = nullptr;
  kFormCtrlEdit* edit = nullptr;
  kFormCtrlCheckbox checkbox{*this};
  kFormCtrlTranspBtn transparent{*this};
  kFormCtrlMonthCal calendar{*this};
  std::vector<std::unique_ptr<feItem>> items;
  std::vector<UINT> handled;
  int current = -1;
  // The transparent button holds the fixed id 1004, and NextControlId increments before it
  // returns, so the first generated id is 1005.
  int lastId = 1004;

private:
  void OnMessage(MessageEvent& event) { Handle(event.Message(), event.WParam()); }
  void Handle(UINT msg, WPARAM wParam)
  {
    // Recording comes before the switch, so messages that this window does nothing about, such as
    // kNextRow, still show up in the tests' checks.
    handled.push_back(msg);
    const auto index = static_cast<int>(wParam);
    switch (msg) {
    case Messages::kEnterItem:
      Enter(index);
      break;
    case Messages::kLeaveItem:
      items[static_cast<std::size_t>(index)]->Exec_Deactivate();
      break;
    // The search starts behind the item that was left, takes the first one that can have the focus
    // and does not wrap round. With three items and index 1 only item 2 is tried; when none is
    // found, current keeps its old value.
    case Messages::kNextItem:
      items[static_cast<std::size_t>(index)]->Exec_Deactivate();
      for (int next = index + 1; next < static_cast<int>(items.size()); ++next)
        if (items[static_cast<std::size_t>(next)]->Qry_CanFocus()) {
          Enter(next);
          break;
        }
      break;
    default:
      break;
    }
  }

  WindowMessageTarget m_target;
};

class FormEntryControlsTest : public ::testing::Test {
protected:
  FormEntryControlsTest()
  {
    frame->Show();
    // The window is a child of the frame and is deleted along with it, so the fixture holds plain
    // pointers.
    window = new FormWindow(frame);
  }
  ~FormEntryControlsTest() override
  {
    // Destroy only schedules the deletion of a frame. Dispatching events afterwards lets it happen
    // here and not in the middle of the next test.
    frame->Destroy();
    DispatchPendingEvents();
  }
  template <class Kind, class... Args>
  Kind& Add(Args&&... args)
  {
    auto item = std::make_unique<Kind>(std::forward<Args>(args)...);
    // The reference is taken before the pointer moves into the layer, which owns the shape from
    // then on. Callers may use it as long as the layer keeps the shape.
    Kind& added = *item;
    window->layer->Exec_AddShape(std::move(item), false);
    return added;
  }
  // A text box over the rectangle with a 16-pixel font.
  fiText& AddText(const SRect& rect, const std::string& name, const std::string& value)
  {
    fiText& item = Add<fiText>(cfRect(rect), name);
    item.Exec_SetTextValue(value);
    LOGFONT font;
    InitDefaultLogFont(font);
    font.lfHeight = 16;
    item.Qry_Style().Qry_Text()->SetFont(font);
    return item;
  }
  void Manage(std::unique_ptr<IFormEntryControl> made)
  {
    auto* item = dynamic_cast<feItem*>(made.release());
    ASSERT_NE(item, nullptr);
    window->items.emplace_back(item);
    // The index an item is bound with is its position in the list, and the window's messages carry
    // it as wParam. The order of the Manage calls is therefore the order in which kNextItem walks
    // the items.
    item->Bind(window, static_cast<int>(window->items.size()) - 1);
  }
  static void Key(wxWindow& target, wxEventType type, int code, bool shift = false)
  {
    // The event is built by hand and processed at once by the target's handler, so the test needs
    // no real keyboard. No character event follows a key-down made this way, which is why Type
    // sends wxEVT_CHAR itself.
    wxKeyEvent event(type);
    event.m_keyCode = code;
    event.m_uniChar = static_cast<wxChar>(code);
    event.SetShiftDown(shift);
    event.SetEventObject(&target);
    target.GetEventHandler()->ProcessEvent(event);
  }
  static void Type(wxWindow& target, const char* text)
  {
    // The cast keeps bytes above 127 from turning into negative key codes where char is signed.
    for (const char* c = text; *c != '\0'; ++c)
      Key(target, wxEVT_CHAR, static_cast<unsigned char>(*c));
  }

  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "form", wxDefaultPosition, wxSize(420, 340));
  FormWindow* window = nullptr;
};

TEST_F(FormEntryControlsTest, AUserFillsTextBoxAndCheckBoxAndClicksTheButton)
{
  fiText& text = AddText(SRect(10, -10, 150, -30), "Name", "");
  fiCBox& box = Add<fiCBox>(cfRect(SRect(10, -40, 30, -60)), "Agreed", "");
  box.SetChecked(false);
  formItem& buttonItem = Add<formItem>(cfRect(SRect(10, -70, 130, -100)), "Go");
  Manage(text.Qry_CreateEntryItem(*window->layer));
  Manage(box.Qry_CreateEntryItem(*window->layer));
  // The button entry is made directly from the bounds and ids of a plain form item, with 10 as its
  // action, and becomes item 2 behind the text box and the check box.
  Manage(std::make_unique<feBtn>(buttonItem.Qry_Bounds(), "Go", window->layer->Qry_Id(), buttonItem.Qry_Id(), 0, 10,
                                 "Go", "", "Run it"));

  // Click the text box, type, Tab.
  window->Enter(0, POINT{20, 15});
  ASSERT_NE(window->edit, nullptr);
  EXPECT_TRUE(window->edit->IsShown());
  Type(*window->edit, "Ann 12");
  EXPECT_EQ(text.GetName(), "Ann 12") << "the item follows the typing";
  Key(*window->edit, wxEVT_KEY_DOWN, WXK_TAB);
  // Tab only posts kNextItem. The text box is left and the check box entered when the message is
  // dispatched, so the state is waited for before it is checked.
  ASSERT_TRUE(DispatchUntil([&] { return window->current == 1; }));
  EXPECT_FALSE(window->edit->IsShown());
  EXPECT_EQ(window->drawing.Qry_History().Qry_Count(), 1) << "leaving the text box is one undoable step";

  // Space on the check box.
  EXPECT_TRUE(window->checkbox.IsShown());
  Key(window->checkbox, wxEVT_KEY_DOWN, WXK_SPACE);
  EXPECT_TRUE(box.Qry_Checked());

  // Click the button: action 10 posts its message and then the done message.
  auto& button = dynamic_cast<feBtn&>(*window->items[2]);
  auto* icon = dynamic_cast<kFormCtrlIconBtn*>(button.Qry_Button());
  ASSERT_NE(icon, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, icon->Qry_Button()->GetId());
  click.SetEventObject(icon->Qry_Button());
  // The command event goes straight to the inner button's handler with that button's id and
  // object, so neither a mouse position nor the focus plays a part.
  icon->Qry_Button()->GetEventHandler()->ProcessEvent(click);
  ASSERT_TRUE(DispatchUntil([&] { return window->handled.size() >= 3; }));
  // The whole list is compared, so the order counts and an extra message would fail the test: one
  // kNextItem from Tab, then the two messages of the button.
  EXPECT_EQ(window->handled, (std::vector<UINT>{Messages::kNextItem, 1785, Messages::kButtonDone}));
}

TEST_F(FormEntryControlsTest, TheEditFiltersCasesAndRefusesWhatItsItemForbids)
{
  fiText& digits = AddText(SRect(10, -10, 150, -30), "Digits", "");
  // The three items differ only in their rule: the first drops the letter from "12a3", the second
  // capitalizes each word, and the third refuses typed characters but can still be emptied with
  // Backspace.
  digits.SetProperty(fiText::kPropTextAllowed, "2");
  fiText& words = AddText(SRect(10, -40, 150, -60), "Words", "");
  words.SetProperty(formItem::kPropTextCase, "3");
  fiText& locked = AddText(SRect(10, -70, 150, -90), "Locked", "keep");
  locked.SetProperty(fiText::kPropTextAllowed, "6");
  for (formItem* item :
       {static_cast<formItem*>(&digits), static_cast<formItem*>(&words), static_cast<formItem*>(&locked)})
    Manage(item->Qry_CreateEntryItem(*window->layer));

  window->Enter(0);
  Type(*window->edit, "12a3");
  EXPECT_EQ(digits.GetName(), "123");
  // Enter leaves the previous item active, so each item is deactivated by hand before the next one
  // takes over the edit control.
  window->items[0]->Exec_Deactivate();

  window->Enter(1);
  Type(*window->edit, "two words");
  EXPECT_EQ(words.GetName(), "Two Words");
  window->items[1]->Exec_Deactivate();

  window->Enter(2);
  Type(*window->edit, "x");
  EXPECT_EQ(locked.GetName(), "keep") << "nothing can be typed";
  Key(*window->edit, wxEVT_KEY_DOWN, WXK_BACK);
  EXPECT_EQ(locked.GetName(), "") << "Backspace empties control and item";
  EXPECT_EQ(window->edit->GetValue(), "");
}

TEST_F(FormEntryControlsTest, EscCancelsAndDownPostsTheNextRow)
{
  fiText& text = AddText(SRect(10, -10, 150, -30), "Row[1]", "x");
  Manage(text.Qry_CreateEntryItem(*window->layer));
  window->Enter(0);
  Key(*window->edit, wxEVT_KEY_DOWN, WXK_DOWN);
  // The control may lose the focus to the display at any time on a busy machine, which posts 1752 as
  // well: only what the key posted is asked.
  const auto nextRows = [&] { return std::ranges::count(window->handled, Messages::kNextRow); };
  ASSERT_TRUE(DispatchUntil([&] { return nextRows() > 0; }));
  EXPECT_EQ(nextRows(), 1);
  // The key's message has to be the first one recorded; whatever a lost focus adds may only come
  // after it.
  EXPECT_EQ(window->handled.front(), Messages::kNextRow);
  // The window only records kNextRow and moves nowhere, so the same edit is still bound to its
  // item when Esc arrives.
  Key(*window->edit, wxEVT_KEY_DOWN, WXK_ESCAPE);
  EXPECT_TRUE(window->edit->Qry_Cancelled());
}

// A page whose combo box picks from the system table "Colours" of the globals.
class ComboControlTest : public FormEntryControlsTest {
protected:
  ComboControlTest()
  {
    const std::filesystem::path system = std::filesystem::path(globals->GetPgmFldr()) / "system";
    std::filesystem::create_directories(system);
    // Each row holds a code, a tab and a text. The tests rely on the order of the rows: RED is row
    // 0, GRN row 2 and BLU row 3.
    WriteWholeFile(system / "bretables.txt", "[Colours]\r\nRED\tRed\r\nROSE\tRose\r\nGRN\tGreen\r\nBLU\tBlue\r\n");
    window->context.SetDocument(&document, nullptr, &window->drawing);
  }
  // The document is a member of this class and is destroyed before the base fixture takes down the
  // window, so the context has to let go of it first.
  ~ComboControlTest() override { window->context.SetDocument(nullptr, nullptr, &window->drawing); }

  // A combo box listing and completing texts, with the property set.
  fiCombo& AddCombo(WORD property, const std::string& value)
  {
    fiCombo& combo = Add<fiCombo>(cfRect(SRect(10, -10, 150, -30)), "Colour");
    combo.SetProperty(property, value);
    return combo;
  }
  // The combo entered; its control's edit.
  kFormCtrlCombo* EnterCombo(fiCombo& combo)
  {
    combo.Exec_EnsureTextComponent(nullptr, {});
    combo.SetProperty(formItem::kPropEditTable, "^Colours");
    combo.SetProperty(fiCombo::kPropComboEditShow, "2");
    combo.SetProperty(fiCombo::kPropComboComplete, "2");
    combo.SetProperty(fiCombo::kPropComboOutVisual, "2");
    // The combo is expected to be item 0, so a test calls EnterCombo once and before it manages
    // any other item.
    Manage(combo.Qry_CreateEntryItem(*window->layer));
    window->Enter(0);
    auto& entry = dynamic_cast<feCombo&>(*window->items[0]);
    // The entry offers its control only through an interface. The casts reach the shared core,
    // which is kept for IsFullList, and then the wx edit behind it; null comes back when either is
    // of another type.
    core = dynamic_cast<ComboControlCore*>(entry.Qry_Control());
    return core != nullptr ? dynamic_cast<kFormCtrlCombo*>(&core->Qry_View()) : nullptr;
  }

  TempGlobals globals;
  FakeDocument document;
  ComboControlCore* core = nullptr;
};

TEST_F(ComboControlTest, AComboCompletesOpensItsListTakesAClickAndF12)
{
  fiCombo& combo = AddCombo(fiCombo::kPropComboSuggestion, "BLU");
  kFormCtrlCombo* edit = EnterCombo(combo);
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(edit->Qry_Grid(), nullptr);
  ASSERT_NE(edit->Qry_Button(), nullptr);
  EXPECT_TRUE(edit->IsShown());
  EXPECT_TRUE(edit->Qry_Button()->IsShown());
  EXPECT_TRUE(edit->IsListOpen()) << "an empty combo opens its list";
  EXPECT_EQ(edit->Qry_Grid()->GetItemCount(), 4);
  // Row 3 is BLU, the suggested entry, and its second column tells the user that F12 takes it.
  EXPECT_EQ(edit->Qry_Grid()->GetItemText(3, 1), "(F12 - Select & Go)");
  const wxRect below = edit->GetScreenRect();
  // GetBottom is the last pixel row inside the edit, not the one after it, so the list starts on
  // the edit's bottom edge and overlaps it by one pixel.
  EXPECT_EQ(edit->Qry_DropList()->GetScreenPosition().y, below.GetBottom()) << "the list hangs below the edit";

  // Type: the text completes and the completed part is selected.
  Type(*edit, "gr");
  EXPECT_EQ(edit->GetValue(), "Green");
  long from = 0;
  long to = 0;
  edit->GetSelection(&from, &to);
  // The two typed letters stay outside the selection and "een", positions 2 to 5, is selected, so
  // the next typed character would replace the completed part.
  EXPECT_EQ(from, 2);
  EXPECT_EQ(to, 5);
  EXPECT_EQ(combo.Qry_Code(), "GRN");
  EXPECT_EQ(edit->Qry_Grid()->Qry_Current(), 2);

  // Enter closes the list, Down opens it again.
  Key(*edit, wxEVT_KEY_DOWN, WXK_RETURN);
  EXPECT_FALSE(edit->IsListOpen());
  Key(*edit, wxEVT_KEY_DOWN, WXK_DOWN);
  EXPECT_TRUE(edit->IsListOpen());

  // A click on the first row takes it as the final value and closes the list.
  const int steps = window->drawing.Qry_History().Qry_Count();
  kFormCtrlGrid& grid = *edit->Qry_Grid();
  wxRect row;
  ASSERT_TRUE(grid.GetItemRect(0, row));
  // The rows belong to the grid's first child window, so the mouse events are sent there and not
  // to the grid itself.
  wxWindow* rows = grid.GetChildren().GetFirst()->GetData();
  // A click takes both a press and a release at the same point. A quarter of the row's width and
  // half its height lie well inside row 0, and the button counts as held only during the press.
  for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
    wxMouseEvent click(type);
    click.m_x = row.x + row.width / 4;
    click.m_y = row.y + row.height / 2;
    click.m_leftDown = type == wxEVT_LEFT_DOWN;
    click.SetEventObject(rows);
    rows->GetEventHandler()->ProcessEvent(click);
  }
  EXPECT_EQ(edit->GetValue(), "Red");
  EXPECT_FALSE(edit->IsListOpen());
  EXPECT_EQ(combo.Qry_Code(), "RED");
  // The step count was taken just before the click, so steps from the earlier typing do not
  // matter.
  EXPECT_EQ(window->drawing.Qry_History().Qry_Count(), steps + 1) << "the pick is one undoable step";

  // F12 takes the suggested entry and moves on.
  Key(*edit, wxEVT_KEY_DOWN, WXK_F12);
  // The code changes while the key is handled, but moving on is a posted message, so the hidden
  // combo can be checked only after dispatching.
  EXPECT_EQ(combo.Qry_Code(), "BLU");
  ASSERT_TRUE(DispatchUntil([&] { return std::ranges::count(window->handled, Messages::kNextItem) > 0; }));
  EXPECT_FALSE(edit->IsShown()) << "leaving the item hides the combo";
  EXPECT_EQ(combo.Qry_ComboText(), "Blue");
}

TEST_F(ComboControlTest, SeeMoreShowsTheWholeTableAndScrollingClosesTheList)
{
  kFormCtrlCombo* edit = EnterCombo(AddCombo(fiCombo::kPropComboShortList, "GRN"));
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(edit->Qry_DropList(), nullptr);
  // The short list names one code, GRN, so one of the table's four rows is shown, together with
  // the link that leads to the rest.
  EXPECT_EQ(edit->Qry_Grid()->GetItemCount(), 1);
  ASSERT_TRUE(edit->Qry_DropList()->IsLinkShown());
  auto* link = dynamic_cast<CLinkBtn*>(edit->Qry_DropList()->FindWindow(kFormCtrlGridHost::kLinkId));
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->GetLabel(), "See More");
  // The link reports clicks from its first paint on.
  wxBitmap picture(std::max(1, link->GetSize().x), std::max(1, link->GetSize().y));
  // The link is painted into a bitmap, so the test does not depend on the display sending a paint
  // event. The bitmap is at least one pixel each way, since an empty one could not be drawn into.
  wxMemoryDC dc(picture);
  link->Render(dc);
  wxMouseEvent up(wxEVT_LEFT_UP);
  link->ProcessWindowEvent(up);
  ASSERT_TRUE(DispatchUntil([&] { return core->IsFullList(); }));
  // The list is asked for again after the switch to the full table instead of being reused from
  // before.
  ASSERT_NE(edit->Qry_DropList(), nullptr);
  EXPECT_EQ(edit->Qry_Grid()->GetItemCount(), 4);
  EXPECT_FALSE(edit->Qry_DropList()->IsLinkShown());
  EXPECT_TRUE(edit->IsListOpen());

  // This message is sent and not posted, so the list can be checked right after the call.
  SendMessageToDescendants(*window, Messages::kViewMoved, 0, 0);
  EXPECT_FALSE(edit->IsListOpen());
}

// The entry controls with the module's spell manager, which knows "teh" to be misspelt.
class SpellingEntryControlsTest : public ComboControlTest {
protected:
  SpellingEntryControlsTest()
  {
    ModuleHooks hooks;
    hooks.makeSpellMgr = [] { return std::make_unique<FakeSpellMgr>(); };
    // The hooks are moved into the app, and the manager is then fetched from it. The pointer kept
    // here owns nothing and is null when the app returns another type, so the tests assert it
    // first.
    app = std::make_unique<CAppCommon>(std::move(hooks));
    spell = dynamic_cast<FakeSpellMgr*>(app->GetSpellMgr());
  }
  static void Settle()
  {
    // Handling one event may post another, so several rounds are run. The number is fixed because
    // some checks expect that no mark appears, and there is no condition to wait for in that case.
    for (int round = 0; round < 5; ++round)
      DispatchPendingEvents();
  }
  static std::vector<CString> Marked(const CSpellEditCtrl& edit)
  {
    std::vector<CString> words;
    for (const auto& tag : edit.GetErrorTags())
      words.push_back(tag.strWord);
    return words;
  }
  // Typing leaves the word at the caret unmarked; an arrow key after the caret moved marks it.
  void ExpectMarksAfterTypingAndArrow(CSpellEditCtrl& edit)
  {
    // With this switch off, the fake also reports the word at the caret, so "teh" is marked as
    // soon as it is typed. The switch goes on below to test the waiting.
    spell->afterWordOnly = false;
    Type(edit, "a teh");
    Settle();
    EXPECT_EQ(edit.GetValue(), "a teh");
    EXPECT_EQ(Marked(edit), std::vector<CString>{"teh"}) << "after typing";
    spell->afterWordOnly = true;
    edit.PostRecheck();
    Settle();
    EXPECT_TRUE(Marked(edit).empty()) << "the word at the caret waits for its end";
    // Position 1 lies right behind "a", while "teh" covers 2 to 5. The caret has left the word by
    // the time the arrow key asks for a new check.
    edit.SetInsertionPoint(1);
    Key(edit, wxEVT_KEY_DOWN, WXK_LEFT);
    Settle();
    EXPECT_EQ(Marked(edit), std::vector<CString>{"teh"}) << "after an arrow key";

    int runs = 0;
    const SpellDialogRunner previous = InstallSpellDialog([&runs](CSpellEditCtrl&) {
      ++runs;
      return 1;
    });
    Key(edit, wxEVT_KEY_DOWN, WXK_F7);
    InstallSpellDialog(previous);
    EXPECT_EQ(runs, 1) << "F7 goes through the control's key hook";
  }

  std::unique_ptr<CAppCommon> app;
  FakeSpellMgr* spell = nullptr;
};

TEST_F(SpellingEntryControlsTest, AFormEditMarksAMisspeltWord)
{
  ASSERT_NE(spell, nullptr);
  fiText& text = AddText(SRect(10, -10, 150, -30), "Note", "");
  DWORD* flags = nullptr;
  // Qry_FlagSet hands out a pointer to the item's flags. The spelling flag is set through it
  // before the entry item is created, so the entry starts out with checking on.
  text.Qry_FlagSet(flags);
  *flags |= formItem::kShellCheck;
  Manage(text.Qry_CreateEntryItem(*window->layer));
  window->Enter(0);
  ExpectMarksAfterTypingAndArrow(*window->edit);
}

TEST_F(SpellingEntryControlsTest, AComboMarksAMisspeltWord)
{
  ASSERT_NE(spell, nullptr);
  fiCombo& combo = AddCombo(fiCombo::kPropComboSuggestion, "");
  DWORD* flags = nullptr;
  combo.Qry_FlagSet(flags);
  *flags |= formItem::kShellCheck;
  // As with the text box, the flag is in place before EnterCombo creates and enters the entry
  // item.
  kFormCtrlCombo* edit = EnterCombo(combo);
  ASSERT_NE(edit, nullptr);
  ExpectMarksAfterTypingAndArrow(*edit);
}

TEST_F(ComboControlTest, TheEntryControlsKeepTheKeyboardFocusFromTheFramesIdlePass)
{
  kFormCtrlCombo* edit = EnterCombo(AddCombo(fiCombo::kPropComboSuggestion, "BLU"));
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(IsKeyboardEntryWindow(edit));
  EXPECT_TRUE(IsKeyboardEntryWindow(edit->Qry_Button())) << "the combo's drop button";
  EXPECT_TRUE(IsKeyboardEntryWindow(edit->Qry_Grid())) << "the combo's drop list";
  EXPECT_TRUE(IsKeyboardEntryWindow(&window->checkbox));
  // The controls count as keyboard entry windows, but the panel that holds them does not, so the
  // answer is not simply yes for everything inside the form.
  EXPECT_FALSE(IsKeyboardEntryWindow(window)) << "the form entry window itself";
}

TEST_F(FormEntryControlsTest, TheCalendarOpensAboveThePointNearTheBottom)
{
  formItem& item = Add<formItem>(cfRect(SRect(10, -10, 150, -30)), "When");
  Manage(std::make_unique<feBtn>(item.Qry_Bounds(), "When", window->layer->Qry_Id(), item.Qry_Id(), 0, 1, "", "", ""));
  const int height = window->calendar.GetBestSize().y;
  window->calendar.Bind(*window->items[0], 20, 290);
  EXPECT_TRUE(window->calendar.IsShown());
  // The window is 300 pixels high, which leaves 10 below the point at y 290. The calendar
  // therefore opens upwards: its bottom ends 22 pixels above the point, so a height of 180 would
  // put its top at 88.
  EXPECT_EQ(window->calendar.GetPosition().y, 290 - height - 22);
  EXPECT_EQ(window->calendar.Qry_UserData(), 0) << "the user data is the item's index";
  EXPECT_TRUE(window->calendar.GetDate().IsSameDate(wxDateTime::Today()));
}

TEST_F(FormEntryControlsTest, TheDateDialogNeedsADateAndCombinesItWithTheTime)
{
  CDlgDateTime dialog(RECT{10, 10, 50, 30}, frame);
  ASSERT_TRUE(dialog.Create("03-May-2019 14:30:05", "When did it happen?"));
  // Exec_Confirm is called directly, so the dialog never runs modally and EndModal is not reached.
  ASSERT_TRUE(dialog.Exec_Confirm());
  ASSERT_TRUE(dialog.Qry_Result().has_value());
  // The result has to match the initial text down to the seconds, which also checks that the month
  // survives the change to wx's count from 0 and back.
  EXPECT_EQ(*dialog.Qry_Result(), (CivilDateTime{2019, 5, 3, 14, 30, 5}));
  dialog.SetSelectedDate(std::nullopt);
  EXPECT_FALSE(dialog.Exec_Confirm()) << "OK without a date keeps the dialog open";
}

}  // namespace form_entry_controls_test
