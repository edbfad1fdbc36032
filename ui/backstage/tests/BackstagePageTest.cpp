/*
 * Exercises a backstage page that pairs a list of targets with sub-dialogs: its pixel layout,
 * selection handling, refilling on activation, file prompt and command button. TestPage supplies
 * two targets and two sub-dialogs and records every target change, while the fixture creates it in
 * a frame that notes the commands reaching it. Selecting an entry in code does not by itself tell
 * the page, so the tests call SetSelection first and OnTargetSelChange after it. The count of
 * living targets is one static number shared by all tests, which the fixture sets back before it
 * makes its page.
 */
#include "core/base/Log.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/documents/CDocManagerEx.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "ui/backstage/BackstagePageAdapter.h"
#include "ui/backstage/BackstagePageHasTargetsBase.h"
#include "ui/backstage/BackstagePageLayout.h"
#include "ui/backstage/BackstagePageSubDialog.h"
#include "ui/backstage/tests/BackstageTestSupport.h"
#include "ui/controls/OwnerDrawnButton.h"
#include "xtp/XtpBackstageView.h"
#include "xtp/XtpRibbonBar.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stattext.h>

namespace backstage_test {
namespace {

// A dialog unit rectangle in pixels for base units (x, y): a quarter of the width and an eighth of
// the height per unit, truncated.
RECT DialogRect(int x, int y, int width, int height, int baseX, int baseY)
{
  // Far edges are scaled from the sum of position and size, then truncated once: for base 13, the
  // bottom is (44 + 207) * 13 / 8 = 407.875, which becomes 407.
  return RECT{x * baseX / 4, y * baseY / 8, (x + width) * baseX / 4, (y + height) * baseY / 8};
}

// Pure arithmetic, no window needed. The title sits at the list's left edge and at half that value
// from the top, the line starts at the list's right edge, the sub-title lies 36 pixels right of
// that edge, and the sub-dialog area begins 18 pixels under the sub-title and runs to the client's
// corner. For base units 6 by 13: 33 / 2 = 16, 321 + 36 = 357 and 71 + 56 + 18 = 145.
TEST(BackstagePageLayoutTest, EverythingIsPlacedAgainstTheList)
{
  struct Case {
    const char* name;
    int baseX;
    int baseY;
    // Zero in the last case, where the sub-dialog area starts at 71 + 0 + 18 = 89.
    int subTitleHeight;
    SIZE client;
    // In order: title, line, sub-title, sub-dialog area. The rectangles hold left, top, right and
    // bottom edges, not sizes.
    BackstagePageLayout expected;
  } const cases[] = {
      // List (33, 71) to (321, 407).
      {"base units 6 by 13",
       6,
       13,
       56,
       {1000, 600},
       {{33, 16}, {321, 71, 322, 407}, {357, 71}, {357, 71 + 56 + 18, 1000, 600}}},
      // List (44, 88) to (428, 502).
      {"base units 8 by 16",
       8,
       16,
       40,
       {1200, 700},
       {{44, 22}, {428, 88, 429, 502}, {464, 88}, {464, 88 + 40 + 18, 1200, 700}}},
      // List (38, 71) to (374, 407): the title's y rounds down.
      {"odd left edge", 7, 13, 0, {900, 500}, {{38, 19}, {374, 71, 375, 407}, {410, 71}, {410, 89, 900, 500}}},
  };
  for (const Case& c : cases) {
    const RECT list = DialogRect(22, 44, 192, 207, c.baseX, c.baseY);
    const BackstagePageLayout layout = LayOutBackstagePage(list, 1, c.subTitleHeight, c.client);
    const BackstagePageLayout& e = c.expected;
    EXPECT_EQ(layout.title.x, e.title.x) << c.name;
    EXPECT_EQ(layout.title.y, e.title.y) << c.name;
    EXPECT_EQ(layout.line.left, e.line.left) << c.name;
    EXPECT_EQ(layout.line.top, e.line.top) << c.name;
    EXPECT_EQ(layout.line.bottom - layout.line.top, e.line.bottom - e.line.top) << c.name;
    EXPECT_EQ(layout.subTitle.x, e.subTitle.x) << c.name;
    EXPECT_EQ(layout.subTitle.y, e.subTitle.y) << c.name;
    EXPECT_EQ(layout.subDialogArea.left, e.subDialogArea.left) << c.name;
    EXPECT_EQ(layout.subDialogArea.top, e.subDialogArea.top) << c.name;
    EXPECT_EQ(layout.subDialogArea.right, e.subDialogArea.right) << c.name;
    EXPECT_EQ(layout.subDialogArea.bottom, e.subDialogArea.bottom) << c.name;
  }
}

// The sub-dialog a target shows: the target's value picks it.
class ValueTarget : public CountingTarget {};

// A page of the Export layout with two targets (values 0 and 1), each with a sub-dialog of its own.
class TestPage : public BackstagePageHasTargetsBase {
public:
  // The fixed metrics go in before the page is created, so that label heights, and the positions
  // derived from them, do not hang on the fonts of the machine.
  TestPage() : BackstagePageHasTargetsBase(807) { SetLabelTextMeasurer(FixedMetrics()); }

  // Creation ends with the first target selected and OnTargetChanged called for it. That method
  // uses both sub-dialog pointers, so they have to be set before InitializePage brings in the
  // targets.
  bool OnInitPage() override
  {
    if (!BackstagePageHasTargetsBase::OnInitPage())
      return false;
    first = InitializeSubDialog(std::make_unique<BackstagePageSimpleCommandSubDialog>(), 177);
    second = InitializeSubDialog(std::make_unique<BackstagePageSimpleCommandSubDialog>(), 177);
    // The items are locals that end with this function, while the targets made with new live on
    // behind the list's entries until those are cleared.
    const BackstageListBoxItemLarge pdf(145, "PDF", new CountingTarget, 0);
    const BackstageListBoxItemLarge slides(145, "Presentation", new CountingTarget, 1);
    // The null in the middle is deliberate: it must be stepped over, which puts the second target
    // at index 1, not 2.
    return InitializePage("Export", "PDF", {&pdf, nullptr, &slides});
  }
  // Value 0 picks the first sub-dialog and any other value the second. Every call is recorded,
  // even when the title is the same as before.
  void OnTargetChanged(BackstageListBoxItem& item) override
  {
    changes.push_back(item.GetTitle());
    GetSubTitleLabel()->SetText(item.GetTitle());
    ShowSubDialog(item.GetValue() == 0 ? first : second);
  }
  // The result tells the activation whether the list was refilled: 0 leaves list and selection
  // alone, 1 makes it select the first entry and report it. Calls are counted before the early
  // return, so a test sees them even when nothing is refilled.
  int PopulateTargets() override
  {
    ++populated;
    if (!populate)
      return 0;
    // Without this the new entry would join the two old ones, and their targets would stay alive.
    ClearTargets();
    GetTargetList()->AddItem(BackstageListBoxItemSmall(145, "Fresh", new CountingTarget, 1), -1);
    return 1;
  }

  using BackstagePageHasTargetsBase::InitializeSubDialog;

  // Plain pointers to sub-dialogs whose ownership went to InitializeSubDialog; null until
  // OnInitPage has run.
  BackstagePageSubDialog* first = nullptr;
  BackstagePageSubDialog* second = nullptr;
  std::vector<std::string> changes;
  bool populate = false;
  int populated = 0;
};

class BackstagePageTest : public ::testing::Test {
protected:
  BackstagePageTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "page", wxDefaultPosition, wxSize(1100, 700)))
  {
    // Must come before the page is made, since a count left by an earlier test would spoil every
    // later comparison.
    CountingTarget::s_alive = 0;
    // Only kHandled is consumed. Skipping the rest leaves those commands unhandled, which is what
    // makes SendCommand return false for them.
    m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
      if (event.GetId() == kHandled)
        m_commands.push_back(event.GetId());
      else
        event.Skip();
    });
    m_page = new TestPage;
    // ASSERT_TRUE cannot be used in a constructor, so the result is kept for the tests to check
    // first.
    m_created = m_page->CreatePage(m_frame);
    m_page->SetSize(0, 0, 1000, 600);
  }
  ~BackstagePageTest() override
  {
    // Destroying a top-level window only schedules its deletion. The idle pass carries it out, so
    // that frame and page are gone before the next test starts.
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
  }

  static constexpr int kHandled = static_cast<int>(Commands::kCreatePdf);
  wxFrame* m_frame;
  TestPage* m_page;
  bool m_created = false;
  std::vector<int> m_commands;
};

TEST_F(BackstagePageTest, InitialisingFillsTheListAndShowsTheFirstTarget)
{
  ASSERT_TRUE(m_created);
  BackstageListBox* list = m_page->GetTargetList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Count(), 2) << "the null item is left out";
  EXPECT_EQ(list->GetItem(0)->GetTitle(), "PDF");
  EXPECT_EQ(list->GetItem(1)->GetTitle(), "Presentation");
  EXPECT_EQ(list->GetSelection(), 0);
  // Exactly one change: creation reports the selected target, not each entry added.
  EXPECT_EQ(m_page->changes, (std::vector<std::string>{"PDF"}));
  EXPECT_EQ(m_page->GetSubDialogs(), (std::vector<BackstagePageSubDialog*>{m_page->first, m_page->second}));
  EXPECT_TRUE(m_page->first->IsShown());
  EXPECT_FALSE(m_page->second->IsShown());
  EXPECT_EQ(CountingTarget::s_alive, 2);
}

TEST_F(BackstagePageTest, TheLayoutFollowsTheListsRectangle)
{
  ASSERT_TRUE(m_created);
  // The layout puts the list at (22, 44) dialog units, 192 by 207.
  const wxRect list = m_page->GetTargetList()->GetRect();
  EXPECT_EQ(list.GetTopLeft(), m_page->ConvertDialogToPixels(wxPoint(22, 44)));
  EXPECT_EQ(list.GetSize(), m_page->ConvertDialogToPixels(wxSize(192, 207)));
  // wxRect's right and bottom are the last pixels inside, so one is added to get the edge just
  // past the list.
  const int right = list.GetRight() + 1;
  const int bottom = list.GetBottom() + 1;

  EXPECT_EQ(m_page->GetTitleLabel()->GetPosition(), wxPoint(list.x, list.x / 2));
  EXPECT_EQ(m_page->GetSeparatorLine()->GetRect(), wxRect(right, list.y, 1, bottom - list.y));
  EXPECT_EQ(m_page->GetSubTitleLabel()->GetPosition(), wxPoint(right + 36, list.y));
  const int top = m_page->GetSubTitleLabel()->GetRect().GetBottom() + 1 + 18;
  const wxSize client = m_page->GetClientSize();
  // Hidden sub-dialogs are placed as well, so the second one has the same rectangle while only the
  // first is shown.
  for (BackstagePageSubDialog* dialog : m_page->GetSubDialogs())
    EXPECT_EQ(dialog->GetRect(), wxRect(right + 36, top, client.x - right - 36, client.y - top));

  // A longer sub-title keeps the sub-dialogs 18 pixels below it.
  m_page->GetTargetList()->SetSelection(1);
  m_page->OnTargetSelChange();
  // Read again because the label now holds another text and may have another height.
  const int newTop = m_page->GetSubTitleLabel()->GetRect().GetBottom() + 1 + 18;
  EXPECT_EQ(m_page->second->GetPosition(), wxPoint(right + 36, newTop));
}

TEST_F(BackstagePageTest, NothingMovesWithoutAList)
{
  // Constructed but never created, so it has no list. Each method then has to return its "nothing
  // done" value instead of touching a window.
  TestPage page;
  EXPECT_EQ(page.RecalcLayout(), 0);
  EXPECT_EQ(page.OnTargetSelChange(), -1);
  EXPECT_FALSE(page.ClearTargets());
}

// The steps build on each other, so their order matters. The count starts at 1 from creation:
// choosing the second target makes it 2, choosing it again still counts and makes it 3. With no
// selection the handler returns -1, reports nothing and leaves the last sub-dialog showing.
TEST_F(BackstagePageTest, ChoosingTargetsShowsTheirSubDialogs)
{
  ASSERT_TRUE(m_created);
  BackstageListBox* list = m_page->GetTargetList();
  struct Step {
    const char* name;
    int selection;
    bool firstShown;
    std::size_t changes;
  } const steps[] = {
      {"the second", 1, false, 2},
      {"the second again", 1, false, 3},
      {"the first", 0, true, 4},
      {"none", wxNOT_FOUND, true, 4},
  };
  for (const Step& step : steps) {
    list->SetSelection(step.selection);
    EXPECT_EQ(m_page->OnTargetSelChange(), step.selection == wxNOT_FOUND ? -1 : 0) << step.name;
    EXPECT_EQ(m_page->first->IsShown(), step.firstShown) << step.name;
    EXPECT_EQ(m_page->second->IsShown(), !step.firstShown) << step.name;
    EXPECT_EQ(m_page->changes.size(), step.changes) << step.name;
  }
}

TEST_F(BackstagePageTest, ASubDialogIsRegisteredOnceAndAFailureIsLogged)
{
  ASSERT_TRUE(m_created);
  // Capturing starts after the page exists, so only messages of the failing call below are
  // counted.
  LogCapture log;
  EXPECT_EQ(m_page->InitializeSubDialog(std::make_unique<BackstagePageSimpleCommandSubDialog>(), 99999), nullptr);
  EXPECT_EQ(m_page->GetSubDialogs().size(), 2u);
  const std::vector<std::string> errors = LogMessages(log.Text(), LogSeverityTag(kLogError));
  ASSERT_EQ(errors.size(), 1u);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test. The error detail between prefix and closing bracket is left open.
  EXPECT_EQ(errors[0].rfind("Failed to create dialog! Error: ", 0), 0u) << errors[0];
  EXPECT_EQ(errors[0].back(), ')');
}

TEST_F(BackstagePageTest, ActivationRefillsTheListOnlyWhenThePageDoes)
{
  ASSERT_TRUE(m_created);
  m_page->GetTargetList()->SetSelection(1);
  // The page returns 0 from PopulateTargets here, so the selection stays at 1 and the only
  // recorded change is the one from creation.
  EXPECT_TRUE(m_page->OnSetActive());
  EXPECT_EQ(m_page->populated, 1);
  EXPECT_EQ(m_page->GetTargetList()->GetSelection(), 1) << "the base activation keeps the list";
  EXPECT_EQ(m_page->changes.size(), 1u);

  m_page->populate = true;
  EXPECT_TRUE(m_page->OnSetActive());
  EXPECT_EQ(m_page->GetTargetList()->Count(), 1);
  EXPECT_EQ(m_page->GetTargetList()->GetSelection(), 0);
  EXPECT_EQ(m_page->changes.back(), "Fresh");
  // Two targets from creation, less two cleared, plus the new one.
  EXPECT_EQ(CountingTarget::s_alive, 1) << "the old targets are freed";
}

TEST_F(BackstagePageTest, ClearingFreesEveryTargetAndEntry)
{
  ASSERT_TRUE(m_created);
  // The result says whether there was anything to clear, hence true now and false for the second
  // call below.
  EXPECT_TRUE(m_page->ClearTargets());
  EXPECT_EQ(m_page->GetTargetList()->Count(), 0);
  EXPECT_EQ(CountingTarget::s_alive, 0);
  EXPECT_FALSE(m_page->ClearTargets()) << "an empty list";
}

TEST_F(BackstagePageTest, TheFilePromptGetsTheTitleOfItsKindAndTheFlag)
{
  struct Call {
    std::string name;
    UINT titleId;
    DWORD flags;
    bool open;
    ICasebookDocTemplate* docTemplate;
  };
  std::vector<Call> calls;
  m_page->SetFileNamePrompt(
      [&](std::string& name, UINT titleId, DWORD flags, bool open, ICasebookDocTemplate* docTemplate) {
        // Recorded before the name is overwritten, so the call keeps the text that came in.
        calls.push_back({name, titleId, flags, open, docTemplate});
        name = "/tmp/chosen.kvd";
        // Accepts the save prompt and refuses the open one, so both results are seen to pass
        // through PromptFileName.
        return !open;
      });
  std::string name = "Case";
  EXPECT_TRUE(m_page->PromptFileName(name, false));
  EXPECT_EQ(name, "/tmp/chosen.kvd");
  std::string other = "x";
  EXPECT_FALSE(m_page->PromptFileName(other, true));
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].name, "Case");
  EXPECT_EQ(calls[0].titleId, kStrSaveFileTitle);
  EXPECT_EQ(calls[1].titleId, kStrOpenFileTitle);
  for (const Call& call : calls) {
    EXPECT_EQ(call.flags, 0x1000u);
    EXPECT_EQ(call.docTemplate, nullptr);
  }
  EXPECT_FALSE(calls[0].open);
  EXPECT_TRUE(calls[1].open);
}

TEST_F(BackstagePageTest, TheCommandSubDialogSendsItsCommandToTheFrame)
{
  ASSERT_TRUE(m_created);
  // The cast holds because OnInitPage makes this sub-dialog with exactly that class.
  auto* dialog = static_cast<BackstagePageSimpleCommandSubDialog*>(m_page->first);
  ASSERT_NE(dialog->GetDescriptionText(), nullptr);
  EXPECT_EQ(dialog->GetDescriptionText()->GetForegroundColour(), wxColour(127, 127, 127));
  EXPECT_EQ(dialog->GetBackgroundColour(), *wxWHITE);
  ASSERT_NE(dialog->GetCommandButton(), nullptr);
  EXPECT_FALSE(dialog->GetCommandButton()->HasIcon());
  dialog->SetIcon(145);
  EXPECT_EQ(dialog->GetIconId(), 145u);
  EXPECT_TRUE(dialog->GetCommandButton()->HasIcon());
  // An empty bundle takes the icon away again.
  dialog->SetIcon(wxBitmapBundle());
  EXPECT_FALSE(dialog->GetCommandButton()->HasIcon());

  dialog->SetCommandId(kHandled);
  dialog->GetCommandButton()->Click();
  EXPECT_EQ(m_commands, (std::vector<int>{kHandled})) << "sent at once, before the click returns";
  EXPECT_TRUE(dialog->SendCommand());
  dialog->SetCommandId(static_cast<int>(Commands::kCreatePresentation));
  // The frame's handler skips this command, so the count below stays at 2: one from the click, one
  // from the first SendCommand.
  EXPECT_FALSE(dialog->SendCommand()) << "nobody handled it";
  EXPECT_EQ(m_commands.size(), 2u);
}

// A page whose layout does not exist.
class MissingLayoutPage : public BackstagePageHasTargetsBase {
public:
  MissingLayoutPage() : BackstagePageHasTargetsBase(99999) {}
};

TEST_F(BackstagePageTest, TheFrameMakesThePageThroughItsPartAndTheViewActivatesIt)
{
  auto* ribbon = new XtpRibbonBar(m_frame, "Ribbon Bar", 12);
  auto* backstage = new XtpBackstageView(m_frame, 12, true);
  ribbon->SetBackstage(backstage);

  // A failed creation must leave the adapter with neither window nor page.
  BackstagePageAdapter missing(std::make_unique<MissingLayoutPage>());
  EXPECT_FALSE(missing.Create(m_frame, *backstage));
  EXPECT_EQ(missing.Window(), nullptr);
  EXPECT_EQ(missing.Page(), nullptr);

  auto owned = std::make_unique<TestPage>();
  // Taken before the move, which leaves the unique_ptr empty.
  TestPage* page = owned.get();
  BackstagePageAdapter adapter(std::move(owned));
  ASSERT_TRUE(adapter.Create(m_frame, *backstage));
  EXPECT_EQ(adapter.Window(), page);
  EXPECT_EQ(page->GetBackstageView(), backstage);
  backstage->AddTab(adapter.Window(), 8068, "Export");

  // Creating the page and adding its tab must not populate it: the count of 1 below comes from
  // opening the view alone.
  page->populate = true;
  ribbon->ShowBackstage(true);
  EXPECT_EQ(page->populated, 1) << "opening the view activates the page";
  EXPECT_EQ(page->GetTargetList()->GetItem(0)->GetTitle(), "Fresh");
  page->CloseBackstage();
  EXPECT_FALSE(ribbon->IsBackstageShown());
  ribbon->ShowBackstage(true);
  EXPECT_EQ(page->populated, 2) << "and again after it was closed";
}

}  // namespace
}  // namespace backstage_test
