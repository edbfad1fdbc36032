/*
 * Drives a casebook view through its print, preview, PDF and presentation commands and checks
 * which job it holds, what gets built and rendered, and what is logged. A test describes its form
 * pages in `pages`; the fixture's builder turns them into a print workbook, and `pageIds`,
 * `builds` and `rendered` tell what came of it. Setting `failure` makes the builder fail. The PDF
 * saver, printer backend, file prompter and layout visitor are process-wide, so whatever replaces
 * one has to put the previous one back.
 */
#include "casebook/reports/CasebookValidationReport.h"
#include "control/ui/views/CPrintInfo.h"
#include "control/ui/views/CasebookPrintJob.h"
#include "control/ui/views/CasebookPrintLayout.h"
#include "control/ui/views/PdfSaveService.h"
#include "control/ui/views/kPrintContext.h"
#include "control/ui/views/tests/PrintJobFixture.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/seams/desktop/FilePrompt.h"
#include "print/FilePrinterBackend.h"
#include "print/PrinterHelpers.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PdfFileFacts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WxResourceEnvironment.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/print.h>

namespace print_job_test {

// The variable exists for its initialisation, which registers the wx environment before the tests
// run. GoogleTest takes ownership of the object, so nothing here deletes it.
[[maybe_unused]] const ::testing::Environment* const g_viewEnvironment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// A view that notes which of its command operations ran, the base's routing calling them.
class CommandView : public TestView {
public:
  using TestView::TestView;
  void OnFilePrint() override { ran.push_back("print"); }
  void OnFilePrintPreview() override { ran.push_back("preview"); }
  void OnFilePdfCreate() override { ran.push_back("pdf"); }
  void OnFilePresentation() override { ran.push_back("presentation"); }
  std::vector<std::string> ran;
};

// The size of the box around the sheet's dark pixels.
wxSize InkExtent(const wxImage& image)
{
  // The box starts inside out, so the first dark pixel sets all four sides; a right side still at
  // -1 means that no pixel was dark.
  int left = image.GetWidth();
  int top = image.GetHeight();
  int right = -1;
  int bottom = -1;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetRed(x, y) < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // Both ends belong to the box, hence the added one: ink from column 36 to column 539 is 504
  // pixels wide.
  return right < 0 ? wxSize(0, 0) : wxSize(right - left + 1, bottom - top + 1);
}

class CasebookViewCommonTest : public ::testing::Test, public PrintJobFixture {
protected:
  // Takes the installed PDF saver out for the length of the test and keeps it for the destructor,
  // so a PDF command reaches a saver only when the test installs one.
  CasebookViewCommonTest() { m_saver = InstallPdfSaver({}); }
  ~CasebookViewCommonTest() override
  {
    InstallPdfSaver(m_saver);
    ClearApplicationPrinter();
    // Empty unless InstallPrinter ran, in which case the earlier backend goes back in.
    if (m_previousBackend)
      SetPrinterBackend(std::move(m_previousBackend));
  }
  // Installs a printer whose jobs become files in the test's own folder. Its letter paper at 300
  // pixels to the inch is 2550 x 3300 pixels, upright until a page turns it. Call it once per
  // test: a second call would overwrite the backend kept for the destructor.
  void InstallPrinter()
  {
    auto backend = std::make_unique<FilePrinterBackend>(m_jobs.Path(), "Letter");
    backend->AddPrinter("Letter", PrinterPage{8.5, 11.0, 300});
    m_previousBackend = SetPrinterBackend(std::move(backend));
  }
  std::vector<std::string> Errors() const { return LogMessages(m_log.Text(), "ERR "); }

  LogCapture m_log;
  TempFolder m_jobs{"quenda-casebook-view-jobs"};

private:
  PdfSaver m_saver;
  std::unique_ptr<PrinterBackend> m_previousBackend;
};

TEST_F(CasebookViewCommonTest, TheViewReachesItsCasebookWorkbookAndDrawing)
{
  pages.clear();
  kWrkBk* workbook = view->GetWrkBk();
  ASSERT_NE(workbook, nullptr);
  EXPECT_EQ(view->GetCasebookDoc(), document.get());
  EXPECT_TRUE(view->IsDocAttached());
  // The workbook takes the drawing over, and the returned pointer stays the workbook's.
  kDrawing* scene = workbook->Exec_AppendDrawing(MakePage({"Scene", 3}));
  EXPECT_EQ(view->GetDrawing(), nullptr) << "no drawing shown yet";
  view->SetDrawingId(scene->Qry_Id());
  EXPECT_EQ(view->GetDrawing(), scene);
  // A view that was given no document answers with null or false instead of failing.
  TestView bare(frame);
  EXPECT_EQ(bare.GetWrkBk(), nullptr);
  EXPECT_EQ(bare.GetDrawing(), nullptr);
  EXPECT_FALSE(bare.IsDocAttached());
}

TEST_F(CasebookViewCommonTest, TheFourCommandsReachTheVirtualOperations)
{
  // The frame is the parent window and deletes the view, so the test must not.
  auto* commands = new CommandView(frame);
  const struct {
    UINT id;
    const char* operation;
  } cases[] = {{Commands::kFilePrint, "print"},
               {Commands::kFilePrintPreview, "preview"},
               {Commands::kCreatePdf, "pdf"},
               {Commands::kCreatePresentation, "presentation"}};
  for (const auto& c : cases) {
    // The same event type that kPrintContext::PostToView queues, so this also covers the way a
    // closed print dialog hands its job on.
    wxCommandEvent event(wxEVT_MENU, static_cast<int>(c.id));
    EXPECT_TRUE(commands->GetEventHandler()->ProcessEvent(event)) << c.operation;
    ASSERT_FALSE(commands->ran.empty());
    EXPECT_EQ(commands->ran.back(), c.operation);
  }
  EXPECT_FALSE(commands->OnCmdMsg(Commands::kFileSave)) << "not the view's";
}

TEST_F(CasebookViewCommonTest, WithoutCasebookNothingPrintsAndTheLogSaysWhy)
{
  TestView bare(frame);
  CPrintInfo info;
  // A direct job asks for no print dialog.
  info.direct = true;
  EXPECT_FALSE(bare.OnPreparePrinting(&info));
  bare.OnFilePdfCreate();
  EXPECT_EQ(Errors(), (std::vector<std::string>{
                          "Unable to prepare for printing; document or workbook are not constructed!",
                          "Unable to prepare for PDF generation; document or workbook are not constructed!"}));
  EXPECT_FALSE(bare.PrintContext());
  // The missing document is noticed before the builder is called.
  EXPECT_EQ(builds, 0);
}

TEST_F(CasebookViewCommonTest, PreparationHoldsTheJobUntilPrintingEnds)
{
  pages = {{"Form 1"}};
  CPrintInfo info;
  info.direct = true;
  EXPECT_TRUE(view->OnPreparePrinting(&info));
  ASSERT_TRUE(view->PrintContext());
  EXPECT_EQ(view->PrintContext()->lassoDrawingId, 0U);
  view->OnEndPrinting(nullptr, &info);
  EXPECT_FALSE(view->PrintContext());

  // Exec_PreparePrinting marks a job whose build failed as discarded, and the view must then let
  // go of it rather than hold it for an end of printing that won't come.
  failure = true;
  CPrintInfo failing;
  failing.direct = true;
  EXPECT_FALSE(view->OnPreparePrinting(&failing));
  EXPECT_FALSE(view->PrintContext()) << "a discarded job goes";
}

TEST_F(CasebookViewCommonTest, APdfReusesAHeldJobOrBuildsOne)
{
  pages = {{"Form 1"}, {"Form 2"}};
  std::vector<const kPrintContext*> saved;
  std::vector<std::vector<DWORD>> savedPages;
  bool succeed = true;
  InstallPdfSaver(
      [&](kPrintContext& context, const std::string& target, bool progress, bool open, std::string& reason) -> BOOL {
        saved.push_back(&context);
        // The list is taken during the call, because the view gives up its job before the command
        // returns and the pointer noted above may then be stale.
        savedPages.push_back(context.Qry_PageList());
        EXPECT_TRUE(target.empty());
        EXPECT_TRUE(progress);
        EXPECT_TRUE(open);
        // Set on success too, so the empty error log after the first save shows that the view
        // reports a reason only when the saver returns false.
        reason = "disk full";
        return succeed ? TRUE : FALSE;
      });
  auto held = std::make_shared<kPrintContext>(view, document.get(), view->GetWrkBk(), 0, 0);
  ASSERT_TRUE(held->Exec_BuildPages().m_ok);
  // With a selection, Exec_BuildPages would build afresh instead of reusing the workbook. The
  // single build counted below therefore shows that the PDF command leaves a held job's pages
  // alone.
  held->selectedPageIds = {pageIds[1]};
  view->HoldPrintContext(held);
  view->OnFilePdfCreate();
  ASSERT_EQ(saved.size(), 1U);
  EXPECT_EQ(saved[0], held.get()) << "the dialog's job, as it is";
  EXPECT_EQ(savedPages[0], (std::vector<DWORD>{pageIds[1]}));
  EXPECT_EQ(builds, 1);
  EXPECT_FALSE(view->PrintContext());
  EXPECT_TRUE(Errors().empty());

  succeed = false;
  // Drops the first build's identifiers, so the comparison below is with those of the second
  // build.
  pageIds.clear();
  view->OnFilePdfCreate();
  ASSERT_EQ(saved.size(), 2U);
  EXPECT_EQ(builds, 2) << "a new job builds its pages";
  EXPECT_EQ(savedPages[1], pageIds);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"PDF generation failed; error: 'disk full'"}));
  EXPECT_FALSE(view->PrintContext());
}

TEST_F(CasebookViewCommonTest, APresentationIsTheCasebooksExport)
{
  std::vector<FilePromptRequest> prompts;
  const FilePrompter previous = SetFilePrompter([&](const FilePromptRequest& request, std::string&) {
    prompts.push_back(request);
    // Answers as a cancelled prompt, which ends the export before a file is chosen.
    return false;
  });
  view->OnFilePresentation();
  // Put back before the assertions: a failed ASSERT leaves the test at once, and the prompter
  // refers to a local vector.
  SetFilePrompter(previous);
  ASSERT_EQ(prompts.size(), 1U) << "the export asks where to save";
  EXPECT_TRUE(prompts[0].save);
}

TEST_F(CasebookViewCommonTest, APrintPutsEachPageOnPaperOfItsOwnOrientation)
{
  InstallPrinter();
  // The last two values are the form's width and height, which decide the orientation: 11 is
  // greater than 8.5, so the first page is portrait; 8.5 is not greater than 11, so the second is
  // landscape.
  pages = {{"Upright", 1, 0.5, 0.5, 7, 9, "8.5", "11"}, {"Wide", 1, 0.5, 0.5, 9, 7, "11", "8.5"}};
  InstallPrintDialogMaker([](kPrintContext& context) {
    // The empty selection leaves both pages to print.
    return std::make_unique<DialogDouble>(context, true, kPrintContext::kModePrint, std::vector<DWORD>{});
  });
  ASSERT_TRUE(RunCasebookPrintJob(*view));
  EXPECT_EQ(rendered.size(), 2U);
  EXPECT_FALSE(view->PrintContext());
  const std::filesystem::path job = m_jobs.Path() / "Letter-1.pdf";
  const std::vector<PdfPageSize> sizes = PdfInfoPageSizes(job);
  ASSERT_EQ(sizes.size(), 2U) << job;
  // The paper already stands upright for the first page. For the second its sides are swapped to
  // 11 x 8.5 in, which makes the page wider than high.
  EXPECT_LT(sizes[0].widthPoints, sizes[0].heightPoints);
  EXPECT_GT(sizes[1].widthPoints, sizes[1].heightPoints) << "the second page is landscape";
}

TEST_F(CasebookViewCommonTest, APreviewTurnsALandscapePageOntoTheUprightSheet)
{
  pages = {{"Upright", 1, 0.5, 0.5, 7, 9, "8.5", "11"}, {"Wide", 1, 0.5, 0.5, 9, 7, "11", "8.5"}};
  std::vector<PreviewPageRecord> records;
  std::unique_ptr<wxPrintout> printout = PrepareCasebookPreviewPrintout(*view, &records);
  ASSERT_TRUE(printout);
  int minPage = 0;
  int maxPage = 0;
  int from = 0;
  int to = 0;
  printout->GetPageInfo(&minPage, &maxPage, &from, &to);
  EXPECT_EQ(minPage, 1);
  EXPECT_EQ(maxPage, 2);
  // Each page paints its extent black.
  onRender = [](kDrawing& page, SDC& sdc) {
    // The bounds go in as world coordinates, because the mapping that Exec_PrepareDC left on the
    // device turns them into pixels.
    const SRect bounds = page.Qry_Bounds();
    sdc.Qry_OutputDC()->FillSolidRect(RECT{bounds.left, bounds.top, bounds.right, bounds.bottom}, RGB(0, 0, 0));
  };
  std::vector<wxSize> painted;
  for (int page = 1; page <= 2; ++page) {
    // The preview's sheet: letter at 72 pixels to the inch.
    wxBitmap sheet(612, 792);
    wxMemoryDC dc(sheet);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // The printout gets by hand what a wx preview would tell it before asking for a page: device,
    // paper size, resolution and paper rectangle. The millimetres are letter paper rounded to
    // whole numbers.
    printout->SetDC(&dc);
    printout->SetPageSizeMM(216, 279);
    printout->SetPageSizePixels(612, 792);
    printout->SetPPIPrinter(72, 72);
    printout->SetPPIScreen(72, 72);
    printout->SetPaperRectPixels(wxRect(0, 0, 612, 792));
    EXPECT_TRUE(printout->OnPrintPage(page));
    // The bitmap has to leave the device context before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    painted.push_back(InkExtent(sheet.ConvertToImage()));
  }
  // 7 x 9 in upright; 9 x 7 in turned a quarter onto the upright sheet, so 7 in wide again.
  for (const wxSize& extent : painted) {
    // At 72 pixels to the inch the ink should be 504 x 648 pixels; the tolerance of 8 leaves room
    // for rounding.
    EXPECT_NEAR(extent.x, 7 * 72, 8);
    EXPECT_NEAR(extent.y, 9 * 72, 8);
  }
  ASSERT_EQ(records.size(), 2U);
  EXPECT_FALSE(records[0].rotated);
  EXPECT_TRUE(records[1].landscape);
  EXPECT_TRUE(records[1].rotated);
  EXPECT_EQ(rendered.size(), 2U) << "both pages prepared and rendered";
  EXPECT_EQ(rendered[1].page, pageIds[1]);
  // Destroying the printout is what ends the preview's job.
  printout.reset();
  EXPECT_FALSE(view->PrintContext()) << "the preview's end ends the job";
}

}  // namespace print_job_test

namespace print_job_test {

TEST_F(CasebookViewCommonTest, TheValidationReportChecksThePagesAPrintBuilds)
{
  pages = {{"Form 1"}, {"Form 2"}};
  // Kept because the installation below replaces the process-wide visitor.
  const PrintLayoutWorkbookVisitor previous = GetPrintLayoutWorkbookVisitor();
  InstallCasebookPrintLayout();
  EXPECT_TRUE(IsCasebookPrintLayoutInstalled());
  std::vector<std::string> visited;
  const PrintLayoutWorkbookVisitor layout = GetPrintLayoutWorkbookVisitor();
  EXPECT_TRUE(layout(*document, [&](kWrkBk& printWorkbook) {
    // The callback sees the very workbook the builder made, not a copy.
    EXPECT_EQ(&printWorkbook, lastBuilt);
    printWorkbook.Qry_DrawingNames(visited);
  }));
  EXPECT_EQ(visited, (std::vector<std::string>{"Form 1", "Form 2"}));
  failure = true;
  // When the build fails, the visitor returns false and must not call back.
  EXPECT_FALSE(layout(*document, [](kWrkBk&) { ADD_FAILURE() << "nothing built"; }));
  SetPrintLayoutWorkbookVisitor(previous);
  // Holds only if the casebook layout was not yet installed when the test began.
  EXPECT_FALSE(IsCasebookPrintLayoutInstalled());
}

}  // namespace print_job_test

namespace print_job_test {

TEST_F(CasebookViewCommonTest, PrintPreviewOpensThePreviewFrameOrSaysTheCommandFailed)
{
  pages = {{"Upright", 1, 0.5, 0.5, 7, 9, "8.5", "11"}, {"Wide", 1, 0.5, 0.5, 9, 7, "11", "8.5"}};
  view->OnFilePrintPreview();
  wxPreviewFrame* preview = nullptr;
  // The view hands out no pointer to the frame it opens, so the frame is looked up by type among
  // the application's top-level windows.
  const auto findPreview = [&preview] {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* found = dynamic_cast<wxPreviewFrame*>(window))
        preview = found;
    return preview != nullptr;
  };
  ASSERT_TRUE(findPreview()) << "the preview frame opens";
  // The page is drawn when the frame paints, which needs events to be dispatched.
  EXPECT_TRUE(DispatchUntil([&] { return !rendered.empty(); })) << "the first page shows";
  EXPECT_EQ(rendered.front().page, pageIds[0]);
  EXPECT_TRUE(view->PrintContext());
  preview->Close(true);
  // wx destroys a closed top-level window later, from the event loop, so the job ends only after
  // more events have run.
  EXPECT_TRUE(DispatchUntil([&] { return !view->PrintContext(); })) << "closing the preview ends the job";

  failure = true;
  MessageBoxRecorder boxes;
  view->OnFilePrintPreview();
  // Exec_PreparePrinting shows the builder's message first; the view's own message for the failed
  // command follows it.
  ASSERT_EQ(boxes.shown.size(), 2U) << "the builder's failure, then the command's";
  EXPECT_EQ(boxes.shown[1].first, "Command failed.");
}

}  // namespace print_job_test
