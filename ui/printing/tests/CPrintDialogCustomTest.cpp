/*
 * Drives the real dialog over a small job of pages and checks both what its controls show and what
 * it leaves in the job. Helpers find the controls by the dialog's public identifiers; those that
 * play the user change a control and then send the matching event themselves. The first three
 * tests work on a dialog that is created but not shown, while the last one shows it modally and
 * lets a script of steps end it.
 */
#include "ui/printing/CPrintDialogCustom.h"

#include "tests/support/WxResourceEnvironment.h"
#include "ui/printing/tests/PageJobFixture.h"
#include "wx/tests/ModalScript.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/radiobut.h>

namespace print_dialog_custom_test {

// Registered during static initialisation, so it is in place before the tests run; googletest
// takes ownership of the environment. The variable exists only to make the call happen.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

using print_dialog_test::PageJob;
using Script = ModalScript<CPrintDialogCustom>;

wxCheckListBox& List(wxWindow& dialog)
{
  return *dynamic_cast<wxCheckListBox*>(dialog.FindWindow(CPrintDialogCustom::kPageList));
}

bool Chosen(wxWindow& dialog, int choice)
{
  return dynamic_cast<wxRadioButton*>(dialog.FindWindow(choice))->GetValue();
}

bool Enabled(wxWindow& dialog, int control)
{
  // Asks for the control's own state; IsEnabled would also be false when a parent is disabled.
  return dialog.FindWindow(control)->IsThisEnabled();
}

std::vector<bool> Ticks(wxWindow& dialog)
{
  std::vector<bool> ticks;
  for (unsigned index = 0; index < List(dialog).GetCount(); ++index)
    ticks.push_back(List(dialog).IsChecked(index));
  return ticks;
}

// The user's choice of a print range, as the dialog receives it.
void Choose(wxWindow& dialog, int choice)
{
  auto* button = dynamic_cast<wxRadioButton*>(dialog.FindWindow(choice));
  // Setting the value in code raises no event, so the one a click would send is built and
  // dispatched below.
  button->SetValue(true);
  wxCommandEvent event(wxEVT_RADIOBUTTON, choice);
  event.SetEventObject(button);
  event.SetInt(1);
  dialog.ProcessWindowEvent(event);
}

// The user's tick or untick of one page in the list.
void Tick(wxWindow& dialog, unsigned index, bool ticked)
{
  // The box changes before the event goes out, because the event carries just the index and the
  // new tick has to be read from the list.
  List(dialog).Check(index, ticked);
  wxCommandEvent event(wxEVT_CHECKLISTBOX, CPrintDialogCustom::kPageList);
  event.SetEventObject(&List(dialog));
  event.SetInt(static_cast<int>(index));
  dialog.ProcessWindowEvent(event);
}

// Pages 1 and 3 of four are chosen beforehand, so the dialog opens on "Selected Pages" with list
// indexes 0 and 2 ticked.
TEST(CPrintDialogCustomTest, ShowsTheJobsPagesAndTheTextsOfTheStringTable)
{
  PageJob job(4, {1, 3});
  wxWindow* parent = nullptr;
  CPrintDialogCustom dialog(job.context);
  ASSERT_TRUE(dialog.Create(parent));
  EXPECT_EQ(List(dialog).GetCount(), 4u);
  EXPECT_EQ(List(dialog).GetString(2), "Page 3");
  EXPECT_EQ(Ticks(dialog), (std::vector<bool>{true, false, true, false}));
  EXPECT_TRUE(Chosen(dialog, CPrintDialogCustom::kSelectedPagesChoice));
  EXPECT_FALSE(Chosen(dialog, CPrintDialogCustom::kAllChoice));
  EXPECT_TRUE(Enabled(dialog, CPrintDialogCustom::kPageList));
  EXPECT_EQ(dialog.FindWindow(CPrintDialogCustom::kSelectedPagesChoice)->GetLabel(), "Selected Pages");
  EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetLabel(), "Print");
  EXPECT_EQ(dialog.FindWindow(CPrintDialogCustom::kPdfButton)->GetLabel(), "Create PDF");
  EXPECT_EQ(dialog.FindWindow(CPrintDialogCustom::kPreviewButton)->GetLabel(), "Preview");
  EXPECT_EQ(dialog.FindWindow(CPrintDialogCustom::kSelectAllButton)->GetLabel(), "Select All");
  EXPECT_EQ(dialog.FindWindow(CPrintDialogCustom::kSelectNoneButton)->GetLabel(), "Select None");
  EXPECT_EQ(job.context.mode, kPrintContext::kModePrint) << "the mode goes back to print on opening";
}

TEST(CPrintDialogCustomTest, TheControlsFollowTheRangeAndTheTicks)
{
  PageJob job(3);
  CPrintDialogCustom dialog(job.context);
  ASSERT_TRUE(dialog.Create(nullptr));
  EXPECT_TRUE(Chosen(dialog, CPrintDialogCustom::kAllChoice));
  EXPECT_FALSE(Enabled(dialog, CPrintDialogCustom::kPageList));
  EXPECT_FALSE(Enabled(dialog, CPrintDialogCustom::kSelectAllButton));

  Choose(dialog, CPrintDialogCustom::kSelectedPagesChoice);
  EXPECT_TRUE(Enabled(dialog, CPrintDialogCustom::kPageList));
  EXPECT_TRUE(Enabled(dialog, CPrintDialogCustom::kSelectNoneButton));
  EXPECT_EQ(Ticks(dialog), (std::vector<bool>{true, true, true}));

  Press(dialog, CPrintDialogCustom::kSelectNoneButton);
  EXPECT_EQ(Ticks(dialog), (std::vector<bool>{false, false, false}));
  for (const int action :
       {static_cast<int>(wxID_OK), CPrintDialogCustom::kPdfButton, CPrintDialogCustom::kPreviewButton})
    EXPECT_FALSE(Enabled(dialog, action)) << action;
  // One ticked page is enough to make the actions available again.
  Tick(dialog, 1, true);
  EXPECT_TRUE(Enabled(dialog, wxID_OK));
  EXPECT_TRUE(Enabled(dialog, CPrintDialogCustom::kPdfButton));

  Choose(dialog, CPrintDialogCustom::kAllChoice);
  // "All" clears the ticks yet leaves Print enabled, because ticks count only while the list is
  // on.
  EXPECT_EQ(Ticks(dialog), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(Enabled(dialog, CPrintDialogCustom::kPageList));
  EXPECT_FALSE(Enabled(dialog, CPrintDialogCustom::kSelectAllButton));
  EXPECT_TRUE(Enabled(dialog, wxID_OK));
}

// A lasso print ticks every page but keeps the list's buttons and the "Selected Pages" choice off.
TEST(CPrintDialogCustomTest, ALassoPrintOffersNoPageChoice)
{
  PageJob job(3, {}, 12);
  CPrintDialogCustom dialog(job.context);
  ASSERT_TRUE(dialog.Create(nullptr));
  EXPECT_FALSE(Enabled(dialog, CPrintDialogCustom::kSelectedPagesChoice));
  EXPECT_EQ(Ticks(dialog), (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(Enabled(dialog, CPrintDialogCustom::kSelectAllButton));
  EXPECT_FALSE(Enabled(dialog, CPrintDialogCustom::kSelectNoneButton));
}

// How the dialog ends for each way out, and what the job then holds.
TEST(CPrintDialogCustomTest, EachWayOutEndsTheDialogAndWritesTheJob)
{
  // Create PDF and Preview return the same code as Cancel, so the job's mode is what tells them
  // apart. Cancel expects no selection, since ticks stay in the dialog until one of the other ways
  // out stores them.
  const struct {
    const char* name;
    int button;
    int returned;
    int mode;
    std::vector<std::size_t> selected;
  } cases[] = {
      {"Print", wxID_OK, wxID_OK, kPrintContext::kModePrint, {2, 5}},
      {"Create PDF", CPrintDialogCustom::kPdfButton, wxID_CANCEL, kPrintContext::kModePdf, {2, 5}},
      {"Preview", CPrintDialogCustom::kPreviewButton, wxID_CANCEL, kPrintContext::kModePreview, {2, 5}},
      {"Cancel", wxID_CANCEL, wxID_CANCEL, kPrintContext::kModePrint, {}},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh job, because the ways out write the selection, mode and page flags
    // into it.
    PageJob job(5);
    CPrintDialogCustom dialog(job.context);
    ASSERT_TRUE(dialog.Create(nullptr)) << c.name;
    // Set up before ShowModal, which returns only once the dialog ends; the last step therefore
    // presses a button.
    const Script script({[](CPrintDialogCustom& shown) { Choose(shown, CPrintDialogCustom::kSelectedPagesChoice); },
                         [](CPrintDialogCustom& shown) {
                           // Choosing the range has ticked all five pages, so every index is set:
                           // 1 and 4 stay ticked, which are pages 2 and 5.
                           for (unsigned index = 0; index < 5; ++index)
                             Tick(shown, index, index == 1 || index == 4);
                         },
                         [&c](CPrintDialogCustom& shown) { Press(shown, c.button); }});
    EXPECT_EQ(dialog.ShowModal(), c.returned) << c.name;
    EXPECT_EQ(script.StepsPlayed(), 3u) << c.name;
    EXPECT_EQ(job.context.mode, c.mode) << c.name;
    EXPECT_EQ(job.SelectedNumbers(), c.selected) << c.name;
    // The flag marks pages left out: with 2 and 5 chosen from five, pages 1, 3 and 4 carry it. A
    // cancelled dialog flags none.
    const std::vector<std::size_t> flagged =
        c.selected.empty() ? std::vector<std::size_t>() : std::vector<std::size_t>{1, 3, 4};
    EXPECT_EQ(job.FlaggedNumbers(), flagged) << c.name;
  }
}

}  // namespace
}  // namespace print_dialog_custom_test
