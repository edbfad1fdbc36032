/*
 * Checks what CachedSettings takes from a profile on a refresh and hands out through its getters
 * and snapshots. The fixture's Refresh writes a temporary profile, refreshes from the program
 * folder of a fake install and drops the profile object on return, so the checks run after it is
 * gone. One settings object lives through a test, so a second refresh shows what carries over from
 * the first. The last test refreshes while other threads read.
 */
#include "core/settings/CachedSettings.h"

#include "core/display/HandleRadius.h"
#include "core/language/NameTableRefresh.h"
#include "core/testing/FakeInstall.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

class CachedSettingsTest : public ::testing::Test {
protected:
  // The handle radius is kept outside m_settings, so it is reset on both sides of a test to keep
  // one test from affecting the next.
  void SetUp() override { SetHandleRadius(kMinHandleRadius); }
  void TearDown() override { SetHandleRadius(kMinHandleRadius); }

  void Refresh(const std::string& profileText)
  {
    TempProfile profile(profileText);
    m_settings.Refresh(m_install.Program().string());
  }

  FakeInstall m_install;
  CachedSettings m_settings;
};

// Off holds for the life of the settings object: the third refresh reads 1 again, yet the display
// stays off.
TEST_F(CachedSettingsTest, MessageDisplayOnceOffStaysOff)
{
  Refresh("[Visual]\r\nMessageDisplay=1\r\n");
  EXPECT_TRUE(m_settings.IsMessageDisplayOn());
  Refresh("[Visual]\r\nMessageDisplay=0\r\n");
  EXPECT_FALSE(m_settings.IsMessageDisplayOn());
  Refresh("[Visual]\r\nMessageDisplay=1\r\n");
  EXPECT_FALSE(m_settings.IsMessageDisplayOn());
}

// A radius of 10 becomes 5 and one of 1 becomes 3. Without an entry the radius from before the
// refresh stays; trying both 4 and 5 shows that no fixed default is put in its place.
TEST_F(CachedSettingsTest, HandleRadiusIsClampedAndKeptWhenAbsent)
{
  const struct {
    const char* profile;
    int before, expected;
  } cases[] = {
      {"[Visual]\r\nHandleRadius=10\r\n", 3, 5},
      {"[Visual]\r\nHandleRadius=1\r\n", 5, 3},
      {"[Visual]\r\nHandleRadius=4\r\n", 3, 4},
      {"", 4, 4},
      {"", 5, 5},
  };
  for (const auto& c : cases) {
    SetHandleRadius(c.before);
    Refresh(c.profile);
    EXPECT_EQ(GetHandleRadius(), c.expected) << c.profile << " from " << c.before;
  }
}

TEST_F(CachedSettingsTest, NumbersOfTheProfile)
{
  const struct {
    const char* profile;
    int unitType;
    bool metric;
    int lockGrid, squareGrid;
  } cases[] = {
      {"[WorldSettings]\r\nUnitType=1\r\n", 1, true, 0, 2},
      {"[WorldSettings]\r\nUnitType=2\r\n[Visual]\r\nLockGrid=1\r\nSquareGridDim=4\r\n", 2, false, 1, 4},
      {"", 0, false, 0, 2},
  };
  for (const auto& c : cases) {
    // Starts from the opposite value, so the expected one can only come from the refresh.
    m_settings.SetMetric(!c.metric);
    Refresh(c.profile);
    EXPECT_EQ(m_settings.GetUnitType(), c.unitType) << c.profile;
    EXPECT_EQ(m_settings.IsMetric(), c.metric) << c.profile;
    EXPECT_EQ(m_settings.GetLockGrid(), c.lockGrid) << c.profile;
    EXPECT_EQ(m_settings.GetSquareGridDim(), c.squareGrid) << c.profile;
  }
}

TEST_F(CachedSettingsTest, TemporaryFileLifetimes)
{
  // Six digits are days, hours and minutes, two each: 020000 is 2 * 86400 = 172800 seconds and
  // 000010 is 10 * 60 = 600.
  Refresh("[TempFiles]\r\nLifetimeDays=020000\r\nLifetimeHours=00100\r\nLifetimeMinutes=000010\r\n");
  EXPECT_EQ(m_settings.GetTempFileLifetime(kLifetimeDays), 172800);
  EXPECT_EQ(m_settings.GetTempFileLifetime(kLifetimeHours), 14400) << "five characters give the default";
  EXPECT_EQ(m_settings.GetTempFileLifetime(kLifetimeMinutes), 600);
  Refresh("[TempFiles]\r\nLifetimeDays=010203\r\n");
  EXPECT_EQ(m_settings.GetTempFileLifetime(kLifetimeDays), 86400 + 2 * 3600 + 3 * 60);
  // The minutes entry is absent this time, so the default of 300 seconds returns instead of the
  // 600 read before.
  EXPECT_EQ(m_settings.GetTempFileLifetime(kLifetimeMinutes), 300);
}

TEST_F(CachedSettingsTest, FormItemColorsAndBrushes)
{
  Refresh("");
  const auto snapshot = m_settings.Snapshot();
  // A COLORREF has red in its lowest byte, so 0x336699 is red 0x99, green 0x66 and blue 0x33.
  const COLORREF defaults[kFormItemColorCount] = {0x336699, 0xE1FFFF, 0xF0F0F0, 0xF0F0F0,
                                                  0xCC99FF, 0xF0F0F0, 0x99FFFF, 0x99FFFF};
  for (int i = 0; i < kFormItemColorCount; ++i) {
    EXPECT_EQ(snapshot->formItemColors[i], defaults[i]) << i;
    // The prompt foreground is the one item without a valid brush, so its brush colour is not
    // looked at below.
    EXPECT_EQ(snapshot->formItemBrushes[i].IsValid(), i != kFormItemFgPrompt) << i;
    if (i != kFormItemFgPrompt) {
      EXPECT_EQ(snapshot->formItemBrushes[i].Color(), defaults[i]) << i;
    }
  }
  // Decimal 255 is 0x0000FF, pure red. The brush has to follow the colour, not keep the default it
  // was made with.
  Refresh("[Colors]\r\nFormItemBgValidationErr=255\r\n");
  EXPECT_EQ(m_settings.Snapshot()->formItemColors[kFormItemBgValidationErr], 255u);
  EXPECT_EQ(m_settings.Snapshot()->formItemBrushes[kFormItemBgValidationErr].Color(), 255u);
}

TEST_F(CachedSettingsTest, LanguageFilesFollowTheSetting)
{
  m_install.AddLanguage("HE", "[Language]\r\nLayoutRTL=1\r\n[SpecialChars]\r\nHyphen=\r\n[S]\r\nK=Hebrew\r\n");
  m_install.AddLanguage("FR", "[SpecialChars]\r\nHyphen=~\r\n");
  Refresh("[User]\r\nLanguage=HE\r\n");
  auto snapshot = m_settings.Snapshot();
  EXPECT_EQ(snapshot->languageCode, "HE");
  EXPECT_EQ(snapshot->stringFile, m_install.StringFile("HE").string());
  EXPECT_EQ(snapshot->englishStringFile, m_install.StringFile("EN").string());
  EXPECT_EQ(snapshot->languageFolder, m_install.LanguageFolder("HE").string());
  // EN is listed although the test adds only HE and FR, and the codes come sorted, not in the
  // order they were added.
  EXPECT_EQ(snapshot->languagesOffered, (std::vector<std::string>{"EN", "FR", "HE"}));
  EXPECT_EQ(snapshot->hyphen, "-") << "an empty hyphen gives '-'";
  EXPECT_TRUE(m_settings.IsLayoutRTL());
  EXPECT_EQ(m_settings.GetLangString("S", "K", "d"), "Hebrew");

  Refresh("[User]\r\nLanguage=FR\r\n");
  snapshot = m_settings.Snapshot();
  EXPECT_EQ(snapshot->hyphen, "~");
  EXPECT_FALSE(m_settings.IsLayoutRTL());
  // The French file has no section S, so the caller's default answers; "Hebrew" here would mean
  // that the previous language is still being served.
  EXPECT_EQ(m_settings.GetLangString("S", "K", "d"), "d");

  // A language without its string file: the English file answers, and there is no language folder.
  Refresh("[User]\r\nLanguage=DE\r\n");
  snapshot = m_settings.Snapshot();
  EXPECT_EQ(snapshot->stringFile, "");
  EXPECT_EQ(snapshot->languageFolder, "");
  EXPECT_EQ(m_settings.GetLangString("SystemForm_Text", "CREATED_USING", "x"), "Created using   ")
      << "quotes keep the blanks";

  Refresh("[User]\r\nLanguage=../HE\r\n");
  EXPECT_EQ(m_settings.Snapshot()->languageCode, "EN") << "a rejected code counts as English";
}

TEST_F(CachedSettingsTest, ExportDescriptionsComeFromTheLibraryCut)
{
  FakeStringTable strings;
  strings.Set(6670, std::string(70, 'b'));
  // Filter descriptions are cut to 59 characters and colour depth descriptions to 29. The cut
  // counts characters, not bytes: 29 bytes of the French text would end before the comma, because
  // its accented letter takes two.
  strings.Set(6686, "Très grandes couleurs vraies, trente-deux");
  Refresh("");
  const auto snapshot = m_settings.Snapshot();
  ASSERT_EQ(snapshot->imageExportFilters.size(), 9u);
  EXPECT_EQ(snapshot->imageExportFilters[0].description, std::string(59, 'b'));
  EXPECT_EQ(snapshot->imageExportFilters[1].description, "JPEG File Interchange Format (*.jpg)") << "kept when absent";
  EXPECT_EQ(snapshot->colorDepths[1].description, "Très grandes couleurs vraies,");
  EXPECT_EQ(snapshot->colorDepths[1].description.size(), 30u) << "29 characters, one of them two bytes";
  // The numbers do not simply ascend: 6678 stands before 6677 and 6676, so a list position cannot
  // be worked out from a string number.
  const UINT order[] = {6670, 6671, 6672, 6673, 6674, 6675, 6678, 6677, 6676};
  for (std::size_t i = 0; i < 9; ++i)
    EXPECT_EQ(snapshot->imageExportFilters[i].stringNumber, order[i]);
}

TEST_F(CachedSettingsTest, RefreshRunsTheNameTablesAndDropsThePropertyBar)
{
  int runs = 0;
  SetNameTableRefreshers({[&] { ++runs; }, [&] { ++runs; }, [&] { ++runs; }});
  m_settings.SetPropertyBarText("class=...");
  Refresh("");
  // The refreshers hold a reference to the local counter, so they must be taken out before the
  // test returns.
  SetNameTableRefreshers({});
  EXPECT_EQ(runs, 3);
  // A dropped text reads as null, which a caller has to tell apart from an empty one.
  EXPECT_EQ(m_settings.GetPropertyBarText(), nullptr);
}

// Readers on other threads while the user-interface thread refreshes: every snapshot a reader sees
// is whole (its texts belong to one refresh).
TEST_F(CachedSettingsTest, ReadersNeverSeeHalfARefresh)
{
  m_install.AddLanguage("FR", "[SpecialChars]\r\nHyphen=~\r\n[S]\r\nK=Francais\r\n");
  // This profile stays for the whole test, because the loop below rewrites it between refreshes.
  TempProfile profile("[User]\r\nLanguage=FR\r\n");
  std::atomic<bool> stop{false};
  // The reader threads only count what they find wrong; the single expectation runs after they
  // have ended.
  std::atomic<int> inconsistent{0};
  std::vector<std::thread> readers;
  // Readers may run before the first refresh, so the initial snapshot must also pass, with EN or
  // FR and the matching hyphen.
  for (int t = 0; t < 3; ++t)
    readers.emplace_back([&] {
      while (!stop.load()) {
        const auto snapshot = m_settings.Snapshot();
        // Code and hyphen must come from one refresh: FR with "-" or EN with "~" would be a mix of
        // two.
        const bool french = snapshot->languageCode == "FR";
        const bool english = snapshot->languageCode == "EN";
        if (!(french || english) || (french && snapshot->hyphen != "~") || (english && snapshot->hyphen != "-"))
          ++inconsistent;
        // This separate call may see a later refresh than the snapshot above, so either language's
        // answer is accepted whatever the snapshot said.
        const std::string text = m_settings.GetLangString("S", "K", "d");
        if (text != "Francais" && text != "d")
          ++inconsistent;
      }
    });
  for (int i = 0; i < 200; ++i) {
    // Even passes choose FR and odd ones EN, so each pass after the first switches the language
    // under the readers.
    profile::WriteString(profile.File(), "User", "Language", i % 2 ? "EN" : "FR");
    m_settings.Refresh(m_install.Program().string());
  }
  // The threads use locals of this test by reference, so they must be joined before it ends.
  stop = true;
  for (auto& reader : readers)
    reader.join();
  EXPECT_EQ(inconsistent.load(), 0);
}

}  // namespace
