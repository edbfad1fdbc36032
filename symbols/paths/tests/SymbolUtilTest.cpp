/*
 * Fixes the text rules for symbol paths: splitting into levels, joining ranges of them, the form
 * shown to the user, and the names made for files and metadata. Functions that answer a text are
 * checked through one table of deferred calls; those that answer a bool or an index, or that
 * append to a list, have their own tests. Out-of-range and empty input is expected to give an
 * empty or unchanged result.
 */
#include "symbols/paths/SymbolUtil.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Wrapping the call lets functions with different parameters share one table, and nothing runs
// until the loop invokes it.
struct TextCase {
  const char* name;
  std::function<std::string()> call;
  std::string expected;
};

// The indexes run from 0 to 6: G1 is level 4, where the group path starts, Car is the leaf, and 7
// is the first index out of range.
const char* const kSevenLevels = "A\\B\\C\\D\\G1\\G2\\Car";

// Some rows look surprising. JoinLevelsFrom gives nothing for A\B\C\D from level 1, although that
// level exists, because the path has fewer than five levels. In a display path, a level such as
// (x) is cut to nothing but still takes its place, which leaves two backslashes in a row.
TEST(SymbolUtil, PathTextsFollowTheRules)
{
  using namespace SymbolUtil;
  // In Symbol1_0123456789, 18 characters long, the number starts at index 10 and reads 234. In
  // Symbol1_0127x45678 the same place holds 27x: its leading digits are not 0, so all three
  // characters are appended, the x included. Symbol1_0100012345 holds 000 there, which adds
  // nothing, and in Symbol1_0 the place is index 1, which holds letters.
  const std::vector<TextCase> cases = {
      {"application of an empty path", [] { return GetApplication(""); }, ""},
      {"application", [] { return GetApplication("App\\Col\\Dia\\Lay\\Grp\\Car"); }, "App"},
      {"collection", [] { return GetCollection("App\\Col\\Dia\\Lay\\Grp\\Car"); }, "Col"},
      {"diagram", [] { return GetDiagram("App\\Col\\Dia\\Lay\\Grp\\Car"); }, "Dia"},
      {"layer", [] { return GetLayer("App\\Col\\Dia\\Lay\\Grp\\Car"); }, "Lay"},
      {"primary group", [] { return GetPrimaryGroup("App\\Col\\Dia\\Lay\\Grp\\Car"); }, "Grp"},
      {"primary group of three levels", [] { return GetPrimaryGroup("A\\B\\C"); }, ""},
      {"doubled, leading and trailing backslashes give no level", [] { return GetLevel("\\\\A\\\\B\\", 1); }, "B"},
      {"level past the last", [] { return GetLevel("A\\B", 2); }, ""},
      {"leaf without a backslash is the whole text", [] { return GetLeafName("Car"); }, "Car"},
      {"leaf", [] { return GetLeafName("A\\B\\Car"); }, "Car"},
      {"leaf after a trailing backslash", [] { return GetLeafName("A\\B\\"); }, ""},
      {"group path", [] { return GetGroupPath(kSevenLevels); }, "G1\\G2\\Car"},
      {"group path of four levels", [] { return GetGroupPath("A\\B\\C\\D"); }, ""},
      {"group path of five levels", [] { return GetGroupPath("A\\B\\C\\D\\Car"); }, "Car"},
      {"levels from an index", [] { return JoinLevelsFrom(kSevenLevels, 2); }, "C\\D\\G1\\G2\\Car"},
      {"levels from the leaf", [] { return JoinLevelsFrom(kSevenLevels, 6); }, "Car"},
      {"levels from past the leaf", [] { return JoinLevelsFrom(kSevenLevels, 7); }, ""},
      {"levels from an index of four levels", [] { return JoinLevelsFrom("A\\B\\C\\D", 1); }, ""},
      {"levels first to last", [] { return JoinLevels(kSevenLevels, 1, 3); }, "B\\C\\D"},
      {"one level", [] { return JoinLevels(kSevenLevels, 6, 6); }, "Car"},
      {"levels with first past last", [] { return JoinLevels(kSevenLevels, 3, 2); }, ""},
      {"levels with last past the leaf", [] { return JoinLevels(kSevenLevels, 5, 7); }, ""},
      {"display path leaves out bracketed levels and cuts at (",
       [] { return GetDisplayPath("Street\\[Internal]\\Cars (old)\\Sedan"); }, "Street\\Cars\\Sedan"},
      {"display path of an empty text", [] { return GetDisplayPath(""); }, ""},
      {"display path of bracketed levels only", [] { return GetDisplayPath("[A]\\[B]"); }, ""},
      {"display path of a level that is all bracket keeps its separator", [] { return GetDisplayPath("A\\(x)\\B"); },
       "A\\\\B"},
      {"cut at bracket trims", [] { return CutAtBracket("  Sedan (H) "); }, "Sedan"},
      {"cut without a bracket trims", [] { return CutAtBracket(" Sedan\t"); }, "Sedan"},
      {"file name marks and separators", [] { return MakeFileName(" Door 36\" / 7' wide."); }, "Door_36in___7ft_wide"},
      {"file name backslash and ampersand", [] { return MakeFileName("A\\B & C"); }, "A_B__C"},
      {"metadata name takes the number", [] { return MakeMetadataName("Car Park", "Symbol1_0123456789"); },
       "Car_Park_234"},
      {"metadata name needs 0 at index 8", [] { return MakeMetadataName("Car", "Symbol1_1123456789"); }, "Car"},
      {"metadata name needs _ at index 7", [] { return MakeMetadataName("Car", "Symbol1x0123456789"); }, "Car"},
      {"metadata name of a number 0", [] { return MakeMetadataName("Car", "Symbol1_0100012345"); }, "Car"},
      {"metadata name reads leading digits", [] { return MakeMetadataName("Car", "Symbol1_0127x45678"); }, "Car_27x"},
      {"metadata name of a nine-character file name", [] { return MakeMetadataName("Car", "Symbol1_0"); }, "Car"},
  };
  // The checks do not stop at a mismatch, so one run reports all the failing rows by name.
  for (const TextCase& c : cases)
    EXPECT_EQ(c.call(), c.expected) << c.name;
}

TEST(SymbolUtil, EndsWithBackslash)
{
  // An empty text has no last character to look at and has to be handled apart.
  EXPECT_FALSE(SymbolUtil::EndsWithBackslash(""));
  EXPECT_FALSE(SymbolUtil::EndsWithBackslash("A\\B"));
  EXPECT_TRUE(SymbolUtil::EndsWithBackslash("A\\"));
}

TEST(SymbolUtil, FindFirstDifferenceSkipsTheCollection)
{
  struct Case {
    const char* name;
    const char* a;
    const char* b;
    std::size_t expected;
  };
  // An answer of 0 is ambiguous: it covers equal paths, a differing application, a difference in
  // the collection alone, and a first path that ends early. The arguments are not interchangeable:
  // A\B\C\D against A\B gives 2, while A\B against A\B\C\D gives 0.
  const Case cases[] = {
      {"only the collection differs", "A\\X\\C", "A\\Y\\C", 0},
      {"the second path runs out", "A\\B\\C\\D", "A\\B", 2},
      {"the diagram differs", "A\\B\\C\\D", "A\\B\\X\\D", 2},
      {"the application differs", "A\\B", "X\\B", 0},
      {"equal paths", "A\\B\\C", "A\\B\\C", 0},
      {"the first path is shorter", "A\\B", "A\\B\\C\\D", 0},
      {"the leaf differs", "A\\B\\C\\D\\E", "A\\B\\C\\D\\F", 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SymbolUtil::FindFirstDifference(c.a, c.b), c.expected) << c.name;
}

TEST(SymbolUtil, CopyLevelsAppendsOnlyAValidRange)
{
  const std::vector<std::string> levels = {"A", "B", "C"};
  // The entry already present shows that levels are appended and not written over the list.
  std::vector<std::string> out = {"x"};
  SymbolUtil::CopyLevels(1, 2, levels, out);
  EXPECT_EQ(out, (std::vector<std::string>{"x", "B", "C"}));
  // The first range is reversed, and the second ends at 3, one past the last index. The second
  // must not copy B and C as a partial result, so the size stays 3.
  SymbolUtil::CopyLevels(2, 1, levels, out);
  SymbolUtil::CopyLevels(1, 3, levels, out);
  EXPECT_EQ(out.size(), 3u);
}

}  // namespace
