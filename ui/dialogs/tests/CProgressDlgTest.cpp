/*
 * Runs the progress dialog on real wx windows and checks what it shows and what it does to its
 * owner. Apart from the registration of the resource environment, a test first makes an owner
 * frame, then the dialog, so the dialog goes away before the window it disabled. The tests drive
 * the dialog through its methods or through events handed straight to its handlers, and read the
 * result from the child controls, found by ID. These helpers therefore need a created window. Time
 * comes from a clock function passed in where the delay matters.
 */
#include "ui/dialogs/CProgressDlg.h"

#include "core/seams/desktop/tests/ProgressSlowCases.h"
#include "reslib/CurrentResourceLibrary.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/WxResourceEnvironment.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/timer.h>

namespace progress_dlg_test {

// The initialiser registers the environment before main runs the tests. GoogleTest takes ownership
// of it and deletes it.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

wxGauge& Bar(CProgressDlg& dialog)
{
  return *dynamic_cast<wxGauge*>(dialog.FindWindow(4431));
}

std::string PercentText(CProgressDlg& dialog)
{
  return dynamic_cast<wxStaticText*>(dialog.FindWindow(4430))->GetLabel().ToStdString();
}

// A hidden child is still found by its ID, so a dialog without a visible Cancel gives false here,
// not a null pointer.
bool CancelShown(CProgressDlg& dialog)
{
  return dialog.FindWindow(wxID_CANCEL)->IsShown();
}

// The event is processed before this returns and, as a command event, climbs from the button to
// the dialog. No mouse or focus is needed.
void PressCancel(CProgressDlg& dialog)
{
  wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
  click.SetEventObject(dialog.FindWindow(wxID_CANCEL));
  dialog.FindWindow(wxID_CANCEL)->GetEventHandler()->ProcessEvent(click);
}

// The char hook is the event wx offers a top-level window before the focused control sees the key,
// which is where a dialog handles Escape and Return.
void PressKey(CProgressDlg& dialog, int key)
{
  wxKeyEvent press(wxEVT_CHAR_HOOK);
  press.m_keyCode = key;
  press.SetEventObject(&dialog);
  dialog.GetEventHandler()->ProcessEvent(press);
}

// A shown top-level window the dialog takes as its owner.
struct OwnerFrame {
  OwnerFrame() : frame(new wxFrame(nullptr, wxID_ANY, "Owner"))
  {
    frame->Show();
    wxTheApp->SetTopWindow(frame);
  }
  ~OwnerFrame()
  {
    // The application must let go of the frame before it is destroyed. Destroy on a top-level
    // window only queues the deletion, hence the dispatch after it.
    wxTheApp->SetTopWindow(nullptr);
    frame->Destroy();
    DispatchPendingEvents();
  }
  wxFrame* frame;
};

class CreateIfSlowTest : public testing::TestWithParam<ProgressSlowCase> {};

TEST_P(CreateIfSlowTest, ShowsTheWindowWithTheTotalAsRange)
{
  const ProgressSlowCase& c = GetParam();
  OwnerFrame owner;
  CProgressDlg dialog(c.start, c.delay, 0, [&c] { return c.now; });
  EXPECT_EQ(dialog.CreateIfSlow(c.position, c.total, c.force), c.shown);
  EXPECT_EQ(dialog.HasWindow(), c.shown);
  // Without a window there are no controls to look up, so the case ends here.
  if (!c.shown)
    return;
  EXPECT_TRUE(dialog.IsShown());
  EXPECT_EQ(Bar(dialog).GetRange(), c.total);
  EXPECT_EQ(Bar(dialog).GetValue(), c.position);
  // The step is 1: one step moves the bar by one.
  EXPECT_EQ(dialog.StepOnce(), c.position);
  EXPECT_EQ(Bar(dialog).GetValue(), c.position + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, CreateIfSlowTest, kProgressSlowCases, ProgressSlowCaseName);

TEST(CProgressDlg, CreateIfSlowOnAnExistingWindowLeavesTheBar)
{
  OwnerFrame owner;
  // The clock reads 600 past the start, beyond the delay of 500, so the window comes up without
  // being forced.
  CProgressDlg dialog(1000, 500, 0, [] { return DWORD{1600}; });
  ASSERT_TRUE(dialog.CreateIfSlow(2, 10));
  // With a window already there the call still reports true, but its 7 and 20 are dropped, even
  // when forced.
  EXPECT_TRUE(dialog.CreateIfSlow(7, 20, true));
  EXPECT_EQ(Bar(dialog).GetRange(), 10);
  EXPECT_EQ(Bar(dialog).GetValue(), 2);
}

TEST(CProgressDlg, PercentTextChangesOnlyWhenThePercentageDoes)
{
  OwnerFrame owner;
  CProgressDlg dialog;
  ASSERT_TRUE(dialog.Create());
  dialog.SetRange(0, 10);
  // The spaced form is the text before any write. Position 0 is still 0 percent, so nothing is
  // written and the spacing stays.
  EXPECT_EQ(PercentText(dialog), " 0 %");
  dialog.SetPosition(0);
  EXPECT_EQ(PercentText(dialog), " 0 %");
  EXPECT_EQ(dialog.PercentWrites(), 0);
  dialog.SetPosition(5);
  EXPECT_EQ(PercentText(dialog), "50%");
  dialog.SetPosition(10);
  EXPECT_EQ(PercentText(dialog), "100%");
  // 15 of 10 is 150 percent and shows as 50, while exactly 100 stays 100. That makes three writes:
  // 50, 100, 50. Position 5 is 50 again and adds none.
  dialog.SetPosition(15);
  EXPECT_EQ(PercentText(dialog), "50%");
  EXPECT_EQ(dialog.PercentWrites(), 3);
  dialog.SetPosition(5);
  EXPECT_EQ(dialog.PercentWrites(), 3);
  // An empty range has no width to divide by and counts as 0 percent.
  dialog.SetRange(4, 4);
  dialog.SetPosition(4);
  EXPECT_EQ(PercentText(dialog), "0%");
}

TEST(CProgressDlg, UpdatesReturnThePreviousPosition)
{
  OwnerFrame owner;
  CProgressDlg dialog;
  ASSERT_TRUE(dialog.Create());
  dialog.SetRange(0, 10);
  dialog.SetStep(2);
  // The position goes from 0 to 3, then by 4 to 7, then by the step of 2 to 9.
  EXPECT_EQ(dialog.SetPosition(3), 0);
  EXPECT_EQ(dialog.DeltaPos(4), 3);
  EXPECT_EQ(dialog.StepOnce(), 7);
  EXPECT_EQ(Bar(dialog).GetValue(), 9);
  EXPECT_EQ(PercentText(dialog), "90%");
}

TEST(CProgressDlg, CancelIsPolledOnceAndNeverCloses)
{
  OwnerFrame owner;
  CProgressDlg dialog;
  ASSERT_TRUE(dialog.Create());
  PressCancel(dialog);
  // The click and Escape come before the first poll and merge into one request, which that poll
  // clears.
  PressKey(dialog, WXK_ESCAPE);
  EXPECT_TRUE(dialog.CheckCancelButton());
  EXPECT_FALSE(dialog.CheckCancelButton());
  PressKey(dialog, WXK_RETURN);
  EXPECT_FALSE(dialog.CheckCancelButton());
  EXPECT_TRUE(dialog.IsShown());
}

TEST(CProgressDlg, CancelHiddenOnlyWhenCreatedAsSlow)
{
  OwnerFrame owner;
  CProgressDlg slow(0, 0, 0);
  ASSERT_TRUE(slow.CreateIfSlow(0, 10, true));
  EXPECT_FALSE(CancelShown(slow));
  CProgressDlg direct;
  ASSERT_TRUE(direct.Create());
  EXPECT_TRUE(CancelShown(direct));
  CProgressDlg allowed(0, 0, 0);
  allowed.SetAllowCancel(true);
  ASSERT_TRUE(allowed.CreateIfSlow(0, 10, true));
  EXPECT_TRUE(CancelShown(allowed));
}

TEST(CProgressDlg, DisablesTheOwnerWhileShown)
{
  OwnerFrame owner;
  {
    CProgressDlg dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_FALSE(owner.frame->IsEnabled());
  }
  EXPECT_TRUE(owner.frame->IsEnabled());

  CProgressDlg destroyed;
  ASSERT_TRUE(destroyed.Create());
  destroyed.DestroyWindow();
  EXPECT_TRUE(owner.frame->IsEnabled());
}

TEST(CProgressDlg, LeavesAnOwnerThatWasAlreadyDisabled)
{
  OwnerFrame owner;
  // The dialog must re-enable just what it disabled itself, so an owner disabled beforehand stays
  // so.
  owner.frame->Disable();
  {
    CProgressDlg dialog;
    ASSERT_TRUE(dialog.Create());
  }
  EXPECT_FALSE(owner.frame->IsEnabled());
}

TEST(CProgressDlg, CreationFailureRestoresTheOwner)
{
  OwnerFrame owner;
  const auto library = CurrentResourceLibrary();
  SetCurrentResourceLibrary(nullptr);
  CProgressDlg dialog;
  const bool created = dialog.Create();
  // The library goes back straight after the attempt, since later tests load their dialogs from
  // it.
  SetCurrentResourceLibrary(library);
  EXPECT_FALSE(created);
  EXPECT_TRUE(owner.frame->IsEnabled());
}

TEST(CProgressDlg, PositionUpdatesLetOtherWindowsRun)
{
  OwnerFrame owner;
  CProgressDlg dialog;
  ASSERT_TRUE(dialog.Create());
  // With a range of a million the first 9,999 positions are all 0 percent, so the timer must get
  // through on updates that leave the text alone. The loop's upper bound ends the test if it never
  // does.
  dialog.SetRange(0, 1000000);
  bool fired = false;
  wxTimer timer(owner.frame);
  owner.frame->Bind(wxEVT_TIMER, [&fired](wxTimerEvent&) { fired = true; });
  timer.StartOnce(20);
  // The operation never returns to the event loop; only its position updates deliver the timer.
  for (int position = 1; position < 1000000 && !fired; ++position) {
    dialog.SetPosition(position);
    wxMilliSleep(1);
  }
  EXPECT_TRUE(fired);
}

TEST(CProgressDlg, CaptionFromTheStrings)
{
  OwnerFrame owner;
  CProgressDlg processing(0);
  ASSERT_TRUE(processing.Create());
  EXPECT_EQ(processing.GetTitle(), "Processing...");
  CProgressDlg pdf(5453);
  ASSERT_TRUE(pdf.Create());
  EXPECT_EQ(pdf.GetTitle(), "Preparing PDF");
}

}  // namespace
}  // namespace progress_dlg_test
