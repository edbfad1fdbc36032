#include "control/ui/views/PdfSaveService.h"
#include "core/commands/StandardCommands.h"
#include "print/FilePrinterBackend.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/PdfFileFacts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/printing/CPrintDialogCustom.h"
#include "ui/printing/PrintingInstall.h"
#include "ui/printing/SystemPrintStep.h"
#include "ui/printing/tests/PrintViewFixture.h"
#include "wx/tests/ModalScript.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <wx/checklst.h>
#include <wx/cmndata.h>
#include <wx/radiobut.h>

namespace print_through_the_dialogs_test {

[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

using print_view_test::PrintViewFixture;
using Script = ModalScript<CPrintDialogCustom>;

// What the system's print step was handed.
struct StepRecord {
  int minPage = 0;
  int maxPage = 0;
  // The three switches start as true, the opposite of what the test expects, so a false can only
  // have come from the recorded dialog data.
  bool pageNumbers = true;
  bool selection = true;
  bool printToFile = true;
};

// A view printing through the installed dialogs onto file printers; the system's print step picks
// the printer, copies and collation the test sets.
class PrintThroughTheDialogsTest : public ::testing::Test, public PrintViewFixture {
protected:
  PrintThroughTheDialogsTest()
  {
    pages = {"One", "Two", "Three", "Four", "Five"};
    auto backend = std::make_unique<FilePrinterBackend>(m_jobs.Path(), "Letter");
    backend->AddPrinter("Letter", PrinterPage{8.5, 11.0, 300});
    backend->AddPrinter("Office", PrinterPage{8.5, 11.0, 300});
    // Kept as a plain pointer because ownership moves away on the next line. It stays valid until
    // the destructor installs the previous backend.
    m_backend = backend.get();
    m_previousBackend = SetPrinterBackend(std::move(backend));
    InstallPrintingWindows();
    // Reads the fixture's fields when the step runs, not now, so a test can still change them
    // before it prints.
    m_previousStep = InstallSystemPrintStep([this](wxWindow*, wxPrintDialogData& data) {
      StepRecord record;
      record.minPage = data.GetMinPage();
      record.maxPage = data.GetMaxPage();
      record.pageNumbers = data.GetEnablePageNumbers();
      record.selection = data.GetEnableSelection();
      record.printToFile = data.GetEnablePrintToFile();
      steps.push_back(record);
      data.GetPrintData().SetPrinterName(printer);
      data.SetNoCopies(copies);
      data.SetCollate(collate);
      // False stands for the user cancelling the system's step.
      return printerChosen;
    });
    m_previousSaver = InstallPdfSaver([this](kPrintContext& context, const std::string&, bool, bool, std::string&) {
      pdfPages = context.Qry_PageList();
      // Kept only to be compared with the job's workbook, which it doesn't own.
      pdfWorkbook = context.printWorkbook.get();
      return TRUE;
    });
  }
  ~PrintThroughTheDialogsTest() override
  {
    // The installed functions capture this fixture, so they must be replaced before it is gone.
    InstallPdfSaver(m_previousSaver);
    InstallSystemPrintStep(m_previousStep);
    SetPrinterBackend(std::move(m_previousBackend));
  }

  // The steps a user plays in the page dialog: "Selected Pages", only the pages named by number
  // ticked, then the button.
  static std::vector<Script::Step> TickAndPress(std::vector<unsigned> pageNumbers, int button)
  {
    return {[](CPrintDialogCustom& dialog) {
              auto* choice = dynamic_cast<wxRadioButton*>(dialog.FindWindow(CPrintDialogCustom::kSelectedPagesChoice));
              // Setting the button from code sends no event in wxWidgets, so the one a user's
              // click would cause is built and sent by hand.
              choice->SetValue(true);
              wxCommandEvent event(wxEVT_RADIOBUTTON, CPrintDialogCustom::kSelectedPagesChoice);
              event.SetEventObject(choice);
              dialog.ProcessWindowEvent(event);
            },
            [pageNumbers](CPrintDialogCustom& dialog) {
              auto* list = dynamic_cast<wxCheckListBox*>(dialog.FindWindow(CPrintDialogCustom::kPageList));
              for (unsigned index = 0; index < list->GetCount(); ++index) {
                // Check() is silent as well, so each row is followed by its own event carrying the
                // row index. Rows count from 0 and pages from 1.
                list->Check(index, std::find(pageNumbers.begin(), pageNumbers.end(), index + 1) != pageNumbers.end());
                wxCommandEvent event(wxEVT_CHECKLISTBOX, CPrintDialogCustom::kPageList);
                event.SetEventObject(list);
                event.SetInt(static_cast<int>(index));
                dialog.ProcessWindowEvent(event);
              }
            },
            [button](CPrintDialogCustom& dialog) { Press(dialog, button); }};
  }

  std::string printer = "Office";
  int copies = 2;
  bool collate = true;
  bool printerChosen = true;
  std::vector<StepRecord> steps;
  std::vector<DWORD> pdfPages;
  kWrkBk* pdfWorkbook = nullptr;
  FilePrinterBackend* m_backend = nullptr;
  // Members are built before the constructor's body runs, so the folder is there when the backend
  // asks for its path.
  TempFolder m_jobs{"quenda-print-dialog-jobs"};

private:
  std::unique_ptr<PrinterBackend> m_previousBackend;
  SystemPrintStep m_previousStep;
  PdfSaver m_previousSaver;
};

TEST_F(PrintThroughTheDialogsTest, StartUpInstallsThePageDialogInThePrintJobsSeam)
{
  EXPECT_TRUE(IsPrintingWindowsInstalled());
  // An empty maker takes the page dialog out again, which shows that the query reports the current
  // state. The next fixture installs it anew.
  InstallPrintDialogMaker({});
  EXPECT_FALSE(IsPrintingWindowsInstalled());
}

TEST_F(PrintThroughTheDialogsTest, PrintsTheTickedPagesOnThePrinterTheSystemStepChose)
{
  // Has to exist before OnFilePrint(), which shows the dialog modally and returns only once it has
  // been answered.
  const Script script(TickAndPress({2, 5}, wxID_OK));
  view->OnFilePrint();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].minPage, 1);
  // Two pages are ticked, so the range offered is 1 to 2: positions within the selection, not the
  // page numbers 2 and 5.
  EXPECT_EQ(steps[0].maxPage, 2) << "the selection's count";
  EXPECT_FALSE(steps[0].pageNumbers) << "the pages are the page dialog's";
  EXPECT_FALSE(steps[0].selection);
  EXPECT_FALSE(steps[0].printToFile);
  ASSERT_EQ(m_backend->Titles().size(), 1u);
  const PrintJobOptions& options = m_backend->JobOptions()[0];
  EXPECT_EQ(options.copies, 2);
  EXPECT_TRUE(options.collate);
  const std::filesystem::path job = m_jobs.Path() / "Office-1.pdf";
  ASSERT_TRUE(std::filesystem::exists(job));
  EXPECT_EQ(ReadPdfFileFacts(job).pages, 2);
  // Pages 2 and 5 sit at indexes 1 and 4; the three others must not be rendered at all.
  EXPECT_EQ(rendered, (std::vector<DWORD>{pageIds[1], pageIds[4]}));
  EXPECT_EQ(view->PrintContext(), nullptr) << "the job ended";
}

TEST_F(PrintThroughTheDialogsTest, AllPagesOnePrintedCopyNeedNoCollation)
{
  copies = 1;
  collate = false;
  printer = "";
  const Script script({[](CPrintDialogCustom& dialog) { Press(dialog, wxID_OK); }});
  view->OnFilePrint();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].maxPage, 5) << "every page";
  ASSERT_EQ(m_backend->JobOptions().size(), 1u);
  EXPECT_EQ(m_backend->JobOptions()[0].copies, 1);
  EXPECT_TRUE(std::filesystem::exists(m_jobs.Path() / "Letter-1.pdf")) << "the default printer";
  EXPECT_EQ(rendered.size(), 5u);
}

TEST_F(PrintThroughTheDialogsTest, CancelInTheSystemStepPrintsNothing)
{
  printerChosen = false;
  const Script script({[](CPrintDialogCustom& dialog) { Press(dialog, wxID_OK); }});
  view->OnFilePrint();
  EXPECT_EQ(steps.size(), 1u);
  // The page dialog was confirmed and the step was asked once, but no job may reach the printer.
  EXPECT_TRUE(m_backend->Titles().empty());
  EXPECT_EQ(view->PrintContext(), nullptr) << "the job is dropped";
}

TEST_F(PrintThroughTheDialogsTest, CreatePdfHandsTheSelectionToThePdfOfTheSameJob)
{
  const Script script(TickAndPress({2, 5}, CPrintDialogCustom::kPdfButton));
  view->OnFilePrint();
  EXPECT_TRUE(steps.empty()) << "no printer is asked for";
  ASSERT_NE(view->PrintContext(), nullptr) << "the job waits for the PDF";
  // Taken while the job is still alive; once the PDF is made, the context is gone.
  const kWrkBk* printWorkbook = view->PrintContext()->printWorkbook.get();
  // The PDF is made from the event loop after OnFilePrint() has returned, so events are dispatched
  // until the saver has recorded its pages.
  ASSERT_TRUE(DispatchUntil([this] { return !pdfPages.empty(); }));
  EXPECT_EQ(pdfPages, (std::vector<DWORD>{pageIds[1], pageIds[4]}));
  EXPECT_EQ(pdfWorkbook, printWorkbook) << "the same print workbook";
  EXPECT_TRUE(m_backend->Titles().empty());
  EXPECT_EQ(view->PrintContext(), nullptr);
}

TEST_F(PrintThroughTheDialogsTest, CancelInThePageDialogPrintsNothing)
{
  const Script script({[](CPrintDialogCustom& dialog) { Press(dialog, wxID_CANCEL); }});
  view->OnFilePrint();
  // Cancelling the first dialog must end the job before the system's step is reached.
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(m_backend->Titles().empty());
  EXPECT_EQ(view->PrintContext(), nullptr);
}

}  // namespace
}  // namespace print_through_the_dialogs_test
