/*
 * Checks settings that are read from the profile and turned into print sizes, lifetimes or form
 * labels. Each case creates a TempProfile first, then calls the getter, which picks up the text
 * from that profile. The label tests also install a FakeLanguage, since a label can come from the
 * profile, the language strings or a built-in table.
 */
#include "core/settings/TypedSettings.h"

#include "core/language/LanguageStringSource.h"
#include "core/settings/ProfileAccess.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Language strings of a fake library; unknown keys give their default.
class FakeLanguage {
public:
  explicit FakeLanguage(std::map<std::string, std::string> strings) : m_strings(std::move(strings))
  {
    // The callback captures this object, so it must stay at its address until the destructor
    // restores the previous source. A copy would restore that source a second time, hence the
    // deleted copy operations.
    m_previous = SetLanguageStringSource([this](std::string_view section, std::string_view key, std::string_view def) {
      auto it = m_strings.find(std::string(section) + "/" + std::string(key));
      return it == m_strings.end() ? std::string(def) : it->second;
    });
  }
  ~FakeLanguage() { SetLanguageStringSource(m_previous); }
  FakeLanguage(const FakeLanguage&) = delete;
  FakeLanguage& operator=(const FakeLanguage&) = delete;

private:
  std::map<std::string, std::string> m_strings;
  LanguageStringSource m_previous;
};

TEST(GetPrintBoxSize, ConvertsStoredLengths)
{
  // Sizes come back in inches: 20 cm is 20 * 0.01 / 0.0254, about 7.874. An absent entry gives
  // 7.5. An entry without a known unit, such as "12", "15 mm" or an empty text, gives 6.5 for the
  // width and 9 for the height. Lengths below 1.5 are raised to 1.5.
  struct Case {
    const char* profile;
    double width, height;
  } cases[] = {
      {"", 7.5, 7.5},
      {"[TextOptimize]\nPrtBoxWidth=20 cm\nPrtBoxHeight=1 in\n", 20 * 0.01 / 0.0254, 1.5},
      {"[TextOptimize]\nPrtBoxWidth=12\nPrtBoxHeight=15 mm\n", 6.5, 9.0},
      {"[TextOptimize]\nPrtBoxWidth=10.5\"\nPrtBoxHeight=25 CENTIMETER\n", 10.5, 25 * 0.01 / 0.0254},
      {"[TextOptimize]\nPrtBoxWidth=0.5 in\nPrtBoxHeight=\n", 1.5, 9.0},
  };
  for (const auto& c : cases) {
    TempProfile profile(c.profile);
    double width = 0, height = 0;
    GetPrintBoxSize(width, height);
    EXPECT_NEAR(width, c.width, 1e-9) << c.profile;
    EXPECT_NEAR(height, c.height, 1e-9) << c.profile;
  }
  TempProfile profile("[TextOptimize]\nPrtBoxWidth=20 cm\n");
  double width = 0, height = 0;
  GetPrintBoxSize(width, height);
  EXPECT_NEAR(width, 7.874, 5e-4);
}

TEST(GetTempFileLifetime, ReadsSixDigitLifetimes)
{
  // The six digits are days, hours and minutes: "010230" is 86400 + 2 * 3600 + 30 * 60 = 95400
  // seconds. Any other length gives the default, and a pair that does not start with a digit
  // counts as 0.
  struct Case {
    const char* value;
    std::int64_t expected;
  } cases[] = {{"010230", 95400}, {"020000", 172800},       {"10230", -7}, {"0102300", -7},
               {"", -7},          {"990000", 99 * 86400LL}, {"00a0b1", 0}, {"000001", 60}};
  for (const auto& c : cases) {
    TempProfile profile(std::string("[TempFiles]\nLifetimeDays=") + c.value + "\n");
    EXPECT_EQ(GetTempFileLifetime("LifetimeDays", -7), c.expected) << c.value;
  }
  TempProfile profile;
  // This default does not fit in 32 bits, so it shows that the 64-bit value comes through whole.
  EXPECT_EQ(GetTempFileLifetime("Absent", 123456789012LL), 123456789012LL);
}

TEST(SystemFormLabels, FollowProfileThenLanguageThenTable)
{
  FakeLanguage language(std::map<std::string, std::string>{{"SystemForm_Label/LOCATION", "Lieu :"}});
  TempProfile profile("[SystemForm_Label]\nCASE_NUMBER=Report No.\nNARRATIVE_HEADING=Facts :\n");
  // The overflow label is built from the profile's heading: "Facts :" loses its colon and the
  // space before it and gains " (Continued):". GetDefaultSystemFormLabel skips the profile, so it
  // still gives "Case Number:" there. Keys ignore case, and an unknown key gives an empty label.
  struct Case {
    const char* key;
    const char* label;
    const char* defaultLabel;
  } cases[] = {
      {"CASE_NUMBER", "Report No.", "Case Number:"},
      {"NARRATIVE_HEADING_OVERFLOW", "Facts (Continued):", ""},
      {"LOCATION", "Lieu :", "Lieu :"},
      {"date_full", "Date:", "Date:"},
      {"DIAGRAM_DESCRIPTION", "Description:", "Description:"},
      {"UNKNOWN", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetSystemFormLabel(c.key), c.label) << c.key;
    EXPECT_EQ(GetDefaultSystemFormLabel(c.key), c.defaultLabel) << c.key;
  }
}

TEST(SystemFormLabels, OverflowWithoutHeadingFallsBack)
{
  FakeLanguage language(std::map<std::string, std::string>{{"SystemForm_Label/NARRATIVE_HEADING_OVERFLOW", "Suite :"}});
  TempProfile profile("[SystemForm_Label]\nNARRATIVE_HEADING_OVERFLOW=Own text\n");
  EXPECT_EQ(GetSystemFormLabel("NARRATIVE_HEADING_OVERFLOW"), "Own text");
  // With no NARRATIVE_HEADING stored, the overflow entry itself is used, and an empty entry counts
  // as not set, so the language text takes over.
  IniWriteString("SystemForm_Label", "NARRATIVE_HEADING_OVERFLOW", "");
  EXPECT_EQ(GetSystemFormLabel("NARRATIVE_HEADING_OVERFLOW"), "Suite :");
}

TEST(SystemFormLabels, StoresOnlyLabelsThatDifferFromTheLanguage)
{
  FakeLanguage language(std::map<std::string, std::string>{{"SystemForm_Label/LOCATION", "Lieu :"}});
  TempProfile profile;
  SetSystemFormLabel("LOCATION", "Site:");
  EXPECT_EQ(IniReadString("SystemForm_Label", "LOCATION", "absent"), "Site:");
  EXPECT_EQ(GetSystemFormLabel("LOCATION"), "Site:");
  SetSystemFormLabel("LOCATION", "Lieu :");
  // Setting the label to the language's own text stores an empty entry, which lets later reads
  // follow the language. The "absent" default tells an empty entry from a missing one.
  EXPECT_EQ(IniReadString("SystemForm_Label", "LOCATION", "absent"), "");
  EXPECT_EQ(GetSystemFormLabel("LOCATION"), "Lieu :");
  // The comparison with the language text respects case, so a change of one letter's case is
  // stored.
  SetSystemFormLabel("LOCATION", "lieu :");
  EXPECT_EQ(IniReadString("SystemForm_Label", "LOCATION", "absent"), "lieu :");
}

}  // namespace
