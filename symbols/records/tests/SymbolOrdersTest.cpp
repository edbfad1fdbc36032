/*
 * Checks the less-than functions that sort symbol entries by weight, name, use, search rank,
 * domain levels and tree position. Make turns a plain Entry into a SymbolInfoPtr, replacing the
 * process-wide clock while it records uses. The tests then ask an order about two entries both
 * ways round, about an entry and itself, and about ties in a stable sort. The last test covers the
 * comparison operators of the info objects themselves.
 */
#include "symbols/records/SymbolOrders.h"

#include "core/seams/module/UtcClock.h"
#include "symbols/records/CSymbolInfo.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::string path;
  // Equal by default, so a pair that leaves the weight out is a tie on weight and the next
  // criterion decides.
  std::uint32_t sortWeight = 1;
  std::vector<std::uint32_t> weights = {};
  std::uint32_t uses = 0;
  // Seconds since the epoch. It takes effect only when uses is above zero, because Make reads the
  // clock just for MarkUsed.
  std::int64_t lastUse = 0;
  std::uint32_t rank = 0;
};

SymbolInfoPtr Make(const Entry& entry)
{
  auto symbol = std::make_shared<CSymbol>();
  symbol->SetFilename(entry.path + ".zqt");
  symbol->SetSortWeight(entry.sortWeight);
  auto info = std::make_shared<CSymbolInfo>(symbol, entry.path);
  info->SetDomainSortWeights(entry.weights);
  info->SetSearchRank(entry.rank);
  // The installed clock holds a reference to entry, often a temporary of the caller, so it must
  // not outlive this call. The previous clock is kept to be put back.
  const UtcClock previous =
      InstallUtcClock([&entry] { return std::chrono::system_clock::time_point(std::chrono::seconds(entry.lastUse)); });
  for (std::uint32_t use = 0; use < entry.uses; ++use)
    info->MarkUsed();
  // Restoring before the return keeps a later test from reading a clock whose entry is gone.
  InstallUtcClock(previous);
  return info;
}

using Order = std::function<bool(const SymbolInfoPtr&, const SymbolInfoPtr&)>;

// One expectation: less must put first ahead of second. The name is printed when a check fails.
struct OrderedPair {
  const char* name;
  Order less;
  Entry first;
  Entry second;
};

// Five levels above the leaf. Level 1, here Col, is the collection, which several of the orders
// leave out.
const char* const kCars = "App\\Col\\Dia\\Lay\\Cars\\";

TEST(SymbolOrders, EachOrderPutsTheFirstBeforeTheSecond)
{
  const std::string cars = kCars;
  // Many pairs set a lower criterion against the expected result, so that only the right criterion
  // passes: Van with weight 1 must precede Bus with weight 2, although Bus comes first by name.
  // The unsigned cases use values that turn negative as signed 32-bit numbers: 4294967295 would be
  // -1 and sort before 1, yet must come after it. For weights {1, 9} against {1}, the tree order
  // compares just the shared first weight, finds a tie and goes on to level A before B.
  const std::vector<OrderedPair> pairs = {
      {"weight before name",
       SymbolWeightNameLess,
       {.path = cars + "Van", .sortWeight = 1},
       {.path = cars + "Bus", .sortWeight = 2}},
      {"name at equal weight", SymbolWeightNameLess, {.path = cars + "Bus"}, {.path = cars + "Van"}},
      {"name, upper case first", SymbolNameLess, {.path = cars + "Van"}, {.path = cars + "bus"}},
      {"name whatever the weight", SymbolNameLess, {.path = cars + "Bus", .sortWeight = 9}, {.path = cars + "Van"}},
      {"more uses first", SymbolUseCountGreater, {.path = cars + "Van", .uses = 3}, {.path = cars + "Bus", .uses = 2}},
      {"later use first",
       SymbolLastUseGreater,
       {.path = cars + "Van", .uses = 1, .lastUse = 5000},
       {.path = cars + "Bus", .uses = 1, .lastUse = 4000}},
      {"last use compared unsigned",
       SymbolLastUseGreater,
       {.path = cars + "Van", .uses = 1, .lastUse = 0xF0000000LL},
       {.path = cars + "Bus", .uses = 1, .lastUse = 0x70000000LL}},
      {"better rank first",
       SymbolSearchRankLess,
       {.path = cars + "Van", .sortWeight = 9, .rank = 3},
       {.path = cars + "Bus", .rank = 6}},
      {"weight at equal rank",
       SymbolSearchRankLess,
       {.path = cars + "Van", .sortWeight = 1, .rank = 3},
       {.path = cars + "Bus", .sortWeight = 2, .rank = 3}},
      {"name at equal rank and weight",
       SymbolSearchRankLess,
       {.path = cars + "Bus", .rank = 3},
       {.path = cars + "Van", .rank = 3}},
      {"domain weights first",
       SymbolDomainWeightLess,
       {.path = "Z\\Col\\Dia\\Lay\\Cars\\Van", .weights = {1, 9}},
       {.path = "A\\Col\\Dia\\Lay\\Cars\\Bus", .weights = {2, 0}}},
      {"fewer domain weights that start the others",
       SymbolDomainWeightLess,
       {.path = "Z\\Col\\Dia\\Lay\\Cars\\Van", .weights = {1}},
       {.path = "A\\Col\\Dia\\Lay\\Cars\\Bus", .weights = {1, 0}}},
      {"level names at equal weights",
       SymbolDomainWeightLess,
       {.path = "App\\Col\\Dia\\Lay\\Cars\\Van", .weights = {1}},
       {.path = "App\\Col\\Dia\\Lay\\Vans\\Bus", .weights = {1}}},
      {"level names skip the collection",
       SymbolDomainNameLess,
       {.path = "App\\Zed\\Dia\\Lay\\Cars\\Bus"},
       {.path = "App\\Abc\\Dia\\Lay\\Cars\\Van"}},
      {"level names include the leaf", SymbolDomainNameLess, {.path = cars + "Bus"}, {.path = cars + "Van"}},
      {"tree: weights compared unsigned",
       SymbolTreeLess,
       {.path = cars + "Van", .weights = {1}},
       {.path = cars + "Bus", .weights = {4294967295u}}},
      {"tree: weights over the shorter list, then levels",
       SymbolTreeLess,
       {.path = "A\\Col\\Dia\\Lay\\Cars\\Van", .weights = {1, 9}},
       {.path = "B\\Col\\Dia\\Lay\\Cars\\Bus", .weights = {1}}},
      {"tree: levels above the leaf skip the collection",
       SymbolTreeLess,
       {.path = "App\\Zed\\Dia\\Lay\\Cars\\Van"},
       {.path = "App\\Abc\\Dia\\Lay\\Vans\\Bus"}},
      {"tree: only the collection differs, weight first",
       SymbolTreeLess,
       {.path = "App\\Zed\\Dia\\Lay\\Cars\\Van", .sortWeight = 1},
       {.path = "App\\Abc\\Dia\\Lay\\Cars\\Bus", .sortWeight = 2}},
      {"tree: only the collection differs, then the leaf",
       SymbolTreeLess,
       {.path = "App\\Zed\\Dia\\Lay\\Cars\\Bus"},
       {.path = "App\\Abc\\Dia\\Lay\\Cars\\Van"}},
      {"tree: a one-level path by weight and name", SymbolTreeLess, {.path = "Bus"}, {.path = "App\\Col\\Van"}},
  };
  // Both directions are asked, since an order that returned true for any input would pass the
  // first check alone.
  for (const OrderedPair& pair : pairs) {
    const SymbolInfoPtr first = Make(pair.first);
    const SymbolInfoPtr second = Make(pair.second);
    EXPECT_TRUE(pair.less(first, second)) << pair.name;
    EXPECT_FALSE(pair.less(second, first)) << pair.name;
  }
}

// Sorting with the standard algorithms needs a strict order. A comparison written as less-or-equal
// would return true here and break that requirement.
TEST(SymbolOrders, NoOrderPutsAnEntryBeforeItself)
{
  const SymbolInfoPtr entry = Make({.path = std::string(kCars) + "Van", .weights = {1, 2}, .uses = 2, .rank = 4});
  for (const Order& less :
       std::vector<Order>{SymbolWeightNameLess, SymbolNameLess, SymbolUseCountGreater, SymbolLastUseGreater,
                          SymbolSearchRankLess, SymbolDomainNameLess, SymbolDomainWeightLess, SymbolTreeLess})
    EXPECT_FALSE(less(entry, entry));
}

// The use count is the sole criterion of this order, so ties must be left to the sort and not
// settled by name or path.
TEST(SymbolOrders, EntriesThatCompareEqualKeepTheirOrderInAStableSort)
{
  const std::string cars = kCars;
  std::vector<SymbolInfoPtr> entries = {
      Make({.path = cars + "Van", .uses = 1}), Make({.path = "App\\Mine\\Dia\\Lay\\Cars\\Bus", .uses = 2}),
      Make({.path = cars + "Bus", .uses = 2}), Make({.path = cars + "Cab", .uses = 1})};
  // Input uses are 1, 2, 2, 1. The two entries with 2 move ahead in their input order, then Van
  // and Cab follow in theirs. A hidden tie-break by name would put Cab before Van.
  std::stable_sort(entries.begin(), entries.end(), SymbolUseCountGreater);
  std::vector<std::string> paths;
  for (const SymbolInfoPtr& entry : entries)
    paths.push_back(entry->GetSymbolPath());
  EXPECT_EQ(paths,
            (std::vector<std::string>{"App\\Mine\\Dia\\Lay\\Cars\\Bus", cars + "Bus", cars + "Van", cars + "Cab"}));
}

// The operators look at sort weight and then leaf name. Here a and b share weight 1 and the leaf
// Van, while c has weight 2, so a precedes c although Bus comes before Van by name.
TEST(SymbolOrders, InfoComparisonsFollowFromTheLessThan)
{
  const SymbolInfoPtr a = Make({.path = "App\\Col\\Dia\\Lay\\Cars\\Van"});
  const SymbolInfoPtr b = Make({.path = "Other\\Mine\\Dia\\Lay\\Trucks\\Van"});
  const SymbolInfoPtr c = Make({.path = "App\\Col\\Dia\\Lay\\Cars\\Bus", .sortWeight = 2});
  EXPECT_TRUE(*a == *b) << "equal weight and leaf name, whatever the path";
  EXPECT_TRUE(*a<*c&& * c> * a && *a <= *c && *c >= *a && *a != *c);
}

}  // namespace
