/*
 * Runs LoadLanguageLibrary against a fake installation and a temporary profile, and checks the
 * choice, the current library, the log and the message boxes together. The cases cover a normal
 * load, the fallback to English, a library that cannot be opened and unloading.
 */
#include "core/language/LanguageLibrary.h"

#include "core/language/LoadResString.h"
#include "core/settings/ProfileAccess.h"
#include "core/testing/FakeInstall.h"
#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class LanguageLibraryTest : public ::testing::Test {
protected:
  // The current library is not part of the fixture, so it would otherwise remain current for the
  // next test.
  void TearDown() override { UnloadLanguageLibrary(); }

  bool Load(bool showMessage = true)
  {
    return LoadLanguageLibrary(m_install.Program().string(), showMessage, m_choice);
  }
  // An empty path stands for no current library, which lets the tests compare plain strings.
  std::string CurrentPath() const
  {
    const auto library = CurrentResourceLibrary();
    return library ? library->Path().string() : std::string();
  }

  FakeInstall m_install;
  LanguageLibraryChoice m_choice;
  MessageBoxRecorder m_boxes;
};

TEST_F(LanguageLibraryTest, ConfiguredLanguageLoads)
{
  m_install.AddLanguage("FR", "");
  TempProfile profile("[User]\r\nLanguage=FR\r\n");
  LogCapture log;
  ASSERT_TRUE(Load());
  EXPECT_EQ(m_choice.code, "FR");
  EXPECT_EQ(m_choice.languageFolder, m_install.LanguageFolder("FR").string());
  EXPECT_EQ(m_choice.englishFolder, m_install.LanguageFolder("EN").string());
  EXPECT_EQ(CurrentPath(), m_install.Library("FR").string());
  EXPECT_EQ(LoadResString(8616), "N") << "strings come from the loaded library";
  // Exactly one information record also shows that the fallback did not run, since that branch
  // writes two of its own.
  EXPECT_EQ(LogMessages(log.Text(), "INF "),
            std::vector<std::string>{"Loaded resource DLL: " + m_install.Library("FR").string()});
  EXPECT_EQ(IniReadString("User", "Language", ""), "FR");
}

// Covers both ways into the fallback: "FR" is a valid code without a library, while the other two
// codes are refused before any file is looked for.
TEST_F(LanguageLibraryTest, MissingOrRejectedLanguageFallsBackToEnglish)
{
  const struct {
    const char* code;
    bool rejected;
  } cases[] = {{"FR", false}, {"../../x", true}, {"EN/../../EN", true}};
  for (const auto& c : cases) {
    // Each round needs a fresh profile because the fallback rewrites the setting to EN.
    TempProfile profile(std::string("[User]\r\nLanguage=") + c.code + "\r\n");
    LogCapture log;
    ASSERT_TRUE(Load()) << c.code;
    EXPECT_EQ(m_choice.code, "EN");
    EXPECT_EQ(m_choice.languageFolder, m_install.LanguageFolder("EN").string());
    EXPECT_EQ(CurrentPath(), m_install.Library("EN").string()) << c.code;
    EXPECT_EQ(IniReadString("User", "Language", ""), "EN") << "the setting is rewritten";
    // The record names the path when the code was valid, but the code itself when there is no
    // path.
    const std::string missing = c.rejected ? c.code : m_install.Library("FR").string();
    const std::vector<std::string> expected = {"Resource DLL not found:" + missing,
                                               "English resource will be use:" + m_install.Library("EN").string(),
                                               "Loaded resource DLL: " + m_install.Library("EN").string()};
    EXPECT_EQ(LogMessages(log.Text(), "INF "), expected) << c.code;
    // Only a refused code adds a warning; a missing library is reported as information.
    EXPECT_EQ(LogMessages(log.Text(), "WRN ").size(), c.rejected ? 1u : 0u) << c.code;
    // Without this, the English library of one round would still be current in the next and could
    // hide a load that did nothing.
    UnloadLanguageLibrary();
  }
}

// The fallback depends on the file being absent. Here it exists, so the code goes straight to
// Open, which throws, and neither the choice nor the setting moves to English.
TEST_F(LanguageLibraryTest, LibraryThatDoesNotLoadFailsWithoutTryingEnglish)
{
  std::filesystem::create_directories(m_install.LanguageFolder("FR"));
  WriteWholeFile(m_install.Library("FR"), "not a shared library");
  TempProfile profile("[User]\r\nLanguage=FR\r\n");
  LogCapture log;
  EXPECT_FALSE(Load());
  const std::string text = "Resource library load failure: " + m_install.Library("FR").string();
  EXPECT_EQ(LogMessages(log.Text(), "FTL "), std::vector<std::string>{text});
  // The message box must show the same text as the fatal log record.
  EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{text});
  EXPECT_EQ(CurrentPath(), "") << "English is not tried";
  EXPECT_EQ(IniReadString("User", "Language", ""), "FR");

  // Drops the box recorded by the first load, so that the second load is judged alone.
  m_boxes.shown.clear();
  EXPECT_FALSE(Load(false));
  EXPECT_TRUE(m_boxes.shown.empty()) << "no message box while message display is off";
}

TEST_F(LanguageLibraryTest, NoLibraryAtAllFails)
{
  // The fallback arrives at the same missing English path and does not check again whether it
  // exists, so the failure comes from opening it.
  std::filesystem::remove(m_install.Library("EN"));
  TempProfile profile("[User]\r\nLanguage=EN\r\n");
  LogCapture log;
  EXPECT_FALSE(Load());
  EXPECT_EQ(LogMessages(log.Text(), "FTL "),
            std::vector<std::string>{"Resource library load failure: " + m_install.Library("EN").string()});
}

TEST_F(LanguageLibraryTest, UnloadClearsTheCurrentLibrary)
{
  TempProfile profile;
  ASSERT_TRUE(Load());
  EXPECT_TRUE(UnloadLanguageLibrary());
  EXPECT_EQ(CurrentPath(), "");
  // With no library current and no string source installed, the lookup gives an empty text.
  EXPECT_EQ(LoadResString(8616), "");
  // The second call replaces null with null and so reports that nothing was unloaded.
  EXPECT_FALSE(UnloadLanguageLibrary());
}

}  // namespace
