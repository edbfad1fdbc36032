/*
 * Checks how CSymbolSort turns nested Domain elements into weights looked up by path. The names
 * from the outermost Domain inwards are joined with backslashes, so B inside A is found as A\B and
 * not as B. The file is read by Load, not by the constructor, and GetSortWeight answers -1 for a
 * path without an entry.
 */
#include "symbols/files/CSymbolSort.h"

#include "symbols/files/tests/SymbolFileFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(CSymbolSort, ReadsTheWeightsOfNestedDomains)
{
  struct Case {
    const char* name;
    const char* text;
    std::size_t count;
    std::vector<std::pair<const char*, int>> weights;
  };
  // In the third case "abc" reads as 0 and 0 adds no entry, but the walk still goes down, so C\D
  // gets 6 from "6x". A Domain without a name is different: it cuts off everything below it.
  const Case cases[] = {
      {"root without domains", "<Sort><Other Name='A' Weight='3'/></Sort>", 0, {{"A", -1}}},
      {"nested paths",
       "<AnyRoot><Domain Name='A' Weight='5'><Domain Name='B' Weight='7'><Domain Name='C' Weight='9'/></Domain>"
       "</Domain><Domain Name='D' Weight='2'/></AnyRoot>",
       4,
       {{"A", 5}, {"A\\B", 7}, {"A\\B\\C", 9}, {"D", 2}, {"B", -1}}},
      {"weight 0, letters or none add no entry but their children count",
       "<R><Domain Name='A' Weight='0'><Domain Name='B' Weight='4'/></Domain>"
       "<Domain Name='C' Weight='abc'><Domain Name='D' Weight='6x'/></Domain>"
       "<Domain Name='E'><Domain Name='F' Weight='8'/></Domain></R>",
       3,
       {{"A", -1}, {"A\\B", 4}, {"C", -1}, {"C\\D", 6}, {"E", -1}, {"E\\F", 8}}},
      {"no name hides the subtree",
       "<R><Domain Weight='5'><Domain Name='B' Weight='4'/></Domain><Domain Name='' Weight='3'>"
       "<Domain Name='C' Weight='2'/></Domain><Domain Name='D' Weight='1'/></R>",
       1,
       {{"B", -1}, {"C", -1}, {"D", 1}}},
      {"the first of equal paths wins",
       "<R><Domain Name='A' Weight='5'/><Domain Name='A' Weight='9'/></R>",
       1,
       {{"A", 5}}},
      {"negative weights are stored",
       "<R><Domain Name='A' Weight='-4'/><Domain Name='B' Weight='-1'/></R>",
       2,
       {{"A", -4}, {"B", -1}}},
      {"paths are case-sensitive",
       "<R><Domain Name='A' Weight='1'><Domain Name='B' Weight='2'/></Domain>"
       "<Domain Name='a' Weight='3'><Domain Name='b' Weight='4'/></Domain></R>",
       4,
       {{"A\\B", 2}, {"a\\b", 4}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const TempFolder folder("quenda-symbols");
    FakeSymbolFileContext context(folder.Path());
    // Writing a file does not create the folders above it, so they are made first.
    std::filesystem::create_directories(context.GetConfigInFolder());
    WriteWholeFile(std::filesystem::path(context.GetConfigInFolder()) / "SymbolSort_de.xml", test.text);
    CSymbolSort sort(context);
    EXPECT_EQ(sort.Load(), 0);
    // The count separates a stored -1 from the answer for an unknown path, which GetSortWeight
    // alone cannot do: with -4 and -1 stored it has to be 2.
    EXPECT_EQ(sort.GetCount(), test.count);
    for (const auto& [path, weight] : test.weights)
      EXPECT_EQ(sort.GetSortWeight(path), weight) << path;
  }
}

TEST(CSymbolSort, AMissingFileAnswersMinusOne)
{
  const TempFolder folder("quenda-symbols");
  FakeSymbolFileContext context(folder.Path());
  const LogCapture log;
  CSymbolSort sort(context);
  const std::string path = (std::filesystem::path(context.GetConfigInFolder()) / "SymbolSort_de.xml").string();
  EXPECT_EQ(sort.GetPath(), path);
  // The lookups below must still work after this failed load and answer as if no entry existed.
  EXPECT_EQ(sort.Load(), 3);
  EXPECT_EQ(sort.GetSortWeight("A"), -1);
  EXPECT_EQ(sort.GetSortWeight(""), -1);
  const std::vector<std::string> errors = LogMessages(log.Text(), LogSeverityTag(kLogError));
  // Two errors are expected, but only the first, from the parser, is examined.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].rfind("XML parser load error: ", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find(" loading: " + path), std::string::npos) << errors[0];
  EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogInfo))[0], "Loading SymbolSort from: " + path);
}

}  // namespace
