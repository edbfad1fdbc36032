// The form entry window under the toolkit: the shared edit control kept or remade by style, the
// control identifiers, and a page's items entered by the window's messages and Tab.
#include "casebook/document/CCasebookDoc.h"
#include "control/tests/WindowDrawingFake.h"
#include "control/ui/transfer/WxDragAndDrop.h"
#include "control/windows/WindowDrawing.h"
#include "core/commands/StandardCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/display/DragRecord.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/feItem.h"
#include "forms/entry/feText.h"
#include "forms/items/fiText.h"
#include "forms/items/formItem.h"
#include "forms/startup/FormServices.h"
#include "forms/ui/controls/kFormCtrlEdit.h"
#include "forms/ui/entry/WxFormDropTarget.h"
#include "forms/ui/entry/kWndFormEntry.h"
#include "geometry/figures/closed/cfRect.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"
#include "wx/WxRuntime.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

namespace form_entry_window_test {

[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// Gives each test a shown frame with an entry window that has no form bound. The destructor does
// not unbind, so a test that binds a drawing of its own clears it before that drawing goes out of
// scope.
class FormEntryWindowTest : public ::testing::Test {
protected:
  FormEntryWindowTest()
  {
    frame->Show();
    window = new kWndFormEntry;
    window->Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
  }
  ~FormEntryWindowTest() override
  {
    // Destroying the frame also destroys its child window. The toolkit defers this for top-level
    // windows, so the pending events are dispatched before the next test starts.
    frame->Destroy();
    DispatchPendingEvents();
  }

  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "form", wxDefaultPosition, wxSize(420, 340));
  kWndFormEntry* window = nullptr;
};

// Asks for the edit control four times: centred twice, then centred with multiline, then multiline
// alone. A repeated style must return the same pointer, and a changed one must show in the new
// control's style bits.
TEST_F(FormEntryWindowTest, TheSameStyleKeepsTheEditControlAndAnotherReplacesIt)
{
  auto* first = dynamic_cast<kFormCtrlEdit*>(window->Qry_EditControl(feText::kCentred));
  ASSERT_NE(first, nullptr);
  const wxRect placed = first->GetRect();
  EXPECT_EQ(placed.GetPosition(), wxPoint(0, 0));
  EXPECT_EQ(placed.GetSize(), wxSize(100, 25)) << "a new control is 100 × 25 at 0, 0";
  EXPECT_EQ(window->Qry_EditControl(feText::kCentred), first) << "the same style keeps the control";
  EXPECT_EQ(window->Qry_CurrentEditControl(), first);
  // The pointer in first must not be used after this call, since a request for another style
  // replaces the control it points to.
  auto* multiline = dynamic_cast<kFormCtrlEdit*>(window->Qry_EditControl(feText::kCentred | feText::kMultiline));
  ASSERT_NE(multiline, nullptr);
  EXPECT_EQ(multiline->Qry_Style() & feText::kMultiline, feText::kMultiline);
  EXPECT_EQ(window->Qry_CurrentEditControl(), multiline);
  // Left alignment has no bit of its own in this check: it shows as the absence of the centred
  // bit.
  auto* left = dynamic_cast<kFormCtrlEdit*>(window->Qry_EditControl(feText::kMultiline));
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->Qry_Style() & feText::kCentred, 0u) << "left alignment replaced the centred control";
}

// The identifiers come from a counter that advances with each call, 1100 and then 1101. Clearing
// the form sets it back, so the next form's controls count from 1100 again.
TEST_F(FormEntryWindowTest, ControlIdsStartAt1100AndTheWindowAnswersForFormEntry)
{
  EXPECT_TRUE(window->Qry_IsFormEntry());
  EXPECT_EQ(window->NextControlId(), 1100);
  EXPECT_EQ(window->NextControlId(), 1101);
  window->ClearFormDrawing();
  EXPECT_EQ(window->NextControlId(), 1100);
  EXPECT_EQ(window->Qry_Drawing(), nullptr);
}

TEST_F(FormEntryWindowTest, ItsDrawingContextPaintsAsTheFormEntryWithTheSystemsScrollBarSizes)
{
  // What the items ask of a context: a viewport keeps room for the bars the window lays over it.
  const SDC& dc = window->Qry_DC();
  EXPECT_TRUE(dc.Qry_FormEntryFlag());
  // The toolkit reports -1 for a metric it does not have, so equality alone could hold for a
  // useless size. The check for more than zero rules that out.
  EXPECT_GT(dc.Qry_HScrollArrowHeight(), 0);
  EXPECT_EQ(dc.Qry_HScrollArrowHeight(), wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, window));
  EXPECT_GT(dc.Qry_VScrollBarWidth(), 0);
  EXPECT_EQ(dc.Qry_VScrollBarWidth(), wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window));
}

TEST_F(FormEntryWindowTest, TabOnAPageWithoutItemsAsksTheFrameForTheNextForm)
{
  // Declared before the target, whose handler keeps a reference to it, so the vector outlives that
  // handler.
  std::vector<WPARAM> steps;
  QueuedMessageTarget frameTarget([&steps](UINT msg, WPARAM wParam, LPARAM) {
    if (msg == Messages::kStepForm)
      steps.push_back(wParam);
  });
  window->SetFrameTarget(frameTarget.Id());
  window->SetFocus();
  // Focus may arrive through later events, so the test waits until the window really has it before
  // sending the key.
  ASSERT_TRUE(DispatchUntil([&] { return wxWindow::FindFocus() == window; }));
  wxKeyEvent tab(wxEVT_KEY_DOWN);
  tab.m_keyCode = WXK_TAB;
  tab.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(tab);
  // The request to the frame may still be queued when the key handler returns, so the target is
  // pumped before the steps are read. A plain Tab gives one step with the value 1.
  frameTarget.Pump();
  EXPECT_EQ(steps, (std::vector<WPARAM>{1}));
}

// Binds the same page read-only and then writable, and follows focus through a posted entry, a
// mouse press and the hiding of the edit control.
TEST_F(FormEntryWindowTest, BindingMakesThePagesItemsUnlessReadOnlyAndAPostedClickEntersOne)
{
  RegisterShapeCmdKinds();
  InstallFormServices();
  // The drawing is local while the window comes from the fixture and outlives it, so the form must
  // be cleared before this test ends.
  kDrawing drawing{"Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)};
  kLayer* layer = drawing.Exec_AddLayer("Form Entry");
  for (const char* name : {"First", "Second"})
    layer->Exec_AddShape(std::make_unique<fiText>(cfRect(SRect(0, 100, 200, 0)), name), false);

  // The flag is the page's read-only state: the same two shapes give no entry items with true and
  // two with false.
  window->BindPage(drawing, true);
  EXPECT_EQ(window->Items().Qry_Count(), 0) << "a read-only casebook offers no entry";
  window->ClearFormDrawing();
  window->BindPage(drawing, false);
  ASSERT_EQ(window->Items().Qry_Count(), 2);
  EXPECT_EQ(window->Items().Qry_Item(0)->GetName(), "First");
  EXPECT_EQ(window->Items().Qry_Item(1)->GetName(), "Second");
  EXPECT_EQ(window->Qry_Drawing(), &drawing);
  // The bars cover the page and a margin of 360 twips on either side.
  const int margin = drawing.Qry_Scale().TwipsToLogical(360.0);
  const SRect page = drawing.Qry_Bounds();
  ASSERT_GT(page.Width(), 0);
  EXPECT_EQ(window->GetScrollRange(wxHORIZONTAL), page.Width() + 2 * margin);
  EXPECT_EQ(window->GetScrollRange(wxVERTICAL), page.Height() + 2 * margin);

  // The click travels in a heap block the window owns.
  ASSERT_TRUE(
      PostMessage(window->Qry_MessageTarget(), Messages::kEnterItem, 1, reinterpret_cast<LPARAM>(new POINT{5, 5})));
  // The message carries item index 1, so the second item takes the focus. Nothing has happened
  // until the posted message is dispatched.
  EXPECT_TRUE(DispatchUntil([&] { return window->Items().Qry_FocusIndex() == 1; }));

  // A press on the first item enters it instead of reaching the drawing.
  const POINT at = window->Qry_DC().WorldToDevice(SPoint(50, 50));
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.m_x = at.x;
  press.m_y = at.y;
  press.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(press);
  EXPECT_TRUE(DispatchUntil([&] { return window->Items().Qry_FocusIndex() == 0; }));
  // The shared control is now bound to item 0, and it is also the active one until it is hidden.
  IEntryEditControl* edit = window->Qry_CurrentEditControl();
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->IsBound());
  EXPECT_EQ(edit->Qry_BoundIndex(), 0);
  EXPECT_EQ(window->Qry_ActiveEditControl(), edit);
  // Both are filled by the call. The path must equal the id path that the focused item itself
  // reports.
  DWORD drawingId = 99;
  std::vector<DWORD> path;
  EXPECT_TRUE(window->Qry_FocusedItem(drawingId, path));
  EXPECT_EQ(drawingId, drawing.Qry_Id());
  EXPECT_EQ(path, window->Items().Qry_Item(0)->Qry_IdPath());
  // The hide request names the item it is for. The control is bound to index 0, so a request for 1
  // is refused and leaves it showing, and the request for 0 then hides it.
  EXPECT_FALSE(window->Exec_HideEditFor(1)) << "bound to another item";
  EXPECT_TRUE(window->Exec_HideEditFor(0));
  EXPECT_EQ(window->Qry_ActiveEditControl(), nullptr);
  window->ClearFormDrawing();
  EXPECT_EQ(window->Items().Qry_Count(), 0);
  SetFormRowServices({});
}

// Seeds a profile with a kept zoom command, opens a form, and checks which zoom commands replace
// the kept one.
TEST_F(FormEntryWindowTest, TheWidthZoomsAreKeptPerZerurizAndAFormOpensAtTheKeptOne)
{
  TempProfile profile("[Visual]\r\nZoomCmd_crash.zrz=33425\r\n");
  kDrawing drawing{"Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)};
  kLayer* layer = drawing.Exec_AddLayer("Form Entry");
  layer->Exec_AddShape(std::make_unique<fiText>(cfRect(SRect(0, 1000, 2000, 0)), "Name"), false);
  // Set before binding, since the form opens at the zoom kept for this name. The profile key has
  // the name in lower case, so "Crash.ZRZ" finds ZoomCmd_crash.zrz.
  window->SetMasterFile("Crash.ZRZ");
  window->BindPage(drawing, false);
  // The zoom value falls as the view moves closer. If the form opened at 8, the next command
  // should bring it to about 4, and the check allows anything below 6.
  const double opened = window->Qry_DC().Qry_Zoom();
  auto command = [this](int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    window->GetEventHandler()->ProcessEvent(event);
  };
  command(33421);
  EXPECT_LT(window->Qry_DC().Qry_Zoom(), 0.75 * opened) << "the form opened at half width: zoomed in about twice";
  EXPECT_EQ(IniReadString("Visual", "ZoomCmd_crash.zrz", ""), "33421");
  command(33424);
  EXPECT_EQ(IniReadString("Visual", "ZoomCmd_crash.zrz", ""), "33424");
  // This command leaves the entry alone, so the 33424 stored just before is still there.
  command(33423);
  EXPECT_EQ(IniReadString("Visual", "ZoomCmd_crash.zrz", ""), "33424") << "Zoom to 100% is not kept";
  window->ClearFormDrawing();
}

// A casebook whose own workbook holds a form with the two text items "First" and "Second".
class CasebookForm {
public:
  // The items span y 1000 to 600 and 400 to 0 at a width of 2000, with a gap of 200 between them.
  // They are added top first, which is the order the entry items follow.
  CasebookForm()
  {
    RegisterShapeCmdKinds();
    InstallFormServices();
    auto form = std::make_unique<kDrawing>("Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000));
    kLayer* layer = form->Exec_AddLayer("Form Entry");
    layer->Exec_AddShape(std::make_unique<fiText>(cfRect(SRect(0, 1000, 2000, 600)), "First"), false);
    layer->Exec_AddShape(std::make_unique<fiText>(cfRect(SRect(0, 400, 2000, 0)), "Second"), false);
    auto workbook = std::make_unique<kWrkBk>();
    drawing = workbook->Exec_AppendDrawing(std::move(form));
    document = std::make_unique<CCasebookDoc>(std::move(workbook));
  }
  // Only the row services are emptied here. The window is not known to this class, so a test
  // clears the window's form before this object goes.
  ~CasebookForm() { SetFormRowServices({}); }

  std::unique_ptr<CCasebookDoc> document;
  // Borrowed from the workbook, which the document owns.
  kDrawing* drawing = nullptr;
};

struct BindingCase {
  const char* name;
  std::string key;
  // False moves the requested id 100 past the real one. The workbook holds a single drawing, so
  // that id finds nothing.
  bool knownId;
  bool readOnly;
  // Kept apart from the item count, because zero items can mean either a form shown read-only or
  // no form at all.
  bool bound;
  int items;
};

// Runs each combination of key, id and read-only state through the same window, and ends by
// checking that a cleared window has nothing left to bind again.
TEST_F(FormEntryWindowTest, AFormIsFoundByWorkbookKeyAndDrawingId)
{
  CasebookForm casebook;
  const BindingCase cases[] = {
      {"the casebook's own form", "", true, false, true, 2},
      {"a read-only casebook shows the form without entry items", "", true, true, true, 0},
      {"a key that matches no attachment", "5B9C2D0E-0000-4000-8000-000000000001", true, false, false, 0},
      {"an id the workbook does not hold", "", false, false, false, 0},
  };
  for (const BindingCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // Set before the form, so that the binding sees this case's state when it decides whether to
    // make entry items.
    casebook.document->SetReadOnly(testCase.readOnly);
    const std::uint32_t id = casebook.drawing->Qry_Id() + (testCase.knownId ? 0 : 100);
    window->SetFormDrawing(casebook.document.get(), testCase.key, id, true, 5);
    EXPECT_EQ(window->Qry_Drawing(), testCase.bound ? casebook.drawing : nullptr);
    EXPECT_EQ(window->Items().Qry_Count(), testCase.items);
    if (testCase.bound) {
      EXPECT_EQ(window->Qry_Context()->Qry_Document(), casebook.document.get());
      EXPECT_EQ(window->Qry_Context()->Qry_ViewValue(), 5) << "the host's mode";
      // The count check above does not stop the test when it fails, so the list is tested again
      // before its first item is read.
      if (testCase.items > 0 && window->Items().Qry_Count() > 0) {
        EXPECT_EQ(window->Items().Qry_Item(0)->GetName(), "First") << "layer order";
      }
    }
    // Unbinds before the next case. Otherwise a form left from a bound case could stand in for the
    // result of one that should find nothing.
    window->ClearFormDrawing();
  }
  casebook.document->SetReadOnly(false);
  window->SetFormDrawing(casebook.document.get(), "", casebook.drawing->Qry_Id(), true, 0);
  window->ClearFormDrawing();
  EXPECT_EQ(window->Qry_Context()->Qry_Document(), nullptr);
  // Clearing also dropped the document from the context, so binding again finds no form and the
  // window stays empty.
  window->Exec_Rebind();
  EXPECT_EQ(window->Qry_Drawing(), nullptr) << "nothing to bind again after clearing";
}

// Moves the focus by id path, second item first, and then tries a path that matches nothing.
TEST_F(FormEntryWindowTest, GoingToAProblemsItemLeavesTheFocusedItemAndEntersIt)
{
  CasebookForm casebook;
  window->SetFormDrawing(casebook.document.get(), "", casebook.drawing->Qry_Id(), true, 0);
  ASSERT_EQ(window->Items().Qry_Count(), 2);
  const std::vector<DWORD> first = window->Items().Qry_Item(0)->Qry_IdPath();
  const std::vector<DWORD> second = window->Items().Qry_Item(1)->Qry_IdPath();
  ASSERT_EQ(first.size(), 2u) << "the layer and the item";

  EXPECT_TRUE(window->Exec_GoToItem(second));
  // The index is read without dispatching events, so the move has to be complete when the call
  // returns.
  EXPECT_EQ(window->Items().Qry_FocusIndex(), 1);
  EXPECT_TRUE(window->Exec_GoToItem(first));
  EXPECT_EQ(window->Items().Qry_FocusIndex(), 0);
  EXPECT_FALSE(window->Items().Qry_Item(1)->Qry_IsActive()) << "the item the focus left";
  DWORD drawingId = 0;
  std::vector<DWORD> path;
  ASSERT_TRUE(window->Qry_FocusedItem(drawingId, path));
  EXPECT_EQ(path, first);

  // The layer id is real and only the item id is unknown. The refusal must come before the focused
  // item is left, which the unchanged index shows.
  EXPECT_FALSE(window->Exec_GoToItem({first.front(), 9999})) << "no item has that path";
  EXPECT_EQ(window->Items().Qry_FocusIndex(), 0) << "the focus stays";
  window->ClearFormDrawing();
}

TEST_F(FormEntryWindowTest, WithoutAMasterFileThePageWidthFitsWithItsTopAtTheTop)
{
  CasebookForm casebook;
  window->SetFormDrawing(casebook.document.get(), "", casebook.drawing->Qry_Id(), true, 0);
  const RECT client = window->Qry_ClientRect();
  // The y axis grows upward, so the page's top edge is at 1000, the upper side of the first item.
  // The two corners measure the page's width in pixels.
  const POINT topLeft = window->Qry_DC().WorldToDevice(SPoint(0, 1000));
  const POINT topRight = window->Qry_DC().WorldToDevice(SPoint(2000, 1000));
  EXPECT_NEAR(topLeft.y, client.top, 5) << "the page top at the top of the view, inside the fit's margin";
  EXPECT_LE(topRight.x - topLeft.x, client.right - client.left);
  // Together with the check before it, this brackets the fit: in a client 400 pixels wide the page
  // must take between 300 and 400.
  EXPECT_GE(topRight.x - topLeft.x, (client.right - client.left) * 3 / 4) << "the width fills the client";
  window->ClearFormDrawing();
}

// A layer without shapes leaves the page with no extent, so there is no width to fit and the zoom
// must fall back to 1.
TEST_F(FormEntryWindowTest, ADrawingWithEmptyBoundsOpensAtZoomOneWithoutScrollRanges)
{
  kDrawing drawing{"Empty", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)};
  drawing.Exec_AddLayer("Form Entry");
  window->BindPage(drawing, false);
  EXPECT_DOUBLE_EQ(window->Qry_DC().Qry_Zoom(), 1.0);
  // An empty bar: the toolkit keeps one unit for the thumb.
  EXPECT_LE(window->GetScrollRange(wxHORIZONTAL), 1);
  EXPECT_LE(window->GetScrollRange(wxVERTICAL), 1);
  window->ClearFormDrawing();
}

// Offers the drop target a block that is too short, one of full size with meaningless content, and
// a proper record over a read-only casebook.
TEST_F(FormEntryWindowTest, DragsOfBlocksThatAreNoDragRecordAreRefusedOverTheWindow)
{
  constexpr UINT kFormat = 0xC0F3;
  CasebookForm casebook;
  window->SetDropFormat(kFormat);
  window->SetFormDrawing(casebook.document.get(), "", casebook.drawing->Qry_Id(), true, 0);
  WxFormDropTarget* target = window->Qry_DropTarget();
  ASSERT_NE(target, nullptr) << "binding registers the drop target";
  {
    // The block is on offer for as long as this scope object lives. Entering accepts the format
    // although the ten bytes cannot be read, and the refusal comes with the move and the drop.
    const InProcessDragScope drag(kFormat, GlobalBlock(std::vector<BYTE>(10, 'A')));
    EXPECT_EQ(target->OnEnter(5, 5, wxDragCopy), wxDragCopy) << "data that cannot be read: empty texts";
    EXPECT_EQ(target->OnDragOver(20, 20, wxDragCopy), wxDragNone) << "a 10-byte block";
    EXPECT_FALSE(target->OnDrop(20, 20));
  }
  {
    const InProcessDragScope drag(kFormat, GlobalBlock(std::vector<BYTE>(DragRecord::kSize, 'z')));
    EXPECT_EQ(target->OnEnter(5, 5, wxDragCopy), wxDragCopy);
    // The expected length comes from reading an identical block with the record's own reader, so
    // the check follows the field's size without repeating it as a number.
    EXPECT_EQ(target->Target().Qry_Keyword().size(),
              DragRecord::Read(GlobalBlock(std::vector<BYTE>(DragRecord::kSize, 'z')))->keyword.size())
        << "a block without zero bytes: the keyword ends at its field";
    // A block of the full record size is accepted here, where the ten-byte one was refused. Its
    // content does not matter for the move.
    EXPECT_EQ(target->OnDragOver(20, 20, wxDragCopy), wxDragCopy);
    target->OnLeave();
    // The keyword is emptied some time after the leave call, so the test waits for it while the
    // drag is still in scope.
    ASSERT_TRUE(DispatchUntil([&] { return target->Target().Qry_Keyword().empty(); }));
  }
  casebook.document->SetReadOnly(true);
  window->ClearFormDrawing();
  // Bound again after the read-only state changed, so the new binding takes it over. The drop
  // target is then asked for anew instead of using the earlier pointer.
  window->SetFormDrawing(casebook.document.get(), "", casebook.drawing->Qry_Id(), true, 0);
  target = window->Qry_DropTarget();
  ASSERT_NE(target, nullptr);
  DragRecord record;
  record.keyword = "ADDLINE";
  const InProcessDragScope drag(kFormat, record.Write());
  EXPECT_EQ(target->OnEnter(5, 5, wxDragCopy), wxDragNone) << "a read-only casebook takes no drags";
  window->ClearFormDrawing();
}

// An item that asks for a framed focus, or that records what the window asks of it.
class RecordingItem : public feItem {
public:
  // Takes the layer and item ids of a real shape, so the window can match this item to that shape.
  // The last argument fixes whether the item asks for a focus frame.
  RecordingItem(const SRect& bounds, DWORD layerId, DWORD itemId, bool framed)
      : feItem(bounds, "Recorded", layerId, itemId), m_framed(framed)
  {}
  bool Qry_CanFocus() const override { return true; }
  bool Qry_FramedFocus() const override { return m_framed; }
  bool Qry_IsActive() const override { return active; }
  // Ignores the rectangle and the click and just notes the state, so no edit control is involved
  // when the window enters this item.
  void Exec_Activate(const RECT&, const std::optional<POINT>&) override { active = true; }
  void Exec_Deactivate() override { active = false; }
  // Agrees to each edit command, so that a disabled command in a test is the window's decision and
  // not the item's.
  bool Qry_EditCmdEnabled(UINT) const override { return true; }
  // Keeps the flag of each call in order and sends nothing on.
  void Exec_SendText(bool final) override { sent.push_back(final); }

  bool active = false;
  std::vector<bool> sent;

private:
  bool m_framed;
};

class FormEntryWindowItems : public FormEntryWindowTest {
protected:
  // Binding makes an ordinary text item first, which is then freed and replaced by the recording
  // one. The order matters: items put in before the binding would not be the ones the window ends
  // up with.
  FormEntryWindowItems()
  {
    RegisterShapeCmdKinds();
    InstallFormServices();
    kLayer* layer = drawing.Exec_AddLayer("Form Entry");
    auto made = std::make_unique<fiText>(cfRect(SRect(200, 800, 1200, 600)), "Text");
    // Taken before the move, since the layer owns the shape afterwards.
    text = made.get();
    layer->Exec_AddShape(std::move(made), false);
    window->BindPage(drawing, false);
    std::vector<std::unique_ptr<feItem>> items;
    auto recording = std::make_unique<RecordingItem>(text->Qry_Bounds(), layer->Qry_Id(), text->Qry_Id(), framed);
    item = recording.get();
    items.push_back(std::move(recording));
    window->Items().Exec_FreeEntryItems();
    window->Items().Exec_BuildEntryItems(std::move(items));
  }
  // The drawing is a member of this class and is destroyed before the base destructor takes down
  // the frame, so the window has to let go of it here.
  ~FormEntryWindowItems() override
  {
    window->ClearFormDrawing();
    SetFormRowServices({});
  }
  void Enter()
  {
    // Sent rather than posted, so the item is entered when the call returns. The zero in place of
    // a click means there is no point to pass on.
    window->SendMessage(Messages::kEnterItem, 0, 0);
    ASSERT_EQ(window->Items().Qry_FocusIndex(), 0);
  }
  // Asks the way a menu does: an update event goes through the window's handlers, and the state
  // they leave in it is the answer.
  bool Enabled(int command)
  {
    wxUpdateUIEvent update(command);
    update.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(update);
    return update.GetEnabled();
  }

  bool framed = true;
  kDrawing drawing{"Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)};
  fiText* text = nullptr;
  RecordingItem* item = nullptr;
};

TEST_F(FormEntryWindowItems, TheFocusFrameIsDottedBlueRoundTheItemWhileTheWindowHasTheFocus)
{
  Enter();
  window->SetFocus();
  ASSERT_TRUE(DispatchUntil([&] { return wxWindow::FindFocus() == window; }));
  window->RenderScene();
  const RECT box = window->Qry_DC().WorldToDevice(text->Qry_Bounds());
  // The drawing's y axis points up and the device's points down, so the smaller of the two values
  // is the edge nearer the top of the picture.
  const int top = std::min(box.top, box.bottom);
  // Counts pixels along the top edge, leaving out five at either end to avoid the corners. The
  // colour value has blue in its high byte.
  auto blueOnTop = [&] {
    int blue = 0;
    for (int x = box.left + 5; x < box.right - 5; ++x)
      blue += window->Qry_Picture().GetPixel(x, top) == 0xFF0000 ? 1 : 0;
    return blue;
  };
  // The number of pixels the count visits. A box from 100 to 300 gives 190, so a dotted edge must
  // show more than 47 and fewer than 190 blue ones.
  const int width = box.right - box.left - 10;
  const int shown = blueOnTop();
  EXPECT_GT(shown, width / 4) << "the frame's top edge";
  EXPECT_LT(shown, width) << "dotted, not solid";

  // Sits below the 300 pixel high window and belongs to the frame, which destroys it. It serves to
  // take the focus away.
  auto* other = new wxTextCtrl(frame, wxID_ANY, "", wxPoint(0, 310), wxSize(50, 20));
  other->SetFocus();
  ASSERT_TRUE(DispatchUntil([&] { return wxWindow::FindFocus() == other; }));
  // The picture keeps what was last rendered, so it is drawn again before the count.
  window->RenderScene();
  EXPECT_EQ(blueOnTop(), 0) << "no frame while a control has the focus";
}

// Whether pasting is enabled depends on three things in turn: a focused item, that item's consent,
// and the flag on the form item behind it.
TEST_F(FormEntryWindowItems, PasteFollowsTheItemUnlessItsFormItemPreventsPasting)
{
  EXPECT_FALSE(Enabled(Commands::kEditPaste)) << "nothing focused";
  Enter();
  EXPECT_TRUE(Enabled(Commands::kEditPaste));
  EXPECT_TRUE(Enabled(Commands::kEditCopy));
  // The flag is set on the shape, not on the recording item, so the window has to find the shape
  // through the item's ids. Copying stays enabled.
  text->SetFlag(formItem::kFlagSet, formItem::kPreventPaste, true);
  EXPECT_FALSE(Enabled(Commands::kEditPaste));
  EXPECT_TRUE(Enabled(Commands::kEditCopy));
}

TEST_F(FormEntryWindowItems, SavingSendsTheTypedTextAsFinalFirstAndTheCommandGoesOn)
{
  std::vector<int> reached;
  // Command events climb to the parent when the window passes them on, so the frame's list shows
  // which ones the window did not keep.
  frame->Bind(wxEVT_MENU, [&reached](wxCommandEvent& event) { reached.push_back(event.GetId()); });
  Enter();
  for (const int command : {57603, 57604, 57612}) {
    wxCommandEvent event(wxEVT_MENU, command);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
  }
  // One entry for each of the three commands, each with the final flag set.
  EXPECT_EQ(item->sent, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(reached, (std::vector<int>{57603, 57604, 57612}));
}

TEST_F(FormEntryWindowTest, ShapeCommandsAndClicksBesideTheItemsReachTheDrawing)
{
  auto fake = std::make_unique<control_test::WindowDrawingFake>();
  fake->bounds = SRect(0, 1000, 1000, 0);
  // The window takes ownership of the fake, and this reference reads its records while the window
  // holds it. It must not be used once another drawing is set.
  control_test::WindowDrawingFake& drawing = *fake;
  window->SetDrawing(std::move(fake));
  std::vector<int> reached;
  frame->Bind(wxEVT_MENU, [&reached](wxCommandEvent& event) { reached.push_back(event.GetId()); });
  // The first three numbers are expected at the drawing and in this order. The last is not a
  // command for it and climbs to the frame.
  for (const int command : {36001, 36249, 33009, 40001}) {
    wxCommandEvent event(wxEVT_MENU, command);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
  }
  std::vector<unsigned> commands;
  for (const control_test::RecordedCommand& command : drawing.commands)
    commands.push_back(command.command);
  EXPECT_EQ(commands, (std::vector<unsigned>{36001, 36249, 33009}));
  EXPECT_EQ(reached, (std::vector<int>{40001})) << "others go on to the frame";

  // No form is bound, so there are no items for the point 50, 50 to hit, and the presses go to the
  // drawing.
  for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MOTION, wxEVT_RIGHT_UP}) {
    wxMouseEvent mouse(type);
    mouse.m_x = 50;
    mouse.m_y = 50;
    mouse.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(mouse);
  }
  std::vector<int> kinds;
  for (const control_test::RecordedMouse& event : drawing.mouse)
    kinds.push_back(event.kind);
  // Five events were sent and four recorded: the move is the one missing.
  EXPECT_EQ(kinds, (std::vector<int>{17, 18, 19, 21})) << "moves only choose the cursor";
  window->SetDrawing(nullptr);
}

}  // namespace form_entry_window_test
