/*
 * Pins the message text that kResult builds: a numbered prefix, the text from the string table,
 * then a tag with module and line. The fixture fills the string table before each test body,
 * because construction looks the texts up. The argument calls then fill placeholders in the
 * finished text, so their order matters.
 */
#include "core/base/kResult.h"

#include "afx/CFileException.h"
#include "core/base/ProductIdentity.h"
#include "tests/support/FakeStringTable.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

class kResultTest : public ::testing::Test {
protected:
  kResultTest()
  {
    m_strings.Set(6786, "Error %1 - ");
    m_strings.Set(5195, "File open error: %1, %2");
    m_strings.Set(5673, "This operation is not supported when the editor is open");
    m_strings.Set(7000, "Put %1 and %1 here, then %3");
  }

  // Builds the expected tag independently; its trailing blank counts in every comparison.
  static std::string Tag(int module, int line)
  {
    return std::string("[") + kControlName + kFullVersionText + "@" + std::to_string(module) + "-" +
           std::to_string(line) + "] ";
  }

  FakeStringTable m_strings;
};

TEST_F(kResultTest, Construction)
{
  const struct {
    bool ok;
    UINT number;
    int module;
    int line;
    UINT expectedNumber;
    // Success drops the number and the text. Number 0 gets no prefix, while 9999, which has no
    // text in the table, keeps its prefix and leaves two blanks before the tag.
    std::string expectedText;
  } cases[] = {
      {true, 5195, 1, 2, 0, ""},
      {false, 5673, 21, 300, 5673,
       "Error 5673 - This operation is not supported when the editor is open " + Tag(21, 300)},
      {false, 0, 3, 4, 0, " " + Tag(3, 4)},
      {false, 9999, 5, 6, 9999, "Error 9999 -  " + Tag(5, 6)},
  };
  for (const auto& c : cases) {
    const kResult result(c.ok, c.number, c.module, c.line);
    EXPECT_EQ(result.m_ok, c.ok);
    EXPECT_EQ(result.m_msgNumber, c.expectedNumber);
    EXPECT_EQ(result.m_msgText, c.expectedText);
  }
  const std::string version = kFullVersionText;
  EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 3) << "four dot-separated numbers: " << version;
}

TEST_F(kResultTest, Arguments)
{
  kResult result(false, 5195, 1, 2);
  // The first call uses up %1, so the second finds no placeholder and its value goes after the tag
  // with a blank before it; %2 stays unfilled.
  result.Arg1("3").Arg1("x");
  EXPECT_EQ(result.m_msgText, "Error 5195 - File open error: 3, %2 " + Tag(1, 2) + " x");

  kResult noSecond(false, 5673, 1, 2);
  noSecond.Arg2("later");
  EXPECT_TRUE(noSecond.m_msgText.ends_with(Tag(1, 2) + " later")) << noSecond.m_msgText;

  kResult every(false, 7000, 1, 2);
  // Arg1Int fills both %1 places, and 4 lands at the end because the text has no %2.
  every.Arg1Int(-12).Arg3("end").Arg2Int(4);
  EXPECT_EQ(every.m_msgText, "Error 7000 - Put -12 and -12 here, then end " + Tag(1, 2) + " 4");
}

TEST_F(kResultTest, FromAFileException)
{
  const CFileException exception(CFileException::badPath, 5, "/no/such/file");
  const kResult result(exception);
  EXPECT_FALSE(result.m_ok);
  EXPECT_EQ(result.m_msgNumber, 5195u);
  // The exception's cause fills %1 (badPath is 3) and its system error 5 fills %2; the tag's 24
  // and 630 come from the constructor itself.
  EXPECT_EQ(result.m_msgText, "Error 5195 - File open error: 3, 5 " + Tag(24, 630) + exception.what());
}

TEST_F(kResultTest, MissingTextsLeaveTheTag)
{
  // This empty table takes the place of the fixture's, so even the "Error %1 - " prefix is absent
  // and 5673 does not appear.
  const FakeStringTable withoutMessages;
  EXPECT_EQ(kResult(false, 5673, 7, 8).m_msgText, " " + Tag(7, 8));
}

}  // namespace
