/*
 * Tests the spell-checking edit control against a fake spell manager, which the application object
 * creates through a module hook. Most tests set or type a text, let the posted rechecks run with
 * Settle, and then read the error tags, the underlines or the fake's record of calls. Rechecks are
 * posted and not done at once, so a check made without dispatching events would see the old state.
 * The menu tests add one more rule of order: PrepareSpellMenu picks the word that the later
 * commands act on. The dialog tests install a runner in place of the real dialog and put the
 * previous one back.
 */
#include "core/ui/CSpellEditCtrl.h"

#include "core/app/CAppCommon.h"
#include "core/commands/SpellCommands.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/testing/FakeSpellMgr.h"
#include "core/ui/SpellDialogSlot.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/MessageBoxRecorder.h"
#include "wx/ScreenPicture.h"
#include "wx/TextErrorUnderlines.h"
#include "wx/WxRuntime.h"
#include "wx/tests/WindowWaits.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <wx/frame.h>
#include <wx/image.h>

namespace {

using Ranges = std::vector<std::pair<long, long>>;

class CSpellEditCtrlTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    std::string error;
    ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
  }
  void SetUp() override
  {
    ModuleHooks hooks;
    // The application asks this hook for its spell manager, so the control under test works with
    // the fake without knowing it.
    hooks.makeSpellMgr = [] { return std::make_unique<FakeSpellMgr>(); };
    m_app = std::make_unique<CAppCommon>(std::move(hooks));
    // The application owns the manager. The cast gives the tests a plain pointer to the fake's own
    // fields, and it is valid only until m_app is reset.
    m_spell = dynamic_cast<FakeSpellMgr*>(m_app->GetSpellMgr());
    ASSERT_NE(m_spell, nullptr);
    m_frame = new wxFrame(nullptr, wxID_ANY, "test", wxDefaultPosition, wxSize(400, 300));
    m_frame->Show();
    // The setter returns the query that was installed before; TearDown puts it back, as the query
    // is not part of the fixture and would reach later tests.
    m_previousDisplay = SetMessageDisplayQuery([] { return 1; });
  }
  void TearDown() override
  {
    SetMessageDisplayQuery(m_previousDisplay);
    // The frame goes first and the dispatch lets its deletion happen, so the edit is gone before
    // the application takes the spell manager away.
    m_frame->Destroy();
    DispatchPendingEvents();
    m_app.reset();
  }

  // The RECT holds corners and not a size: {10, 10, 310, 110} makes a control of 300 by 100. The
  // frame is the parent and deletes the control.
  CSpellEditCtrl* MakeEdit(long style, const RECT& rect = RECT{10, 10, 310, 110})
  {
    auto* edit = new CSpellEditCtrl;
    EXPECT_TRUE(edit->Create(style, rect, m_frame, 4672));
    DispatchPendingEvents();
    return edit;
  }
  // Lets the posted requests and the work after typed characters run.
  static void Settle()
  {
    // A handled event may post another, as a typed character can lead to a replacement and then to
    // a recheck, so one round might stop halfway.
    for (int round = 0; round < 5; ++round)
      DispatchPendingEvents();
  }
  static void Type(CSpellEditCtrl& edit, wxChar character)
  {
    // The toolkit inserts a real key's character; a test event only reaches the handlers.
    edit.WriteText(wxString(character));
    wxKeyEvent key(wxEVT_CHAR);
    key.m_uniChar = character;
    key.m_keyCode = character;
    key.SetEventObject(&edit);
    edit.ProcessWindowEvent(key);
    // Each character is settled before the next one comes, so a completed word is replaced before
    // typing goes on, as with a slow typist.
    Settle();
  }
  // Leaves out the rectangle of each tag, which depends on the font, so that tests can compare
  // words and positions exactly.
  static std::vector<std::pair<CString, int>> Tags(const CSpellEditCtrl& edit)
  {
    std::vector<std::pair<CString, int>> tags;
    for (const auto& tag : edit.GetErrorTags())
      tags.emplace_back(tag.strWord, tag.nPos);
    return tags;
  }

  std::unique_ptr<CAppCommon> m_app;
  FakeSpellMgr* m_spell = nullptr;
  wxFrame* m_frame = nullptr;
  IntSettingQuery m_previousDisplay;
};

TEST_F(CSpellEditCtrlTest, KeepsItsSwitchesAndAnswersForItsSelection)
{
  CSpellEditCtrl* edit = MakeEdit(0, RECT{10, 10, 210, 40});
  EXPECT_EQ(edit->GetId(), 4672);
  EXPECT_EQ(edit->GetSize(), wxSize(200, 30));
  EXPECT_EQ(edit->GetValue(), "");
  EXPECT_TRUE(edit->IsSpellCheckEnabled()) << "checking is on at creation";
  edit->EnableSpellCheck(false);
  EXPECT_FALSE(edit->IsSpellCheckEnabled());
  edit->SuspendMarks();
  EXPECT_TRUE(edit->AreMarksSuspended());
  edit->ResumeMarks();
  EXPECT_FALSE(edit->AreMarksSuspended());
  edit->SetInSpellDialog(true);
  EXPECT_TRUE(edit->IsInSpellDialog());
  EXPECT_EQ(edit->GetSuggestion(1), "") << "no suggestions without a marked word";
  EXPECT_EQ(edit->GetSuggestion(0), "");

  // ChangeValue sets the text without sending a text event, unlike SetValue.
  edit->ChangeValue("scene note");
  EXPECT_FALSE(edit->HasSelection());
  edit->SelectAllText();
  EXPECT_TRUE(edit->HasSelection());
}

class SpellEditMarksTest : public CSpellEditCtrlTest, public ::testing::WithParamInterface<long> {};

TEST_P(SpellEditMarksTest, UnderlinesTheMisspeltWordOnlyAndFollowsAnEdit)
{
  CSpellEditCtrl* edit = MakeEdit(GetParam());
  edit->SetValue("a teh cat");
  Settle();
  EXPECT_EQ(Tags(*edit), (std::vector<std::pair<CString, int>>{{"teh", 2}}));
  // The range is half open: in "a teh cat" the word starts at 2 and ends before 5.
  EXPECT_EQ(GetErrorUnderlines(*edit), (Ranges{{2, 5}}));
  const SpellErrorTag& tag = edit->GetErrorTags().front();
  EXPECT_LT(tag.rcWord.left, tag.rcWord.right);
  EXPECT_LT(tag.rcWord.top, tag.rcWord.bottom);
  EXPECT_GE(tag.rcWord.left, 0);
  EXPECT_LE(tag.rcWord.right, edit->GetClientSize().GetWidth()) << "the tag lies in the client area";

  edit->SetValue("the cat teh");
  edit->SetInsertionPoint(0);
  Settle();
  // In "the cat teh" the word now covers 8 to 11. The exact comparison also shows that the old
  // mark at 2 is gone.
  EXPECT_EQ(GetErrorUnderlines(*edit), (Ranges{{8, 11}}));
}

INSTANTIATE_TEST_SUITE_P(Styles, SpellEditMarksTest, ::testing::Values(0L, long{wxTE_MULTILINE}),
                         [](const ::testing::TestParamInfo<long>& info) {
                           return std::string(info.param == 0 ? "SingleLine" : "MultiLine");
                         });

// Counts red pixels over the full height between two columns. The columns are cut to the image, so
// a range that lies partly outside is allowed and an empty one gives 0.
int RedPixels(const wxImage& image, int left, int right)
{
  int red = 0;
  for (int x = std::max(left, 0); x < std::min(right, image.GetWidth()); ++x)
    for (int y = 0; y < image.GetHeight(); ++y)
      if (image.GetRed(x, y) > 180 && image.GetGreen(x, y) < 90 && image.GetBlue(x, y) < 90)
        ++red;
  return red;
}

TEST_F(CSpellEditCtrlTest, TheScreenShowsTheRedUnderlineUnderTheMarkedWordOnly)
{
  // Saving the picture as PNG further down needs the image handlers.
  wxInitAllImageHandlers();
  CSpellEditCtrl* edit = MakeEdit(wxTE_MULTILINE);
  edit->SetValue("a teh cat");
  Settle();
  ASSERT_EQ(edit->GetErrorTags().size(), 1U);
  const RECT word = edit->GetErrorTags().front().rcWord;
  // Client and window coordinates differ by the border at most.
  const int border = edit->GetSize().GetWidth() - edit->GetClientSize().GetWidth();
  // The display server paints when it gets to it, later on a loaded machine: the picture is taken after
  // the frame's next paint, which draws the marks already set.
  EXPECT_TRUE(DispatchUntilPainted(*edit));
  const wxImage image = ScreenPicture(*edit);
  image.SaveFile(wxString::FromUTF8(::testing::TempDir() + "spell-marks.png"), wxBITMAP_TYPE_PNG);
  EXPECT_GT(RedPixels(image, word.left, word.right + border), 0) << "under teh";
  // The search starts 8 pixels beyond the word and the border, so the end of the underline itself
  // is not counted as a stray mark.
  EXPECT_EQ(RedPixels(image, word.right + border + 8, image.GetWidth()), 0) << "not under cat";
}

TEST_F(CSpellEditCtrlTest, DropsRequestsWhileSuspendedOrSwitchedOff)
{
  CSpellEditCtrl* edit = MakeEdit(wxTE_MULTILINE);
  // ChangeValue sends no text event, so the change of text does not ask for a recheck in that way.
  edit->ChangeValue("a teh cat");
  edit->SuspendMarks();
  edit->PostRecheck();
  Settle();
  // Resuming alone must not bring a recheck, so the test settles again before it looks at the
  // tags.
  edit->ResumeMarks();
  Settle();
  EXPECT_TRUE(edit->GetErrorTags().empty()) << "a dropped request is not kept for later";
  edit->EnableSpellCheck(false);
  edit->PostRecheck();
  Settle();
  EXPECT_TRUE(edit->GetErrorTags().empty());
  edit->EnableSpellCheck(true);
  edit->PostRecheck();
  Settle();
  EXPECT_EQ(edit->GetErrorTags().size(), 1U);
}

TEST_F(CSpellEditCtrlTest, ABurstOfRequestsCostsOneRecheck)
{
  CSpellEditCtrl* edit = MakeEdit(wxTE_MULTILINE);
  edit->ChangeValue("a teh cat");
  Settle();
  // The text's layout and scrolling, which ask for a recheck of their own, are over once it has painted.
  ASSERT_TRUE(DispatchUntilPainted(*edit));
  Settle();
  // Empties the fake's record, so that it holds only the words looked up because of the requests
  // below.
  m_spell->checked.clear();
  for (int n = 0; n < 10; ++n)
    edit->PostRecheck();
  Settle();
  // One pass asks the manager for "teh" and "cat"; a second pass would list both again. The single
  // letter "a" is never looked up.
  EXPECT_EQ(m_spell->checked, (std::vector<CString>{"teh", "cat"}));
}

TEST_F(CSpellEditCtrlTest, ZeroSizeMarksNothingUntilSized)
{
  CSpellEditCtrl* edit = MakeEdit(0, RECT{0, 0, 0, 0});
  edit->ChangeValue("a teh cat");
  // Zero is set once more and asserted below, because empty tags would prove nothing in a control
  // that has room for its text.
  edit->SetSize(0, 0);
  edit->PostRecheck();
  Settle();
  ASSERT_EQ(edit->GetClientSize(), wxSize(0, 0));
  EXPECT_TRUE(edit->GetErrorTags().empty());
  // No recheck is posted here: the new size alone has to lead to one.
  edit->SetSize(10, 10, 300, 30);
  Settle();
  EXPECT_EQ(Tags(*edit), (std::vector<std::pair<CString, int>>{{"teh", 2}}));
}

// The text typed one character at a time, whether the fake replaces words by itself, and the full
// text expected afterwards. With the option on, "teh " becomes "the " once the space completes the
// word.
struct TypingCase {
  const char* name;
  const char* typed;
  bool autoReplace;
  const char* after;
};

class SpellEditTypingTest : public CSpellEditCtrlTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(SpellEditTypingTest, ReplacesTheCompletedWordAndUndoes)
{
  const TypingCase& c = GetParam();
  m_spell->autoReplace = c.autoReplace;
  CSpellEditCtrl* edit = MakeEdit(0);
  const wxString typed = wxString::FromUTF8(c.typed);
  for (const wxUniChar character : typed)
    Type(*edit, static_cast<wxChar>(character.GetValue()));
  EXPECT_EQ(edit->GetValue().utf8_string(), c.after);
  EXPECT_EQ(edit->GetInsertionPoint(), edit->GetLastPosition()) << "the caret stays after the separator";
  // Where nothing was replaced there is no replacement to undo, so that case ends here.
  if (typed.utf8_string() != c.after) {
    edit->UndoEdit();
    // Undo takes back the replacement alone: "the " returns to "teh " with its space, not to a
    // text with a character less.
    EXPECT_EQ(edit->GetValue(), typed) << "the replacement is undone";
  }
}

// The second case shows that a full stop ends a word just as a space does, and that the capital
// letter is kept.
INSTANTIATE_TEST_SUITE_P(Cases, SpellEditTypingTest,
                         ::testing::Values(TypingCase{"LowerCase", "teh ", true, "the "},
                                           TypingCase{"Capital", "Teh.", true, "The."},
                                           TypingCase{"OptionOff", "teh ", false, "teh "}),
                         [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

TEST_F(CSpellEditCtrlTest, MenuCommandsActOnTheWordUnderTheClick)
{
  m_spell->suggestions = {"the", "ten"};
  CSpellEditCtrl* edit = MakeEdit(0);
  edit->SetValue("a teh cat");
  Settle();
  ASSERT_EQ(edit->GetErrorTags().size(), 1U);
  const RECT r = edit->GetErrorTags().front().rcWord;
  // The middle of the word's rectangle, in client coordinates, so small differences in the font do
  // not move the point off the word.
  const wxPoint inside((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  std::vector<SpellMenuRow> rows;
  EXPECT_FALSE(edit->PrepareSpellMenu(wxPoint(r.right + 40, inside.y), rows)) << "beside the marks";
  // Besides filling the rows, this call remembers the word at the point, and the commands below
  // act on that word.
  ASSERT_TRUE(edit->PrepareSpellMenu(inside, rows));
  ASSERT_EQ(rows.front().children.size(), 2U);
  // GetSuggestion counts from 1, so 2 gives the second entry, "ten"; the 0 tried in another test
  // gives an empty string.
  EXPECT_EQ(edit->GetSuggestion(2), "ten");

  // The command ids count from 0, unlike GetSuggestion: first + 1 stands for the second
  // suggestion, so "teh" becomes "ten".
  edit->ReplaceWithSuggestion(Commands::kSpellSuggestionFirst + 1);
  EXPECT_EQ(edit->GetValue(), "a ten cat");
  edit->UndoEdit();
  EXPECT_EQ(edit->GetValue(), "a teh cat");

  // The undone word is marked again by the recheck, which a loaded machine may run some rounds later.
  ASSERT_TRUE(DispatchUntil([edit] { return edit->GetErrorTags().size() == 1U; }));
  // The replacement changed the text, so the word is picked anew at the same point before the next
  // commands.
  ASSERT_TRUE(edit->PrepareSpellMenu(inside, rows));
  wxCommandEvent add(wxEVT_MENU, static_cast<int>(Commands::kSpellAddWord));
  edit->ProcessWindowEvent(add);
  wxCommandEvent ignore(wxEVT_MENU, static_cast<int>(Commands::kSpellIgnoreWord));
  // Sent without settling after the first command, so the word under the click is still remembered
  // and ignoring it works as well.
  edit->ProcessWindowEvent(ignore);
  EXPECT_EQ(m_spell->added, (std::vector<CString>{"teh"}));
  EXPECT_EQ(m_spell->ignored, (std::vector<CString>{"teh"}));

  Settle();  // the recheck forgets the word under the click
  // With no word remembered, replacing and adding must do nothing: the text stays as it was and
  // the fake still has a single added word.
  edit->ReplaceWithSuggestion(Commands::kSpellSuggestionFirst);
  wxCommandEvent addAgain(wxEVT_MENU, static_cast<int>(Commands::kSpellAddWord));
  edit->ProcessWindowEvent(addAgain);
  EXPECT_EQ(edit->GetValue(), "a teh cat");
  EXPECT_EQ(m_spell->added.size(), 1U);
}

TEST_F(CSpellEditCtrlTest, NoMenuOfItsOwnWhileTheManagerIsNotReady)
{
  CSpellEditCtrl* edit = MakeEdit(0);
  edit->SetValue("a teh cat");
  Settle();
  ASSERT_EQ(edit->GetErrorTags().size(), 1U);
  // The manager is switched to not ready only after the mark exists, so the refusal below cannot
  // come from a missing mark.
  m_spell->ready = false;
  const RECT r = edit->GetErrorTags().front().rcWord;
  std::vector<SpellMenuRow> rows;
  EXPECT_FALSE(edit->PrepareSpellMenu(wxPoint(r.left, r.top), rows));
}

// The modifier keys held, whether checking is on, and how often the dialog must run; 1 also means
// that the control takes the key for itself.
struct HotKeyCase {
  const char* name;
  bool shift, control, alt, checking;
  int runs;
};

class SpellEditHotKeyTest : public CSpellEditCtrlTest, public ::testing::WithParamInterface<HotKeyCase> {};

TEST_P(SpellEditHotKeyTest, F7AloneOpensTheDialog)
{
  const HotKeyCase& c = GetParam();
  CSpellEditCtrl* edit = MakeEdit(0);
  edit->EnableSpellCheck(c.checking);
  int runs = 0;
  bool inDialog = false;
  // The runner refers to locals of this test, so the previous one must be put back before they go
  // out of scope.
  const SpellDialogRunner previous = InstallSpellDialog([&](CSpellEditCtrl& target) {
    ++runs;
    // The flag is read while the dialog runs, the only time it should be set; the last check of
    // the test expects it cleared again.
    inDialog = target.IsInSpellDialog();
    return IDOK;
  });
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = WXK_F7;
  key.SetShiftDown(c.shift);
  key.SetControlDown(c.control);
  key.SetAltDown(c.alt);
  // True means that the key is used up. With a modifier held or with checking off, it must be
  // passed on.
  EXPECT_EQ(edit->PreTranslateMessage(key), c.runs == 1);
  InstallSpellDialog(previous);
  EXPECT_EQ(runs, c.runs);
  EXPECT_EQ(inDialog, c.runs == 1);
  EXPECT_FALSE(edit->IsInSpellDialog());
}

INSTANTIATE_TEST_SUITE_P(Cases, SpellEditHotKeyTest,
                         ::testing::Values(HotKeyCase{"Alone", false, false, false, true, 1},
                                           HotKeyCase{"WithShift", true, false, false, true, 0},
                                           HotKeyCase{"WithControl", false, true, false, true, 0},
                                           HotKeyCase{"WithAlt", false, false, true, true, 0},
                                           HotKeyCase{"CheckingOff", false, false, false, false, 0}),
                         [](const ::testing::TestParamInfo<HotKeyCase>& info) { return std::string(info.param.name); });

TEST_F(CSpellEditCtrlTest, ADialogThatCannotStartIsReported)
{
  CSpellEditCtrl* edit = MakeEdit(0);
  // The results 1 and 2 are the Win32 IDOK and IDCANCEL, normal ends of a dialog. For -1 and 3 the
  // test expects a message box with the number in its text.
  for (const int result : {-1, 3, 1, 2}) {
    // A new recorder for each result, so the count of boxes starts at zero each time.
    MessageBoxRecorder boxes;
    const SpellDialogRunner previous = InstallSpellDialog([result](CSpellEditCtrl&) { return result; });
    edit->ShowSpellDialog();
    InstallSpellDialog(previous);
    if (result == -1 || result == 3) {
      ASSERT_EQ(boxes.shown.size(), 1U) << result;
      EXPECT_EQ(boxes.shown[0].first, "Could not start modal dialog.  Reason: " + std::to_string(result) + " \n");
      // The mask picks the icon bits out of the box style, so the choice of buttons does not
      // matter here.
      EXPECT_EQ(boxes.shown[0].second & MB_ICONMASK, MB_ICONERROR);
    } else {
      EXPECT_TRUE(boxes.shown.empty()) << result;
    }
    EXPECT_FALSE(edit->IsInSpellDialog());
  }
}

TEST_F(CSpellEditCtrlTest, WithoutAnInstalledDialogF7ShowsNothing)
{
  CSpellEditCtrl* edit = MakeEdit(0);
  // An empty runner stands for no dialog at all; the one installed before is returned and put back
  // after the key press.
  const SpellDialogRunner previous = InstallSpellDialog({});
  MessageBoxRecorder boxes;
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = WXK_F7;
  // The key is used up even though no dialog opens, so F7 does not reach the control as ordinary
  // input.
  EXPECT_TRUE(edit->PreTranslateMessage(key));
  InstallSpellDialog(previous);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(edit->IsInSpellDialog());
}

}  // namespace
