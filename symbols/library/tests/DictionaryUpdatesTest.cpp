/*
 * Checks how a symbol dictionary changes entries it already holds: use counts, favourite and
 * hidden marks, view membership, search ranks, removal and the modified state behind a save. Most
 * tests start from a dictionary with three hand-added entries, two in one branch and one in
 * another, so that a change to one can be seen to spare the others. The test that lifts an
 * exclusion loads a written catalogue tree instead, because it needs files that can be read again.
 * Log text is captured around the calls that are expected to report a missing symbol.
 */
#include "core/base/Log.h"
#include "symbols/files/CSymbolConfig.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/library/CSymbolDictionary.h"
#include "symbols/library/SymbolResult.h"
#include "symbols/library/tests/CatalogueFixtures.h"
#include "symbols/records/CSymbolInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace catalogue_fixtures;

// Sedan and Van differ only in the last part, House from the third part on. A prefix can therefore
// pick out one car, both cars or the other branch.
constexpr char kSedanPath[] = "FDX\\Coll\\Street\\Layer\\Cars\\Sedan";
constexpr char kVan[] = "FDX\\Coll\\Street\\Layer\\Cars\\Van";
constexpr char kHouse[] = "FDX\\Coll\\Other\\Layer\\Homes\\House";

struct Updates : HandCatalogue {
  // Each entry has a file name of its own, which is why a full save is later expected to give
  // three files.
  Updates()
  {
    Add("Sedan.zqt", {kSedanPath});
    Add("Van.zqt", {kVan});
    Add("House.zqt", {kHouse});
  }
  // The path must be loaded, as the pointer is dereferenced unchecked. Tests that expect an absent
  // entry ask GetSymbolInfo themselves.
  CSymbolInfo& Entry(const std::string& path) { return *dictionary.GetSymbolInfo(path); }
};

TEST(DictionaryUpdates, SymbolMetrics)
{
  Updates u;
  {
    // Each clock lives in its own block, so the first is gone before the second is made and the
    // two updates see 1000 and then 2000.
    const FixedUtcClock clock(1000);
    EXPECT_EQ(u.dictionary.UpdateSymbolMetrics(kSedanPath), SymbolUtil::kSymbolOk);
  }
  {
    const FixedUtcClock clock(2000);
    EXPECT_EQ(u.dictionary.UpdateSymbolMetrics(kSedanPath), SymbolUtil::kSymbolOk);
  }
  // The count adds up over both updates, while the time is replaced: 2000, not 3000.
  EXPECT_EQ(u.Entry(kSedanPath).GetUseCount(), 2u);
  EXPECT_EQ(u.Entry(kSedanPath).GetLastUseTime(), 2000u);

  const LogCapture log;
  EXPECT_EQ(u.dictionary.UpdateSymbolMetrics("FDX\\Nowhere"), SymbolUtil::kSymbolNotFound);
  EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogError)),
            std::vector<std::string>{"UpdateSymbolMetrics failed because symbol was not found: FDX\\Nowhere"});
  // The failed update must not have been counted on another entry.
  EXPECT_EQ(u.Entry(kVan).GetUseCount(), 0u);
}

TEST(DictionaryUpdates, UpdateFilterTable)
{
  struct Case {
    const char* name;
    SymbolUtil::SymbolFilterOperation operation;
    int type;
    // The entry's favourite and hidden marks before and after, and its use count after.
    bool favoriteBefore, hiddenBefore, favoriteAfter, hiddenAfter;
    std::uint32_t usesAfter;
  };
  using enum SymbolUtil::SymbolFilterOperation;
  // Marks expected to survive start as true, so that a wrongful clearing would show. Hiding clears
  // the favourite mark, (true, false) becoming (false, true), but unhiding touches the hidden mark
  // alone: (true, true) becomes (true, false).
  const Case cases[] = {
      {"add a favourite", kFilterAdd, SymbolUtil::kFilterFavorites, false, false, true, false, 0},
      {"remove a favourite", kFilterRemove, SymbolUtil::kFilterFavorites, true, false, false, false, 0},
      {"hiding a favourite takes its mark", kFilterAdd, SymbolUtil::kFilterHidden, true, false, false, true, 0},
      {"unhide", kFilterRemove, SymbolUtil::kFilterHidden, true, true, true, false, 0},
      {"excluding takes only the two marks", kFilterAdd, SymbolUtil::kFilterExcluded, true, true, false, false, 0},
      {"recent counts a use", kFilterAdd, SymbolUtil::kFilterRecent, true, false, true, false, 1},
      {"frequent counts a use", kFilterAdd, SymbolUtil::kFilterFrequent, false, true, false, true, 1},
      {"removing from recent changes nothing", kFilterRemove, SymbolUtil::kFilterRecent, true, true, true, true, 0},
      {"removing from frequent changes nothing", kFilterRemove, SymbolUtil::kFilterFrequent, true, false, true, false,
       0},
      {"the inactive collections are the context's", kFilterAdd, SymbolUtil::kFilterCollectionsInactive, true, true,
       true, true, 0},
  };
  for (const Case& test : cases) {
    // The set overload finds the entry by its path and the other is handed the entry itself; both
    // must end in the same state. A new fixture for each run starts the use count at 0 again.
    for (const bool wholeSet : {true, false}) {
      SCOPED_TRACE(std::string(test.name) + (wholeSet ? " (set)" : " (entry)"));
      Updates u;
      CSymbolInfo& car = u.Entry(kSedanPath);
      car.SetFavorite(test.favoriteBefore);
      car.SetHidden(test.hiddenBefore);
      const auto type = static_cast<SymbolUtil::SymbolFilterType>(test.type);
      const long status = wholeSet ? u.dictionary.UpdateFilter(std::set<std::string>{kSedanPath}, test.operation, type)
                                   : u.dictionary.UpdateFilter(car, test.operation, type);
      EXPECT_EQ(status, SymbolUtil::kSymbolOk);
      EXPECT_EQ(car.IsFavorite(), test.favoriteAfter);
      EXPECT_EQ(car.IsHidden(), test.hiddenAfter);
      EXPECT_EQ(car.GetUseCount(), test.usesAfter);
      // These two checks matter most for kFilterExcluded: the update clears the marks but neither
      // drops the entry nor sets its own excluded flag.
      EXPECT_NE(u.dictionary.GetSymbolInfo(kSedanPath), nullptr) << "an excluded entry stays in the dictionary";
      EXPECT_FALSE(car.IsExcluded());
    }
  }
}

TEST(DictionaryUpdates, APathNotLoadedIsLoggedAndTheRestGoesOn)
{
  Updates u;
  const LogCapture log;
  // The missing path comes first in the ordered set, "A" before "F", so the marks on the two cars
  // show that the failure did not end the work. The status stays kSymbolOk, which leaves the log
  // as the only sign of the missing path.
  EXPECT_EQ(u.dictionary.UpdateFilter(std::set<std::string>{"A\\Missing", kSedanPath, kVan}, SymbolUtil::kFilterAdd,
                                      SymbolUtil::kFilterFavorites),
            SymbolUtil::kSymbolOk);
  EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogError)),
            std::vector<std::string>{"AddFavorite failed because symbol was not found: A\\Missing"});
  EXPECT_TRUE(u.Entry(kSedanPath).IsFavorite());
  EXPECT_TRUE(u.Entry(kVan).IsFavorite());
}

TEST(DictionaryUpdates, LiftingAnExclusionReadsTheCatalogueAgain)
{
  for (const bool wholeSet : {true, false}) {
    SCOPED_TRACE(wholeSet ? "set: load again" : "entry: reload");
    Catalogue c;
    WriteFixtureTree(c);
    const std::string van = "FDX\\Coll\\Street\\Layer\\Cars\\Van";
    // The exclusion has to be in the context before Load, which then leaves the entry out of the
    // map.
    c.context->AddExcluded(van);
    ASSERT_EQ(c.Load(), SymbolUtil::kSymbolOk);
    ASSERT_EQ(c.dictionary.GetSymbolInfo(van), nullptr);
    c.context->RemoveExcluded(van);
    // The dictionary has no entry to pass at this point, so the entry overload gets a
    // free-standing one with a null symbol and just the path.
    CSymbolInfo lifted(nullptr, van);
    const long status = wholeSet
                            ? c.dictionary.UpdateFilter(std::set<std::string>{van}, SymbolUtil::kFilterRemove,
                                                        SymbolUtil::kFilterExcluded)
                            : c.dictionary.UpdateFilter(lifted, SymbolUtil::kFilterRemove, SymbolUtil::kFilterExcluded);
    EXPECT_EQ(status, SymbolUtil::kSymbolOk);
    ASSERT_NE(c.dictionary.GetSymbolInfo(van), nullptr);
    // The size covers the whole map, so a second reading that lost or added other entries would
    // fail here.
    EXPECT_EQ(c.dictionary.GetSymbolMap().size(), 7u);
  }
}

TEST(DictionaryUpdates, ApplyFilterMarksWhatTheViewTakes)
{
  Updates u;
  u.context->SetApplication("FDX");
  u.context->SetDiagram("Street");
  // Van lies in the same diagram as Sedan and would be taken but for the exclusion. House starts
  // in view, so its false at the end shows that ApplyFilter also clears entries outside the
  // diagram.
  u.Entry(kVan).SetExcluded(true);
  u.Entry(kHouse).SetInView(true);
  u.dictionary.ApplyFilter();
  EXPECT_TRUE(u.Entry(kSedanPath).IsInView());
  EXPECT_FALSE(u.Entry(kVan).IsInView()) << "an excluded entry is left as it is";
  EXPECT_FALSE(u.Entry(kHouse).IsInView());
}

TEST(DictionaryUpdates, SearchMatch)
{
  struct Case {
    const char* name;
    const char* text;
    bool includeDomain;
    bool matches;
    std::uint32_t rank;
  };
  // The search texts are upper case and the stored words are not, so a match must ignore case. The
  // rank is preset to 99: a match overwrites it with 0 for the name, 3 for a keyword or 6 for a
  // group label, and a miss leaves 99 standing.
  const Case cases[] = {
      {"the name alone", "SEDAN", false, true, 0},
      {"a group label with the domain", "CARS", true, true, 6},
      {"a group label without the domain", "CARS", false, false, 99},
      {"a keyword ranks 3 above the name", "SALOON", false, true, 3},
      {"nothing", "TRAIN", true, false, 99},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Updates u;
    CSymbolInfo& car = u.Entry(kSedanPath);
    car.GetSymbol()->AddKeyword("saloon");
    car.SetSearchRank(99);
    EXPECT_EQ(u.dictionary.MatchSearchText(test.text, car, test.includeDomain, false), test.matches);
    EXPECT_EQ(car.GetSearchRank(), test.rank);
  }
}

TEST(DictionaryUpdates, RemovingAndUnhiding)
{
  Updates u;
  u.dictionary.RemoveSymbolsUnderDomain("FDX\\Coll\\Nowhere");
  EXPECT_EQ(u.dictionary.GetSymbolMap().size(), 3u);
  EXPECT_FALSE(u.dictionary.IsModified()) << "nothing lay under the domain";
  // The context must know the exclusion before the symbol is added; only then does Shed go to the
  // left-out list instead of the map. Removing the domain has to clear both places.
  u.context->AddExcluded("FDX\\Coll\\Other\\Layer\\Homes\\Shed");
  u.Add("Shed.zqt", {"FDX\\Coll\\Other\\Layer\\Homes\\Shed"});
  ASSERT_EQ(u.dictionary.GetLeftOut().size(), 1u);
  u.dictionary.RemoveSymbolsUnderDomain("FDX\\Coll\\Other");
  EXPECT_EQ(Keys(u.dictionary), (std::vector<std::string>{kSedanPath, kVan}));
  EXPECT_TRUE(u.dictionary.IsModified());
  EXPECT_TRUE(u.dictionary.GetLeftOut().empty()) << "the next save does not write the excluded one back";

  u.Entry(kSedanPath).SetHidden(true);
  u.Entry(kVan).SetHidden(true);
  // This prefix starts at the group, not at the root of the path: "Cars\S" fits Cars\Sedan but not
  // Cars\Van. UnhideDomain below takes its prefix from the root.
  u.dictionary.UnhideByPrefix("Cars\\S");
  EXPECT_FALSE(u.Entry(kSedanPath).IsHidden());
  EXPECT_TRUE(u.Entry(kVan).IsHidden());
  u.dictionary.UnhideDomain("FDX\\Coll\\Street");
  EXPECT_FALSE(u.Entry(kVan).IsHidden());

  u.Entry(kVan).SetDynamic(true);
  u.dictionary.RemoveDynamicSymbols();
  EXPECT_EQ(Keys(u.dictionary), std::vector<std::string>{kSedanPath});
}

TEST(DictionaryUpdates, MarkAllModifiedRewritesEverything)
{
  Updates u;
  // Marking has to reach the dictionary and each entry in it.
  u.dictionary.MarkAllModified();
  EXPECT_TRUE(u.dictionary.IsModified());
  for (const auto& [path, info] : u.dictionary.GetSymbolMap())
    EXPECT_TRUE(info->IsModified()) << path;
  EXPECT_EQ(u.dictionary.Save(1), SymbolUtil::kSymbolOk);
  EXPECT_EQ(FilesIn(u.OutFolder()).size(), 3u);
}

}  // namespace
