// The text rules of references: instance indexes replaced, "[*]" patterns matched and the zero
// instance a missing instance falls back to.

#include "forms/formulas/ReferenceNames.h"

#include <gtest/gtest.h>

namespace {
// The index is replaced whatever it held, "*" or a number, and a name without a proper pair of
// brackets comes back unchanged.
TEST(ReferenceNamesTest, ReplaceInstanceIndex)
{
  EXPECT_EQ(ReplaceInstanceIndex("Qty[*]", "2"), "Qty[2]");
  EXPECT_EQ(ReplaceInstanceIndex("Row[1]:Qty[4]", "0"), "Row[0]:Qty[4]") << "only the first brackets";
  EXPECT_EQ(ReplaceInstanceIndex("Qty[2]", "2"), "Qty[2]");
  EXPECT_EQ(ReplaceInstanceIndex("Qty", "2"), "Qty");
  EXPECT_EQ(ReplaceInstanceIndex("Qty]x[", "2"), "Qty]x[") << "a \"]\" before the \"[\" is no index";
}

struct WildcardCase {
  const char* name;
  const char* pattern;
  const char* item;
  bool matches;
};

class WildcardMatching : public testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardMatching, MatchesOrNot)
{
  EXPECT_EQ(MatchesWildcard(GetParam().pattern, GetParam().item), GetParam().matches);
}

// "[*]" stands for a whole bracketed index of any length, and the pattern must cover the entire
// name: "Qty[1]x" fails on its last letter and "Qty[1" on the absent "]".
const WildcardCase kWildcardCases[] = {
    {"AnyIndex", "Qty[*]", "Qty[12]", true},
    {"OtherStem", "Qty[*]", "Price[1]", false},
    {"LongerName", "Qty[*]", "Qty[1]x", false},
    {"NoIndex", "Qty[*]", "Qty", false},
    {"UnclosedIndex", "Qty[*]", "Qty[1", false},
    {"TwoWildcards", "Row[*]:Qty[*]", "Row[2]:Qty[5]", true},
    {"SecondPartDiffers", "Row[*]:Qty[*]", "Row[2]:Price[5]", false},
    {"NoWildcardIsEquality", "Qty[1]", "Qty[1]", true},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WildcardMatching, testing::ValuesIn(kWildcardCases),
                         [](const testing::TestParamInfo<WildcardCase>& info) { return info.param.name; });

// The brackets go along with the index: "Qty[3]" becomes "Qty0", not "Qty[0]". An index with
// letters loses its brackets too but keeps its text.
TEST(ReferenceNamesTest, ZeroInstanceNameMakesEveryNumericIndexZero)
{
  EXPECT_EQ(ZeroInstanceName("Qty[3]"), "Qty0");
  EXPECT_EQ(ZeroInstanceName("Row[3]:Qty[12]"), "Row0:Qty0");
  EXPECT_EQ(ZeroInstanceName("Qty[a]"), "Qtya") << "a piece with letters stays";
}
}  // namespace
