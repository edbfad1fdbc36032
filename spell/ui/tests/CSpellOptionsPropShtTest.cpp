/*
 * Runs the options sheet over a manager whose option and list files lie in test folders, and
 * compares those files before and after. ShowOptions opens the sheet through the installed maker
 * and returns when OK or Cancel closes it, so the script's steps do the editing and the checks
 * after it see the result. A page's controls exist only once its window is made, hence Open before
 * Find on a page other than the first. The sheet slot is shared by the whole process and gets its
 * earlier maker back after each test.
 */
#include "spell/ui/CSpellOptionsPropSht.h"

#include "spell/SpellOptionsSheetSlot.h"
#include "spell/ui/SpellWindowsInstall.h"
#include "spell/ui/tests/SpellSheetSetUp.h"
#include "tests/support/DispatchUntil.h"
#include "wx/WxRuntime.h"
#include "wx/tests/ModalScript.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

namespace {

using namespace spellsheettest;
namespace fs = std::filesystem;

using SheetScript = ModalScript<CSpellOptionsPropSht>;

// Shows the page and waits until its window is made.
void Open(CSpellOptionsPropSht& sheet, int index)
{
  ASSERT_TRUE(sheet.SetActivePage(index));
  // The window may come only with a later event; until then Find gives null for every control of
  // the page.
  ASSERT_TRUE(DispatchUntil([&] { return sheet.GetPage(index)->GetWindow() != nullptr; }));
}

// Null for a page without a window, an unknown id or a control of another class.
template <class Control>
Control* Find(CMFCPropertyPage& page, int id)
{
  return page.GetWindow() != nullptr ? dynamic_cast<Control*>(page.GetWindow()->FindWindow(id)) : nullptr;
}

// Joins the two columns as "misspelling=correction", the form in which the tests give the stored
// pairs, so rows and pairs compare directly.
std::vector<std::string> Rows(const wxListCtrl& list)
{
  std::vector<std::string> rows;
  for (long row = 0; row < list.GetItemCount(); ++row)
    rows.push_back(list.GetItemText(row, 0).utf8_string() + "=" + list.GetItemText(row, 1).utf8_string());
  return rows;
}

// Searching after -1 starts at the first row; -1 also comes back when no row is selected.
long SelectedRow(const wxListCtrl& list)
{
  return list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// Hands the list the key event it would send for a pressed Delete key. The page's handler runs
// before this returns, so the rows can be read at once.
void PressDelete(wxListCtrl& list)
{
  wxListEvent key(wxEVT_LIST_KEY_DOWN, list.GetId());
  key.SetEventObject(&list);
  key.SetKeyCode(WXK_DELETE);
  list.GetEventHandler()->ProcessEvent(key);
}

// The text field's new text as typing it leaves it: the field reports the change.
void Enter(CMFCPropertyPage& page, int id, const std::string& text)
{
  if (auto* field = Find<wxTextCtrl>(page, id))
    field->SetValue(wxString::FromUTF8(text));
}

class SpellOptionsSheetWindowTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    std::string error;
    ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
    // Emptying the slot returns the maker it held, kept for TearDown.
    m_previous = InstallSpellOptionsSheet({});
    InstallSpellWindows();
  }
  void TearDown() override
  {
    InstallSpellOptionsSheet(std::move(m_previous));
    DispatchPendingEvents();
  }

  // The options file and the three lists' files, each as it is now.
  std::map<std::string, std::string> FileBytes(const SheetSetUp& setUp) const
  {
    // Keyed by path, so one comparison of two maps covers the names and the contents of all the
    // files.
    std::map<std::string, std::string> bytes;
    for (const std::string& file :
         {setUp.OptionsFile(), setUp.ListFile("User"), setUp.ListFile("Custom"), setUp.ListFile("Replace")})
      bytes[file] = ReadWholeFile(file);
    return bytes;
  }

private:
  SpellOptionsSheetMaker m_previous;
};

// An emptied slot must not pass for the installed sheet; TearDown then puts the earlier maker
// back.
TEST_F(SpellOptionsSheetWindowTest, StartUpInstallsTheSheetAsTheManagersOptions)
{
  EXPECT_TRUE(AreSpellWindowsInstalled());
  InstallSpellOptionsSheet({});
  EXPECT_FALSE(AreSpellWindowsInstalled());
}

TEST_F(SpellOptionsSheetWindowTest, TheCaptionCanComeFromItsStringAndAnyPageComeFirst)
{
  SheetSetUp setUp({{}, {}, {"teh=the"}});
  // 7329 is the caption's string id and 3 the index of the page on show first, counted from 0: the
  // Replacement dictionary.
  CSpellOptionsPropSht sheet(setUp.manager, 7329, nullptr, 3);
  // The settings go into the pages before the windows are made, so the list finds its rows when it
  // is created.
  sheet.LoadSettings();

  ASSERT_TRUE(sheet.CreateSheet(nullptr));

  EXPECT_EQ(sheet.GetTitle().utf8_string(), "Spell Checking Options");
  EXPECT_EQ(sheet.GetActivePage(), &sheet.GetReplacePage());
  ASSERT_NE(sheet.GetReplacePage().GetPairList(), nullptr);
  EXPECT_EQ(Rows(*sheet.GetReplacePage().GetPairList()), std::vector<std::string>{"teh=the"});
}

TEST_F(SpellOptionsSheetWindowTest, OkWithoutAChangeRewritesTheFourFilesWithTheSameBytes)
{
  // The files as the dictionaries write them: the pairs in the order of their misspellings.
  SheetSetUp setUp({{"Quenda"}, {"alpha"}, {"abt=about", "teh=the"}});
  // A first check puts "hello" among the known words; the end of the test looks for it there, as a
  // sign that OK did not load the dictionaries anew.
  std::list<CString> suggestions;
  bool replaced = false;
  ASSERT_TRUE(setUp.manager.CheckWord("hello", suggestions, false, replaced));
  const std::map<std::string, std::string> before = FileBytes(setUp);
  // Equal bytes cannot show that a file was written. Moving each file's time a day back does: a
  // write during the run makes it later than this.
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(24);
  for (const auto& [file, bytes] : before)
    fs::last_write_time(file, past);
  std::vector<std::string> tabs;
  SheetScript script({
      [&](CSpellOptionsPropSht& sheet) {
        EXPECT_EQ(sheet.GetTitle().utf8_string(), "Spell Checking Options");
        for (int index = 0; index < sheet.GetPageCount(); ++index)
          tabs.push_back(sheet.GetPage(index)->GetCaption());
        EXPECT_EQ(sheet.GetActivePage(), &sheet.GetGeneralPage());
        EXPECT_TRUE(sheet.GetButton(CMFCPropertySheet::kOkButton)->IsShown());
        EXPECT_TRUE(sheet.GetButton(CMFCPropertySheet::kCancelButton)->IsShown());
        for (const auto button : {CMFCPropertySheet::kApplyButton, CMFCPropertySheet::kHelpButton})
          EXPECT_FALSE(sheet.GetButton(button)->IsShown()) << button;
      },
      [&](CSpellOptionsPropSht& sheet) {
        // Giving each remaining page a window makes sure that filling its controls and reading
        // them back alters nothing either.
        for (int index = 1; index < sheet.GetPageCount(); ++index)
          Open(sheet, index);
      },
      [&](CSpellOptionsPropSht& sheet) { sheet.PressOk(); },
  });

  setUp.manager.ShowOptions();

  EXPECT_EQ(script.StepsPlayed(), 3u);
  EXPECT_EQ(tabs,
            (std::vector<std::string>{"General", "User dictionary", "Custom dictionary", "Replacement dictionary"}));
  EXPECT_EQ(FileBytes(setUp), before);
  for (const auto& [file, bytes] : before)
    EXPECT_GT(fs::last_write_time(file), past) << file;
  // Nothing was loaded again: the word checked before is still known.
  EXPECT_TRUE(setUp.manager.GetKnownWords().IsLoaded() && setUp.manager.GetKnownWords().Check("hello"));
}

TEST_F(SpellOptionsSheetWindowTest, EachPageIsEditedAndOkWritesItBack)
{
  SheetSetUp setUp({{"Quenda"}, {"alpha"}, {"teh=the", "abt=about"}});
  // A second dictionary folder gives the language list its second entry.
  setUp.folders.WriteFixtureDictionary("Spanish(Mexico)Hunspell");
  SheetScript script({
      [&](CSpellOptionsPropSht& sheet) {
        CSpellOptionsGeneralPropPg& page = sheet.GetGeneralPage();
        auto* languages = Find<wxComboBox>(page, CSpellOptionsGeneralPropPg::kLanguageList);
        ASSERT_NE(languages, nullptr);
        EXPECT_FALSE(languages->IsShown());
        EXPECT_FALSE(languages->IsEnabled());
        EXPECT_EQ(languages->GetCount(), 2u);
        EXPECT_EQ(languages->GetString(0), "English(United States)");
        EXPECT_EQ(languages->GetString(1), "Spanish(Mexico)");
        EXPECT_EQ(languages->GetSelection(), 0);
        auto* addresses = Find<wxCheckBox>(page, CSpellOptionsGeneralPropPg::kIgnoreAddressesCheck);
        ASSERT_NE(addresses, nullptr);
        EXPECT_FALSE(addresses->IsShown());
        EXPECT_FALSE(addresses->IsEnabled());
        auto* autoReplace = Find<wxCheckBox>(page, CSpellOptionsGeneralPropPg::kAutoReplaceCheck);
        ASSERT_NE(autoReplace, nullptr);
        EXPECT_TRUE(autoReplace->GetValue());
        autoReplace->SetValue(false);
        Find<wxCheckBox>(page, CSpellOptionsGeneralPropPg::kIgnoreNumbersCheck)->SetValue(false);
      },
      [&](CSpellOptionsPropSht& sheet) {
        Open(sheet, 1);
        auto* words = Find<wxTextCtrl>(sheet.GetUserPage(), CSpellOptionsWordsPropPg::kWordsField);
        ASSERT_NE(words, nullptr);
        // The field separates lines with LF alone, while the manager's text uses CR LF.
        EXPECT_EQ(words->GetValue(), "Quenda\n");
        words->SetValue("");
      },
      [&](CSpellOptionsPropSht& sheet) {
        Open(sheet, 2);
        auto* words = Find<wxTextCtrl>(sheet.GetCustomPage(), CSpellOptionsWordsPropPg::kWordsField);
        ASSERT_NE(words, nullptr);
        // Blanks around a word and empty lines are dropped and the words sorted: these four lines
        // are saved as alpha, beta, gamma.
        words->SetValue("alpha\n gamma \n\nbeta");
      },
      [&](CSpellOptionsPropSht& sheet) {
        Open(sheet, 3);
        CSpellOptionsReplacePropPg& page = sheet.GetReplacePage();
        wxListCtrl* list = page.GetPairList();
        ASSERT_NE(list, nullptr);
        // The pairs were given with "teh" first; the page shows them sorted.
        EXPECT_EQ(Rows(*list), (std::vector<std::string>{"abt=about", "teh=the"}));
        EXPECT_EQ(list->GetColumnCount(), 2);
        // Half the inner width less 10 pixels: 300 wide gives two columns of 140.
        const int width = list->GetClientSize().GetWidth() / 2 - 10;
        EXPECT_EQ(list->GetColumnWidth(0), width);
        EXPECT_EQ(list->GetColumnWidth(1), width);
        Enter(page, CSpellOptionsReplacePropPg::kIncorrectField, " recieve ");
        Enter(page, CSpellOptionsReplacePropPg::kCorrectField, " receive ");
        // Selected first, so that the -1 expected below shows that adding clears the selection.
        list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxCommandEvent click(wxEVT_BUTTON, CSpellOptionsReplacePropPg::kAddWordsButton);
        click.SetEventObject(Find<wxButton>(page, CSpellOptionsReplacePropPg::kAddWordsButton));
        Find<wxButton>(page, CSpellOptionsReplacePropPg::kAddWordsButton)->GetEventHandler()->ProcessEvent(click);
        // The new row goes to the end without sorting, and its words have lost the blanks typed
        // around them.
        EXPECT_EQ(Rows(*list), (std::vector<std::string>{"abt=about", "teh=the", "recieve=receive"}));
        EXPECT_EQ(Find<wxTextCtrl>(page, CSpellOptionsReplacePropPg::kIncorrectField)->GetValue(), "");
        EXPECT_EQ(Find<wxTextCtrl>(page, CSpellOptionsReplacePropPg::kCorrectField)->GetValue(), "");
        EXPECT_EQ(SelectedRow(*list), -1);
        // The stored "teh" goes with the Delete key.
        list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        // Row 1 is "teh=the"; the row after it moves up.
        PressDelete(*list);
        EXPECT_EQ(Rows(*list), (std::vector<std::string>{"abt=about", "recieve=receive"}));
        EXPECT_EQ(SelectedRow(*list), -1);
        // With no row selected the key deletes nothing.
        PressDelete(*list);
        EXPECT_EQ(list->GetItemCount(), 2);
      },
      [&](CSpellOptionsPropSht& sheet) { sheet.PressOk(); },
  });

  setUp.manager.ShowOptions();

  EXPECT_EQ(script.StepsPlayed(), 5u);
  EXPECT_TRUE(setUp.module.boxes.shown.empty());
  EXPECT_EQ(ReadWholeFile(setUp.OptionsFile()), OptionsBytes({0, 1, 0, 1, 1, 1}, kEnglish));
  // An emptied list is still written, as a file that holds no words.
  EXPECT_EQ(ReadWholeFile(setUp.ListFile("User")), ListBytes({}));
  EXPECT_EQ(ReadWholeFile(setUp.ListFile("Custom")), ListBytes({"alpha", "beta", "gamma"}));
  EXPECT_EQ(ReadWholeFile(setUp.ListFile("Replace")), ListBytes({"abt=about", "recieve=receive"}));
}

TEST_F(SpellOptionsSheetWindowTest, CancelAfterEditingTheCustomWordsChangesNothing)
{
  SheetSetUp setUp({{"Quenda"}, {"alpha"}, {"teh=the"}});
  const std::map<std::string, std::string> before = FileBytes(setUp);
  SheetScript script({
      [&](CSpellOptionsPropSht& sheet) {
        Open(sheet, 2);
        Find<wxTextCtrl>(sheet.GetCustomPage(), CSpellOptionsWordsPropPg::kWordsField)->SetValue("delta\n");
        // The General page was on show first, so its box exists although another page is on top
        // now.
        Find<wxCheckBox>(sheet.GetGeneralPage(), CSpellOptionsGeneralPropPg::kAutoReplaceCheck)->SetValue(false);
      },
      [&](CSpellOptionsPropSht& sheet) { sheet.PressCancel(); },
  });

  setUp.manager.ShowOptions();

  EXPECT_EQ(script.StepsPlayed(), 2u);
  // Neither the files nor the manager's own words and options may take up the two edits.
  EXPECT_EQ(FileBytes(setUp), before);
  CString words;
  setUp.manager.GetCustomWordsText(words);
  EXPECT_EQ(words, "alpha\r\n");
  EXPECT_EQ(setUp.manager.GetOptions().GetAutoReplace(), 1);
}

}  // namespace
