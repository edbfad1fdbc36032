// The backstage's Print page over a casebook view whose job has three pages: no printer, the preview
// right of the side bar, leaving and coming back, the preview's commands, and the side bar's Print.
#include "ui/backstage/BackstagePagePrint.h"

#include "core/commands/StandardCommands.h"
#include "core/settings/CachedSettingQueries.h"
#include "print/FilePrinterBackend.h"
#include "print/PrinterHelpers.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "ui/printing/CCasebookPrintPreviewView.h"
#include "ui/printing/CasebookPrintPreview.h"
#include "ui/printing/tests/PrintViewFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/print.h>

namespace backstage_page_print_test {
namespace {

// Adds the Print page to the frame, view and pages that PrintViewFixture provides. The base class
// is constructed first, so they can be used in this constructor. Each test calls InstallPrinter
// before it activates the page.
class BackstagePagePrintTest : public ::testing::Test, public print_view_test::PrintViewFixture {
protected:
  BackstagePagePrintTest()
  {
    pages = {"One", "Two", "Three"};
    strings.Set(BackstagePagePrint::kNoPrinterString, "Before you can print, you need to install a printer.");
    frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { commands.push_back(event.GetId()); });
    // The page asks for the view through this callback instead of holding one from the start.
    page->SetActiveViewSource([this] { return view; });
    EXPECT_TRUE(page->CreatePage(frame));
    frame->SetClientSize(900, 600);
    // The page gets the whole client area, and the side bar and preview later divide that between
    // them.
    page->SetSize(frame->GetClientSize());
    frame->Show();
  }
  ~BackstagePagePrintTest() override
  {
    // The preview's job reads the casebook, which goes before the frame's windows do.
    page->OnKillActive();
    // Put back only after the preview has been released. It also happens before m_jobs is
    // destroyed, so the folder outlives the backend that was given its path.
    SetPrinterBackend(std::move(m_printers));
  }

  // Replaces the global printer backend with one that works in the temporary folder. The printer
  // "Letter" is added whatever the name is, so an empty name differs only in what the backend is
  // constructed with. That is how a test gets the no-printer case.
  void InstallPrinter(const std::string& name)
  {
    auto backend = std::make_unique<FilePrinterBackend>(m_jobs.Path(), name);
    backend->AddPrinter("Letter", PrinterPage{8.5, 11.0, 300});
    std::unique_ptr<PrinterBackend> previous = SetPrinterBackend(std::move(backend));
    // Only the first call keeps the previous backend. A second call would otherwise overwrite it
    // with a test backend, and the destructor would restore the wrong one.
    if (!m_printers)
      m_printers = std::move(previous);
  }

  FakeStringTable strings;
  BackstagePagePrint* page = new BackstagePagePrint;
  std::vector<int> commands;

private:
  TempFolder m_jobs;
  std::unique_ptr<PrinterBackend> m_printers;
};

TEST_F(BackstagePagePrintTest, WithoutAPrinterTheMessageShowsWhenMessagesAreOnAndNoPreview)
{
  InstallPrinter("");
  // The setter returns the query that was active, which is kept so that it can be put back below.
  const IntSettingQuery display = SetMessageDisplayQuery([] { return 1; });
  MessageBoxRecorder messages;
  EXPECT_FALSE(page->OnSetActive());
  SetMessageDisplayQuery([] { return 0; });
  EXPECT_FALSE(page->OnSetActive());
  SetMessageDisplayQuery(display);
  // Both activations fail, but only the first, with message display at 1, adds a text. Hence one
  // entry and not two.
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Before you can print, you need to install a printer."});
  EXPECT_EQ(page->PreviewView(), nullptr);
}

TEST_F(BackstagePagePrintTest, ThePreviewFillsThePageRightOfTheSideBarAndGoesWhenTheTabIsLeft)
{
  InstallPrinter("Letter");
  BackstagePagePrintSidebar* sidebar = page->Sidebar();
  ASSERT_NE(sidebar, nullptr);
  EXPECT_EQ(sidebar->GetName(), "30724");
  EXPECT_EQ(sidebar->GetBackgroundColour(), *wxWHITE);
  EXPECT_EQ(sidebar->Page(), nullptr) << "no preview yet";

  ASSERT_TRUE(page->OnSetActive());
  CCasebookPrintPreviewView* first = page->PreviewView();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->Window(), nullptr);
  EXPECT_EQ(first->Preview()->GetMaxPage(), 3);
  // The expected rectangles are computed from the actual sizes: the side bar starts at x 0, the
  // preview starts where it ends, and both have the full height.
  const wxSize client = page->GetClientSize();
  EXPECT_EQ(sidebar->GetRect(), wxRect(0, 0, sidebar->GetSize().x, client.y));
  EXPECT_EQ(first->Window()->GetRect(), wxRect(sidebar->GetSize().x, 0, client.x - sidebar->GetSize().x, client.y));
  EXPECT_EQ(sidebar->Page(), page);

  // Leaving releases the preview, so first must not be used after this. The second preview is
  // checked through PreviewView and not compared with the old address, which could be reused.
  EXPECT_TRUE(page->OnKillActive());
  EXPECT_EQ(page->PreviewView(), nullptr) << "leaving the tab releases the preview";
  ASSERT_TRUE(page->OnSetActive());
  ASSERT_NE(page->PreviewView(), nullptr);
  EXPECT_NE(page->PreviewView()->Window(), nullptr) << "a fresh preview the second time";
  EXPECT_EQ(sidebar->Page(), page) << "stays set";
}

TEST_F(BackstagePagePrintTest, PreviewCommandsReachThePreviewAndOthersAreSwallowed)
{
  InstallPrinter("Letter");
  ASSERT_TRUE(page->OnSetActive());
  // This pointer is valid only while the preview is open, that is until kPreviewClose below.
  CasebookPrintPreview* preview = page->PreviewView()->Preview();
  EXPECT_EQ(preview->GetCurrentPage(), 1);
  EXPECT_TRUE(page->OnCommand(Commands::kPreviewNext));
  EXPECT_EQ(preview->GetCurrentPage(), 2);
  EXPECT_NE(page->PreviewView(), nullptr) << "the preview stays";
  // The return value true means handled, while the empty list afterwards shows that the frame
  // never got the command.
  EXPECT_TRUE(page->OnCommand(Commands::kFilePrint)) << "swallowed";
  EXPECT_TRUE(commands.empty());
  EXPECT_TRUE(page->OnCommand(Commands::kPreviewClose));
  EXPECT_EQ(page->PreviewView(), nullptr);
}

TEST_F(BackstagePagePrintTest, TheSideBarsPrintClosesThePreviewAndSendsPrintToTheFrame)
{
  InstallPrinter("Letter");
  ASSERT_TRUE(page->OnSetActive());
  // A click is made by hand with the button's id and object, so it takes the same event path as a
  // real one and is processed before the next line.
  wxCommandEvent click(wxEVT_BUTTON, page->Sidebar()->PrintButton()->GetId());
  click.SetEventObject(page->Sidebar()->PrintButton());
  page->Sidebar()->PrintButton()->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(page->PreviewView(), nullptr);
  EXPECT_EQ(commands, std::vector<int>{static_cast<int>(Commands::kFilePrint)});
  // Emptied so that a command sent by the second Print would show. The preview is already closed
  // at this point.
  commands.clear();
  page->Print();
  EXPECT_TRUE(commands.empty()) << "without a preview nothing is printed";
}

}  // namespace
}  // namespace backstage_page_print_test
