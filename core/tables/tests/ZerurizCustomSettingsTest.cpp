/*
 * Runs ApplyZerurizCustomSettings against a temporary profile and reads the written keys back. The
 * fixture serves one fake document as the installed Forms.brfs, and a casebook either names that
 * file or carries a document in its embedded member. Property 3 of such a document holds the
 * version and property 9 the settings text. The version applied is recorded in the profile itself,
 * so the order of calls within a test matters. The installed document may write to sections such
 * as Folders, while a carried one is held to presentation settings, length limits and a limit on
 * new keys.
 */
#include "core/tables/ZerurizCustomSettings.h"

#include "core/settings/ProfileAccess.h"
#include "core/tables/ZerurizCache.h"
#include "core/testing/ZerurizFakes.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Covers the force spellings "TRUE", "1" and "yes", of which the last does not count as forced.
// The section without a name and the setting without a name must be passed over without stopping
// the settings after them: Step follows a nameless setting and is still expected in the profile.
constexpr const char* kSettings =
    "<custom>"
    "<section name=\"Visual\"><setting name=\"HandleRadius\">4</setting>"
    "<setting name=\"ShowGrid\" force=\"TRUE\">1</setting></section>"
    "<section name=\"Folders\"><setting name=\"AppData\">/tmp/elsewhere</setting>"
    "<setting name=\"Logs\" force=\"1\">/tmp/logs</setting></section>"
    "<section name=\"\"><setting name=\"Lost\">x</setting></section>"
    "<section name=\"Snap\"><setting name=\"\">x</setting><setting name=\"Step\" force=\"yes\">2</setting></section>"
    "</custom>";

class ZerurizCustomSettingsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_strings.Set(5153, "An error occurred parsing %1 XML document.");
    m_forms = m_root.Path() / "forms";
    std::filesystem::create_directories(m_forms);
    // The file is empty because the loader below compares only the path and hands out m_zeruriz,
    // never reading the content.
    WriteWholeFile(m_forms / "Forms.brfs", "");
    m_zeruriz = std::make_shared<FakeDocument>("Forms.brfs", 1);
    m_zeruriz->SetDocProperty(3, "3");
    m_zeruriz->SetDocProperty(9, kSettings);

    ZerurizServices services;
    services.formsFolder = [this] { return m_forms.string(); };
    // Any path but the installed one gives null, which is how the tests get a casebook whose
    // master file cannot be found.
    services.loadZerurizFromFile = [this](const std::string& path, int) -> std::shared_ptr<ICasebookDocument> {
      return path == (m_forms / "Forms.brfs").string() ? m_zeruriz : nullptr;
    };
    services.refreshIniSettings = [this] { ++m_refreshes; };
    services.showMessage = [this](const std::string& text) { m_messages.push_back(text); };
    m_zerurizs = std::make_unique<ZerurizCache>(services);
    // Property 1 is the link from the casebook to its master file; NothingWithoutKeyTextOrVersion
    // changes it to break that link.
    m_casebook.properties = {{1, "Forms.brfs"}, {22, "7"}};
  }
  static std::string Read(const char* section, const char* key) { return IniReadString(section, key, "<none>"); }

  FakeStringTable m_strings;
  TempFolder m_root;
  TempProfile m_profile;
  std::filesystem::path m_forms;
  std::shared_ptr<FakeDocument> m_zeruriz;
  std::unique_ptr<ZerurizCache> m_zerurizs;
  FakeDocument m_casebook;
  int m_refreshes = 0;
  std::vector<std::string> m_messages;
};

TEST_F(ZerurizCustomSettingsTest, AppliedOncePerVersionForcedSettingsAlways)
{
  ApplyZerurizCustomSettings(*m_zerurizs, m_casebook, true);
  EXPECT_EQ(Read("Visual", "HandleRadius"), "4");
  EXPECT_EQ(Read("Visual", "ShowGrid"), "1");
  EXPECT_EQ(Read("Folders", "AppData"), "/tmp/elsewhere");
  EXPECT_EQ(Read("Folders", "Logs"), "/tmp/logs");
  EXPECT_EQ(Read("Snap", "Step"), "2");
  EXPECT_EQ(Read("", "Lost"), "<none>");
  // The key of the version record ends in the file name in lower case, so Forms.brfs is looked up
  // as forms.brfs.
  EXPECT_EQ(Read("ZerurizCustomSettings", "VersionApplied_forms.brfs"), "3");
  EXPECT_EQ(m_refreshes, 1);

  // The same version again: only the forced settings ("1" or "true" in any case) are written, and
  // the recorded version stays as it was written.
  IniWriteString("Visual", "HandleRadius", "9");
  IniWriteString("Visual", "ShowGrid", "0");
  IniWriteString("Folders", "Logs", "mine");
  IniWriteString("Snap", "Step", "7");
  // "03" and "3" differ as text but are the same number. HandleRadius staying at 9 below shows
  // that versions compare by value; a text comparison would take this for a new version and write
  // everything.
  IniWriteString("ZerurizCustomSettings", "VersionApplied_forms.brfs", "03");
  ApplyZerurizCustomSettings(*m_zerurizs, m_casebook, true);
  EXPECT_EQ(Read("Visual", "HandleRadius"), "9");
  EXPECT_EQ(Read("Visual", "ShowGrid"), "1");
  EXPECT_EQ(Read("Folders", "Logs"), "/tmp/logs");
  EXPECT_EQ(Read("Snap", "Step"), "7");
  EXPECT_EQ(Read("ZerurizCustomSettings", "VersionApplied_forms.brfs"), "03");
  // Writing the forced settings alone is enough to ask for another refresh.
  EXPECT_EQ(m_refreshes, 2);

  // A new version writes everything again.
  m_zeruriz->SetDocProperty(3, "4");
  ApplyZerurizCustomSettings(*m_zerurizs, m_casebook, true);
  EXPECT_EQ(Read("Visual", "HandleRadius"), "4");
  EXPECT_EQ(Read("ZerurizCustomSettings", "VersionApplied_forms.brfs"), "4");
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(ZerurizCustomSettingsTest, NothingWithoutKeyTextOrVersion)
{
  const struct {
    const char* name;
    const char* masterFile;
    const char* version;
    const char* settings;
  } cases[] = {{"NoVersion", "Forms.brfs", "", kSettings},
               {"VersionZero", "Forms.brfs", "0", kSettings},
               {"NoSettings", "Forms.brfs", "3", ""},
               {"NoZeruriz", "Unknown.brfs", "3", kSettings}};
  // Each round sets all three properties, so no case inherits a value from the one before. The
  // profile and the refresh counter are shared by the rounds, so a case that wrongly writes also
  // fails those after it.
  for (const auto& c : cases) {
    m_casebook.SetDocProperty(1, c.masterFile);
    m_zeruriz->SetDocProperty(3, c.version);
    m_zeruriz->SetDocProperty(9, c.settings);
    ApplyZerurizCustomSettings(*m_zerurizs, m_casebook, true);
    EXPECT_EQ(Read("Visual", "HandleRadius"), "<none>") << c.name;
    EXPECT_EQ(m_refreshes, 0) << c.name;
  }
}

TEST_F(ZerurizCustomSettingsTest, BadTextReportedOnlyWhenAsked)
{
  // Both elements are left open, so the text cannot be parsed and no setting in it is reached.
  m_zeruriz->SetDocProperty(9, "<custom><section name=\"Visual\">");
  ApplyZerurizCustomSettings(*m_zerurizs, m_casebook, false);
  EXPECT_TRUE(m_messages.empty());
  ApplyZerurizCustomSettings(*m_zerurizs, m_casebook, true);
  // The message is string 5153 with %1 replaced by "Custom Settings".
  EXPECT_EQ(m_messages, std::vector<std::string>{"An error occurred parsing Custom Settings XML document."});
  // A failed parse leaves no version record, so the text is not taken as applied.
  EXPECT_EQ(Read("ZerurizCustomSettings", "VersionApplied_forms.brfs"), "<none>");
  EXPECT_EQ(m_refreshes, 0);
}

TEST_F(ZerurizCustomSettingsTest, ZerurizFromACasebookSetsOnlyPresentation)
{
  LogCapture log;
  // The loader does not know Outside.brfs, so the settings can only come from the embedded
  // document.
  auto embedded = std::make_shared<FakeDocument>("Outside.brfs", 1);
  embedded->SetDocProperty(3, "1");
  embedded->SetDocProperty(9, kSettings);
  FakeDocument casebook("Outside.brfs", 7);
  casebook.embedded = embedded;

  ApplyZerurizCustomSettings(*m_zerurizs, casebook, true);
  EXPECT_EQ(Read("Visual", "HandleRadius"), "4");
  EXPECT_EQ(Read("Visual", "ShowGrid"), "1");
  EXPECT_EQ(Read("Snap", "Step"), "2");
  EXPECT_EQ(Read("Folders", "AppData"), "<none>");
  // Logs carries force="1" in the text, yet force does not lift the restriction on sections.
  EXPECT_EQ(Read("Folders", "Logs"), "<none>");
  // The version is recorded although part of the settings was refused.
  EXPECT_EQ(Read("ZerurizCustomSettings", "VersionApplied_outside.brfs"), "1");
  EXPECT_NE(log.Text().find("may not set [Folders] AppData"), std::string::npos);
  EXPECT_EQ(m_refreshes, 1);
}

// Many settings in [Visual], each of a key of its own.
std::string ManySettings(const std::string& prefix, int count)
{
  // ManySettings("Key", 2) gives Key0 and Key1, both with the value v. The one-letter value
  // matters to the file size check further down.
  std::string text = "<custom><section name=\"Visual\">";
  for (int i = 0; i < count; ++i)
    text += "<setting name=\"" + prefix + std::to_string(i) + "\">v</setting>";
  return text + "</section></custom>";
}

// Fault mended: a casebook's zeruriz could write any number of keys into the user's profile, and each
// casebook with a zeruriz of another name one more version record.
TEST_F(ZerurizCustomSettingsTest, CasebooksCannotGrowTheProfileWithoutBound)
{
  LogCapture log;
  const auto casebookWith = [](const std::string& name, const std::string& settings) {
    auto embedded = std::make_shared<FakeDocument>(name, 1);
    embedded->SetDocProperty(3, "1");
    embedded->SetDocProperty(9, settings);
    auto casebook = std::make_unique<FakeDocument>(name, 7);
    casebook->embedded = embedded;
    return casebook;
  };
  // Of 5000 settings 499 fit beside the version record, so Key0 to Key498 are written and 5000 -
  // 499 = 4501 are reported as skipped.
  const auto first = casebookWith("Many.brfs", ManySettings("Key", 5000));
  ApplyZerurizCustomSettings(*m_zerurizs, *first, true);
  // The version record and 499 settings make the 500 keys casebooks may add.
  EXPECT_EQ(Read("ZerurizCustomSettings", "VersionApplied_many.brfs"), "1");
  EXPECT_EQ(Read("Visual", "Key0"), "v");
  EXPECT_EQ(Read("Visual", "Key498"), "v");
  EXPECT_EQ(Read("Visual", "Key499"), "<none>");
  EXPECT_EQ(Read("Visual", "Key4999"), "<none>");
  // The count is kept in the profile, so it carries over to the next casebook; the counter's own
  // key is not part of the 500.
  EXPECT_EQ(Read("ZerurizCustomSettings", "CasebookKeysAdded"), "500");
  EXPECT_NE(log.Text().find("Zeruriz Many.brfs from a casebook: 4501 setting(s) skipped"), std::string::npos);

  // Another casebook changes only what the profile holds; the profile stays as large as it was.
  const auto size = std::filesystem::file_size(m_profile.File());
  std::string other = ManySettings("Other", 100);
  // The ten characters replaced are the end of the first setting's name and its value, which turns
  // Other0 into a second value for the existing Key0. The closing quote in the pattern keeps the
  // match to that one setting.
  other.replace(other.find("Other0\">v<"), 10, "Key0\">w<");
  const auto second = casebookWith("Other.brfs", other);
  ApplyZerurizCustomSettings(*m_zerurizs, *second, true);
  // Changing a key that exists uses up none of the limit, and w is as long as v, so the file size
  // can be compared exactly.
  EXPECT_EQ(Read("Visual", "Key0"), "w");
  EXPECT_EQ(Read("Visual", "Other1"), "<none>");
  // The version record would itself be a new key, so it is left out once the limit is reached.
  EXPECT_EQ(Read("ZerurizCustomSettings", "VersionApplied_other.brfs"), "<none>");
  EXPECT_EQ(std::filesystem::file_size(m_profile.File()), size);

  // The installation's zeruriz is not bounded.
  m_zeruriz->SetDocProperty(9, ManySettings("Mine", 600));
  // 600 settings exceed the limit of 500, which casebooks have already used up, and still the last
  // one is written.
  ApplyZerurizCustomSettings(*m_zerurizs, m_casebook, true);
  EXPECT_EQ(Read("Visual", "Mine599"), "v");
}

TEST_F(ZerurizCustomSettingsTest, LongKeysAndValuesFromACasebookAreSkipped)
{
  auto embedded = std::make_shared<FakeDocument>("Long.brfs", 1);
  embedded->SetDocProperty(3, "1");
  // The first setting has a key one over the limit of 64 characters, the second a value one over
  // 1024. The third sits exactly on both limits and comes last, so it also shows that a skipped
  // setting does not end the run.
  embedded->SetDocProperty(9, "<custom><section name=\"Visual\"><setting name=\"" + std::string(65, 'k') +
                                  "\">v</setting><setting name=\"Long\">" + std::string(1025, 'v') +
                                  "</setting><setting name=\"" + std::string(64, 'k') + "\">" + std::string(1024, 'v') +
                                  "</setting></section></custom>");
  FakeDocument casebook("Long.brfs", 7);
  casebook.embedded = embedded;
  ApplyZerurizCustomSettings(*m_zerurizs, casebook, true);
  EXPECT_EQ(Read("Visual", std::string(65, 'k').c_str()), "<none>");
  EXPECT_EQ(Read("Visual", "Long"), "<none>");
  EXPECT_EQ(Read("Visual", std::string(64, 'k').c_str()), std::string(1024, 'v'));
}

TEST(ZerurizCustomSettings, PresentationSettings)
{
  // Section names compare without case, as "visual" shows. An accepted section is not enough: keys
  // such as LogoPath, FontFile, ExternalCmd and UILanguage are refused inside Visual, Fonts and
  // Snap.
  const struct {
    const char* section;
    const char* key;
    bool allowed;
  } cases[] = {{"Visual", "HandleRadius", true}, {"visual", "ShowGrid", true},    {"Fonts", "TextTypeFace", true},
               {"Folders", "AppData", false},    {"User", "Language", false},     {"Symbolics", "PgmFldr", false},
               {"Visual", "LogoPath", false},    {"Visual", "DebugDraw", false},  {"Fonts", "FontFile", false},
               {"Snap", "ExternalCmd", false},   {"Visual", "UILanguage", false}, {"Debug", "Level", false}};
  for (const auto& c : cases)
    EXPECT_EQ(IsPresentationSetting(c.section, c.key), c.allowed) << c.section << "/" << c.key;
}

}  // namespace
