/*
 * Checks the logic behind the print dialog's page choice without opening a dialog. Each test
 * builds a PageJob, opens a PrintPageSelection on its context, plays the user's clicks and
 * compares both what the dialog would show and what the job then holds. Most of the behaviour is
 * covered by one table of cases run through a single parameterised test. Ticks change only the
 * selection object; it is Print(), CreatePdf() or Preview() that writes them into the job, as
 * selected page ids and as suppress-print flags on the remaining pages.
 */
#include "ui/printing/PrintPageSelection.h"

#include "ui/printing/tests/PageJobFixture.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace print_page_selection_test {
namespace {

using print_dialog_test::PageJob;
using Range = PrintPageSelection::Range;

// The list's ticks, page by page.
std::vector<bool> Ticks(const PrintPageSelection& selection)
{
  // Copied out in list order, so a whole list can be compared in one check and a mismatch prints
  // every tick.
  std::vector<bool> ticks;
  for (const PrintPageSelection::Item& item : selection.Items())
    ticks.push_back(item.ticked);
  return ticks;
}

// What the dialog shows, and, after a way out, what the job holds.
struct Expected {
  // The defaults describe a dialog with "All" chosen: list and list buttons off, actions on. A
  // case spells out only the fields up to the last one that differs.
  Range range = Range::kAll;
  std::vector<bool> ticks;
  bool listEnabled = false;
  // False for a lasso job only, where the "Selected Pages" choice itself is not available.
  bool selectedPagesEnabled = true;
  // One value for both Select All and Select None, which are expected to go on and off together.
  bool listButtonsEnabled = false;
  // Off only when "Selected Pages" is chosen and nothing is ticked, since there would be nothing
  // to print.
  bool actionsEnabled = true;
  // PageJob starts in kModePreview, so a case that keeps this default also proves that opening the
  // dialog puts the mode back to printing.
  int mode = kPrintContext::kModePrint;
  // The job's selection and flagged pages by page number; unchecked when absent.
  std::optional<std::vector<std::size_t>> selected{};
  // Absent and empty differ: absent skips the check, while an empty list demands that no page is
  // flagged.
  std::optional<std::vector<std::size_t>> flagged{};
};

struct Case {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  std::string name;
  std::size_t pages = 4;
  // Page numbers from 1, which PageJob turns into drawing ids. They are the selection the job
  // already has before the dialog opens.
  std::vector<std::size_t> selected;
  // Any value but 0 makes the job a lasso print.
  DWORD lasso = 0;
  // The user's clicks after the dialog opened.
  std::function<void(PrintPageSelection&)> clicks;
  // Compared once, after all clicks. A state in the middle of the clicks has to be checked inside
  // the clicks function.
  Expected expected;
};

class PrintPageSelectionTest : public ::testing::TestWithParam<Case> {};

TEST_P(PrintPageSelectionTest, ShowsAndStoresWhatTheUserChose)
{
  const Case& c = GetParam();
  // Built before the selection, which works on this job's context; the job is then read back for
  // the mode, the stored pages and the flags.
  PageJob job(c.pages, c.selected, c.lasso);
  PrintPageSelection selection(job.context);
  // Fills the list and picks the starting range from the job, so it has to come before any click.
  selection.Open();
  // Cases that only open the dialog leave the function empty, and calling an empty std::function
  // would throw.
  if (c.clicks)
    c.clicks(selection);
  const Expected& e = c.expected;
  EXPECT_EQ(selection.GetRange(), e.range);
  EXPECT_EQ(Ticks(selection), e.ticks);
  EXPECT_EQ(selection.IsListEnabled(), e.listEnabled);
  EXPECT_EQ(selection.IsSelectedPagesEnabled(), e.selectedPagesEnabled);
  EXPECT_EQ(selection.IsSelectAllEnabled(), e.listButtonsEnabled);
  EXPECT_EQ(selection.IsSelectNoneEnabled(), e.listButtonsEnabled);
  EXPECT_EQ(selection.AreActionsEnabled(), e.actionsEnabled);
  EXPECT_EQ(job.context.mode, e.mode);
  // Only cases that press Print, Create PDF or Preview give a value here; the others look at the
  // dialog alone.
  if (e.selected) {
    EXPECT_EQ(job.SelectedNumbers(), *e.selected);
  }
  if (e.flagged) {
    EXPECT_EQ(job.FlaggedNumbers(), *e.flagged);
  }
}

// Ticks exactly the pages named by number, one click each.
std::function<void(PrintPageSelection&)> Tick(std::vector<std::size_t> pages)
{
  // The numbers are captured by value because the function is stored in a case and runs long after
  // this call has returned.
  return [pages](PrintPageSelection& selection) {
    // Each row is set, ticked or not, so the outcome doesn't depend on the ticks before. The list
    // counts from 0 and pages from 1: {2} ticks index 1 and unticks the rest, and {} unticks
    // everything.
    for (std::size_t index = 0; index < selection.Items().size(); ++index)
      selection.SetTicked(index, std::find(pages.begin(), pages.end(), index + 1) != pages.end());
  };
}

// "Selected Pages", then the ticks.
std::function<void(PrintPageSelection&)> ChooseAndTick(std::vector<std::size_t> pages)
{
  return [pages](PrintPageSelection& selection) {
    // Comes first, as the list is off while "All" is chosen.
    selection.ChooseSelectedPages();
    Tick(pages)(selection);
  };
}

// Four entries to match the four-page cases; cases with another page count write out their own
// ticks.
const std::vector<bool> kAllTicked(4, true);
const std::vector<bool> kNoneTicked(4, false);

// Each row gives the name, page count, prior selection, lasso id, clicks and expectation. Expected
// is filled by position: range, ticks, list on, "Selected Pages" on, list buttons on, actions on,
// mode, stored selection, flagged pages. Whatever is left off at the end keeps its default. The
// function at the end names each test after its row instead of its index.
INSTANTIATE_TEST_SUITE_P(Cases, PrintPageSelectionTest,
                         ::testing::Values(Case{"OpensOnAllWithEveryPageTickedAndTheListOff",
                                                4,
                                                {},
                                                0,
                                                {},
                                                Expected{Range::kAll, kAllTicked}},
                                           Case{"OpensOnTheJobsSelection",
                                                4,
                                                {1, 3},
                                                0,
                                                {},
                                                Expected{Range::kSelectedPages,
                                                         {true, false, true, false},
                                                         true,
                                                         true,
                                                         true}},
                                           Case{"OnePageLeavesSelectAllAndNoneOff",
                                                1,
                                                {1},
                                                0,
                                                {},
                                                Expected{Range::kSelectedPages, {true}, true, true, false}},
                                           Case{"LassoPrintCannotChoosePages",
                                                3,
                                                {},
                                                9,
                                                {},
                                                Expected{Range::kAll, {true, true, true}, false, false, false}},
                                           Case{"LassoPrintIgnoresTheSelectedPagesClick",
                                                3,
                                                {},
                                                9,
                                                [](PrintPageSelection& s) { s.ChooseSelectedPages(); },
                                                Expected{Range::kAll, {true, true, true}, false, false, false}},
                                           Case{"SelectedPagesTurnsTheListOnWithEveryPageTicked",
                                                4,
                                                {},
                                                0,
                                                [](PrintPageSelection& s) { s.ChooseSelectedPages(); },
                                                Expected{Range::kSelectedPages, kAllTicked, true, true, true}},
                                           Case{"AllAfterTickingUnticksAndTurnsTheListOff",
                                                4,
                                                {},
                                                0,
                                                [](PrintPageSelection& s) {
                                                  // Leaves one page ticked, so that going back to
                                                  // "All" has something to clear. The result differs
                                                  // from a freshly opened "All", which shows every
                                                  // page ticked.
                                                  ChooseAndTick({2})(s);
                                                  s.ChooseAll();
                                                },
                                                Expected{Range::kAll, kNoneTicked}},
                                           Case{"AllAfterUntickingEverythingAllowsPrintingAgain",
                                                4,
                                                {},
                                                0,
                                                [](PrintPageSelection& s) {
                                                  // With no page ticked the actions are off at this
                                                  // point. Going back to "All" must turn them on again
                                                  // although the ticks stay empty, because "All"
                                                  // doesn't depend on them.
                                                  ChooseAndTick({})(s);
                                                  s.ChooseAll();
                                                },
                                                Expected{Range::kAll, kNoneTicked}},
                                           Case{"NothingTickedTurnsTheActionsOff",
                                                4,
                                                {},
                                                0,
                                                ChooseAndTick({}),
                                                Expected{Range::kSelectedPages, kNoneTicked, true, true, true, false}},
                                           Case{"OneTickTurnsTheActionsOnAgain",
                                                4,
                                                {},
                                                0,
                                                [](PrintPageSelection& s) {
                                                  ChooseAndTick({})(s);
                                                  // Index 2 is page 3, hence the third tick in the
                                                  // expected list. A single ticked page is enough to
                                                  // bring the actions back.
                                                  s.SetTicked(2, true);
                                                },
                                                Expected{Range::kSelectedPages,
                                                         {false, false, true, false},
                                                         true,
                                                         true,
                                                         true,
                                                         true}},
                                           Case{"SelectNoneThenSelectAll",
                                                4,
                                                {},
                                                0,
                                                [](PrintPageSelection& s) {
                                                  s.ChooseSelectedPages();
                                                  s.SelectNone();
                                                  // Checked here because SelectAll() turns the actions
                                                  // on again, and the comparison after the clicks
                                                  // would not see that they had been off.
                                                  EXPECT_FALSE(s.AreActionsEnabled());
                                                  s.SelectAll();
                                                },
                                                Expected{Range::kSelectedPages, kAllTicked, true, true, true, true}},
                                           Case{"PrintWithEveryPageTickedStoresNoSelection",
                                                4,
                                                {2},
                                                0,
                                                [](PrintPageSelection& s) {
                                                  // The job came with page 2 selected. Ticking all
                                                  // four and printing stores an empty selection, not
                                                  // the list 1 to 4, and so drops the earlier one; no
                                                  // page is flagged either.
                                                  s.SelectAll();
                                                  s.Print();
                                                },
                                                Expected{Range::kSelectedPages, kAllTicked, true, true, true,
                                                         true, kPrintContext::kModePrint, std::vector<std::size_t>{}, std::vector<std::size_t>{}}},
                                           Case{"PrintStoresTheTickedPagesAndFlagsTheOthers",
                                                6,
                                                {},
                                                0,
                                                [](PrintPageSelection& s) {
                                                  // Of six pages, 2 and 5 are stored as the selection
                                                  // and 1, 3, 4 and 6 are flagged not to print, so the
                                                  // two lists together cover each page once.
                                                  ChooseAndTick({2, 5})(s);
                                                  s.Print();
                                                },
                                                Expected{Range::kSelectedPages,
                                                         {false, true, false, false, true, false},
                                                         true,
                                                         true,
                                                         true,
                                                         true,
                                                         kPrintContext::kModePrint,
                                                         std::vector<std::size_t>{2, 5},
                                                         std::vector<std::size_t>{1, 3, 4, 6}}},
                                           Case{"CreatePdfStoresTheSelectionAndAsksForAPdf",
                                                6,
                                                {},
                                                0,
                                                [](PrintPageSelection& s) {
                                                  ChooseAndTick({2, 5})(s);
                                                  // Stores the same selection and flags as Print()
                                                  // does for these ticks; only the mode tells the job
                                                  // to make a PDF instead.
                                                  s.CreatePdf();
                                                },
                                                Expected{Range::kSelectedPages,
                                                         {false, true, false, false, true, false},
                                                         true,
                                                         true,
                                                         true,
                                                         true,
                                                         kPrintContext::kModePdf,
                                                         std::vector<std::size_t>{2, 5},
                                                         std::vector<std::size_t>{1, 3, 4, 6}}},
                                           Case{"PreviewStoresTheSelectionAndAsksForAPreview",
                                                4,
                                                {},
                                                0,
                                                [](PrintPageSelection& s) {
                                                  ChooseAndTick({4})(s);
                                                  // The mode has to be set here even though PageJob
                                                  // starts in kModePreview, because opening the dialog
                                                  // has already changed it to kModePrint.
                                                  s.Preview();
                                                },
                                                Expected{Range::kSelectedPages,
                                                         {false, false, false, true},
                                                         true,
                                                         true,
                                                         true,
                                                         true,
                                                         kPrintContext::kModePreview,
                                                         std::vector<std::size_t>{4},
                                                         std::vector<std::size_t>{1, 2, 3}}},
                                           Case{"PrintUnderAllStoresNothing",
                                                4,
                                                {},
                                                0,
                                                [](PrintPageSelection& s) { s.Print(); },
                                                Expected{Range::kAll, kAllTicked, false, true, false, true,
                                                         kPrintContext::kModePrint, std::vector<std::size_t>{},
                                                         std::vector<std::size_t>{}}}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(PrintPageSelection, ListsEachPageByItsDisplayLabelAndSkipsPagesTheWorkbookLacks)
{
  PageJob job(3, {2});
  // This property takes precedence over the page's name: the first row reads "Diagram" and not
  // "Page 1", while the other two pages fall back to their names.
  job.context.printWorkbook->Qry_DrawingById(job.Id(1))->SetProperty(18, "Diagram");
  // Read before the insertion below, because Id() looks up by position: afterwards Id(2) would
  // return the foreign id 4711.
  const DWORD second = job.Id(2);
  // The page list now holds page 1, 4711, page 2 and page 3. The unknown id gets no row and leaves
  // no gap, so page 2 is still the second item.
  job.context.pageIds.insert(job.context.pageIds.begin() + 1, 4711);
  PrintPageSelection selection(job.context);
  selection.Open();
  // Stops the test if the count is wrong, since the checks below index into the list.
  ASSERT_EQ(selection.Items().size(), 3u);
  EXPECT_EQ(selection.Items()[0].label, "Diagram");
  EXPECT_EQ(selection.Items()[1].label, "Page 2");
  // A row must carry its drawing's own id. A position in the page list would be off by one here,
  // because of the skipped entry.
  EXPECT_EQ(selection.Items()[1].drawingId, second);
  EXPECT_EQ(selection.Items()[2].label, "Page 3");
}

TEST(PrintPageSelection, PrintClearsTheFlagOfAChosenPageMarkedBefore)
{
  PageJob job(3);
  // Marks page 3 as not printing before the dialog opens, as an earlier choice could have left it.
  job.context.printWorkbook->Qry_DrawingById(job.Id(3))->SetFlag(1, ShapeFlag::kSuppressPrint, true);
  PrintPageSelection selection(job.context);
  selection.Open();
  ChooseAndTick({3})(selection);
  selection.Print();
  EXPECT_EQ(job.SelectedNumbers(), (std::vector<std::size_t>{3}));
  // Storing sets the flags both ways: chosen page 3 loses its mark, and pages 1 and 2 gain one. If
  // flags were only ever added, page 3 would be selected and suppressed at once.
  EXPECT_EQ(job.FlaggedNumbers(), (std::vector<std::size_t>{1, 2}));
}

TEST(PrintPageSelection, CancelLeavesTheJobAsItWasButTheMode)
{
  PageJob job(4, {1, 3});
  PrintPageSelection selection(job.context);
  selection.Open();
  // Unticks all rows in the dialog while the job still has pages 1 and 3 selected, so a change
  // that leaked into the job early would show in the checks below.
  selection.SelectNone();
  // Cancel stores nothing: the dialog only leaves.
  EXPECT_EQ(job.context.mode, kPrintContext::kModePrint);
  EXPECT_EQ(job.SelectedNumbers(), (std::vector<std::size_t>{1, 3}));
  EXPECT_TRUE(job.FlaggedNumbers().empty());
}

}  // namespace
}  // namespace print_page_selection_test
