/*
 * Runs a property sheet with pages that write down each call they get, and checks its two looks,
 * page changes, OK and button row. The look, the categories and the pages are set before
 * CreateSheet, which builds the book and activates the first page. The pages and their shared
 * event list belong to the fixture, so they outlive the sheet and can be asked what happened in
 * which order. A page's window is made when the page is first shown, so a null window also tells
 * that a page was never visited.
 */
#include "core/ui/CMFCPropertySheet.h"

#include "tests/support/DispatchUntil.h"
#include "wx/WxRuntime.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/treebook.h>

namespace {

// A page with one text field that says what happened to it and may refuse to be left.
class FieldPage : public CMFCPropertyPage {
public:
  FieldPage(std::string caption, std::vector<std::string>& events) : CMFCPropertyPage(caption), m_events(events) {}

  bool OnSetActive() override
  {
    m_events.push_back("set " + GetCaption());
    return true;
  }
  // The call is recorded even when the page refuses, so the event list shows each attempt to leave
  // and not just those that succeeded.
  bool OnKillActive() override
  {
    m_events.push_back("kill " + GetCaption());
    return !refuse;
  }
  void OnOK() override { m_events.push_back("ok " + GetCaption()); }

  // Stays null until the sheet shows the page for the first time and CreatePageWindow runs.
  wxTextCtrl* field = nullptr;
  bool refuse = false;

protected:
  wxWindow* CreatePageWindow(wxWindow* parent) override
  {
    auto* panel = new wxPanel(parent);
    field = new wxTextCtrl(panel, wxID_ANY);
    return panel;
  }

private:
  // A reference to the fixture's list, which must live longer than the page.
  std::vector<std::string>& m_events;
};

class CMFCPropertySheetTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    std::string error;
    ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
  }
  void TearDown() override
  {
    // Not each test gets as far as making a sheet. The sheet is destroyed while the pages still
    // exist, because it holds pointers to them.
    if (m_sheet != nullptr)
      m_sheet->Destroy();
    DispatchPendingEvents();
  }

  // Declared before the pages, which keep a reference to it: members are built in this order and
  // destroyed in reverse.
  std::vector<std::string> m_events;
  FieldPage m_first{"First", m_events};
  FieldPage m_second{"Second", m_events};
  FieldPage m_third{"Third", m_events};
  CMFCPropertySheet* m_sheet = nullptr;
};

TEST_F(CMFCPropertySheetTest, TreeLookGroupsPagesUnderCategoriesAndShowsTheFirstChildOfACategory)
{
  m_sheet = new CMFCPropertySheet("Sheet");
  m_sheet->SetLook(CMFCPropertySheet::Look::kTree, 150);
  const CMFCPropertySheet::Category one = m_sheet->AddTreeCategory("One");
  const CMFCPropertySheet::Category two = m_sheet->AddTreeCategory("Two");
  // Category "Two" gets its page before "One" gets any, so the checks below show that the order of
  // the categories counts and not the order of the calls.
  m_sheet->AddPageToTree(two, &m_third);
  m_sheet->AddPageToTree(one, &m_first);
  m_sheet->AddPageToTree(one, &m_second);
  ASSERT_TRUE(m_sheet->CreateSheet(nullptr));
  ASSERT_NE(dynamic_cast<wxTreebook*>(m_sheet->GetBook()), nullptr);
  EXPECT_NE(m_sheet->GetNavigationTree(), nullptr);
  // Shown order: a category, then its pages.
  EXPECT_EQ(m_sheet->GetPage(0), &m_first);
  EXPECT_EQ(m_sheet->GetPage(1), &m_second);
  EXPECT_EQ(m_sheet->GetPage(2), &m_third);
  EXPECT_EQ(m_sheet->GetPageCategory(2), "Two");
  EXPECT_EQ(m_sheet->GetActivePage(), &m_first);
  // The node of "Two" stands at book index 3 (One, First, Second, Two, Third).
  m_sheet->GetBook()->SetSelection(3);
  // The step from the category node to its first page may come with a later event, so the test
  // waits for it instead of asking at once.
  EXPECT_TRUE(DispatchUntil([&] { return m_sheet->GetActivePage() == &m_third; }));
  EXPECT_NE(m_third.GetWindow(), nullptr);
}

TEST_F(CMFCPropertySheetTest, TabLookShowsEveryPageAsATabAndMakesWindowsOnFirstShowing)
{
  m_sheet = new CMFCPropertySheet("Sheet");
  m_sheet->AddPage(&m_first);
  m_sheet->AddPage(&m_second);
  ASSERT_TRUE(m_sheet->CreateSheet(nullptr));
  ASSERT_NE(dynamic_cast<wxNotebook*>(m_sheet->GetBook()), nullptr);
  EXPECT_EQ(m_sheet->GetBook()->GetPageCount(), 2u);
  EXPECT_EQ(m_sheet->GetNavigationTree(), nullptr);
  EXPECT_NE(m_first.GetWindow(), nullptr);
  EXPECT_EQ(m_second.GetWindow(), nullptr);
  EXPECT_TRUE(m_sheet->SetActivePage(1));
  EXPECT_NE(m_second.GetWindow(), nullptr);
  // The old page is left before the new one is activated. The list is compared as a whole, so an
  // extra or repeated call would fail too.
  EXPECT_EQ(m_events, (std::vector<std::string>{"set First", "kill First", "set Second"}));
}

TEST_F(CMFCPropertySheetTest, APageThatRefusesToBeLeftKeepsTheSelectionAndTheFocus)
{
  m_sheet = new CMFCPropertySheet("Sheet");
  m_sheet->SetLook(CMFCPropertySheet::Look::kTree, 150);
  m_sheet->AddPage(&m_first);
  m_sheet->AddPage(&m_second);
  ASSERT_TRUE(m_sheet->CreateSheet(nullptr));
  m_sheet->Show();
  m_first.field->SetFocus();
  // A display may not give the window the focus at all. The result is kept, and the focus check
  // below runs only where the focus really arrived.
  const bool focused = DispatchUntil([&] { return wxWindow::FindFocus() == m_first.field; });
  m_first.refuse = true;
  EXPECT_FALSE(m_sheet->SetActivePage(1));
  DispatchPendingEvents();
  EXPECT_EQ(m_sheet->GetActivePage(), &m_first);
  EXPECT_EQ(m_sheet->GetBook()->GetSelection(), 0);
  // The refusal comes before the new page is shown, so its window was never made.
  EXPECT_EQ(m_second.GetWindow(), nullptr);
  if (focused) {
    EXPECT_EQ(wxWindow::FindFocus(), m_first.field);
  }
  // OK is refused too: no page hears of it.
  m_sheet->PressOk();
  EXPECT_EQ(std::count(m_events.begin(), m_events.end(), "ok First"), 0);
  m_first.refuse = false;
  m_sheet->PressOk();
  EXPECT_EQ(std::count(m_events.begin(), m_events.end(), "ok First"), 1);
  EXPECT_EQ(m_sheet->GetReturnCode(), wxID_OK);
}

TEST_F(CMFCPropertySheetTest, TheButtonRowHidesMovesAndRenamesButtonsAndRestoresThem)
{
  m_sheet = new CMFCPropertySheet("Sheet");
  m_sheet->AddPage(&m_first);
  ASSERT_TRUE(m_sheet->CreateSheet(nullptr));
  m_sheet->Show();
  using S = CMFCPropertySheet;
  // Reads the position anew at each call, so the same expression gives the place before and after
  // a move.
  const auto x = [this](S::Button button) { return m_sheet->GetButton(button)->GetPosition().x; };
  const int cancelPlace = x(S::kCancelButton);
  const int helpPlace = x(S::kHelpButton);
  // The test needs Cancel to start left of Help, otherwise the move would show nothing.
  ASSERT_LT(cancelPlace, helpPlace);
  // What a wizard does: Cancel becomes "Close" in Help's place, Apply and Help go.
  m_sheet->ShowButton(S::kApplyButton, false);
  m_sheet->MoveButtonToPlaceOf(S::kCancelButton, S::kHelpButton);
  m_sheet->SetButtonCaption(S::kCancelButton, "Close");
  m_sheet->ShowButton(S::kHelpButton, false);
  EXPECT_FALSE(m_sheet->GetButton(S::kApplyButton)->IsShown());
  EXPECT_FALSE(m_sheet->GetButton(S::kHelpButton)->IsShown());
  EXPECT_EQ(m_sheet->GetButton(S::kCancelButton)->GetLabel(), "Close");
  // Only the order is checked here, not an exact place, because the row is laid out with two
  // buttons hidden.
  EXPECT_GT(x(S::kCancelButton), x(S::kOkButton));
  // Restored: both buttons back in their own places.
  m_sheet->ShowButton(S::kApplyButton, true);
  m_sheet->ShowButton(S::kHelpButton, true);
  // The same call as above, made a second time: it must undo the first move, as the two positions
  // checked below show.
  m_sheet->MoveButtonToPlaceOf(S::kCancelButton, S::kHelpButton);
  m_sheet->SetButtonCaption(S::kCancelButton, "Cancel");
  EXPECT_EQ(x(S::kCancelButton), cancelPlace);
  EXPECT_EQ(x(S::kHelpButton), helpPlace);
  m_sheet->EnableButton(S::kOkButton, false);
  EXPECT_FALSE(m_sheet->GetButton(S::kOkButton)->IsEnabled());
}

}  // namespace
