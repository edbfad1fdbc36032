/*
 * Pins down the behaviour of a single template record: how its path text and its split levels
 * follow each other, how reads outside the levels end, and how matching, text output, validity,
 * copying and usage marks work. Many tests are tables whose cases each build a new record, so no
 * case depends on another. The label and the file stem are fields of their own that also write
 * level 3, which is why the order of setter calls matters throughout. Tests that depend on the
 * time use a fixture with a fixed clock.
 */
#include "templates/records/CTemplateInfo.h"

#include "core/base/Log.h"
#include "core/testing/FixedUtcClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"

#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Levels = std::vector<std::string>;

// SetTemplatePath stores its text as given but drops empty pieces when splitting, while the level
// setters join the path again from the levels. That is why a collection alone gives "A" followed
// by three backslashes: the three empty levels are joined as well.
TEST(CTemplateInfo, LevelSettersKeepThePathJoined)
{
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*build)(CTemplateInfo& info);
    Levels levels;
    std::string templatePath;
    std::string label;
  };
  const Case cases[] = {
      {"default", [](CTemplateInfo&) {}, {"", "", "", ""}, "", ""},
      {"collection alone", [](CTemplateInfo& i) { i.SetCollection("A"); }, {"A", "", "", ""}, "A\\\\\\", ""},
      {"from a path with empty pieces",
       [](CTemplateInfo& i) { i.SetTemplatePath("A\\\\B\\"); },
       {"A", "B"},
       "A\\\\B\\",
       ""},
      {"group past the levels only joins the path",
       [](CTemplateInfo& i) {
         i.SetTemplatePath("A\\\\B\\");
         i.SetGroup("X");
       },
       {"A", "B"},
       "A\\B",
       ""},
      {"label past the levels keeps the label field",
       [](CTemplateInfo& i) {
         i.SetTemplatePath("A\\B");
         // Level 3 doesn't exist here, so the label reaches only its own field and GetLabel still
         // returns it.
         i.SetLabel("L");
       },
       {"A", "B"},
       "A\\B",
       "L"},
      {"file path names level 3",
       [](CTemplateInfo& i) { i.SetFilepath("/t/Police/Four way.pwdt"); },
       {"", "", "", "Four way"},
       "\\\\\\Four way",
       ""},
      {"label after the file path wins level 3",
       [](CTemplateInfo& i) {
         i.SetFilepath("/t/Four way.pwdt");
         // The file path and the label both write level 3, and the later call wins. The next case
         // swaps the calls: level 3 then shows the file stem, while the label field keeps
         // "Crossing".
         i.SetLabel("Crossing");
       },
       {"", "", "", "Crossing"},
       "\\\\\\Crossing",
       "Crossing"},
      {"file path after the label wins level 3",
       [](CTemplateInfo& i) {
         i.SetLabel("Crossing");
         i.SetFilepath("/t/Four way.pwdt");
       },
       {"", "", "", "Four way"},
       "\\\\\\Four way",
       "Crossing"},
      {"all four",
       [](CTemplateInfo& i) {
         i.SetCollection("Police");
         i.SetDiagram("Site");
         i.SetGroup("Roads");
         i.SetLabel("Bend");
       },
       {"Police", "Site", "Roads", "Bend"},
       "Police\\Site\\Roads\\Bend",
       "Bend"},
  };
  for (const Case& c : cases) {
    CTemplateInfo info;
    c.build(info);
    EXPECT_EQ(info.GetDomains(), c.levels) << c.name;
    EXPECT_EQ(info.GetTemplatePath(), c.templatePath) << c.name;
    EXPECT_EQ(info.GetLabel(), c.label) << c.name;
  }
}

TEST(CTemplateInfo, APathRecordReadsItsLevels)
{
  const CTemplateInfo two("A\\\\B\\");
  EXPECT_EQ(two.GetCollection(), "A");
  EXPECT_EQ(two.GetDiagram(), "B");
  EXPECT_EQ(two.GetGroup(), "");
  // The parent path is joined from the levels without the last one, so the doubled backslash of
  // the given text doesn't show up in it.
  EXPECT_EQ(two.GetParentPath(), "A");
  EXPECT_EQ(two.GetLastLevelIndex(), 1);
  // The group index is the level before the last, 0 for two levels, whereas GetGroup reads level 2
  // and finds nothing.
  EXPECT_EQ(two.GetGroupLevelIndex(), 0);
  EXPECT_FALSE(two.HasNoLevels());
  // A path of separators alone splits into empty pieces, all of them dropped.
  EXPECT_TRUE(CTemplateInfo("\\\\").HasNoLevels());
  EXPECT_EQ(CTemplateInfo("").GetParentPath(), "");
}

// Both ends of a range are included. A range that is reversed, or that ends past the last level,
// gives an empty text instead of a shortened one: 0 to 4 over four levels yields nothing.
TEST(CTemplateInfo, DomainPathsAndLevels)
{
  const CTemplateInfo info("Police\\Site\\Roads\\Bend");
  struct Case {
    std::size_t first;
    std::size_t last;
    std::string path;
  };
  const Case cases[] = {
      {1, 1, "Site"}, {2, 1, ""}, {0, 4, ""}, {0, 3, "Police\\Site\\Roads\\Bend"}, {1, 2, "Site\\Roads"}};
  for (const Case& c : cases) {
    EXPECT_EQ(info.GetDomainPath(c.first, c.last), c.path) << c.first << ".." << c.last;
    // The entry put in beforehand shows that levels are appended to the list, not assigned. The
    // range 1 to 2 adds two levels, giving a size of 3.
    Levels levels{"kept"};
    info.GetDomainLevels(c.first, c.last, levels);
    EXPECT_EQ(levels.size(), 1 + (c.path.empty() ? 0 : c.last - c.first + 1)) << c.first << ".." << c.last;
  }
  EXPECT_EQ(info.GetParentPath(), "Police\\Site\\Roads");
}

TEST(CTemplateInfo, ReadsPastTheEndLogOrStayQuiet)
{
  LogCapture log;
  CTemplateInfo info;
  info.GetDomainSortWeights() = {7};
  // Both reads of level 4 return an empty text, but the expected log holds a single record for
  // that index, so only one of the two reports it.
  EXPECT_EQ(info.GetDomain(4), "");
  EXPECT_EQ(info.GetLevel(4), "");
  EXPECT_EQ(info.GetDomainSortWeight(0), 7u);
  // A missing weight reads as the largest 32-bit value, so it compares after every smaller weight.
  EXPECT_EQ(info.GetDomainSortWeight(1), 4294967295u);
  EXPECT_EQ(LogMessages(log.Text(), "ERR "), (std::vector<std::string>{
                                                 "Invalid domain index: 4 There are only 4 domains",
                                                 "Invalid domain index: 1 There are only 1 domains",
                                             }));

  Log::Instance().EnableLevel(kLogError, false);
  // The fallback value must not depend on whether the error record can be written.
  EXPECT_EQ(info.GetDomainSortWeight(3), 4294967295u) << "error records off";
}

TEST(CTemplateInfo, MatchWeightsByKind)
{
  // The nine kinds fall into three groups of three, starting at 0, 9 and 18. A smaller weight is a
  // better match, and a kind outside 0 to 8 gets INT_MAX, the value for no match.
  const int weights[] = {0, 1, 2, 9, 10, 11, 18, 19, 20};
  for (int kind = 0; kind < 9; ++kind)
    EXPECT_EQ(CTemplateInfo::GetMatchWeight(kind), weights[kind]) << kind;
  for (int kind : {-1, 9, INT_MAX})
    EXPECT_EQ(CTemplateInfo::GetMatchWeight(kind), INT_MAX) << kind;
}

TEST(CTemplateInfo, MatchersReadTheirFields)
{
  CTemplateInfo info("Police\\Site\\Roads\\Bend");
  // The stem goes to level 3 first and the label then replaces it. "Four way" remains the name, so
  // name and label can be matched apart.
  info.SetFilepath("/t/Four way.pwdt");
  info.SetLabel("Crossing");
  struct Case {
    const char* name;
    int weight;
    int expected;
  };
  // With case off the record's value is put in upper case, so the text searched for is passed in
  // upper case too. A record with one level gives no collection match even for an equal text.
  const Case cases[] = {
      {"collection equal, case on", info.MatchCollection("Police", true), 0},
      {"collection, case on, other case", info.MatchCollection("POLICE", true), INT_MAX},
      {"collection, case off upper-cases the value", info.MatchCollection("POLICE", false), 0},
      {"label starts with", info.MatchLabel("Cross", true), 9},
      {"name uses the file stem", info.MatchName("Four way", true), 0},
      {"name is not the file name", info.MatchName("pwdt", true), INT_MAX},
      {"no keywords", info.MatchKeywords("Bend", true), INT_MAX},
      {"one-level collection", CTemplateInfo("Police").MatchCollection("Police", true), INT_MAX},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.weight, c.expected) << c.name;

  info.AddKeyword("nightly");
  info.AddKeyword("night");
  // "night" equals one keyword, weight 0, and begins the other, weight 9; the smaller one is
  // returned whatever order they were added in.
  EXPECT_EQ(info.MatchKeywords("night", true), 0) << "the best keyword counts";
  EXPECT_EQ(info.MatchKeywords("NIGH", false), 9);
}

TEST(CTemplateInfo, KeywordsAreUniqueByCase)
{
  CTemplateInfo info;
  for (const char* keyword : {"rain", "Rain", "rain", "fog"})
    info.AddKeyword(keyword);
  // The set orders by character code, so "Rain" comes before "fog" and "rain".
  EXPECT_EQ(info.GetKeywords(), (std::set<std::string>{"Rain", "fog", "rain"}));
  info.ClearKeywords();
  EXPECT_TRUE(info.GetKeywords().empty());
}

// The label is set after the file path; otherwise level 3 would hold the stem "Bend" and the path
// in the expected texts would differ.
CTemplateInfo SampleRecord()
{
  CTemplateInfo info("coll\\diag\\group\\label");
  info.SetFilepath("/t/Bend.pwdt");
  info.SetLabel("label");
  info.SetDescription("desc");
  return info;
}

TEST(CTemplateInfo, TextForms)
{
  CTemplateInfo info = SampleRecord();
  EXPECT_EQ(info.ToString(),
            "Filename     : Bend.pwdt\n"
            "Filepath     : /t/Bend.pwdt\n"
            "Label        : label\n"
            "Description  : desc\n"
            "SortWeight   : 1 TemplatePath : coll\\diag\\group\\label\n"
            "Favorite     : 0 UseCount     : 0 LastUseTime  : 0\n");
  std::ostringstream out;
  out << info;
  EXPECT_EQ(out.str(), info.ToString());
  EXPECT_EQ(info.ToDelimitedString(), "|coll|diag|group|label|desc|1|coll\\diag\\group|\n");
  info.AddKeyword("kw2");
  info.AddKeyword("kw1");
  // This is above the largest signed 32-bit value, 2147483647, so it would print as a negative
  // number if it were formatted as signed. The keywords follow the line break in set order, each
  // with a space after it.
  info.SetSortWeight(4000000000u);
  EXPECT_EQ(info.ToDelimitedString(), "|coll|diag|group|label|desc|4000000000|coll\\diag\\group|\nkw1 kw2 ");
}

TEST(CTemplateInfo, ValidityNeedsAFileAndThreeLevels)
{
  struct Case {
    const char* name;
    const char* path;
    const char* file;
    bool valid;
  };
  const Case cases[] = {
      {"four levels and a file", "A\\B\\C\\D", "/t/D.pwdt", true},
      {"three levels", "A\\B\\C", "/t/D.pwdt", true},
      {"two levels", "A\\B", "/t/D.pwdt", false},
      {"no file", "A\\B\\C\\D", "", false},
  };
  for (const Case& c : cases) {
    CTemplateInfo info(c.path);
    // Skipping the call leaves the file path unset, which is the condition the last case tests.
    if (*c.file)
      info.SetFilepath(c.file);
    EXPECT_EQ(info.IsValid(), c.valid) << c.name;
  }
}

TEST(CTemplateInfo, CopyIdentityCopiesPlaceAndMarksAndResetsUsage)
{
  CTemplateInfo source("A\\B\\C\\D");
  source.GetDomainSortWeights() = {3, 4};
  source.SetFavorite(true);
  source.SetInDomain(true);
  source.SetUseCount(9);
  source.SetDescription("source");
  CTemplateInfo target;
  // The target starts with usage values other than zero, and the source has its own use count of
  // 9, so the zeros expected later can be neither left over nor copied.
  target.SetUseCount(5);
  target.SetLastUseTime(77);
  target.SetSearchRank(3);
  target.SetDescription("target");
  target.SetFilepath("/t/Target.pwdt");
  source.CopyIdentityTo(target);
  EXPECT_EQ(target.GetTemplatePath(), "A\\B\\C\\D");
  EXPECT_EQ(target.GetDomains(), (Levels{"A", "B", "C", "D"}));
  EXPECT_EQ(target.GetDomainSortWeights(), (std::vector<std::uint32_t>{3, 4}));
  EXPECT_TRUE(target.IsFavorite());
  EXPECT_TRUE(target.IsInDomain());
  EXPECT_EQ(target.GetUseCount(), 0u);
  EXPECT_EQ(target.GetLastUseTime(), 0u);
  EXPECT_EQ(target.GetSearchRank(), 0);
  EXPECT_EQ(target.GetDescription(), "target");
  EXPECT_EQ(target.GetFilepath(), "/t/Target.pwdt");
}

// Fixes the clock at a moment the test names.
class CTemplateInfoClock : public ::testing::Test {
protected:
  static constexpr std::int64_t kNow = 1700000000;
  void SetNow(std::int64_t seconds) { m_clock.Set(seconds); }

private:
  // GoogleTest builds a new fixture for each test, so a clock moved in one test starts at kNow
  // again in the next.
  FixedUtcClock m_clock{kNow};
};

// The limit is 30 * 86400 = 2592000 seconds and is itself still recent; one second more is not.
TEST_F(CTemplateInfoClock, RecentIsWithinThirtyDays)
{
  struct Case {
    const char* name;
    std::int64_t usedSecondsAgo;
    bool recent;
  };
  const Case cases[] = {
      {"just now", 0, true},
      {"exactly 30 days ago", 2592000, true},
      {"30 days and 1 second ago", 2592001, false},
  };
  for (const Case& c : cases) {
    CTemplateInfo info;
    // TouchLastUse stamps the clock's current time, so the clock goes back first and returns to
    // kNow before IsRecent measures the age.
    SetNow(kNow - c.usedSecondsAgo);
    info.TouchLastUse();
    SetNow(kNow);
    EXPECT_EQ(info.GetLastUseTime(), static_cast<std::uint32_t>(kNow - c.usedSecondsAgo)) << c.name;
    EXPECT_EQ(info.IsRecent(), c.recent) << c.name;
    EXPECT_EQ(info.GetUseCount(), 0u) << c.name;
  }
  EXPECT_FALSE(CTemplateInfo().IsRecent()) << "never used";
}

TEST_F(CTemplateInfoClock, UsesCountAndStamp)
{
  CTemplateInfo info;
  EXPECT_FALSE(info.IsUsed());
  // Counting alone leaves the time stamp at 0. RecordUse does both, taking the count from 1 to 2
  // and stamping kNow.
  info.IncrementUseCount();
  EXPECT_TRUE(info.IsUsed());
  EXPECT_EQ(info.GetLastUseTime(), 0u);
  info.RecordUse();
  EXPECT_EQ(info.GetUseCount(), 2u);
  EXPECT_EQ(info.GetLastUseTime(), static_cast<std::uint32_t>(kNow));
}

TEST(CTemplateInfo, MarksAndPlainFields)
{
  CTemplateInfo info;
  EXPECT_FALSE(info.IsMissing());
  info.SetMissing();
  EXPECT_TRUE(info.IsMissing());
  info.ClearMissing();
  EXPECT_FALSE(info.IsMissing());
  EXPECT_FALSE(info.HasSpareMark());
  info.SetSpareMark();
  EXPECT_TRUE(info.HasSpareMark());
  EXPECT_EQ(info.GetSortWeight(), 1u);
  // The value needs more than 32 bits, so it would be lost if the modified time were stored as
  // narrowly as the last use time.
  info.SetModifiedTime(std::int64_t{1} << 40);
  EXPECT_EQ(info.GetModifiedTime(), std::int64_t{1} << 40);
}

}  // namespace
