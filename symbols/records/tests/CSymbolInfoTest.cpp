/*
 * Pins how a catalogue entry splits and rebuilds its path, what it shares with other entries of
 * the same symbol and what it keeps for itself, and how it records use and prints itself. Most
 * tests pair a symbol from MakeSymbol with a path literal and read the answers back. The tests
 * that depend on time run in a fixture with a fixed UTC clock, so ages come out exact to the
 * second. The test of out-of-range access captures the log and compares the error records with the
 * calls that caused them.
 */
#include "symbols/records/CSymbolInfo.h"

#include "core/testing/FixedUtcClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::shared_ptr<CSymbol> MakeSymbol(const std::string& filename)
{
  auto symbol = std::make_shared<CSymbol>();
  symbol->SetFilename(filename);
  return symbol;
}

TEST(CSymbolInfo, PathShapes)
{
  struct Case {
    const char* name;
    const char* path;
    std::size_t levels;
    std::size_t domainCount;
    const char* leaf;
    const char* lastLevel;
    const char* subPath;
    bool valid;
  };
  // Empty pieces between backslashes make no level, but the leaf name is the text after the last
  // backslash, so the two can disagree. "A\B\C\" has the levels A, B and C, two of them above the
  // leaf, yet its leaf name is empty while its last level is "C". "Car" likewise has one level and
  // no leaf name.
  const Case cases[] = {
      {"no backslash", "Car", 1, 0, "", "Car", "", false},
      {"trailing backslash", "A\\B\\C\\", 3, 2, "", "C", "A\\B", false},
      {"five levels", "App\\Col\\Dia\\Lay\\Car", 5, 4, "Car", "Car", "App\\Col\\Dia\\Lay", true},
      {"seven levels", "App\\Col\\Dia\\Lay\\G1\\G2\\Car", 7, 6, "Car", "Car", "App\\Col\\Dia\\Lay\\G1\\G2", true},
      {"doubled backslashes", "App\\\\Col\\Dia\\Lay\\\\Car", 5, 4, "Car", "Car", "App\\Col\\Dia\\Lay", true},
      {"empty path", "", 0, 0, "", "", "", false},
  };
  for (const Case& c : cases) {
    const CSymbolInfo info(MakeSymbol("Car.zqt"), c.path);
    EXPECT_EQ(info.GetDomains().size(), c.levels) << c.name;
    EXPECT_EQ(info.GetDomainCount(), c.domainCount) << c.name;
    EXPECT_EQ(info.GetLeafName(), c.leaf) << c.name;
    // For the empty path levels - 1 would wrap to a huge index, so index 0 is asked instead; it is
    // out of range too and gives an empty text.
    EXPECT_EQ(info.GetDomainAt(c.levels == 0 ? 0 : c.levels - 1), c.lastLevel) << c.name;
    EXPECT_EQ(info.GetSubPath(), c.subPath) << c.name;
    EXPECT_EQ(info.IsValid(), c.valid) << c.name;
    // The symbol has a file name in each case, so only a path without levels can make the entry
    // empty.
    EXPECT_EQ(info.IsEmpty(), c.levels == 0) << c.name;
    // Splitting a path gives no weights; they stay empty until they are set or looked up from a
    // context.
    EXPECT_TRUE(info.GetDomainSortWeights().empty()) << c.name;
  }
}

TEST(CSymbolInfo, NamedLevelsAndRanges)
{
  const CSymbolInfo info(MakeSymbol("Sedan.zqt"), "App\\Col\\Dia\\Lay\\Cars\\Sedan");
  EXPECT_EQ(info.GetApplication() + "|" + info.GetCollection() + "|" + info.GetDiagram() + "|" + info.GetLayer() + "|" +
                info.GetPrimaryGroup(),
            "App|Col|Dia|Lay|Cars");
  // Three levels end at index 2, so the primary group at index 4 does not exist.
  EXPECT_EQ(CSymbolInfo(MakeSymbol("x"), "App\\Col\\Dia").GetPrimaryGroup(), "");
  EXPECT_EQ(info.GetDomainPath(2, 4), "Dia\\Lay\\Cars");
  EXPECT_EQ(info.GetDomainPath(4, 2), "");
  // The six levels end at index 5. A range that reaches past them is refused whole, not cut down
  // to the levels that exist.
  EXPECT_EQ(info.GetDomainPath(4, 6), "");
  EXPECT_EQ(info.GetSymbolName(), "Sedan.zqt");

  std::vector<std::string> out = {"x"};
  info.AppendDomains(3, 5, out);
  // Level 5 exists but level 6 does not, so nothing is appended and "Sedan" appears only once in
  // the result. What out held before the calls stays in front.
  info.AppendDomains(5, 6, out);
  EXPECT_EQ(out, (std::vector<std::string>{"x", "Lay", "Cars", "Sedan"}));
}

TEST(CSymbolInfo, AFileNameIsNeededToBeValidOrNotEmpty)
{
  // The path has the five levels that validity asks for, so the missing file name alone decides
  // both answers.
  const CSymbolInfo unnamed(MakeSymbol(""), "App\\Col\\Dia\\Lay\\Car");
  EXPECT_FALSE(unnamed.IsValid());
  EXPECT_TRUE(unnamed.IsEmpty());
  const CSymbolInfo none;
  EXPECT_FALSE(none.IsValid());
  EXPECT_TRUE(none.IsEmpty());
  // With no symbol to ask, the weight is the default of an empty CSymbol, which is 1 and not 0.
  EXPECT_EQ(none.GetSortWeight(), 1u);
}

TEST(CSymbolInfo, GetDomainPastTheLeafLogsAndAnswersEmpty)
{
  // The capture has to exist before the calls whose records it should hold.
  LogCapture log;
  const CSymbolInfo info(MakeSymbol("Car.zqt"), "App\\Col\\Dia\\Lay\\Car");
  EXPECT_EQ(info.GetDomain(4), "Car");
  EXPECT_EQ(info.GetDomain(5), "");
  // This call must leave no record: the expected list below has one entry for GetDomain(5) and one
  // for the weight, and none for this.
  EXPECT_EQ(info.GetDomainAt(5), "");
  // The fallback is the largest 32-bit value, so in an ascending order a missing weight comes
  // after every smaller one.
  EXPECT_EQ(info.GetDomainSortWeight(0), 4294967295u);
  EXPECT_EQ(LogMessages(log.Text(), "ERR "), (std::vector<std::string>{
                                                 "Invalid domain index: 5 There are only 5 domains",
                                                 "Invalid domain index: 0 There are only 0 domains",
                                             }));
}

TEST(CSymbolInfo, GetDomainSortWeightWithinTheWeights)
{
  CSymbolInfo info(MakeSymbol("Car.zqt"), "App\\Col\\Dia\\Lay\\Cars\\Small\\Car");
  info.SetDomainSortWeights({3, 8});
  EXPECT_EQ(info.GetDomainSortWeight(1), 8u);
}

TEST(CSymbolInfo, InfosSharingASymbolShareItsFieldsButNotTheirOwn)
{
  const auto symbol = MakeSymbol("Car.zqt");
  CSymbolInfo first(symbol, "App\\Col\\Dia\\Lay\\Cars\\Car");
  CSymbolInfo second(symbol, "App\\Favs\\Dia\\Lay\\Mine\\Car");

  // These four setters write through to the shared CSymbol, so the second entry sees the changes.
  // The favourite and hidden flags, the use count and the rank set after them live in the first
  // entry alone.
  first.SetSortWeight(7);
  first.SetRingOnly(true);
  first.SetImageIndex(4);
  first.SetModified();
  first.SetFavorite(true);
  first.SetHidden(true);
  first.MarkUsed();
  first.SetSearchRank(9);

  EXPECT_EQ(second.GetSortWeight(), 7u);
  EXPECT_TRUE(second.IsRingOnly());
  EXPECT_EQ(second.GetImageIndex(), 4u);
  EXPECT_TRUE(second.IsModified());
  EXPECT_FALSE(second.IsFavorite());
  EXPECT_FALSE(second.IsHidden());
  EXPECT_EQ(second.GetUseCount(), 0u);
  EXPECT_FALSE(second.IsUsed());
  EXPECT_EQ(second.GetSearchRank(), 0u);
  EXPECT_EQ(first.GetUseCount(), 1u);
  EXPECT_TRUE(first.IsUsed());

  // Copying an entry copies the pointer, not the symbol: the copy shares the CSymbol but has its
  // own flags and rank, taken at the moment of copying.
  const CSymbolInfo copy(first);
  EXPECT_EQ(copy.GetSymbol(), symbol);
  EXPECT_TRUE(copy.IsFavorite());
  EXPECT_EQ(copy.GetSearchRank(), 9u);
}

TEST(CSymbolInfo, MakingTheSymbolDynamicClearsFavoriteAndModified)
{
  CSymbolInfo info(MakeSymbol("Car.zqt"), "App\\Col\\Dia\\Lay\\Car");
  info.SetFavorite(true);
  info.SetModified();
  // Passing false must leave both marks alone; only turning the symbol dynamic clears them.
  info.SetDynamic(false);
  EXPECT_TRUE(info.IsFavorite());
  EXPECT_TRUE(info.IsModified());
  info.SetDynamic(true);
  EXPECT_TRUE(info.IsDynamic());
  EXPECT_FALSE(info.IsFavorite());
  EXPECT_FALSE(info.IsModified());
}

TEST(CSymbolInfo, SettingApplicationOrCollectionRebuildsThePath)
{
  // The leading, doubled and trailing backslashes disappear with the first replacement, because
  // the path is joined again from its levels.
  CSymbolInfo info(MakeSymbol("Car.zqt"), "\\App\\Col\\\\Dia\\Lay\\Car\\");
  info.SetCollection("Mine");
  EXPECT_EQ(info.GetSymbolPath(), "App\\Mine\\Dia\\Lay\\Car");
  info.SetApplication("Other");
  EXPECT_EQ(info.GetSymbolPath(), "Other\\Mine\\Dia\\Lay\\Car");
  EXPECT_EQ(info.GetCollection(), "Mine");

  // A path with one level has no level 1 to replace, so it is neither extended nor changed.
  CSymbolInfo single(MakeSymbol("Car.zqt"), "App");
  single.SetCollection("Mine");
  EXPECT_EQ(single.GetSymbolPath(), "App");

  info.SetSymbolPath("A\\B\\C\\D\\E\\F");
  EXPECT_EQ(info.GetDomainCount(), 5u);
  EXPECT_EQ(info.GetLeafName(), "F");
}

TEST(CSymbolInfo, CloneIntoCopiesThePlaceAndFlagsAndStartsUsageAfresh)
{
  auto symbol = MakeSymbol("Car.zqt");
  symbol->AddKeyword("car");
  CSymbolInfo source(symbol, "App\\Col\\Dia\\Lay\\Cars\\Car");
  source.SetDomainSortWeights({2, 5});
  source.SetFavorite(true);
  source.SetHidden(true);
  source.SetInactive(true);
  source.SetExcluded(true);
  source.SetInView(true);
  source.MarkUsed();
  source.SetSearchRank(12);

  auto targetSymbol = MakeSymbol("Run.zqt");
  // The target starts with a use and a rank of its own, so the zeros checked later show a reset
  // and not untouched defaults.
  CSymbolInfo target(targetSymbol, "X\\Y");
  target.MarkUsed();
  target.SetSearchRank(3);
  source.CloneInto(target);

  EXPECT_EQ(target.GetSymbol(), targetSymbol) << "the target keeps its own symbol";
  EXPECT_EQ(targetSymbol->GetFilename(), "Car.zqt");
  EXPECT_EQ(targetSymbol->GetKeywords().size(), 1u);
  EXPECT_TRUE(targetSymbol->IsModified());
  // The modified mark goes to the symbol that received the fields; the source's symbol stays
  // unmarked.
  EXPECT_FALSE(symbol->IsModified());
  EXPECT_EQ(target.GetSymbolPath(), source.GetSymbolPath());
  EXPECT_EQ(target.GetDomains(), source.GetDomains());
  EXPECT_EQ(target.GetDomainSortWeights(), (std::vector<std::uint32_t>{2, 5}));
  EXPECT_TRUE(target.IsFavorite() && target.IsHidden() && target.IsInactive() && target.IsExcluded() &&
              target.IsInView());
  EXPECT_EQ(target.GetUseCount(), 0u);
  EXPECT_EQ(target.GetLastUseTime(), 0u);
  EXPECT_EQ(target.GetSearchRank(), 0u);

  // A target without a symbol is given a new one. Were it to share the source's, later changes to
  // the clone would alter the source as well.
  CSymbolInfo empty;
  source.CloneInto(empty);
  ASSERT_TRUE(empty.GetSymbol());
  EXPECT_NE(empty.GetSymbol(), symbol);
  EXPECT_EQ(empty.GetSymbolName(), "Car.zqt");
}

// Fixes the clock at a moment the test names.
class CSymbolInfoClock : public ::testing::Test {
protected:
  static constexpr std::int64_t kNow = 1700000000;
  void SetNow(std::int64_t seconds) { m_clock.Set(seconds); }

private:
  // GoogleTest builds a new fixture for each test, so every test starts at kNow whatever an
  // earlier one set.
  FixedUtcClock m_clock{kNow};
};

TEST_F(CSymbolInfoClock, RecentIsWithinThirtyDays)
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
    CSymbolInfo info(MakeSymbol("Car.zqt"), "App\\Col\\Dia\\Lay\\Car");
    // The clock goes back to record the use and then forward to ask about it. The limit is 30 *
    // 86400 = 2592000 seconds, still recent; one second more is not.
    SetNow(kNow - c.usedSecondsAgo);
    info.MarkUsed();
    SetNow(kNow);
    EXPECT_EQ(info.GetLastUseTime(), static_cast<std::uint32_t>(kNow - c.usedSecondsAgo)) << c.name;
    EXPECT_EQ(info.IsRecent(), c.recent) << c.name;
  }
  EXPECT_FALSE(CSymbolInfo(MakeSymbol("Car.zqt"), "App\\Col\\Dia\\Lay\\Car").IsRecent()) << "never used";
}

TEST_F(CSymbolInfoClock, LastUseKeepsTheLow32BitsOfTheTime)
{
  CSymbolInfo info(MakeSymbol("Car.zqt"), "App\\Col\\Dia\\Lay\\Car");
  // This is 2^32 + 5, so the stored last use is 5. The second use at the same moment still counts.
  SetNow(0x100000005LL);
  info.MarkUsed();
  info.MarkUsed();
  EXPECT_EQ(info.GetLastUseTime(), 5u);
  EXPECT_EQ(info.GetUseCount(), 2u);
}

TEST(CSymbolInfo, CatalogRowAndLabelledText)
{
  auto symbol = std::make_shared<CSymbol>("Sedan.zqt", "Vehicles.xml", "symbol", "", "", "", "Car", "", "", "", 2, 0,
                                          false, false, 0, 0, "", "");
  symbol->AddKeyword("car");
  CSymbolInfo info(symbol, "App\\Col\\Dia\\Lay\\Cars\\Sedan");
  info.SetFavorite(true);
  info.SetInactive(true);

  // The columns stay fixed whatever the path's depth. "App\Col\Car" fills three level columns,
  // with "Car" as the diagram, and leaves the layer and the primary group empty, so the file name
  // keeps its place. In the six-level path the leaf is in no level column.
  EXPECT_EQ(
      info.ToCatalogRow(),
      "|App|Col|Dia|Lay|Cars|Sedan.zqt|Vehicles.xml|Car||||symbol|2|0|0|0|0|0|||car |App\\Col\\Dia\\Lay\\Cars|\n");
  EXPECT_EQ(CSymbolInfo(symbol, "App\\Col\\Car").ToCatalogRow(),
            "|App|Col|Car|||Sedan.zqt|Vehicles.xml|Car||||symbol|2|0|0|0|0|0|||car |App\\Col|\n");

  // The symbol's part is taken from its own ToString, so this test pins only the lines the entry
  // adds.
  const std::string expected = symbol->ToString() +
                               "\n"
                               "SymbolPath   : App\\Col\\Dia\\Lay\\Cars\\Sedan\n"
                               "Favorite     : 1 Hidden       : 0 Excluded     : 0\n"
                               "Inactive     : 1\n"
                               "UseCount     : 0 LastUseTime  : 0\n";
  EXPECT_EQ(info.ToString(), expected);
  std::ostringstream out;
  out << info;
  EXPECT_EQ(out.str(), expected);
}

}  // namespace
