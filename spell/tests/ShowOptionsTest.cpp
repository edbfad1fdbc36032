/*
 * Drives CSpellMgr::ShowOptions with a recording sheet in place of a real dialog. The installed
 * maker is called with the manager and a caption, and the sheet it returns logs its calls in
 * order. Comparing that log with the bytes of the options file shows whether the pages were saved
 * and whether the file was written after them.
 */
#include "spell/CSpellMgr.h"
#include "spell/SpellOptionsSheetSlot.h"
#include "spell/tests/SpellTestFolders.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace spelltest;

// A sheet that notes what the manager asks of it, ends as it is told, and on saving switches
// auto-replace off as a page would.
class RecordingSheet : public ISpellOptionsSheet {
public:
  // Keeps references to the call list and the manager, so both must outlive the sheet.
  RecordingSheet(std::vector<std::string>& calls, bool ok, CSpellMgr& manager)
      : m_calls(calls), m_ok(ok), m_manager(manager)
  {}
  void LoadSettings() override { m_calls.push_back("load"); }
  // The preset result plays the user's choice: true for OK, false for Cancel.
  bool RunModal() override
  {
    m_calls.push_back("run");
    return m_ok;
  }
  void SaveSettings() override
  {
    m_calls.push_back("save");
    // Changes the setting in memory only; it reaches the file only if the manager saves the
    // options after this call.
    m_manager.GetOptions().SetAutoReplace(0);
  }

private:
  std::vector<std::string>& m_calls;
  bool m_ok;
  CSpellMgr& m_manager;
};

class ShowOptionsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Written before InitEngine so that the engine starts from a known file of six 1s.
    WriteWholeFile(OptionsFile(), OptionsBytes({1, 1, 1, 1, 1, 1}, "English(United States)"));
    manager.InitEngine(folders.ProgramFolder(), (folders.Root() / "data").string(), folders.UserFolder(), "EN");
  }
  // After Install, this takes out the maker that captured this fixture, which would otherwise
  // point to a destroyed object.
  void TearDown() override { InstallSpellOptionsSheet(std::move(m_previous)); }

  std::string OptionsFile() const { return folders.UserFile("SpellCheckOptions.cfg"); }
  void Install(bool ok)
  {
    // Keeps the maker that was installed before, for TearDown to put back. The lambda records the
    // caption each time a sheet is asked for.
    m_previous = InstallSpellOptionsSheet([this, ok](CSpellMgr& shown, const CString& caption) {
      captions.push_back(caption);
      return std::make_unique<RecordingSheet>(calls, ok, shown);
    });
  }

  SpellModule module;
  SpellFolders folders;
  CSpellMgr manager;
  std::vector<std::string> calls;
  std::vector<CString> captions;

private:
  SpellOptionsSheetMaker m_previous;
};

TEST_F(ShowOptionsTest, OkSavesThePagesAndThenTheOptionsFile)
{
  Install(true);

  manager.ShowOptions();

  EXPECT_EQ(captions, std::vector<CString>{"Spell Checking Options"});
  EXPECT_EQ(calls, (std::vector<std::string>{"load", "run", "save"}));
  // The leading 0 is the switch the sheet turned off while saving, so the file was written after
  // SaveSettings and not before.
  EXPECT_EQ(ReadWholeFile(OptionsFile()), OptionsBytes({0, 1, 1, 1, 1, 1}, "English(United States)"));
}

TEST_F(ShowOptionsTest, CancelSavesNothing)
{
  Install(false);
  // An unsaved change: had Cancel written the file, its third switch would be 0.
  manager.GetOptions().SetIgnoreNumbers(0);

  manager.ShowOptions();

  EXPECT_EQ(calls, (std::vector<std::string>{"load", "run"}));
  EXPECT_EQ(ReadWholeFile(OptionsFile()), OptionsBytes({1, 1, 1, 1, 1, 1}, "English(United States)"));
}

TEST_F(ShowOptionsTest, WithoutASheetNothingHappens)
{
  // An empty maker means there is no sheet to show; the changed switch again reveals any write to
  // the file.
  SpellOptionsSheetMaker previous = InstallSpellOptionsSheet({});
  manager.GetOptions().SetIgnoreNumbers(0);

  manager.ShowOptions();

  EXPECT_EQ(ReadWholeFile(OptionsFile()), OptionsBytes({1, 1, 1, 1, 1, 1}, "English(United States)"));
  InstallSpellOptionsSheet(std::move(previous));
}

}  // namespace
