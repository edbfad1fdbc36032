/*
 * Checks the sort weights, which map a domain path to a number. Weights come from nested Domain
 * elements in a file, from SortSpecifier lists read through an XML cursor, or from direct calls.
 * In all three the first weight given for a path stays, and -1 is the answer for a path without
 * one. The two readers build different keys: Domain elements give "Custom\Incident", while
 * specifier lists read with an empty prefix give "\Custom\Incident".
 */
#include "templates/files/CTemplateSort.h"

#include "core/base/Log.h"
#include "markup/XmlCursor.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// One expected answer of GetSortWeight; a weight of -1 says that the path must be unknown.
struct Weight {
  const char* path;
  int weight;
};

TEST(TemplateSort, ReadsNestedDomains)
{
  struct Case {
    const char* name;
    std::string file;
    std::vector<Weight> weights;
  };
  // An inner domain is stored only under its joined path, so "Incident" alone stays unknown, and
  // so does "custom" because case counts. An element without a name is skipped with everything
  // inside it, but reading goes on with the next sibling, B.
  const Case cases[] = {
      {"a domain inside a domain",
       R"(<TemplateSort><Domain Name="Custom" Weight="10"><Domain Name="Incident" Weight="5"/></Domain></TemplateSort>)",
       {{"Custom", 10}, {"Custom\\Incident", 5}, {"Incident", -1}, {"custom", -1}}},
      {"the first of two wins",
       R"(<X><Domain Name="Custom" Weight="10"/><Domain Name="Custom" Weight="20"/></X>)",
       {{"Custom", 10}}},
      {"no weight stores nothing but reads inside",
       R"(<X><Domain Name="Custom"><Domain Name="Incident" Weight="5"/></Domain></X>)",
       {{"Custom", -1}, {"Custom\\Incident", 5}}},
      {"a negative weight is kept", R"(<X><Domain Name="Custom" Weight="-3"/></X>)", {{"Custom", -3}}},
      {"no name hides the whole element",
       R"(<X><Domain Weight="4"><Domain Name="Inner" Weight="5"/></Domain><Domain Name="B" Weight="1"/></X>)",
       {{"Inner", -1}, {"\\Inner", -1}, {"B", 1}}},
  };
  for (const Case& c : cases) {
    // Each case gets a new folder and a new sort, so no weight from an earlier case can hide a
    // later one.
    TempFolder folder{"quenda-sort"};
    WriteWholeFile(folder / "TemplateSort_en.xml", c.file);
    CTemplateSort sort;
    // SetFilepath also loads the file, so the weights can be asked for straight afterwards.
    EXPECT_EQ(sort.SetFilepath((folder / "TemplateSort_en.xml").string()), 0) << c.name;
    for (const Weight& w : c.weights)
      EXPECT_EQ(sort.GetSortWeight(w.path), w.weight) << c.name << ": " << w.path;
  }
}

TEST(TemplateSort, MissingFileLeavesEveryWeightUnknown)
{
  LogCapture log;
  TempFolder folder{"quenda-sort"};
  const std::string path = (folder / "TemplateSort_xx.xml").string();
  CTemplateSort sort;
  // A file that can't be loaded gives 4 and an info record, not an error, and the sort goes on
  // answering -1.
  EXPECT_EQ(sort.SetFilepath(path), 4);
  EXPECT_FALSE(sort.HasWeights());
  EXPECT_EQ(sort.GetSortWeight("Custom"), -1);
  EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogInfo)),
            std::vector<std::string>{"TemplateSort did not load file: " + path});
}

TEST(TemplateSort, AddKeepsTheFirstWeightAndMarksChanged)
{
  CTemplateSort sort;
  sort.Insert("A", 1);
  EXPECT_FALSE(sort.IsChanged());
  // Add marks the sort changed even though "A" already has weight 1 and the 2 is dropped. Insert
  // leaves the flag alone.
  sort.Add("A", 2);
  EXPECT_TRUE(sort.IsChanged());
  EXPECT_EQ(sort.GetSortWeight("A"), 1);
  EXPECT_TRUE(sort.Contains("A"));
  sort.Remove("A");
  EXPECT_FALSE(sort.HasWeights());
}

TEST(TemplateSort, ParsesSortSpecifierLists)
{
  LogCapture log;
  XmlCursor xml;
  ASSERT_TRUE(
      xml.Parse("<SortSpecifierList>"
                "<SortSpecifier><Domain>Custom</Domain><SortWeight>10</SortWeight>"
                "<SortSpecifierList><SortSpecifier><Domain>Incident</Domain><SortWeight>5</SortWeight>"
                "</SortSpecifier><SortSpecifier><Domain>Vehicle</Domain></SortSpecifier></SortSpecifierList>"
                "</SortSpecifier>"
                "<SortSpecifier><Domain>Custom</Domain><SortWeight>20</SortWeight></SortSpecifier>"
                "<SortSpecifier><SortWeight>7</SortWeight></SortSpecifier>"
                "<SortSpecifier><Domain>Last</Domain><SortWeight>3</SortWeight></SortSpecifier>"
                "</SortSpecifierList>"));
  // The cursor must stand on the list element before ParseSortSpecifier is called.
  ASSERT_TRUE(xml.FindNext("SortSpecifierList"));
  CTemplateSort sort;
  // Each level appends "\" and its domain to the prefix, so an empty prefix gives "\Custom" and
  // the nested list gives "\Custom\Incident".
  EXPECT_EQ(sort.ParseSortSpecifier(xml, ""), 0);
  EXPECT_EQ(sort.GetSortWeight("\\Custom"), 10);
  EXPECT_EQ(sort.GetSortWeight("\\Custom\\Incident"), 5);
  // Vehicle has no SortWeight: nothing is stored and the one expected error names its full path.
  EXPECT_EQ(sort.GetSortWeight("\\Custom\\Vehicle"), -1);
  EXPECT_EQ(sort.GetSortWeight("\\Last"), 3);
  // The specifier with weight 7 has no Domain. It must not end up under a bare "\", it logs no
  // error, and "\Last" after it is still read.
  EXPECT_EQ(sort.GetSortWeight("\\"), -1);
  EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogError)),
            std::vector<std::string>{"No <SortWeight> found for \\Custom\\Vehicle"});
  // After the nested list has been read, the cursor is back on an element with the outer list's
  // name, not on one of the specifiers.
  EXPECT_EQ(xml.Name(), "SortSpecifierList");
}

}  // namespace
