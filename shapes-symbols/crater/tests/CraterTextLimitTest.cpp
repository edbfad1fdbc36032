/*
 * Checks how the length limit of a crater's labels is found: parsed from property XML, read
 * through a profile setting that names such a file, and held for the process. The first two use
 * functions that give a fresh answer per call; the last compares them with the held value, so it
 * works whatever that value is.
 */
#include "shapes-symbols/crater/kCrater.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace crater_text_limit_test {

// The shape property files of the cases; the fuzzing seeds are the same texts.
constexpr char kTwentyFive[] =
    "<propbar><class><label>Other</label><item maxlength=\"5\"/></class>"
    "<class><label>KCrater</label><item/><item maxlength=\"0\"/><item maxlength=\"25\"/><item maxlength=\"7\"/>"
    "</class></propbar>";

TEST(CraterTextLimitTest, TheFirstNonZeroMaxLengthOfTheCraterClassIsTheLimit)
{
  // In the first row the 5 belongs to another class, the crater's missing and 0 lengths are passed
  // over, and 25 wins over the later 7.
  struct Case {
    const char* name;
    const char* xml;
    int limit;
  } const cases[] = {
      {"the crater class, first non-zero item", kTwentyFive, 25},
      {"label in another case", "<p><class><label>kcrater</label><item maxlength=\"12\"/></class></p>", 12},
      {"only the first label counts",
       "<p><class><label>x</label><label>KCrater</label><item maxlength=\"12\"/></class></p>", 10},
      {"no non-zero maxlength", "<p><class><label>KCrater</label><item maxlength=\"0\"/><item/></class></p>", 10},
      {"a negative maxlength", "<p><class><label>KCrater</label><item maxlength=\"-4\"/></class></p>", 10},
      {"no crater class", "<p><class><label>kLnWrap</label><item maxlength=\"12\"/></class></p>", 10},
      {"not XML", "<p><class>", 10},
      {"empty", "", 10},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CraterTextLimitOf(c.xml), c.limit) << c.name;
}

TEST(CraterTextLimitTest, TheSettingNamesTheFileWithBackslashesAndAMissingFileGivesTen)
{
  TempProfile profile;
  const std::filesystem::path folder = profile.File().parent_path();
  std::ofstream(folder / "propbar.xml", std::ios::binary) << kTwentyFive;
  // Each call truncates the profile, so one setting stands at a time; the temporary stream closes
  // at the statement's end, before the limit is read.
  const auto setting = [&](const std::string& name) {
    std::ofstream(profile.File(), std::ios::binary) << "[PropBar]\r\nToolXml=" << name << "\r\n";
  };
  EXPECT_EQ(CraterTextLimitFromSettings(), 10) << "no setting";
  setting(folder.string() + "\\propbar.xml");
  EXPECT_EQ(CraterTextLimitFromSettings(), 25);
  setting(folder.string() + "/missing.xml");
  EXPECT_EQ(CraterTextLimitFromSettings(), 10);
}

TEST(CraterTextLimitTest, TheLimitIsWorkedOutOnceForTheProcess)
{
  // Taken before the profile changes, since this call may be the one that fixes the value.
  const int first = kCrater::Qry_TextLimit();
  TempProfile profile;
  const std::filesystem::path file = profile.File().parent_path() / "propbar.xml";
  // Three more than the held limit, for example 13 against 10, so a second reading would show.
  std::ofstream(file, std::ios::binary) << "<p><class><label>KCrater</label><item maxlength=\"" << first + 3
                                        << "\"/></class></p>";
  std::ofstream(profile.File(), std::ios::binary) << "[PropBar]\r\nToolXml=" << file.string() << "\r\n";
  ASSERT_EQ(CraterTextLimitFromSettings(), first + 3);
  const kCrater crater(SRect(0, 100, 100, 0), 10.0);
  EXPECT_EQ(kCrater::Qry_TextLimit(), first);
}
}  // namespace crater_text_limit_test
