/*
 * Pins down how a backslash-separated path is split into nodes, edited, joined, searched and
 * ordered, and how the variant that carries a number adds a value without changing that order.
 * Where logging matters, a LogCapture is created before the calls under test and its "ERR "
 * messages are read at the end, so the error text counts as behaviour just as the answer does.
 * Case tables stream a label into each check, so a failing row names itself.
 */
#include "symbols/paths/CDomainPath.h"

#include "symbols/paths/CDomainPathMetric.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The size matters as well as the names: the refused counts below expect this 4 in the logged
// text.
const std::vector<std::string> kFourNodes = {"A", "B", "C", "D"};

TEST(CDomainPath, ExtraBackslashesGiveTheCleanNodes)
{
  const char* const texts[] = {"A\\B\\C", "\\A\\B\\C", "A\\B\\C\\", "A\\\\B\\\\\\C", "\\\\A\\B\\\\C\\\\"};
  for (const char* text : texts) {
    const CDomainPath path(text);
    EXPECT_EQ(path.ToString(), "A\\B\\C") << text;
    EXPECT_EQ(path.GetDomain(0), "A") << text;
    EXPECT_EQ(path.GetLeaf(), "C") << text;
  }
  // Backslashes alone leave no node, so such a path counts as empty.
  EXPECT_TRUE(CDomainPath("\\\\").IsEmpty());
  EXPECT_EQ(CDomainPath().ToString(), "");
}

TEST(CDomainPath, SetPathAddDomainAndSetDomain)
{
  LogCapture log;
  CDomainPath path("X\\Y");
  // SetPath replaces the nodes given at construction; X and Y must not show up in the text below.
  path.SetPath("A\\B");
  path.AddDomain("C");
  EXPECT_EQ(path.ToString(), "A\\B\\C");
  path.SetDomain("Q", 1);
  EXPECT_EQ(path.ToString(), "A\\Q\\C");
  // Index 3 equals the node count of A\Q\C, and at that index SetDomain appends instead of
  // replacing.
  path.SetDomain("D", 3);
  EXPECT_EQ(path.ToString(), "A\\Q\\C\\D");
  EXPECT_TRUE(LogMessages(log.Text(), "ERR ").empty());

  // The path now has four nodes, so index 5 would leave a gap at 4; the call is refused and the
  // nodes stay as they were.
  path.SetDomain("F", 5);
  EXPECT_EQ(path.ToString(), "A\\Q\\C\\D");
  EXPECT_EQ(LogMessages(log.Text(), "ERR "), std::vector<std::string>{"Attempted to set an invalid domain"});
}

TEST(CDomainPath, GetDomainPastTheLastNodeLogsAndAnswersEmpty)
{
  LogCapture log;
  const CDomainPath path("A\\B\\C");
  // Index 2 is the last valid one and must log nothing, since the check below expects the message
  // for index 3 alone.
  EXPECT_EQ(path.GetDomain(2), "C");
  EXPECT_EQ(path.GetDomain(3), "");
  EXPECT_EQ(LogMessages(log.Text(), "ERR "),
            std::vector<std::string>{"Invalid domain index: 3 There are only 3 domains"});
}

// The count includes the node that is then dropped: 4 joins A, B and C, and 1 joins nothing. A
// count of 0 is also accepted without an error.
TEST(CDomainPath, NodesToPathJoinsAllButTheLastOfCount)
{
  struct Case {
    const char* name;
    std::size_t count;
    const char* expected;
  };
  const Case cases[] = {
      {"four", 4, "A\\B\\C"}, {"three", 3, "A\\B"}, {"two", 2, "A"}, {"one", 1, ""}, {"none", 0, ""},
  };
  LogCapture log;
  for (const Case& c : cases)
    EXPECT_EQ(CDomainPath::NodesToPath(kFourNodes, c.count), c.expected) << c.name;
  EXPECT_TRUE(LogMessages(log.Text(), "ERR ").empty());
}

// With count 5 the join would need only the four nodes that exist, yet the count itself is
// refused, so the answer is empty rather than A\B\C\D.
TEST(CDomainPath, NodesToPathWithACountPastTheNodesLogsAndReadsNothing)
{
  LogCapture log;
  EXPECT_EQ(CDomainPath::NodesToPath(kFourNodes, 5), "");
  EXPECT_EQ(CDomainPath::NodesToPath(kFourNodes, 9), "");
  EXPECT_EQ(CDomainPath::NodesToPath({}, 3), "");
  EXPECT_EQ(LogMessages(log.Text(), "ERR "), (std::vector<std::string>{
                                                 "Invalid domain count: 5 There are only 4 domains available",
                                                 "Invalid domain count: 9 There are only 4 domains available",
                                                 "Invalid domain count: 3 There are only 0 domains available",
                                             }));
}

// A path too short to have a parent or grandparent gives an empty text and is no error.
TEST(CDomainPath, ParentAndGrandparentPaths)
{
  struct Case {
    const char* path;
    const char* parent;
    const char* grandparent;
  };
  const Case cases[] = {
      {"A\\B\\C", "A\\B", "A"},
      {"A\\B", "A", ""},
      {"A", "", ""},
      {"", "", ""},
  };
  LogCapture log;
  for (const Case& c : cases) {
    const CDomainPath path(c.path);
    EXPECT_EQ(path.GetParentPath(), c.parent) << c.path;
    EXPECT_EQ(path.GetGrandparentPath(), c.grandparent) << c.path;
  }
  EXPECT_TRUE(LogMessages(log.Text(), "ERR ").empty());
}

TEST(CDomainPath, ContainsDomain)
{
  struct Case {
    const char* name;
    const char* text;
    bool matchCase;
    bool matchWord;
    bool expected;
  };
  // The accented last letter of Café makes the case-blind search depend on upper-casing that
  // handles more than ASCII.
  const CDomainPath path("Moravel\\Vehicles\\Café Cars");
  // Without match case the nodes are compared upper-cased but the searched text is taken as given,
  // so the caller has to upper-case it first: VEHICLES is found and vehicles is not.
  const Case cases[] = {
      {"a whole node", "Vehicles", true, true, true},
      {"part of a node as a word", "Vehicle", true, true, false},
      {"part of a node", "hicl", true, false, true},
      {"another case with match case", "VEHICLES", true, true, false},
      {"upper-cased text without match case", "VEHICLES", false, true, true},
      {"upper-cased part without match case", "CAFÉ", false, false, true},
      {"lower-case text without match case never matches", "vehicles", false, false, false},
      {"no node", "Trucks", false, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(path.ContainsDomain(c.text, c.matchCase, c.matchWord), c.expected) << c.name;
}

TEST(CDomainPath, LessThanComparesNodeByNodeWithAPrefixFirst)
{
  struct Case {
    const char* less;
    const char* greater;
  };
  // The first differing node decides, so A\Z comes before B, and capitals come before small
  // letters, so B\A comes before a.
  const Case cases[] = {
      {"A\\B", "A\\C"}, {"A", "A\\B"}, {"A\\Z", "B"}, {"B\\A", "a"}, {"", "A"},
  };
  for (const Case& c : cases) {
    const CDomainPath less(c.less);
    const CDomainPath greater(c.greater);
    EXPECT_TRUE(less < greater) << c.less << " < " << c.greater;
    EXPECT_FALSE(greater < less) << c.less << " < " << c.greater;
    EXPECT_TRUE(greater > less) << c.less << " < " << c.greater;
    EXPECT_TRUE(less <= greater && greater >= less) << c.less << " < " << c.greater;
    EXPECT_TRUE(less != greater) << c.less << " < " << c.greater;
  }
  // Equality looks at the nodes, not at the text they were parsed from.
  EXPECT_TRUE(CDomainPath("A\\B") == CDomainPath("\\A\\\\B\\"));
}

// Unlike SymbolUtil::GetLeafName, a text without a backslash gives an empty leaf here, not the
// whole text.
TEST(CDomainPath, DomainPathLeaf)
{
  EXPECT_EQ(DomainPathLeaf("A\\B"), "B");
  EXPECT_EQ(DomainPathLeaf("A"), "");
  EXPECT_EQ(DomainPathLeaf("A\\"), "");
}

TEST(CDomainPathMetric, TextAndStreamShowThePathAndTheValue)
{
  const CDomainPathMetric metric("A\\B", 7);
  EXPECT_EQ(metric.ToString(), "A\\B: 7");
  std::ostringstream out;
  // Streaming through a reference to the base must still show the value, so the output has to be
  // chosen by the object's real type.
  const CDomainPath& path = metric;
  out << path;
  EXPECT_EQ(out.str(), "A\\B: 7");
  EXPECT_EQ(CDomainPathMetric().ToString(), ": 0");
}

TEST(CDomainPathMetric, IncrementDecrementAndAdd)
{
  CDomainPathMetric metric("Symbols\\Car\\UseCount", 4);
  EXPECT_EQ((metric++).GetValue(), 4u);
  EXPECT_EQ(metric.GetValue(), 5u);
  EXPECT_EQ((++metric).GetValue(), 6u);
  // The postfix form answers the old 6 and leaves 5, which is why the prefix form on the next line
  // answers 4.
  EXPECT_EQ((metric--).GetValue(), 6u);
  EXPECT_EQ((--metric).GetValue(), 4u);
  metric.Add(10);
  EXPECT_EQ(metric.GetValue(), 14u);
  metric.SetValue(0);
  // The value is unsigned and is not held at zero: 0 less 1 wraps to 4294967295.
  --metric;
  EXPECT_EQ(metric.GetValue(), 4294967295u);
  EXPECT_EQ(metric.GetParentPath(), "Symbols\\Car");
}

// The values 9 and 1 do not keep a and b from being equal, and b sorts before c although its value
// is larger. An ordered set would therefore keep only one metric for each path.
TEST(CDomainPathMetric, OrderIsThePathsWhateverTheValues)
{
  const CDomainPathMetric a("A\\B", 9);
  const CDomainPathMetric b("A\\B", 1);
  const CDomainPathMetric c("A\\C", 0);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(b < c);
  EXPECT_TRUE(a < c);
}

}  // namespace
