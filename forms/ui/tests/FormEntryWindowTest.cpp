// The form entry window under the toolkit: the shared edit control kept or remade by style, the
// control identifiers, and a page's items entered by the window's messages and Tab.
#include "core/settings/ProfileAccess.h"
#include "drawing/commands/ShapeCmdKinds.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/feItem.h"
#include "forms/entry/feText.h"
#include "forms/items/fiText.h"
#include "forms/startup/FormServices.h"
#include "forms/ui/kFormCtrlEdit.h"
#include "forms/ui/kWndFormEntry.h"
#include "geometry/figures/cfRect.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"
#include "wx/WxRuntime.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace form_entry_window_test {

// Registered while the program's statics are set up, before a test runs; GoogleTest then owns the
// environment and deletes it.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// Gives each test a shown frame with a form entry window in it. The window is not deleted here: as
// a child it goes with the frame.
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
    frame->Destroy();
    DispatchPendingEvents();
  }

  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "form", wxDefaultPosition, wxSize(420, 340));
  kWndFormEntry* window = nullptr;
};

TEST_F(FormEntryWindowTest, TheSameStyleKeepsTheEditControlAndAnotherReplacesIt)
{
  auto* first = dynamic_cast<kFormCtrlEdit*>(window->Qry_EditControl(feText::kCentred));
  ASSERT_NE(first, nullptr);
  const wxRect placed = first->GetRect();
  EXPECT_EQ(placed.GetPosition(), wxPoint(0, 0));
  EXPECT_EQ(placed.GetSize(), wxSize(100, 25)) << "a new control is 100 × 25 at 0, 0";
  EXPECT_EQ(window->Qry_EditControl(feText::kCentred), first) << "the same style keeps the control";
  EXPECT_EQ(window->Qry_CurrentEditControl(), first);
  // From here first points to a destroyed control, since the added multiline style makes
  // Qry_EditControl replace it; the later checks use the new pointers.
  auto* multiline = dynamic_cast<kFormCtrlEdit*>(window->Qry_EditControl(feText::kCentred | feText::kMultiline));
  ASSERT_NE(multiline, nullptr);
  EXPECT_EQ(multiline->Qry_Style() & feText::kMultiline, feText::kMultiline);
  EXPECT_EQ(window->Qry_CurrentEditControl(), multiline);
  auto* left = dynamic_cast<kFormCtrlEdit*>(window->Qry_EditControl(feText::kMultiline));
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->Qry_Style() & feText::kCentred, 0u) << "left alignment replaced the centred control";
}

TEST_F(FormEntryWindowTest, ControlIdsStartAt1100AndTheWindowAnswersForFormEntry)
{
  EXPECT_TRUE(window->Qry_IsFormEntry());
  EXPECT_EQ(window->NextControlId(), 1100);
  EXPECT_EQ(window->NextControlId(), 1101);
  // Clearing the page starts the control numbers again, so the next page does not go on from 1102.
  window->ClearFormDrawing();
  EXPECT_EQ(window->NextControlId(), 1100);
  EXPECT_EQ(window->Qry_Drawing(), nullptr);
}

TEST_F(FormEntryWindowTest, TabOnAPageWithoutItemsAsksTheFrameForTheNextForm)
{
  std::vector<WPARAM> steps;
  QueuedMessageTarget frameTarget([&steps](UINT msg, WPARAM wParam, LPARAM) {
    if (msg == FormEntryItems::kMsgStepForm)
      steps.push_back(wParam);
  });
  window->SetFrameTarget(frameTarget.Id());
  window->SetFocus();
  // OnKeyDown passes the key on unless the window itself has the focus, and the focus may arrive
  // only after some events have run.
  ASSERT_TRUE(DispatchUntil([&] { return wxWindow::FindFocus() == window; }));
  wxKeyEvent tab(wxEVT_KEY_DOWN);
  tab.m_keyCode = WXK_TAB;
  tab.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(tab);
  // The message to the frame is queued, so steps is filled when Pump() delivers it; the expected 1
  // stands for one form forward.
  frameTarget.Pump();
  EXPECT_EQ(steps, (std::vector<WPARAM>{1}));
}

TEST_F(FormEntryWindowTest, BindingMakesThePagesItemsUnlessReadOnlyAndAPostedClickEntersOne)
{
  RegisterShapeCmdKinds();
  InstallFormServices();
  kDrawing drawing{"Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)};
  kLayer* layer = drawing.Exec_AddLayer("Form Entry");
  // Both shapes get the same rectangle, so the press at world point (50, 50) further down lies in
  // both, and the test expects index 0 to win.
  for (const char* name : {"First", "Second"})
    layer->Exec_AddShape(std::make_unique<fiText>(cfRect(SRect(0, 100, 200, 0)), name), false);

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
  // 360 twips are a quarter of an inch, at 1440 to the inch, and the margin counts once on each
  // side. No master file is set, so no opening zoom has run.
  EXPECT_EQ(window->GetScrollRange(wxHORIZONTAL), page.Width() + 2 * margin);
  EXPECT_EQ(window->GetScrollRange(wxVERTICAL), page.Height() + 2 * margin);

  // The click travels in a heap block the window owns.
  ASSERT_TRUE(PostMessage(window->Qry_MessageTarget(), form_entry::kMsgEnterItem, 1,
                          reinterpret_cast<LPARAM>(new POINT{5, 5})));
  // The index in wParam chooses the item, not the point. The entry happens once the event loop
  // handles the message, hence the wait.
  EXPECT_TRUE(DispatchUntil([&] { return window->Items().Qry_FocusIndex() == 1; }));

  // A press on the first item enters it instead of reaching the drawing.
  const POINT at = window->Qry_DC().WorldToDevice(SPoint(50, 50));
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.m_x = at.x;
  press.m_y = at.y;
  press.SetEventObject(window);
  // The press only posts the entry, through TakeLeftDown; the focus moves from 1 to 0 once the
  // loop runs.
  window->GetEventHandler()->ProcessEvent(press);
  EXPECT_TRUE(DispatchUntil([&] { return window->Items().Qry_FocusIndex() == 0; }));
  IEntryEditControl* edit = window->Qry_CurrentEditControl();
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->IsBound());
  EXPECT_EQ(edit->Qry_BoundIndex(), 0);
  EXPECT_EQ(window->Qry_ActiveEditControl(), edit);
  DWORD drawingId = 99;
  std::vector<DWORD> path;
  EXPECT_TRUE(window->Qry_FocusedItem(drawingId, path));
  EXPECT_EQ(drawingId, drawing.Qry_Id());
  EXPECT_EQ(path, window->Items().Qry_Item(0)->Qry_IdPath());
  EXPECT_FALSE(window->Exec_HideEditFor(1)) << "bound to another item";
  EXPECT_TRUE(window->Exec_HideEditFor(0));
  EXPECT_EQ(window->Qry_ActiveEditControl(), nullptr);
  // The drawing is a local and ends before the fixture's window does, so it is unbound here;
  // otherwise the window would keep a pointer to a destroyed drawing.
  window->ClearFormDrawing();
  EXPECT_EQ(window->Items().Qry_Count(), 0);
  SetFormRowServices({});
}

TEST_F(FormEntryWindowTest, TheWidthZoomsAreKeptPerZerurizAndAFormOpensAtTheKeptOne)
{
  TempProfile profile("[Visual]\r\nZoomCmd_crash.zrz=33425\r\n");
  kDrawing drawing{"Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)};
  kLayer* layer = drawing.Exec_AddLayer("Form Entry");
  layer->Exec_AddShape(std::make_unique<fiText>(cfRect(SRect(0, 1000, 2000, 0)), "Name"), false);
  // The name must be set before BindPage, which reads the stored zoom. The key holds it in lower
  // case, so Crash.ZRZ finds ZoomCmd_crash.zrz.
  window->SetMasterFile("Crash.ZRZ");
  window->BindPage(drawing, false);
  const double opened = window->Qry_DC().Qry_Zoom();
  auto command = [this](int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    window->GetEventHandler()->ProcessEvent(event);
  };
  command(33421);
  // The zoom value falls as the view comes closer: twice as close gives about 0.5 of the opening
  // value, under the limit of 0.75. Had the stored 33425 been ignored and the form opened at this
  // same zoom, the ratio would be 1 and the check would fail.
  EXPECT_LT(window->Qry_DC().Qry_Zoom(), 0.75 * opened) << "the form opened at half width: zoomed in about twice";
  EXPECT_EQ(IniReadString("Visual", "ZoomCmd_crash.zrz", ""), "33421");
  command(33424);
  EXPECT_EQ(IniReadString("Visual", "ZoomCmd_crash.zrz", ""), "33424");
  command(33423);
  EXPECT_EQ(IniReadString("Visual", "ZoomCmd_crash.zrz", ""), "33424") << "Zoom to 100% is not kept";
  window->ClearFormDrawing();
}

}  // namespace form_entry_window_test
