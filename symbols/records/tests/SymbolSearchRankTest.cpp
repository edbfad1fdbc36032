/*
 * Pins the numbers that rank how well a search text matches a symbol's name, keywords or groups,
 * where a lower number is a better match. The expected values add up from three parts: 0, 9 or 18
 * for equal, starts with or contains; 0, 3 or 6 for name, keyword or group; and 0, 1 or 2 for a
 * sole word, the first of several or a later one. INT_MAX stands for no match and so sorts behind
 * any hit.
 */
#include "symbols/records/CSymbolInfo.h"

#include <climits>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>

namespace {

// The file name is the same for each symbol, so results differ only by path and keywords.
CSymbolInfo MakeInfo(const std::string& path, std::initializer_list<const char*> keywords = {})
{
  auto symbol = std::make_shared<CSymbol>();
  symbol->SetFilename("Symbol.zqt");
  for (const char* keyword : keywords)
    symbol->AddKeyword(keyword);
  return CSymbolInfo(symbol, path);
}

TEST(SymbolSearchRank, NameRanks)
{
  struct Case {
    const char* name;
    const char* leaf;
    const char* text;
    bool matchCase;
    int rank;
  };
  // Worked example: in "Red Carriage" the second word starts with "Car", which gives 9 + 0 + 2 =
  // 11.
  const Case cases[] = {
      {"whole name equal", "Car", "Car", true, 0},
      {"first word equal", "Car Red", "Car", true, 1},
      {"later word equal", "Red Car", "Car", true, 2},
      {"one word starts with", "Carriage", "Car", true, 9},
      {"first word starts with", "Carriage Red", "Car", true, 10},
      {"later word starts with", "Red Carriage", "Car", true, 11},
      {"one word contains", "Sidecar", "car", true, 18},
      {"first word contains", "Sidecar Red", "car", true, 19},
      {"later word contains", "Red Sidecar", "car", true, 20},
      {"no match", "Truck", "Car", true, INT_MAX},
      {"case counts with match case", "car", "CAR", true, INT_MAX},
      {"upper-cased name without match case", "car", "CAR", false, 0},
      {"Windows-1252 letters fold without match case", "Café", "CAFÉ", false, 0},
      {"a leaf-less path has no name to match", "", "Car", true, INT_MAX},
  };
  for (const Case& c : cases) {
    // An empty leaf leaves the path ending in a backslash, which is the leaf-less case of the
    // table.
    const CSymbolInfo info = MakeInfo(std::string("App\\Col\\Dia\\Lay\\Grp\\") + c.leaf);
    EXPECT_EQ(info.GetNameMatchRank(c.text, c.matchCase), c.rank) << c.name;
  }
}

TEST(SymbolSearchRank, KeywordRanksTakeTheBestKeyword)
{
  EXPECT_EQ(MakeInfo("A\\B\\C\\D\\Leaf", {"auto", "car"}).GetKeywordMatchRank("car", true), 3);
  // "carriage" gives 9 + 3 = 12 and "sidecar" would give 18 + 3 = 21; the lower one wins.
  EXPECT_EQ(MakeInfo("A\\B\\C\\D\\Leaf", {"carriage", "sidecar"}).GetKeywordMatchRank("car", true), 12);
  // A later word of a keyword that contains the text: 18 + 3 + 2 = 23.
  EXPECT_EQ(MakeInfo("A\\B\\C\\D\\Leaf", {"red sidecar"}).GetKeywordMatchRank("car", true), 23);
  EXPECT_EQ(MakeInfo("A\\B\\C\\D\\Leaf", {"Car"}).GetKeywordMatchRank("CAR", false), 3);
  EXPECT_EQ(MakeInfo("A\\B\\C\\D\\Leaf", {"truck"}).GetKeywordMatchRank("car", true), INT_MAX);
  EXPECT_EQ(MakeInfo("A\\B\\C\\D\\Leaf").GetKeywordMatchRank("car", true), INT_MAX);
}

TEST(SymbolSearchRank, GroupRanksComeFromTheFirstMatchingGroup)
{
  // Level 0 and the leaf are no groups; the collection is.
  EXPECT_EQ(MakeInfo("Car\\Col\\Dia\\Lay\\Car").GetDomainMatchRank("Car", true), INT_MAX);
  EXPECT_EQ(MakeInfo("App\\Car\\Dia\\Lay\\Leaf").GetDomainMatchRank("Car", true), 6);
  // The diagram starts with the text and is met before the group that equals it.
  EXPECT_EQ(MakeInfo("App\\Col\\Carts\\Lay\\Car\\Leaf").GetDomainMatchRank("Car", true), 15);
  // A one-word group that contains the text: 18 + 6 = 24.
  EXPECT_EQ(MakeInfo("App\\Col\\Dia\\Lay\\Sidecar\\Leaf").GetDomainMatchRank("car", true), 24);
  EXPECT_EQ(MakeInfo("App\\Col\\Dia\\Lay\\cars\\Leaf").GetDomainMatchRank("CARS", false), 6);
}

// The kind of match weighs more than where it is found: an equal group at 6 still beats a name
// that merely starts with the text at 9.
TEST(SymbolSearchRank, KeywordEqualBeatsGroupEqualBeatsNameStartsWith)
{
  const CSymbolInfo keyword = MakeInfo("App\\Col\\Dia\\Lay\\Grp\\Leaf", {"car"});
  const CSymbolInfo group = MakeInfo("App\\Col\\Dia\\Lay\\car\\Leaf");
  const CSymbolInfo name = MakeInfo("App\\Col\\Dia\\Lay\\Grp\\carriage");
  const int keywordRank = keyword.GetKeywordMatchRank("car", true);
  const int groupRank = group.GetDomainMatchRank("car", true);
  const int nameRank = name.GetNameMatchRank("car", true);
  EXPECT_EQ(keywordRank, 3);
  EXPECT_EQ(groupRank, 6);
  EXPECT_EQ(nameRank, 9);
}

}  // namespace
