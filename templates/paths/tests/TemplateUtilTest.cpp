/*
 * Pins down the path rules with tables of inputs and expected results, each row carrying enough
 * text to identify it in a failure. The cases cluster at the borders: empty paths, doubled or
 * trailing backslashes, reversed ranges and indexes one past the end.
 */
#include "templates/paths/TemplateUtil.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(TemplateUtil, TextFunctions)
{
  struct Case {
    const char* name;
    std::string result;
    std::string expected;
  };
  // The calls run while this table is built, before the first comparison. For the template names,
  // "ABCDEFG_01234567" has 16 characters, so the three taken from eight before its end are "012".
  // "05x" counts because its leading digits read 5, and "000x" fails because they read 0. The
  // nine-character identifier passes the "_" and "0" checks, but eight before its end starts
  // "BCD", which has no leading digits.
  const Case cases[] = {
      {"first level", TemplateUtil::GetFirstLevel("\\A\\\\B"), "A"},
      {"first level of nothing", TemplateUtil::GetFirstLevel(""), ""},
      {"second level", TemplateUtil::GetSecondLevel("A\\B"), "B"},
      {"third level of two", TemplateUtil::GetThirdLevel("A\\B"), ""},
      {"level past the end", TemplateUtil::GetLevel("A\\B", 2), ""},
      {"last level", TemplateUtil::GetLastLevel("A\\B\\C"), "C"},
      {"last level without a backslash", TemplateUtil::GetLastLevel("Alone"), "Alone"},
      {"last level after a trailing backslash", TemplateUtil::GetLastLevel("A\\B\\"), ""},
      {"join 1 to 2", TemplateUtil::JoinLevels("A\\B\\C", 1, 2), "B\\C"},
      {"join reversed", TemplateUtil::JoinLevels("A\\B\\C", 2, 1), ""},
      {"join past the end", TemplateUtil::JoinLevels("A\\B\\C", 1, 3), ""},
      {"levels from 0 of two", TemplateUtil::GetLevelsFrom("A\\B", 0), ""},
      {"levels from 1 of two", TemplateUtil::GetLevelsFrom("A\\B", 1), ""},
      {"levels from 1 of three", TemplateUtil::GetLevelsFrom("A\\B\\C", 1), "B\\C"},
      {"levels from past the end", TemplateUtil::GetLevelsFrom("A\\B\\C", 3), ""},
      {"levels from the third", TemplateUtil::GetLevelsFromThird("A\\B\\C\\D"), "C\\D"},
      {"cut at paren", TemplateUtil::CutAtOpenParen("  Cars (old) "), "Cars"},
      {"cut without paren", TemplateUtil::CutAtOpenParen(" Cars "), "Cars"},
      {"display path", TemplateUtil::MakeDisplayPath("Police\\[Internal]\\Roads (2)\\Bend"), "Police\\Roads\\Bend"},
      {"display path of hidden levels", TemplateUtil::MakeDisplayPath("[A]\\[B]"), ""},
      {"file-safe name", TemplateUtil::MakeFileSafeName("12' x 8.5 & more"), "12ft_x_85__more"},
      {"file-safe separators", TemplateUtil::MakeFileSafeName(" a\\b/c 6\" "), "a_b_c_6in"},
      {"template name with a number", TemplateUtil::MakeTemplateName("Four way", "ABCDEFG_01234567"), "Four_way_012"},
      {"identifier of eight", TemplateUtil::MakeTemplateName("Four way", "ABCDEFG_"), "Four_way"},
      {"no underscore at the 8th", TemplateUtil::MakeTemplateName("Four way", "ABCDEFGH01234567"), "Four_way"},
      {"no zero at the 9th", TemplateUtil::MakeTemplateName("Four way", "ABCDEFG_11234567"), "Four_way"},
      {"three characters reading 0", TemplateUtil::MakeTemplateName("Four way", "ABCDEFG_000x4567"), "Four_way"},
      {"nine characters", TemplateUtil::MakeTemplateName("Four way", "ABCDEFG_0"), "Four_way"},
      {"leading digits only", TemplateUtil::MakeTemplateName("X", "ABCDEFG_05x34567"), "X_05x"},
  };
  // EXPECT_EQ lets the loop go on after a failure, so one run reports every failing row.
  for (const Case& c : cases)
    EXPECT_EQ(c.result, c.expected) << c.name;
}

TEST(TemplateUtil, CountCommonLevels)
{
  struct Case {
    const char* a;
    const char* b;
    std::size_t count;
  };
  // The first row ignores the differing level 0, matches "B" and stops at 2. The third and fifth
  // rows show that the order of the arguments matters: a shorter second path stops the count,
  // while a shorter first path is simply used up. Both give 2.
  const Case cases[] = {
      {"A\\B\\C", "X\\B\\D", 2},
      {"A\\B\\C", "A\\X\\C", 1},
      {"A\\B\\C", "A\\B", 2},
      {"A\\B\\C", "X\\B\\C", 3},
      {"A\\B", "A\\B\\C", 2},
      {"", "A", 0},
      {"A", "", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TemplateUtil::CountCommonLevels(c.a, c.b), c.count) << c.a << " / " << c.b;
}

// The empty text is the edge case here, as it has no last character to look at.
TEST(TemplateUtil, BackslashAtTheEnd)
{
  EXPECT_FALSE(TemplateUtil::EndsWithBackslash(""));
  EXPECT_TRUE(TemplateUtil::EndsWithBackslash("A\\"));
  EXPECT_FALSE(TemplateUtil::EndsWithBackslash("A\\B"));
}

TEST(TemplateUtil, CopyLevels)
{
  const std::vector<std::string> levels{"A", "B", "C"};
  // Starts with an element of its own to show that copying appends and does not replace.
  std::vector<std::string> out{"x"};
  TemplateUtil::CopyLevels(levels, 1, 2, out);
  EXPECT_EQ(out, (std::vector<std::string>{"x", "B", "C"}));
  // Index 3 is one past the last level and 2 to 1 is reversed. Neither range may be shortened or
  // partly copied, so the size checked below must still be 3.
  TemplateUtil::CopyLevels(levels, 2, 3, out);
  TemplateUtil::CopyLevels(levels, 2, 1, out);
  EXPECT_EQ(out.size(), 3u);
}

}  // namespace
