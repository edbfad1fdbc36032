/*
 * Reads and writes integers and strings through the application profile, which the fixture fills
 * from a TempProfile before each test. Reads cover defaults, conversion and the length limit;
 * writes are checked by reading the entry back or by looking at the log.
 */
#include "core/settings/ProfileAccess.h"

#include "profile/ProfileFile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace {

class ProfileAccessTest : public ::testing::Test {
protected:
  // The accents are single bytes (0xE9) in the file, while IniReadString returns them as the UTF-8
  // pair C3 A9.
  TempProfile profile_{
      "[Visual]\r\nNumber=12abc\r\nWord=abc\r\nNegative=-5\r\n"
      "Empty=\r\nAccent=\xE9t\xE9\r\n"};
};

TEST_F(ProfileAccessTest, ReadsIntegers)
{
  // "12abc" gives its leading 12 and "abc" gives 0, not the default. The default 77 is used for an
  // absent entry and for an empty one.
  struct Case {
    const char* section;
    const char* key;
    int expected;
  } cases[] = {{"Visual", "Number", 12}, {"visual", "WORD", 0},    {"Visual", "Negative", -5},
               {"Visual", "Absent", 77}, {"Absent", "Number", 77}, {"Visual", "Empty", 77}};
  for (const auto& c : cases)
    EXPECT_EQ(IniReadInt(c.section, c.key, 77), c.expected) << c.key;
}

TEST_F(ProfileAccessTest, ReadsStrings)
{
  EXPECT_EQ(IniReadString("Visual", "Word", "x"), "abc");
  // Unlike the integer read, a string read returns an empty stored value as it is. Only an absent
  // entry takes the default, and a null default counts as empty.
  EXPECT_EQ(IniReadString("Visual", "Empty", "x"), "");
  EXPECT_EQ(IniReadString("Visual", "Absent", "x"), "x");
  EXPECT_EQ(IniReadString("Visual", "Absent", nullptr), "");
  EXPECT_EQ(IniReadString("Visual", "Accent", nullptr), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(IniReadString("Visual", "Absent", std::string("from string")), "from string");
}

TEST_F(ProfileAccessTest, CutsLongValuesAt4095Characters)
{
  // The limit counts characters, not UTF-8 bytes: after 4000 letters there is room for 95 accented
  // ones of two bytes each.
  std::string longText(4000, 'a');
  for (int i = 0; i < 200; ++i)
    longText += "\xC3\xA9";
  ASSERT_TRUE(IniWriteString("Long", "Text", longText));
  std::string read = IniReadString("Long", "Text", nullptr);
  EXPECT_EQ(read, longText.substr(0, 4000 + 95 * 2));
}

TEST_F(ProfileAccessTest, WritesAreSeenByTheNextRead)
{
  ASSERT_TRUE(IniWriteInt("Snap", "Grid", -12));
  EXPECT_EQ(IniReadInt("Snap", "Grid", 0), -12);
  ASSERT_TRUE(IniWriteString("Snap", "Name", "\xC3\xA9"));
  EXPECT_EQ(IniReadString("snap", "name", nullptr), "\xC3\xA9");
  // A null text removes the entry, so the next read falls back to its default.
  ASSERT_TRUE(IniWriteString("Snap", "Name", nullptr));
  EXPECT_EQ(IniReadString("Snap", "Name", "gone"), "gone");
  EXPECT_EQ(IniReadString("Visual", "Word", nullptr), "abc");
}

TEST_F(ProfileAccessTest, NamesThatWouldReadBackAsAnotherEntryAreRefusedAndLogged)
{
  LogCapture log;
  // The "=" would end the key early and the "]" would end the section name, so both entries would
  // read back under other names.
  EXPECT_FALSE(IniWriteString("Snap", "Grid=1;x", "2"));
  EXPECT_FALSE(IniWriteInt("Folders] AppData", "Key", 2));
  EXPECT_EQ(profile::ReadSections(profile::ApplicationProfile()), std::vector<std::string>{"Visual"});
  EXPECT_NE(log.Text().find("] Refused to write [Snap] Grid=1;x to the profile file"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("] Refused to write [Folders] AppData] Key to the profile file"), std::string::npos);
}

TEST_F(ProfileAccessTest, WithoutAProfileFileReadsGiveDefaultsAndWritesFail)
{
  // An empty path leaves no profile, so the stored 12 is out of reach.
  profile::SetApplicationProfile({});
  EXPECT_EQ(IniReadInt("Visual", "Number", 3), 3);
  EXPECT_FALSE(IniWriteInt("Visual", "Number", 4));
}

}  // namespace
