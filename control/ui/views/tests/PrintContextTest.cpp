#include "control/ui/views/CPrintInfo.h"
#include "control/ui/views/kPrintContext.h"
#include "control/ui/views/tests/PrintJobFixture.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "gdi/dc/CDC.h"
#include "shapes/dc/DCPrintDevice.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WxResourceEnvironment.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace print_job_test {

// Registered during static initialization, before the tests run. GoogleTest owns the environment,
// so the pointer is never deleted here.
[[maybe_unused]] const ::testing::Environment* const g_contextEnvironment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// GoogleTest makes a fresh object for each test, so the build count, page specs and installed
// makers start anew. The folder is declared in the derived class and therefore goes away before
// the frame and document do.
class PrintContextTest : public ::testing::Test, public PrintJobFixture {
protected:
  // The context receives raw pointers to the view and the document. Contexts are locals of a test
  // body, so they end before the fixture releases either.
  std::unique_ptr<kPrintContext> Context()
  {
    return std::make_unique<kPrintContext>(view, document.get(), dynamic_cast<kWrkBk*>(document->GetWrkBk()), 0, 0);
  }
  TempFolder m_folder{"quenda-print-context"};
};

TEST_F(PrintContextTest, TheDefaultPageIsTheStoredPaperInItsOrientation)
{
  const struct {
    const char* name;
    // Fields are split at "|", and at least eight are needed. "HP|2|9|1|1|1|1|1" has eight, giving
    // orientation 2 and paper 9, hence 297 mm wide by 210 mm high. "HP|2|9|1" has four, so its
    // paper 9 is ignored and letter size stands.
    const char* stored;
    double width;
    double height;
  } cases[] = {
      {"nothing stored", "", 8.5, 11},
      {"A4 turned", "HP|2|9|1|1|1|1|1", 297 / 25.4, 210 / 25.4},
      {"letter upright", "HP|1|1|7|0.5|0.5|0.5|0.5", 8.5, 11},
      {"unknown paper", "HP|1|999|7|0.5|0.5|0.5|0.5", 8.5, 11},
      {"unreadable text", "HP|2|9|1", 8.5, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The text has to be stored before the context is made, because the page size is checked
    // straight after construction with no further call.
    document->SetDocProperty(CCasebookDoc::kPropDocPrintSettings, c.stored);
    const std::unique_ptr<kPrintContext> context = Context();
    EXPECT_NEAR(context->pageWidth, c.width, 1e-9);
    EXPECT_NEAR(context->pageHeight, c.height, 1e-9);
    EXPECT_EQ(context->mode, 0);
    EXPECT_FALSE(context->discard);
    EXPECT_FALSE(context->printWorkbook);
  }
}

TEST_F(PrintContextTest, PagesAreBuiltOnceAndAgainOnlyForASelection)
{
  // The second page has scene type 3 where the others keep the default 1. The builder still makes
  // a drawing for it, so its id sits at index 1 of the fixture's list but must be missing from the
  // context's.
  pages = {{"Form 1"}, {"Scene", 3}, {"Form 2"}};
  const std::unique_ptr<kPrintContext> context = Context();
  ASSERT_TRUE(context->Exec_BuildPages().m_ok);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(context->printWorkbook.get(), lastBuilt);
  EXPECT_EQ(context->pageIds, (std::vector<DWORD>{pageIds[0], pageIds[2]})) << "form pages only, in order";

  EXPECT_TRUE(context->Exec_BuildPages().m_ok);
  EXPECT_EQ(builds, 1) << "the built pages are kept while nothing is selected";

  context->selectedPageIds = {pageIds[2]};
  // The selection already holds its own copy of the id, so clearing the list does not disturb it.
  pageIds.clear();
  EXPECT_TRUE(context->Exec_BuildPages().m_ok);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(context->printWorkbook.get(), lastBuilt) << "the new workbook replaces the old";
}

TEST_F(PrintContextTest, AZerurizMasterPrintsThePagesMarkedNotToPrint)
{
  pages = {{"Form 1"}, {.name = "Hidden", .suppressPrint = true}, {"Form 2"}};
  const struct {
    const char* name;
    int docType;
    std::vector<int> expected;
  } cases[] = {
      {"zeruriz master", CCasebookDoc::kDocTypeZeruriz, {0, 1, 2}},
      {"casebook", CCasebookDoc::kDocTypeCasebook, {0, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the second case would index the ids of the first case's workbook, since the
    // builder only appends.
    pageIds.clear();
    document->SetDocPropertyInt(CCasebookDoc::kPropDocType, c.docType);
    const std::unique_ptr<kPrintContext> context = Context();
    ASSERT_TRUE(context->Exec_BuildPages().m_ok);
    std::vector<DWORD> expected;
    for (int index : c.expected)
      expected.push_back(pageIds[index]);
    EXPECT_EQ(context->pageIds, expected);
  }
}

TEST_F(PrintContextTest, ABuilderFailureComesBackAndLeavesThePageList)
{
  const std::unique_ptr<kPrintContext> context = Context();
  // Arbitrary ids that no build produced: a list cleared or refilled by the failed build would
  // show up as a difference.
  context->pageIds = {7, 8};
  failure = true;
  const kResult result = context->Exec_BuildPages();
  EXPECT_FALSE(result.m_ok);
  EXPECT_EQ(result.m_msgNumber, 5047U);
  // Compared with a result made from the same arguments, so the test does not depend on the
  // wording of the message.
  EXPECT_EQ(result.m_msgText, kResult(false, 5047, 14, 1).m_msgText);
  EXPECT_EQ(context->pageIds, (std::vector<DWORD>{7, 8}));
  EXPECT_FALSE(context->printWorkbook);
}

TEST_F(PrintContextTest, TheSelectionWinsAndPagesOutsideTheListAreBlank)
{
  pages = {{"Form 1"}, {"Form 2"}, {"Form 3"}};
  const std::unique_ptr<kPrintContext> context = Context();
  ASSERT_TRUE(context->Exec_BuildPages().m_ok);
  EXPECT_EQ(context->Qry_Page(2)->Qry_Id(), pageIds[1]);
  EXPECT_EQ(context->Qry_Page(4), nullptr) << "beyond the list";
  EXPECT_EQ(context->Qry_Page(0), nullptr);
  // Set after the build and looked up without another one. Page 1 is now the third form, page 2 is
  // in range but matches no drawing, and page 3 is past the two selected entries although three
  // pages were built.
  context->selectedPageIds = {pageIds[2], 9999};
  EXPECT_EQ(context->Qry_PageList(), context->selectedPageIds);
  EXPECT_EQ(context->Qry_Page(1)->Qry_Id(), pageIds[2]);
  EXPECT_EQ(context->Qry_Page(2), nullptr) << "an identifier the print workbook lacks";
  EXPECT_EQ(context->Qry_Page(3), nullptr);
}

// The device pixels of a world point through the mapping the device holds.
POINT DevicePoint(const CDC& dc, std::int32_t x, std::int32_t y)
{
  POINT point{x, y};
  dc.LPtoDP(&point);
  return point;
}

// Goes through twips, 1440 to the inch, and drops the fraction. At 1000 world units to the inch,
// 7500 units are 10800 twips, or 7.5 inches, which is 4500 pixels at 600 dpi.
LONG ExpectedPixels(const kDgmScale& scale, std::int32_t logical, int dpi)
{
  return static_cast<LONG>(std::trunc(scale.LogicalToTwips(logical) / 1440.0 * dpi));
}

// The cases pin how orientation is chosen: a form size of 11 by 8.5 or 10 by 10 gives 2, while a
// missing height or no form size gives 1. A page without shapes is left alone even though its form
// size is landscape.
TEST_F(PrintContextTest, EachPageIsTurnedAndMappedAtTrueSize)
{
  const struct {
    const char* name;
    PageSpec page;
    int orientation;  // 0: nothing set
    bool deviceTurned;
  } cases[] = {
      {"own landscape size", {"Wide", 1, 0, 0, 10, 7.5, "11", "8.5"}, 2, true},
      {"only the width set", {"Half", 1, 0, 0, 7, 9, "11", ""}, 1, false},
      {"square page", {"Square", 1, 0, 0, 7, 7, "10", "10"}, 2, true},
      {"empty page", {"Empty", 1, 0, 0, 0, 0, "11", "8.5"}, 0, false},
      {"page off its corner", {"Offset", 1, 1, 2, 4, 4}, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pages = {c.page};
    const std::unique_ptr<kPrintContext> context = Context();
    ASSERT_TRUE(context->Exec_BuildPages().m_ok);
    const std::string path = (m_folder.Path() / (std::string(c.page.name) + ".pdf")).string();
    // The device starts upright at 8.5 by 11, so a width greater than the height afterwards can
    // only come from the preparation.
    CDC dc = CDC::ForDocument(DeviceKind::Pdf, path, 8.5, 11, 600, DeviceMargins{0.25, 0.2, 0.25, 0.2});
    const MapMode before = dc.Mapping();
    CPrintInfo info;
    auto dialog = std::make_unique<DialogDouble>(*context, true, 0, std::vector<DWORD>{});
    // Kept because ownership moves into the print info on the next line. It stays valid while that
    // info lives, to the end of this pass.
    DialogDouble* dialogSeen = dialog.get();
    info.dialog = std::move(dialog);
    info.currentPage = 1;
    context->Exec_PrepareDC(&dc, &info);

    EXPECT_EQ(dialogSeen->orientation, c.orientation);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH) > dc.GetDeviceCaps(PHYSICALHEIGHT), c.deviceTurned);
    kDrawing* page = context->Qry_Page(1);
    const SRect bounds = page->Qry_Bounds();
    if (c.orientation == 0) {
      EXPECT_EQ(dc.Mapping(), before) << "nothing set";
      continue;
    }
    // The page's extent at true size, its corner at the printable rectangle of its margins.
    const kDgmScale& scale = page->Qry_Scale();
    const POINT topLeft = DevicePoint(dc, bounds.left, bounds.top);
    const POINT bottomRight = DevicePoint(dc, bounds.right, bounds.bottom);
    // Two pixels of tolerance, 1/300 inch at this resolution, absorb the rounding of the two
    // mapped corners.
    EXPECT_NEAR(bottomRight.x - topLeft.x, ExpectedPixels(scale, bounds.Width(), 600), 2);
    EXPECT_NEAR(bottomRight.y - topLeft.y, ExpectedPixels(scale, bounds.Height(), 600), 2);
    DCPrintDevice device(dc);
    const RECT area = CalcPrintableRect(device, c.page.left, c.page.top, 0, 0);
    EXPECT_NEAR(topLeft.x, area.left, 2);
    EXPECT_NEAR(topLeft.y, area.top, 2);
  }
}

TEST_F(PrintContextTest, APageRendersFromThePrintWorkbookInPageTargetOutput)
{
  pages = {{"Form 1"}, {"Form 2"}};
  const std::unique_ptr<kPrintContext> context = Context();
  ASSERT_TRUE(context->Exec_BuildPages().m_ok);
  CDC dc = CDC::ForDocument(DeviceKind::Pdf, (m_folder.Path() / "render.pdf").string(), 8.5, 11, 600);
  // Leaves a mark on the device context, so the test can tell whether the state is restored after
  // the page (printing) or kept (preview).
  onRender = [](kDrawing&, SDC& sdc) { sdc.Qry_OutputDC()->SetViewportOrg(123, 45); };
  const struct {
    const char* name;
    bool preview;
    bool stateKept;
  } cases[] = {{"print", false, false}, {"preview", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rendered.clear();
    // Clears the mark of the previous pass, so an origin of 123 is this pass's own.
    dc.SetViewportOrg(0, 0);
    CPrintInfo info;
    info.preview = c.preview;
    // Page numbers count from one, so 2 is the drawing at index 1.
    info.currentPage = 2;
    context->Exec_PrintPage(&dc, &info);
    ASSERT_EQ(rendered.size(), 1U);
    EXPECT_EQ(rendered[0].page, pageIds[1]);
    EXPECT_EQ(rendered[0].mode, 2);
    EXPECT_TRUE(rendered[0].pageTarget);
    EXPECT_EQ(rendered[0].workbook, context->printWorkbook.get()) << "not the document's own workbook";
    EXPECT_NE(rendered[0].workbook, document->GetWrkBk());
    EXPECT_EQ(rendered[0].document, document.get());
    EXPECT_EQ(rendered[0].attachments, document->GetAttachments());
    EXPECT_EQ(rendered[0].drawingId, pageIds[1]);
    EXPECT_EQ(dc.GetViewportOrg().x == 123, c.stateKept);
  }
  rendered.clear();
  CPrintInfo beyond;
  beyond.currentPage = 3;
  context->Exec_PrintPage(&dc, &beyond);
  EXPECT_TRUE(rendered.empty()) << "a page beyond the list is blank";
}

// How the job's preparation ends for each way the print dialog closes.
TEST_F(PrintContextTest, PreparationFollowsThePrintDialog)
{
  pages = {{"Form 1"}, {"Form 2"}, {"Form 3"}};
  std::vector<int> posted;
  view->Bind(wxEVT_MENU, [&posted](wxCommandEvent& event) { posted.push_back(event.GetId()); });
  const struct {
    const char* name;
    bool accept;
    int mode;
    std::vector<int> selection;
    BOOL result;
    UINT maxPage;
    bool discard;
    int posted;  // 0: none
  } cases[] = {
      {"accepted, all pages", true, 0, {}, TRUE, 3, false, 0},
      {"accepted, two ticked", true, 0, {0, 2}, TRUE, 2, false, 0},
      {"cancelled for a PDF", false, 5, {1}, FALSE, 3, false, Commands::kCreatePdf},
      {"cancelled for a preview", false, 3, {}, FALSE, 3, false, Commands::kFilePrintPreview},
      {"cancelled", false, 0, {}, FALSE, 3, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pageIds.clear();
    posted.clear();
    const std::unique_ptr<kPrintContext> context = Context();
    // A stale value, so that the 0 seen by the dialog proves a reset and not just an untouched
    // default.
    context->mode = 7;
    int modeWhenShown = -1;
    // The maker indexes the fixture's ids, which works only because preparation builds the pages
    // before it asks for a dialog.
    InstallPrintDialogMaker([&](kPrintContext& job) {
      modeWhenShown = job.mode;
      std::vector<DWORD> selection;
      for (int index : c.selection)
        selection.push_back(pageIds[index]);
      return std::make_unique<DialogDouble>(job, c.accept, c.mode, selection);
    });
    CPrintInfo info;
    EXPECT_EQ(context->Exec_PreparePrinting(&info), c.result);
    EXPECT_EQ(modeWhenShown, 0) << "the mode is cleared before the dialog shows";
    EXPECT_EQ(info.minPage, 1U);
    // Only an accepted dialog narrows the count to the selection: two ticked pages give 2, while
    // the PDF case ticks one, is cancelled and stays at 3.
    EXPECT_EQ(info.maxPage, c.maxPage);
    // A cancel that hands over to a PDF or a preview keeps the job; a plain cancel marks it for
    // discarding.
    EXPECT_EQ(context->discard, c.discard);
    if (c.posted != 0) {
      // The follow-up command is posted, not sent, so it arrives only once events are dispatched.
      EXPECT_TRUE(DispatchUntil([&] { return !posted.empty(); }));
    }
    EXPECT_EQ(posted, c.posted ? std::vector<int>{c.posted} : std::vector<int>{});
  }
}

TEST_F(PrintContextTest, PreviewAndDirectPrintSkipTheDialog)
{
  pages = {{"Form 1"}, {"Form 2"}, {"Form 3"}};
  int dialogs = 0;
  InstallPrintDialogMaker([&](kPrintContext&) -> std::unique_ptr<IPrintDialogCustom> {
    ++dialogs;
    return nullptr;
  });
  const std::unique_ptr<kPrintContext> context = Context();
  CPrintInfo direct;
  direct.direct = true;
  EXPECT_TRUE(context->Exec_PreparePrinting(&direct));
  EXPECT_EQ(direct.maxPage, 3U);
  EXPECT_EQ(builds, 1);

  // Calling Exec_BuildPages with a selection would build again, as an earlier test shows;
  // preparing a preview must not.
  context->selectedPageIds = {pageIds[1]};
  CPrintInfo preview;
  preview.preview = true;
  EXPECT_TRUE(context->Exec_PreparePrinting(&preview));
  EXPECT_EQ(builds, 1) << "a preview reuses the print workbook";
  EXPECT_EQ(preview.maxPage, 1U) << "the selection's count";
  EXPECT_EQ(dialogs, 0);

  // Neither direct nor preview, so this one does ask for a dialog, and the maker's null ends the
  // job.
  CPrintInfo printed;
  EXPECT_FALSE(context->Exec_PreparePrinting(&printed)) << "no dialog can be made";
  EXPECT_TRUE(context->discard);
}

TEST_F(PrintContextTest, PreparationFailsWithoutViewWindowOrPages)
{
  kPrintContext orphan(nullptr, document.get(), dynamic_cast<kWrkBk*>(document->GetWrkBk()), 0, 0);
  CPrintInfo info;
  info.direct = true;
  EXPECT_FALSE(orphan.Exec_PreparePrinting(&info));
  // The builder would still succeed at this point, so a count of zero shows the missing view stops
  // the job before any build.
  EXPECT_EQ(builds, 0);

  failure = true;
  const struct {
    const char* name;
    int messageDisplay;
    std::size_t boxes;
  } cases[] = {{"messages on", 1, 1}, {"messages off", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The installed query reads this field at each call, so the change takes effect at once.
    messageDisplay = c.messageDisplay;
    MessageBoxRecorder boxes;
    const std::unique_ptr<kPrintContext> context = Context();
    EXPECT_FALSE(context->Exec_PreparePrinting(&info));
    EXPECT_TRUE(context->discard);
    // Asserted rather than expected, because the text check below indexes the first box.
    ASSERT_EQ(boxes.shown.size(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(boxes.shown[0].first, kResult(false, 5047, 14, 1).m_msgText);
    }
  }
}

}  // namespace print_job_test
