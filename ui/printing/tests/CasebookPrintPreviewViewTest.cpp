/*
 * Exercises the print preview window from creation to teardown, against a real frame and a
 * three-page print job. Each test prepares a state from the fixture's view, hands it to Create(),
 * then works on the window, its button bar and the preview object behind it. Clicks go through the
 * bar's buttons, and painting goes onto a bitmap, so the pages the job renders can be compared by
 * id. The later tests make creation fail at different points and check who holds the state
 * afterwards, which child windows remain and what was logged.
 */
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "reslib/CurrentResourceLibrary.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/controls/OwnerDrawnButton.h"
#include "ui/printing/CCasebookPrintPreviewBar.h"
#include "ui/printing/CCasebookPrintPreviewView.h"
#include "ui/printing/CasebookPrintPreview.h"
#include "ui/printing/tests/PrintViewFixture.h"

#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/dcmemory.h>
#include <wx/print.h>

namespace casebook_print_preview_view_test {

// Registered during static initialisation, so it is set up before the first test runs. Google Test
// takes ownership of the pointer, so nothing here deletes it.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

using print_view_test::PrintViewFixture;

class CasebookPrintPreviewViewTest : public ::testing::Test, public PrintViewFixture {
protected:
  // The three names stand behind the numbers used below: a last page of 3, and pageIds[0] to
  // pageIds[2] for pages 1 to 3.
  CasebookPrintPreviewViewTest() { pages = {"One", "Two", "Three"}; }

  std::vector<std::string> Errors() const { return LogMessages(m_log.Text(), "ERR "); }

  // Clicks the bar's button as the mouse would.
  void Click(CCasebookPrintPreviewView& preview, UINT command)
  {
    // The ASSERT macros return from this helper only; the calling test carries on. A click on a
    // disabled button is a failure here, so each Click() also checks that the command was
    // available.
    OwnerDrawnButton* button = preview.Bar()->Button(command);
    ASSERT_NE(button, nullptr) << command;
    ASSERT_TRUE(button->IsEnabled()) << command;
    button->Click();
  }

  // Paints the canvas onto a picture as its window would, after the idle pass draws the pages;
  // returns the pages the job rendered for it.
  std::vector<DWORD> Paint(CCasebookPrintPreviewView& preview)
  {
    // Emptied first, so that the result holds just the pages this paint caused and not those of
    // earlier paints.
    rendered.clear();
    preview.Preview()->UpdatePageRendering();
    const wxSize size = preview.Canvas()->GetClientSize();
    // A bitmap needs at least one pixel each way, so a canvas with a zero client size still gets a
    // valid picture.
    wxBitmap picture(std::max(size.x, 1), std::max(size.y, 1), 24);
    wxMemoryDC dc(picture);
    preview.Preview()->PaintPage(preview.Canvas(), dc);
    return rendered;
  }

  // A fresh fixture object is built for each test, so Errors() is read from a capture that belongs
  // to that test.
  LogCapture m_log;
};

TEST_F(CasebookPrintPreviewViewTest, CreatesAVisibleChildOverTheRectangleAndTakesTheStateOver)
{
  std::unique_ptr<CPrintPreviewState> state = PreparePrintPreviewState(*view);
  ASSERT_NE(state, nullptr);
  CCasebookPrintPreviewView preview;
  ASSERT_TRUE(preview.Create(frame, wxRect(10, 20, 600, 400), 0, state));
  // Create() takes the holder by reference and empties it on success, so the caller must not use
  // the state afterwards.
  EXPECT_EQ(state, nullptr) << "the caller's holder is emptied";
  wxWindow* window = preview.Window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetId(), CCasebookPrintPreviewView::kViewId);
  EXPECT_EQ(window->GetParent(), frame);
  EXPECT_EQ(window->GetRect(), wxRect(10, 20, 600, 400));
  EXPECT_TRUE(window->IsShown());
  EXPECT_EQ(window->GetBackgroundColour(), *wxWHITE);
  EXPECT_EQ(preview.Canvas()->GetBackgroundColour(), *wxWHITE);
  EXPECT_EQ(preview.Preview()->GetMaxPage(), 3);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(CasebookPrintPreviewViewTest, TheBarShowsFiveFlatButtonsWithoutCloseAndPrint)
{
  std::unique_ptr<CPrintPreviewState> state = PreparePrintPreviewState(*view);
  CCasebookPrintPreviewView preview;
  ASSERT_TRUE(preview.Create(frame, wxRect(0, 0, 600, 400), 0, state));
  const struct {
    UINT command;
    bool shown;
  } cases[] = {{Commands::kPreviewClose, false}, {Commands::kPreviewNumPage, true}, {Commands::kPreviewNext, true},
               {Commands::kPreviewPrev, true},   {Commands::kPreviewPrint, false},  {Commands::kPreviewZoomIn, true},
               {Commands::kPreviewZoomOut, true}};
  for (const auto& c : cases) {
    // The hidden Close and Print buttons must still be found by command: they exist on the bar and
    // are merely not shown.
    OwnerDrawnButton* button = preview.Bar()->Button(c.command);
    ASSERT_NE(button, nullptr) << c.command;
    EXPECT_EQ(button->GetId(), static_cast<int>(c.command));
    EXPECT_EQ(button->IsShown(), c.shown) << c.command;
    EXPECT_EQ(button->GetLook(), OwnerDrawnButton::Look::kFlat) << c.command;
  }
  EXPECT_EQ(preview.Bar()->GetParent(), preview.Window());
  EXPECT_EQ(preview.Bar()->GetId(), CCasebookPrintPreviewBar::kBarId);
}

TEST_F(CasebookPrintPreviewViewTest, StepsThroughAThreePageJobAndZooms)
{
  std::unique_ptr<CPrintPreviewState> state = PreparePrintPreviewState(*view);
  CCasebookPrintPreviewView preview;
  ASSERT_TRUE(preview.Create(frame, wxRect(0, 0, 600, 400), 0, state));
  CasebookPrintPreview& shown = *preview.Preview();
  CCasebookPrintPreviewBar& bar = *preview.Bar();
  // Page numbers count from 1 and pageIds from 0, so page 1 is pageIds[0]. Only the shown page is
  // rendered, not the whole job.
  EXPECT_EQ(Paint(preview), std::vector<DWORD>{pageIds[0]});
  EXPECT_FALSE(bar.Button(Commands::kPreviewPrev)->IsEnabled()) << "nothing before the first page";

  Click(preview, Commands::kPreviewNext);
  EXPECT_EQ(shown.GetCurrentPage(), 2);
  EXPECT_EQ(Paint(preview), std::vector<DWORD>{pageIds[1]});
  Click(preview, Commands::kPreviewNext);
  EXPECT_EQ(shown.GetCurrentPage(), 3);
  EXPECT_FALSE(bar.Button(Commands::kPreviewNext)->IsEnabled()) << "nothing after the last page";
  Click(preview, Commands::kPreviewPrev);
  EXPECT_EQ(shown.GetCurrentPage(), 2);
  // Page 2 was painted on the way forward at this same zoom, so stepping back to it asks the job
  // for nothing.
  EXPECT_TRUE(Paint(preview).empty()) << "a page drawn before is not drawn again";

  const int zoom = shown.GetZoom();
  Click(preview, Commands::kPreviewZoomIn);
  EXPECT_GT(shown.GetZoom(), zoom);
  EXPECT_EQ(Paint(preview), std::vector<DWORD>{pageIds[1]}) << "a new zoom draws the page again";
  // One step out only undoes the step in when the starting zoom is itself a step; the second is
  // what brings it below the start.
  Click(preview, Commands::kPreviewZoomOut);
  Click(preview, Commands::kPreviewZoomOut);
  EXPECT_LT(shown.GetZoom(), zoom);

  // The pair begins at the current page, so from page 2 it shows 2 and 3. Both are rendered: page
  // 2 because the zoom changed since its last paint, page 3 because it was never painted.
  Click(preview, Commands::kPreviewNumPage);
  EXPECT_TRUE(shown.IsTwoPages());
  EXPECT_EQ(shown.ShownPages(), (std::vector<int>{2, 3}));
  EXPECT_EQ(Paint(preview), (std::vector<DWORD>{pageIds[1], pageIds[2]}));
  EXPECT_FALSE(bar.Button(Commands::kPreviewNext)->IsEnabled()) << "the last page is shown";
  // The label names what the next click gives, not the present state: "One Page" while two are
  // shown, and the reverse after the click below.
  EXPECT_EQ(bar.Button(Commands::kPreviewNumPage)->GetLabel(), "&One Page");
  Click(preview, Commands::kPreviewNumPage);
  EXPECT_EQ(shown.ShownPages(), (std::vector<int>{2}));
  EXPECT_EQ(bar.Button(Commands::kPreviewNumPage)->GetLabel(), "&Two Page");
}

TEST_F(CasebookPrintPreviewViewTest, ZoomWalksTheFixedStepsAndStopsAtTheirEnds)
{
  std::unique_ptr<CPrintPreviewState> state = PreparePrintPreviewState(*view);
  CCasebookPrintPreviewView preview;
  ASSERT_TRUE(preview.Create(frame, wxRect(0, 0, 600, 400), 0, state));
  CasebookPrintPreview& shown = *preview.Preview();
  const std::vector<int>& steps = CasebookPrintPreview::ZoomSteps();
  // SetZoom() keeps a value that is not a step. From 72, ZoomIn() goes to 75 and ZoomOut() to 70;
  // the zoom is set again in between so that both start from the same place.
  shown.SetZoom(72);
  shown.ZoomIn();
  EXPECT_EQ(shown.GetZoom(), 75) << "from between two steps to the next above";
  shown.SetZoom(72);
  shown.ZoomOut();
  EXPECT_EQ(shown.GetZoom(), 70) << "and to the next below";
  shown.SetZoom(steps.back());
  EXPECT_FALSE(shown.CanZoomIn());
  // At the last step a further ZoomIn() leaves the zoom alone instead of running past the list.
  shown.ZoomIn();
  EXPECT_EQ(shown.GetZoom(), steps.back());
  shown.SetZoom(steps.front());
  EXPECT_FALSE(shown.CanZoomOut());
}

TEST_F(CasebookPrintPreviewViewTest, ReportsTheBackstagePrintCommandEnabled)
{
  std::unique_ptr<CPrintPreviewState> state = PreparePrintPreviewState(*view);
  CCasebookPrintPreviewView preview;
  ASSERT_TRUE(preview.Create(frame, wxRect(0, 0, 600, 400), 0, state));
  wxUpdateUIEvent update(static_cast<int>(Commands::kBackstagePrint));
  update.SetEventObject(preview.Window());
  EXPECT_TRUE(preview.Window()->ProcessWindowEvent(update));
  // GetSetEnabled() tells that a handler called Enable() at all, GetEnabled() which value it gave;
  // both are needed to know the command was really switched on.
  EXPECT_TRUE(update.GetSetEnabled());
  EXPECT_TRUE(update.GetEnabled());
}

TEST_F(CasebookPrintPreviewViewTest, DestroyingTheWindowLeavesTheObjectForItsOwnerAndEndsTheJob)
{
  std::unique_ptr<CPrintPreviewState> state = PreparePrintPreviewState(*view);
  auto preview = std::make_unique<CCasebookPrintPreviewView>();
  ASSERT_TRUE(preview->Create(frame, wxRect(0, 0, 600, 400), 0, state));
  EXPECT_NE(view->PrintContext(), nullptr) << "the job runs while the preview shows";
  // wxWidgets deletes a child window at once on Destroy(), so the checks can follow directly. The
  // C++ object outlives its window and answers null for the parts that went with it.
  preview->Window()->Destroy();
  EXPECT_EQ(preview->Window(), nullptr);
  EXPECT_EQ(preview->Preview(), nullptr);
  EXPECT_EQ(view->PrintContext(), nullptr) << "the job ended with its preview";
  preview.reset();
}

TEST_F(CasebookPrintPreviewViewTest, APreviewThatCannotBeMadeClosesTheWindow)
{
  // A bare state that did not come from PreparePrintPreviewState(), so the window can be made but
  // the preview in it cannot. Unlike the failures below, this one still consumes the state.
  auto state = std::make_unique<CPrintPreviewState>();
  CCasebookPrintPreviewView preview;
  const std::size_t children = frame->GetChildren().size();
  EXPECT_FALSE(preview.Create(frame, wxRect(0, 0, 600, 400), 0, state));
  EXPECT_EQ(state, nullptr) << "taken over with the window";
  EXPECT_EQ(preview.Window(), nullptr);
  EXPECT_EQ(frame->GetChildren().size(), children);
}

TEST_F(CasebookPrintPreviewViewTest, AWindowThatCannotBeMadeIsLoggedAndLeavesTheState)
{
  std::unique_ptr<CPrintPreviewState> state = PreparePrintPreviewState(*view);
  CCasebookPrintPreviewView preview;
  // Without a parent the creation fails before the state is taken over, so the caller keeps it.
  EXPECT_FALSE(preview.Create(nullptr, wxRect(0, 0, 600, 400), 0, state));
  EXPECT_NE(state, nullptr);
  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test; the error text after it is left open.
  EXPECT_EQ(errors[0].rfind("Failed to create print preview view! Error: ", 0), 0u) << errors[0];
}

TEST_F(CasebookPrintPreviewViewTest, ABarThatCannotBeMadeFailsTheCreation)
{
  std::unique_ptr<CPrintPreviewState> state = PreparePrintPreviewState(*view);
  CCasebookPrintPreviewView preview;
  const std::size_t children = frame->GetChildren().size();
  // Without a resource library there is no tool bar layout.
  const auto library = SetCurrentResourceLibrary(nullptr);
  // The result is kept and checked only after the library is back, so that no check can leave the
  // test with the library still missing.
  const BOOL created = preview.Create(frame, wxRect(0, 0, 600, 400), 0, state);
  SetCurrentResourceLibrary(library);
  EXPECT_FALSE(created);
  EXPECT_NE(state, nullptr);
  EXPECT_EQ(frame->GetChildren().size(), children);
  const std::vector<std::string> errors = Errors();
  // The bar's own failure is logged first, then the view's failure that follows from it.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].rfind("Failed to create print preview toolbar! Error: ", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1].rfind("Failed to create print preview view! Error: ", 0), 0u) << errors[1];
}

}  // namespace
}  // namespace casebook_print_preview_view_test
