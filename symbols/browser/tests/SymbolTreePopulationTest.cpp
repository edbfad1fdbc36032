/*
 * Checks how a symbol tree is filled from the symbol dictionary. A test adds symbols with their
 * flags to the fixture's dictionary, calls Populate on a fake tree, then compares the tree's
 * outline and the map that ties tree items to symbols. CollectSymbols, which picks the symbols
 * without touching a tree, is also tested directly. Populate answers 0 when it ran to its end and
 * 2 when a waiting key stopped it.
 */
#include "symbols/browser/SymbolTreePopulation.h"

#include "symbols/tests/FakeSymbolTree.h"
#include "symbols/tests/SymbolBrowserCaptions.h"
#include "symbols/tests/SymbolDrawingFixtures.h"

#include <cstdio>

namespace symbol_tree_population_test {
namespace {

using namespace symbol_drawing_fixtures;
using Lines = std::vector<std::string>;

// Four levels stand before the group name, which is why the tests of the group tree and of
// searches pass 4: what is left of this path gives the item Cars, and the symbol's own name gets
// no item.
constexpr char kCars[] = "FDX\\Coll\\Street\\Symbols\\Cars\\";
constexpr char kTrucks[] = "FDX\\Coll\\Street\\Symbols\\Trucks\\";

// The numbers work in combination, as TheViewsChooseTheSymbols shows: 1 takes the ordinary
// symbols, 3 the favourites, 4 the hidden ones; 5 adds the excluded symbols to 1 but selects
// nothing with 0, and 0 together with 1 lets both hidden and excluded symbols through. The
// searches here use 2.
SymbolViewSet Views(std::initializer_list<std::size_t> numbers)
{
  SymbolViewSet views;
  for (const std::size_t number : numbers)
    views.set(number);
  return views;
}

class SymbolTreePopulationTest : public SymbolLibraryTest {
protected:
  // The symbol paths registered under the item, in the order registered.
  std::vector<std::string> SymbolsUnder(SymbolTreeItem item) const
  {
    std::vector<std::string> paths;
    // One item can own several entries, so the whole range is walked; an item without entries
    // gives an empty list.
    const auto [first, last] = m_map.equal_range(item);
    for (auto it = first; it != last; ++it)
      paths.push_back(it->second.symbolPath);
    return paths;
  }
  // The favourites groups as the browser fills them, then the group tree.
  void PopulateBrowser()
  {
    // Only this first call passes true; the later ones pass false, and the groups already made
    // stay. The group tree is filled last, so it stands below Favorites.
    EXPECT_EQ(m_population.Populate("", 6, "Favorites\\My Favorites", Views({3}), m_map, true), 0);
    EXPECT_EQ(m_population.Populate("", 6, "Favorites\\Frequently Used", Views({7}), m_map, false), 0);
    EXPECT_EQ(m_population.Populate("", 6, "Favorites\\Recently Used", Views({6}), m_map, false), 0);
    EXPECT_EQ(m_population.Populate("", 4, "", Views({1}), m_map, false), 0);
  }

  SymbolBrowserCaptions m_captions;
  FakeSymbolTree m_tree;
  SymbolTreeItemMap m_map;
  // Works on m_tree, so the tree is declared before it and destroyed after it.
  SymbolTreePopulation m_population{m_symbols, m_tree};
};

// A symbol is registered on each group item above it, so Mini is found under both Cars and
// Compact. That gives the four entries: Mini and Sedan under Cars, Mini under Compact, Sedan under
// Trucks. Both Sedans stay although they share a file name, unlike in a search.
TEST_F(SymbolTreePopulationTest, GroupTreeHoldsGroupsAndRegistersEachSymbolOnItsWayDown)
{
  Add(std::string(kCars) + "Sedan", "Sedan.zqt");
  Add(std::string(kCars) + "Compact\\Mini", "Mini.zqt");
  Add(std::string(kTrucks) + "Sedan", "Sedan.zqt");
  Add("FDX\\Coll\\Street\\Symbols\\Trees\\Oak", "Oak.zqt")->SetHidden(true);
  Add(std::string(kCars) + "Ring", "Ring.zqt")->GetSymbol()->SetRingOnly(true);
  Add("FDX\\Coll\\Street\\Symbols\\Short", "Short.zqt");

  EXPECT_EQ(m_population.Populate("", 4, "", Views({1}), m_map, true), 0);
  EXPECT_EQ(m_tree.Outline(), (Lines{" Cars ", "   Compact ", " Trucks "}));
  // Mini comes first although Sedan was added first: the order is the dictionary's, where
  // Cars\Compact\Mini sorts before Cars\Sedan.
  EXPECT_EQ(SymbolsUnder(m_tree.Find("Cars")),
            (std::vector<std::string>{std::string(kCars) + "Compact\\Mini", std::string(kCars) + "Sedan"}));
  EXPECT_EQ(SymbolsUnder(m_tree.Find("Cars\\Compact")), std::vector<std::string>{std::string(kCars) + "Compact\\Mini"});
  const auto compact = m_map.find(m_tree.Find("Cars\\Compact"));
  EXPECT_EQ(compact->second.nodePath, "Cars\\Compact");
  EXPECT_EQ(m_population.GetItemLabel(m_tree.Find("Cars\\Compact")), "Compact");
  // Every entry belongs to an item of the tree: the hidden, ring-only and five-level symbols add none.
  EXPECT_EQ(m_map.size(), 4u);
}

TEST_F(SymbolTreePopulationTest, SearchesListMatchesOnceUnderTheirCount)
{
  const struct {
    const char* name;
    const char* text;
    bool dynamic;
    Lines outline;
    // Map entries, one per match and item above it: two dynamic Sedans, each under Search Results
    // and its own group, make 2 x 2 = 4. A search without matches still registers one entry for
    // its root.
    std::size_t entries;
  } cases[] = {
      {"no hits", "zzz", false, {" Search Results (0) "}, 1},
      {"blanks only", "   ", false, {" Search Results (0) "}, 1},
      {"same file once", "sedan", false, {" Search Results (1) ", "   Cars "}, 2},
      {"dynamic symbols each", "sedan", true, {" Search Results (2) ", "   Cars ", "   Trucks "}, 4},
      {"hidden symbols found", "oak", false, {" Search Results (1) ", "   Trees "}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the dictionary but need different dynamic flags, so it is emptied and filled
    // again; tree, population and map are new in each case.
    m_symbols.GetDictionary().Clear();
    Add(std::string(kCars) + "Sedan", "Sedan.zqt")->SetDynamic(c.dynamic);
    Add(std::string(kTrucks) + "Sedan", "Sedan.zqt")->SetDynamic(c.dynamic);
    Add("FDX\\Coll\\Street\\Symbols\\Trees\\Oak", "Oak.zqt")->SetHidden(true);
    FakeSymbolTree tree;
    SymbolTreePopulation population(m_symbols, tree);
    SymbolTreeItemMap map;
    EXPECT_EQ(population.Populate(c.text, 4, "Search Results", Views({2}), map, true), 0);
    EXPECT_EQ(tree.Outline(), c.outline);
    EXPECT_EQ(map.size(), c.entries);
    if (c.entries == 1) {
      // The node path holds the caption with its count, not the plain name handed to Populate.
      EXPECT_EQ(map.begin()->second.nodePath, "Search Results (0)");
    }
  }
  // With the search flag set, blank text matches nothing; without the flag, empty text leaves the
  // choice to the views alone.
  EXPECT_TRUE(m_population.CollectSymbols("  \t ", true, Views({2})).empty());
}

// Sedan is neither a favourite nor used, so the three favourites groups have nothing to show. A
// placeholder entry stands in for their symbols, its path made of ALL levels, the group's path and
// DUMMY.
TEST_F(SymbolTreePopulationTest, FavouritesGroupsExistWhenEmptyAndComeFirst)
{
  Add(std::string(kCars) + "Sedan", "Sedan.zqt");
  PopulateBrowser();
  EXPECT_EQ(m_tree.Outline(),
            (Lines{" Favorites ", "   My Favorites ", "   Frequently Used ", "   Recently Used ", " Cars "}));
  // The placeholders name no catalogued symbol.
  for (const std::string& path : SymbolsUnder(m_tree.Find("Favorites")))
    EXPECT_EQ(m_symbols.GetDictionary().GetSymbolInfo(path), nullptr) << path;
  EXPECT_EQ(SymbolsUnder(m_tree.Find("Favorites\\My Favorites")),
            std::vector<std::string>{"ALL\\ALL\\ALL\\ALL\\ALL\\Favorites\\My Favorites\\DUMMY"});
}

TEST_F(SymbolTreePopulationTest, FrequentlyUsedKeepsTheMostUsedWithTiesInDictionaryOrder)
{
  std::vector<std::string> expected[4];
  for (int i = 0; i < 30; ++i) {
    char name[16];
    // Two digits keep the dictionary order equal to the order of i; without the zero, Sym10 would
    // sort before Sym2.
    std::snprintf(name, sizeof name, "Sym%02d", i);
    const auto info = Add(std::string(kCars) + name, std::string(name) + ".zqt");
    // Runs 1, 2, 3, 1 and so on: Sym00 is used once, Sym01 twice, Sym02 three times, so each count
    // gets ten symbols. It also indexes expected, whose slot 0 stays empty.
    const int uses = i % 3 + 1;
    for (int use = 0; use < uses; ++use)
      info->MarkUsed();
    expected[uses].push_back(info->GetSymbolPath());
  }
  // Ten used three times, ten twice, and the first four of those used once.
  std::vector<std::string> kept = expected[3];
  kept.insert(kept.end(), expected[2].begin(), expected[2].end());
  // The list holds 24 symbols: after 10 + 10, four places are left for Sym00, Sym03, Sym06 and
  // Sym09.
  kept.insert(kept.end(), expected[1].begin(), expected[1].begin() + 4);

  EXPECT_EQ(m_population.Populate("", 6, "Favorites\\Frequently Used", Views({7}), m_map, true), 0);
  EXPECT_EQ(SymbolsUnder(m_tree.Find("Favorites\\Frequently Used")), kept);
}

TEST_F(SymbolTreePopulationTest, TheViewsChooseTheSymbols)
{
  const std::string sedan = std::string(kCars) + "Sedan";
  const std::string oak = "FDX\\Coll\\Street\\Symbols\\Trees\\Oak";
  const std::string gone = std::string(kCars) + "Gone";
  const std::string liked = std::string(kCars) + "Liked";
  Add(sedan, "Sedan.zqt");
  Add(oak, "Oak.zqt")->SetHidden(true);
  Add(gone, "Gone.zqt")->SetExcluded(true);
  Add(liked, "Liked.zqt")->SetFavorite(true);
  // Paths are expected in dictionary order, not in the order added: Gone, Liked and Sedan under
  // Cars, then Oak under Trees.
  const struct {
    const char* name;
    SymbolViewSet views;
    std::vector<std::string> paths;
  } cases[] = {
      {"all", Views({1}), {liked, sedan}},
      {"favourites", Views({3}), {liked}},
      {"hidden", Views({4}), {oak}},
      {"hidden without filtering", Views({0, 4}), {oak}},
      {"excluded", Views({0, 5}), {}},
      {"excluded with all", Views({1, 5}), {gone, liked, sedan}},
      {"unfiltered all", Views({0, 1}), {gone, liked, sedan, oak}},
  };
  m_symbols.ApplyContextChange();
  for (const auto& c : cases) {
    std::vector<std::string> paths;
    for (const auto& info : m_population.CollectSymbols("", false, c.views))
      paths.push_back(info->GetSymbolPath());
    EXPECT_EQ(paths, c.paths) << c.name;
  }
}

// Skipping four levels leaves Short nothing but its own name, so there is no group to make. With
// an empty root no item exists to register it on; with a root it is registered on both root
// levels, which makes two entries.
TEST_F(SymbolTreePopulationTest, FiveLevelSymbolIsRegisteredOnlyUnderTheRootLevels)
{
  const std::string shortPath = "FDX\\Coll\\Street\\Symbols\\Short";
  Add(shortPath, "Short.zqt");
  EXPECT_EQ(m_population.Populate("", 4, "", Views({1}), m_map, true), 0);
  EXPECT_EQ(m_tree.GetCount(), 0u);
  EXPECT_TRUE(m_map.empty());

  EXPECT_EQ(m_population.Populate("short", 4, "Library\\Search Results", Views({2}), m_map, true), 0);
  // Only the last level of the root carries the count.
  EXPECT_EQ(m_tree.Outline(), (Lines{" Library ", "   Search Results (1) "}));
  EXPECT_EQ(SymbolsUnder(m_tree.Find("Library")), std::vector<std::string>{shortPath});
  EXPECT_EQ(SymbolsUnder(m_tree.Find("Library\\Search Results (1)")), std::vector<std::string>{shortPath});
  EXPECT_EQ(m_map.size(), 2u);
}

TEST_F(SymbolTreePopulationTest, ASearchIsGivenUpWhenAKeyWaits)
{
  // 250 symbols pass the marks at 100 and 200 in both walks and stop short of 300, so a full run
  // asks 1 + 2 + 2 = 5 times. Each symbol has its own file name, because a search lists symbols
  // sharing a file once.
  for (int i = 0; i < 250; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Sym%03d", i);
    Add(std::string(kCars) + name, std::string(name) + ".zqt");
  }
  // The search asks before collecting, at the 100th and 200th symbol walked, and at the 100th and
  // 200th symbol inserted.
  const struct {
    const char* name;
    int waitingAt;  // the question answered "a key waits"; 0: never
    int result;
    int questions;
    // Giving up during insertion leaves the items made so far in the tree; stopping earlier leaves
    // it empty.
    bool itemsMade;
  } cases[] = {
      {"before collecting", 1, 2, 1, false},
      {"while collecting", 2, 2, 2, false},
      {"late in collecting", 3, 2, 3, false},
      {"while inserting", 4, 2, 4, true},
      {"never", 0, 0, 5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSymbolTree tree;
    SymbolTreePopulation population(m_symbols, tree);
    SymbolTreeItemMap map;
    int questions = 0;
    // Counts before comparing, so the first question is number 1 and a waitingAt of 0 never
    // matches.
    const auto keyWaiting = [&] { return ++questions == c.waitingAt; };
    EXPECT_EQ(population.Populate("sym", 4, "Search Results", Views({2}), map, true, keyWaiting), c.result);
    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(tree.GetCount() > 0, c.itemsMade);
  }
  // Without a search nobody is asked.
  int questions = 0;
  // This callback would report a waiting key at its first question, so the result 0 also depends
  // on its not being called.
  EXPECT_EQ(m_population.Populate("", 4, "", Views({1}), m_map, true, [&] { return ++questions > 0; }), 0);
  EXPECT_EQ(questions, 0);
}

}  // namespace
}  // namespace symbol_tree_population_test
