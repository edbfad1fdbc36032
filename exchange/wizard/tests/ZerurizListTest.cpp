/*
 * Tests how loaded zerurizs become the entries of the selection list: under which group names each
 * one appears, which of those are hidden and in what order entries sort. PopulateZerurizList hands
 * its entries one by one to a callback, whose return value says whether the entry was accepted.
 * The hide key, a group name and the file name between bars, serves both to hide an entry and to
 * name a refused one in the log.
 */
#include "exchange/wizard/ZerurizList.h"

#include "core/testing/ZerurizFakes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"

#include <gtest/gtest.h>

namespace zeruriz_list_test {
namespace {

using namespace case_wizard;

// Leaves property 19 unset when there are no groups, which is what makes the description stand in
// as the group name.
std::shared_ptr<FakeDocument> Zeruriz(const std::string& master, const std::string& description,
                                      const std::string& groups)
{
  auto zeruriz = std::make_shared<FakeDocument>(master);
  zeruriz->properties[2] = description;
  if (!groups.empty())
    zeruriz->properties[19] = groups;
  return zeruriz;
}

// The entries offered, as "<text> <master file>".
std::vector<std::string> Listed(const std::vector<std::shared_ptr<ICasebookDocument>>& zerurizs,
                                const std::string& hidden)
{
  std::vector<std::string> listed;
  PopulateZerurizList(zerurizs, hidden, [&](const ZerurizEntry& entry) {
    listed.push_back(entry.text + " " + entry.zeruriz->GetDocProperty(1));
    return true;
  });
  return listed;
}

TEST(ZerurizListTest, AZerurizIsListedOncePerGroupName)
{
  struct Case {
    const char* name;
    std::string groups;
    std::vector<std::string> tokens;
  };
  // Pieces are trimmed and empty ones dropped, so " | A |  | B " gives A and B. A text of bars
  // alone is not the same as no text: it gives no names, the description does not step in, and the
  // zeruriz is not listed at all.
  const Case cases[] = {
      {"two names among empty pieces", " | A |  | B ", {"A", "B"}},
      {"one name", "Traffic", {"Traffic"}},
      {"no group text: the description", "", {"Crash Report"}},
      {"only bars", " | | ", {}},
  };
  for (const Case& c : cases) {
    const auto zeruriz = Zeruriz("Traffic.brfs", "Crash Report", c.groups);
    EXPECT_EQ(ZerurizGroupTokens(*zeruriz), c.tokens) << c.name;
    EXPECT_EQ(Listed({zeruriz}, "").size(), c.tokens.size()) << c.name;
  }
}

TEST(ZerurizListTest, AHideKeyHidesTheZerurizUnderThatGroupOnly)
{
  const std::vector<std::shared_ptr<ICasebookDocument>> zerurizs = {Zeruriz("Traffic.brfs", "Crash", " | A |  | B "),
                                                                    Zeruriz("Other.brfs", "Other", "A")};
  struct Case {
    const char* name;
    std::string hidden;
    std::vector<std::string> listed;
  };
  // A key must match with both its bars, so the one without the closing bar hides nothing. Two
  // keys side by side each bring their own bars, which gives the double bar in the middle. The key
  // for Traffic under A leaves Other under A in the list.
  const Case cases[] = {
      {"nothing hidden", "", {"Crash Traffic.brfs", "Crash Traffic.brfs", "Other Other.brfs"}},
      {"hidden under A", "|ATraffic.brfs|", {"Crash Traffic.brfs", "Other Other.brfs"}},
      {"hidden under both", "|ATraffic.brfs||BTraffic.brfs|", {"Other Other.brfs"}},
      {"another file's key", "|AOther.brfs|", {"Crash Traffic.brfs", "Crash Traffic.brfs"}},
      {"key without its closing bar",
       "|ATraffic.brfs",
       {"Crash Traffic.brfs", "Crash Traffic.brfs", "Other Other.brfs"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Listed(zerurizs, c.hidden), c.listed) << c.name;
}

TEST(ZerurizListTest, ARefusedEntryIsLoggedAsAWarningWithItsHideKey)
{
  const LogCapture log;
  int offered = 0;
  PopulateZerurizList({Zeruriz("Traffic.brfs", "Crash", "A|B")}, "", [&](const ZerurizEntry& entry) {
    ++offered;
    // The text is Crash, so this returns false and refuses both entries. The count of 2 shows that
    // a refusal does not end the list.
    return entry.text.empty();
  });
  EXPECT_EQ(offered, 2);
  EXPECT_EQ(LogMessages(log.Text(), "WRN "),
            (std::vector<std::string>{"Failed to load file in caseselect: |ATraffic.brfs|",
                                      "Failed to load file in caseselect: |BTraffic.brfs|"}));
}

TEST(ZerurizListTest, EntriesSortWithoutRegardToCaseAndEqualTextsKeepTheirOrder)
{
  std::vector<ZerurizEntry> entries;
  // Each text goes in behind those equal to it apart from case. Traffic therefore lands after
  // traffic, and arson after Arson, in the order they came.
  for (const char* text : {"traffic", "Burglary", "Arson", "Traffic", "arson"})
    entries.insert(entries.begin() + SortedPosition(entries, text), ZerurizEntry{text, nullptr});
  std::vector<std::string> texts;
  for (const ZerurizEntry& entry : entries)
    texts.push_back(entry.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Arson", "arson", "Burglary", "traffic", "Traffic"}));
}

}  // namespace
}  // namespace zeruriz_list_test
