// The backstage in the control's editor frame on a casebook, with the pages, ribbon and diagram editor
// view start-up installs: the File button opens it, each tab shows its page filled and sized (each
// pictured into the build's run folder: backstage-save-as.png and so on), the column's keys switch
// tabs, and the print preview's Close and Print close it.

#include "control/ui/frame/kCtrlEditDrawingFrame.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/language/LoadResString.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "tests/support/RunPictures.h"
#include "ui/backstage/BackstageListBox.h"
#include "ui/backstage/BackstagePageComputerDlg.h"
#include "ui/backstage/BackstagePageExport.h"
#include "ui/backstage/BackstagePageHelp.h"
#include "ui/backstage/BackstagePagePrint.h"
#include "ui/backstage/BackstagePageSaveAs.h"
#include "ui/backstage/BackstagePageSubDialog.h"
#include "ui/printing/CCasebookPrintPreviewView.h"
#include "ui/printing/CasebookPrintPreview.h"
#include "ui/ribbon/tests/EditorShellFixture.h"
#include "wx/ScreenPicture.h"
#include "xtp/XtpBackstageView.h"
#include "xtp/XtpRibbonBar.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/button.h>

namespace backstage_frame_test {
namespace {

// The same string number ExportTargets.cpp loads for the PDF target's title; it is repeated here
// because that constant is local to its file.
constexpr UINT kStrPdfTitle = 40541;
constexpr UINT kStrComputer = 40531;

// Starts each test with one form page in the control's workbook and sends input straight to the
// backstage column's event handler, so the tests need neither a real pointer nor keyboard focus.
class BackstageFrameTest : public EditorShellFixture {
protected:
  // A casebook prints its form pages: the scene's diagram page follows the scene, as in a casebook made
  // from a zeruriz.
  BackstageFrameTest()
  {
    auto page = std::make_unique<kDrawing>();
    page->Exec_SetName("Diagram Page");
    // The scene type is set while the page is still held here; the append below moves it into the
    // workbook and leaves `page` null.
    page->SetPropertyInt(kPropSceneType, kDrawing::kSceneForm);
    // A cast to a reference throws on a workbook of another type, so the fixture fails at once
    // instead of running on without its page.
    dynamic_cast<kWrkBk&>(*m_control->GetDocument().GetWrkBk()).Exec_AppendDrawing(std::move(page));
  }

  // Clicks the entry of the backstage's column: the press and the release over it.
  static void ClickEntry(XtpBackstageView& backstage, int entry)
  {
    // The point lies 20 pixels right of and 10 below the entry's top left corner, so an entry has
    // to be larger than that for the click to hit it.
    const wxPoint point = backstage.EntryRect(entry).GetPosition() + wxPoint(20, 10);
    // The handler runs inside ProcessWindowEvent, so the press is fully handled before the release
    // is sent.
    for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
      wxMouseEvent event(type);
      event.SetPosition(point);
      event.SetEventObject(backstage.GetColumn());
      backstage.GetColumn()->ProcessWindowEvent(event);
    }
    // Settling here lets callers read the selected page straight after the click.
    Settle();
  }
  // Sends a single key-down to the column, with no key-up or character event, and settles before
  // returning.
  static void PressKey(XtpBackstageView& backstage, int key)
  {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    event.SetEventObject(backstage.GetColumn());
    backstage.GetColumn()->ProcessWindowEvent(event);
    Settle();
  }
};

// Whether the window is shown on the screen, at least `least` pixels each way, and lies inside `area`
// (in screen coordinates).
::testing::AssertionResult ShownInside(const wxWindow* window, const wxRect& area, const wxSize& least)
{
  // Null is reported as a failure, so callers can pass a getter's result without checking it
  // first.
  if (!window)
    return ::testing::AssertionFailure() << "no window";
  // Position and size are both the outer ones, in screen coordinates, so windows with different
  // parents can be compared with the same area.
  const wxRect rect(window->GetScreenPosition(), window->GetSize());
  if (!window->IsShownOnScreen())
    return ::testing::AssertionFailure() << window->GetName() << " is not shown";
  if (rect.width < least.x || rect.height < least.y)
    return ::testing::AssertionFailure() << window->GetName() << " is " << rect.width << "x" << rect.height;
  // The whole rectangle has to lie within the area; one that sticks out by a single pixel fails,
  // and the message gives both rectangles.
  if (!area.Contains(rect))
    return ::testing::AssertionFailure() << window->GetName() << " at " << rect.x << "," << rect.y << " " << rect.width
                                         << "x" << rect.height << " leaves " << area.x << "," << area.y << " "
                                         << area.width << "x" << area.height;
  return ::testing::AssertionSuccess();
}

// The window's outer rectangle in the coordinates ShownInside expects for its area.
wxRect ScreenRect(const wxWindow& window)
{
  return wxRect(window.GetScreenPosition(), window.GetSize());
}

// Walks through the four tabs in one session, in column order, so each page is also checked after
// a switch from the one before. ASSERT is used where a later line dereferences the result, EXPECT
// where the walk can go on.
TEST_F(BackstageFrameTest, EachTabShowsItsPageFilledAndSizedInTheFramesBackstage)
{
  kCtrlEditDrawingFrame& frame = OpenEditor();
  XtpBackstageView* backstage = frame.GetBackstage();
  ASSERT_NE(backstage, nullptr);
  ClickFileButton(frame);
  ASSERT_TRUE(frame.GetRibbonBar()->IsBackstageShown());
  EXPECT_EQ(ScreenRect(*backstage),
            wxRect(frame.GetScreenPosition() + frame.GetClientAreaOrigin(), frame.GetClientSize()))
      << "the backstage covers the frame's client area";
  // The pages fill the view right of the column.
  const wxSize pageArea(backstage->GetClientSize().x - XtpBackstageView::kColumnWidth, backstage->GetClientSize().y);
  // Measured once and used for every page, as the frame isn't resized during the test.
  const wxRect inside = ScreenRect(*backstage);

  // Save As, the default tab: the Computer target, its recent folders and Browse.
  auto* saveAs = dynamic_cast<BackstagePageSaveAs*>(backstage->GetSelectedPage());
  // The cast gives null for another page type as well as for no page, so this one check covers
  // both.
  ASSERT_NE(saveAs, nullptr) << "Save As opens first";
  EXPECT_TRUE(ShownInside(saveAs, inside, pageArea));
  ASSERT_NE(saveAs->GetTargetList(), nullptr);
  EXPECT_TRUE(ShownInside(saveAs->GetTargetList(), inside, wxSize(100, 40)));
  // The item is read by index below, so the count has to be checked first.
  ASSERT_EQ(saveAs->GetTargetList()->Count(), 1);
  EXPECT_EQ(saveAs->GetTargetList()->GetItem(0)->GetTitle(), LoadResString(kStrComputer));
  ASSERT_EQ(saveAs->GetSubDialogs().size(), 1u);
  auto* computer = dynamic_cast<BackstagePageComputerDlg*>(saveAs->GetSubDialogs()[0]);
  ASSERT_NE(computer, nullptr);
  EXPECT_TRUE(ShownInside(computer, inside, wxSize(200, 100)));
  EXPECT_TRUE(ShownInside(computer->GetFolderList(), inside, wxSize(100, 40)));
  EXPECT_TRUE(ShownInside(computer->GetBrowseButton(), inside, wxSize(80, 24)));
  // The picture is taken before the next click, while this page is still the one showing.
  EXPECT_TRUE(SaveScreenPicture(frame, RunPicture("backstage-save-as")));

  // Export: the PDF and presentation targets, the chosen one's command beside them.
  ClickEntry(*backstage, 1);
  auto* exportPage = dynamic_cast<BackstagePageExport*>(backstage->GetSelectedPage());
  ASSERT_NE(exportPage, nullptr) << "a click on Export shows it";
  EXPECT_TRUE(ShownInside(exportPage, inside, pageArea));
  // The first page is hidden by the switch but not destroyed, so its pointer is still usable here.
  EXPECT_FALSE(saveAs->IsShownOnScreen());
  ASSERT_NE(exportPage->GetTargetList(), nullptr);
  EXPECT_TRUE(ShownInside(exportPage->GetTargetList(), inside, wxSize(100, 40)));
  std::vector<std::string> targets;
  // The titles are collected and then searched, so the check doesn't depend on where in the list
  // the PDF target stands.
  for (int item = 0; item < exportPage->GetTargetList()->Count(); ++item)
    targets.push_back(exportPage->GetTargetList()->GetItem(item)->GetTitle());
  EXPECT_NE(std::find(targets.begin(), targets.end(), LoadResString(kStrPdfTitle)), targets.end());
  // One sub-dialog is expected although the list may hold several targets.
  ASSERT_EQ(exportPage->GetSubDialogs().size(), 1u);
  EXPECT_TRUE(ShownInside(exportPage->GetSubDialogs()[0], inside, wxSize(200, 100)));
  EXPECT_TRUE(SaveScreenPicture(frame, RunPicture("backstage-export")));

  // Print: the preview of the scene right of the side bar's Print button.
  ClickEntry(*backstage, 2);
  auto* print = dynamic_cast<BackstagePagePrint*>(backstage->GetSelectedPage());
  ASSERT_NE(print, nullptr) << "a click on Print shows it";
  EXPECT_TRUE(ShownInside(print, inside, pageArea));
  // The view, and below it its preview, are asserted one after the other because each later line
  // goes through them.
  ASSERT_NE(print->PreviewView(), nullptr) << "the preview is built";
  EXPECT_TRUE(ShownInside(print->PreviewView()->Window(), inside, wxSize(300, 300)));
  ASSERT_NE(print->PreviewView()->Preview(), nullptr);
  EXPECT_TRUE(print->PreviewView()->Preview()->IsOk());
  // The only page is the form page that the fixture's constructor appended; without it this count
  // wouldn't hold.
  EXPECT_EQ(print->PreviewView()->Preview()->GetMaxPage(), 1) << "the diagram page";
  EXPECT_EQ(print->PreviewView()->Preview()->ShownPages(), std::vector<int>{1});
  EXPECT_TRUE(ShownInside(print->Sidebar()->PrintButton(), inside, wxSize(40, 40)));
  EXPECT_TRUE(SaveScreenPicture(frame, RunPicture("backstage-print")));

  // Help: its widgets under its title.
  ClickEntry(*backstage, 3);
  auto* help = dynamic_cast<BackstagePageHelp*>(backstage->GetSelectedPage());
  ASSERT_NE(help, nullptr) << "a click on Help shows it";
  EXPECT_TRUE(ShownInside(help, inside, pageArea));
  // An empty list would let the loop below pass without checking a widget.
  ASSERT_FALSE(help->GetWidgets().empty());
  for (const BackstageHelpButton* widget : help->GetWidgets())
    EXPECT_TRUE(ShownInside(widget, inside, wxSize(BackstageHelpButton::kWidth, BackstageHelpButton::kHeight)))
        << widget->GetTitle();
  EXPECT_TRUE(SaveScreenPicture(frame, RunPicture("backstage-help")));
}

// Drives the column by keys alone, starting from the tab that is selected when the backstage
// opens.
TEST_F(BackstageFrameTest, UpAndDownInTheColumnSwitchTabs)
{
  kCtrlEditDrawingFrame& frame = OpenEditor();
  XtpBackstageView* backstage = frame.GetBackstage();
  ClickFileButton(frame);
  // The steps build on each other: each starts at the entry the one before left selected, the
  // first at entry 0. Their order therefore matters, and the fourth step shows that Down at entry
  // 3 doesn't wrap round to 0.
  const struct {
    const char* name;
    int key;
    int entry;
  } steps[] = {
      {"down to Export", WXK_DOWN, 1}, {"down to Print", WXK_DOWN, 2},
      {"down to Help", WXK_DOWN, 3},   {"down at the last tab stays", WXK_DOWN, 3},
      {"up to Print", WXK_UP, 2},
  };
  for (const auto& step : steps) {
    PressKey(*backstage, step.key);
    EXPECT_EQ(backstage->GetSelectedEntry(), step.entry) << step.name;
    // The selected entry and the visible page are checked separately, since the highlight could
    // move without the page following.
    EXPECT_TRUE(backstage->GetSelectedPage() && backstage->GetSelectedPage()->IsShownOnScreen()) << step.name;
  }
}

TEST_F(BackstageFrameTest, ThePreviewsCloseAndPrintCloseTheBackstage)
{
  kCtrlEditDrawingFrame& frame = OpenEditor();
  XtpBackstageView* backstage = frame.GetBackstage();
  // Both commands run in the same frame, so the second round also shows that the backstage opens
  // again and builds a new preview after the first was closed.
  for (const int command : {Commands::kPreviewClose, Commands::kPreviewPrint}) {
    ClickFileButton(frame);
    ClickEntry(*backstage, 2);
    auto* print = dynamic_cast<BackstagePagePrint*>(backstage->GetSelectedPage());
    ASSERT_NE(print, nullptr) << command;
    ASSERT_NE(print->PreviewView(), nullptr) << command;
    // The preview's bar sends its buttons' commands up to the page.
    wxCommandEvent button(wxEVT_BUTTON, command);
    // The event carries the command as its id and names the preview's window as its source, as a
    // click on one of its buttons would reach the page.
    button.SetEventObject(print->PreviewView()->Window());
    // wxEVT_BUTTON is a command event, so wx passes it on from this window to its parents when the
    // window itself doesn't handle it.
    print->PreviewView()->Window()->GetEventHandler()->ProcessEvent(button);
    Settle();
    EXPECT_FALSE(frame.GetRibbonBar()->IsBackstageShown()) << command;
    // The page outlives the closed backstage and only its preview view is gone, which is why
    // `print` can still be asked.
    EXPECT_EQ(print->PreviewView(), nullptr) << command << ": the preview is closed";
  }
}

// Compares the button with its own best size and its measured caption rather than with fixed
// pixels, so the test holds for whatever font the desktop uses.
TEST_F(BackstageFrameTest, TheFileButtonShowsItsWholeCaptionAtTheRibbonsLeft)
{
  kCtrlEditDrawingFrame& frame = OpenEditor();
  XtpRibbonBar* ribbon = frame.GetRibbonBar();
  wxButton* button = ribbon->GetSystemButton();
  const wxSize size = button->GetSize();
  const wxSize best = button->GetBestSize();
  EXPECT_GE(size.x, best.x);
  EXPECT_GE(size.y, best.y);
  const wxSize caption = button->GetTextExtent(button->GetLabel());
  // The 16 pixels allow 8 on each side of a centred caption.
  EXPECT_GE(size.x, caption.x + 16) << "the caption with room either side";
  // The upper bound catches a button stretched to the ribbon's height, which the lower bounds
  // above would let pass.
  EXPECT_LE(size.y, 2 * best.y) << "a button, not a strip down the ribbon";
  EXPECT_EQ(button->GetPosition().x, 0) << "at the ribbon's left";
  EXPECT_TRUE(button->IsShownOnScreen());
}

}  // namespace
}  // namespace backstage_frame_test
