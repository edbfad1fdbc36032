/*
 * Plays the spell check dialog as a user meets it: the fixture starts a manager over test
 * dictionaries, puts a spell-checking edit in a frame, and F7 in that edit opens the dialog
 * modally. The steps given to the script run while the dialog is open, so they can read the edit
 * at that moment; the checks after PressF7 see what is left once it has closed. The dialog slot is
 * shared by the whole process, so the fixture puts back the runner it found.
 */
#include "spell/ui/CSpellCheckDlg.h"

#include "core/app/CAppCommon.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/ui/CSpellEditCtrl.h"
#include "core/ui/SpellDialogSlot.h"
#include "spell/ui/SpellWindowsInstall.h"
#include "spell/ui/tests/SpellCheckFakes.h"
#include "tests/support/DispatchUntil.h"
#include "wx/WxRuntime.h"
#include "wx/tests/ModalScript.h"

#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

namespace {

using namespace spellchecktest;

using DialogScript = ModalScript<CSpellCheckDlg>;

// A missing id and a control of another class both come out as null, and the failure names the id.
template <class Control>
Control& Find(CSpellCheckDlg& dialog, int id)
{
  auto* control = dynamic_cast<Control*>(dialog.FindWindow(id));
  EXPECT_NE(control, nullptr) << id;
  return *control;
}

// Runs the button's handlers before returning, since ProcessWindowEvent is synchronous; a command
// event the button does not handle goes on to its parents, so a handler bound on the dialog is
// reached too. The event does not ask whether the button is enabled.
void Click(CSpellCheckDlg& dialog, int id)
{
  auto& button = Find<wxButton>(dialog, id);
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(&button);
  button.ProcessWindowEvent(click);
}

std::string Selected(wxTextCtrl& field)
{
  return field.GetStringSelection().utf8_string();
}

// False as soon as one of the five is off. Change is not among them: it stays usable after the
// sentence is edited.
bool ActionsEnabled(CSpellCheckDlg& dialog)
{
  bool enabled = true;
  for (const int id : {CSpellCheckDlg::kSkipButton, CSpellCheckDlg::kIgnoreAllButton, CSpellCheckDlg::kAddButton,
                       CSpellCheckDlg::kChangeAllButton, CSpellCheckDlg::kAutoReplaceButton})
    enabled = enabled && Find<wxButton>(dialog, id).IsEnabled();
  return enabled;
}

// The module object with the spelling library's manager started over the test's dictionaries, the
// dialog installed as start-up installs it, and a multi-line spell-checking edit in a frame.
class SpellCheckDlgWindowTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    std::string error;
    ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
    WriteCheckDictionaries(folders, 0);
    ModuleHooks hooks;
    hooks.makeSpellMgr = [] { return std::make_unique<CSpellMgr>(); };
    m_app = std::make_unique<CAppCommon>(std::move(hooks));
    manager = dynamic_cast<CSpellMgr*>(m_app->GetSpellMgr());
    ASSERT_NE(manager, nullptr);
    StartOverFolders(*manager, folders);
    // Emptying the slot hands back the runner it held, which TearDown needs.
    m_previous = InstallSpellDialog({});
    InstallSpellCheckDialog();
    m_frame = new wxFrame(nullptr, wxID_ANY, "edit", wxDefaultPosition, wxSize(400, 300));
    edit = new CSpellEditCtrl;
    ASSERT_TRUE(edit->Create(wxTE_MULTILINE, RECT{10, 10, 310, 110}, m_frame, 4672));
    m_frame->Show();
    DispatchPendingEvents();
  }
  // A frame's Destroy only queues the deletion, so the pending events must run before the
  // application object goes; otherwise the edit would outlive the manager.
  void TearDown() override
  {
    InstallSpellDialog(std::move(m_previous));
    m_frame->Destroy();
    DispatchPendingEvents();
    m_app.reset();
  }

  // F7 in the edit, with the steps played on the dialog it opens.
  std::size_t PressF7(std::vector<DialogScript::Step> steps)
  {
    // The script has to exist before the key is sent: ProcessWindowEvent comes back only when the
    // dialog has closed.
    DialogScript script(std::move(steps));
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_F7;
    key.SetEventObject(edit);
    edit->ProcessWindowEvent(key);
    script.Stop();
    return script.StepsPlayed();
  }
  std::string EditText() const { return edit->GetValue().utf8_string(); }

  SpellModule module;
  SpellFolders folders;
  CSpellMgr* manager = nullptr;
  CSpellEditCtrl* edit = nullptr;

private:
  std::unique_ptr<CAppCommon> m_app;
  SpellDialogRunner m_previous;
  // Deleted through Destroy, together with the edit, its child window.
  wxFrame* m_frame = nullptr;
};

TEST_F(SpellCheckDlgWindowTest, StartUpInstallsTheDialogInTheEditControlsSlot)
{
  EXPECT_TRUE(IsSpellCheckDialogInstalled());
  InstallSpellDialog({});
  EXPECT_FALSE(IsSpellCheckDialogInstalled());
}

// Change All turns the first "teh" into "the", the user then shortens "zzq" to "zz", Change checks
// the sentence again and stops at "zz", and Escape closes. The two leading blanks lie outside the
// sentence, so they do not show in the box and stay in the edit.
TEST_F(SpellCheckDlgWindowTest, F7ChecksTheEditsTextAndEveryChangeReachesItAtOnce)
{
  edit->SetValue("  hello teh world zzq. the teh cat.");
  std::string afterChangeAll;
  std::string afterEdit;

  const std::size_t played = PressF7({
      [&](CSpellCheckDlg& dialog) {
        auto& sentence = Find<wxTextCtrl>(dialog, CSpellCheckDlg::kSentenceBox);
        EXPECT_EQ(dialog.GetTitle(), "Spelling");
        EXPECT_EQ(sentence.GetValue(), "hello teh world zzq.");
        EXPECT_EQ(Selected(sentence), "teh");
        auto& list = Find<wxListBox>(dialog, CSpellCheckDlg::kSuggestionList);
        ASSERT_EQ(list.GetCount(), 1U);
        EXPECT_EQ(list.GetString(0), "the");
        EXPECT_EQ(list.GetSelection(), 0);
        // Showing the sentence changed nothing.
        EXPECT_EQ(Find<wxButton>(dialog, CSpellCheckDlg::kCancelButton).GetLabel(), "Cancel");
        EXPECT_FALSE(Find<wxButton>(dialog, CSpellCheckDlg::kUndoButton).IsEnabled());
        Click(dialog, CSpellCheckDlg::kChangeAllButton);
      },
      [&](CSpellCheckDlg& dialog) {
        // Read while the dialog is open, which proves the change did not wait for it to close.
        afterChangeAll = EditText();
        auto& sentence = Find<wxTextCtrl>(dialog, CSpellCheckDlg::kSentenceBox);
        EXPECT_EQ(Selected(sentence), "zzq");
        EXPECT_EQ(Find<wxButton>(dialog, CSpellCheckDlg::kCancelButton).GetLabel(), "Close");
        EXPECT_TRUE(Find<wxButton>(dialog, CSpellCheckDlg::kUndoButton).IsEnabled());
        EXPECT_EQ(Find<wxListBox>(dialog, CSpellCheckDlg::kSuggestionList).GetString(0), "No suggestions");
        // The user edits the sentence.
        sentence.SetValue("hello the world zz.");
      },
      [&](CSpellCheckDlg& dialog) {
        afterEdit = EditText();
        EXPECT_FALSE(ActionsEnabled(dialog));
        EXPECT_TRUE(Find<wxButton>(dialog, CSpellCheckDlg::kChangeButton).IsEnabled());
        // A double click in the list is Change: the edited sentence is checked from its start.
        auto& list = Find<wxListBox>(dialog, CSpellCheckDlg::kSuggestionList);
        wxCommandEvent doubleClick(wxEVT_LISTBOX_DCLICK, CSpellCheckDlg::kSuggestionList);
        doubleClick.SetEventObject(&list);
        list.ProcessWindowEvent(doubleClick);
      },
      [&](CSpellCheckDlg& dialog) {
        EXPECT_TRUE(ActionsEnabled(dialog));
        EXPECT_EQ(Selected(Find<wxTextCtrl>(dialog, CSpellCheckDlg::kSentenceBox)), "zz");
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(escape);
      },
  });

  EXPECT_EQ(played, 4U);
  EXPECT_EQ(afterChangeAll, "  hello the world zzq. the teh cat.");
  EXPECT_EQ(afterEdit, "  hello the world zz. the teh cat.");
  // The "teh" of the second sentence is left: Escape ended the check before change-all got there.
  EXPECT_EQ(EditText(), "  hello the world zz. the teh cat.");
  EXPECT_FALSE(edit->IsInSpellDialog());
  EXPECT_TRUE(module.boxes.shown.empty());
}

// The second "teh" is replaced without another stop, so one step is enough and no unknown word is
// left.
TEST_F(SpellCheckDlgWindowTest, ChangeAllRunsToTheEndOfTheTextAndEndsWithOk)
{
  edit->SetValue("teh cat. the teh dog.");

  const std::size_t played = PressF7({
      [&](CSpellCheckDlg& dialog) { Click(dialog, CSpellCheckDlg::kChangeAllButton); },
  });

  EXPECT_EQ(played, 1U);
  EXPECT_EQ(EditText(), "the cat. the the dog.");
  EXPECT_EQ(module.boxes.Texts(), std::vector<std::string>{"The spelling check is complete."});
}

TEST_F(SpellCheckDlgWindowTest, ATextWithoutUnknownWordsEndsBeforeTheDialogShows)
{
  edit->SetValue("hello world.");

  const std::size_t played = PressF7({[](CSpellCheckDlg&) {}});

  // The empty step would be counted if the dialog had shown.
  EXPECT_EQ(played, 0U);
  EXPECT_EQ(module.boxes.Texts(), std::vector<std::string>{"The spelling check is complete."});
}

TEST_F(SpellCheckDlgWindowTest, TheRunnerReportsCancelAndOk)
{
  // Cancel leaves the text as it is, so the second run stops at "teh" again; skipping that only
  // unknown word ends the check.
  edit->SetValue("teh");
  DialogScript cancel({[](CSpellCheckDlg& dialog) { Click(dialog, CSpellCheckDlg::kCancelButton); }});
  EXPECT_EQ(RunSpellCheckDlg(*edit), IDCANCEL);
  cancel.Stop();

  DialogScript skip({[](CSpellCheckDlg& dialog) { Click(dialog, CSpellCheckDlg::kSkipButton); }});
  EXPECT_EQ(RunSpellCheckDlg(*edit), IDOK);
  skip.Stop();
}

}  // namespace
