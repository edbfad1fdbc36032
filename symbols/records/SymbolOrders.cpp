/*
 * Compares two catalogue entries through their shared pointers; an order with several keys moves
 * to the next key only when the current one ties. The file-local helpers hold the level-by-level
 * comparison that the domain and tree orders share. Both pointers must be non-null, as they are
 * dereferenced unchecked.
 */
#include "symbols/records/SymbolOrders.h"

#include "symbols/paths/SymbolUtil.h"
#include "symbols/records/CSymbolInfo.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {
// Whether a's levels come before b's at the first of levels 0 to end - 1, collection skipped, that
// differs; nothing when none differs.
std::optional<bool> FirstLevelDifference(const std::vector<std::string>& a, const std::vector<std::string>& b,
                                         std::size_t end)
{
  for (std::size_t level = 0; level < end; ++level) {
    // Levels are indexed unchecked, so end must not exceed either list's size. The text compares
    // byte by byte, so "Zoo" comes before "car".
    if (level != SymbolUtil::kCollection && a[level] != b[level])
      return a[level] < b[level];
  }
  return std::nullopt;
}

std::size_t SmallerLevelCount(const CSymbolInfo& a, const CSymbolInfo& b)
{
  return std::min(a.GetDomains().size(), b.GetDomains().size());
}
}  // namespace

bool SymbolWeightNameLess(const SymbolInfoPtr& a, const SymbolInfoPtr& b)
{
  return *a < *b;
}

bool SymbolNameLess(const SymbolInfoPtr& a, const SymbolInfoPtr& b)
{
  return a->GetLeafName() < b->GetLeafName();
}

bool SymbolUseCountGreater(const SymbolInfoPtr& a, const SymbolInfoPtr& b)
{
  return a->GetUseCount() > b->GetUseCount();
}

bool SymbolLastUseGreater(const SymbolInfoPtr& a, const SymbolInfoPtr& b)
{
  return a->GetLastUseTime() > b->GetLastUseTime();
}

bool SymbolSearchRankLess(const SymbolInfoPtr& a, const SymbolInfoPtr& b)
{
  if (a->GetSearchRank() != b->GetSearchRank())
    return a->GetSearchRank() < b->GetSearchRank();
  return *a < *b;
}

bool SymbolDomainNameLess(const SymbolInfoPtr& a, const SymbolInfoPtr& b)
{
  // A tie must answer false in both directions to keep the order strict: "A\B" and "A\B\C" tie
  // here.
  return FirstLevelDifference(a->GetDomains(), b->GetDomains(), SmallerLevelCount(*a, *b)).value_or(false);
}

bool SymbolDomainWeightLess(const SymbolInfoPtr& a, const SymbolInfoPtr& b)
{
  if (a->GetDomainSortWeights() != b->GetDomainSortWeights())
    return a->GetDomainSortWeights() < b->GetDomainSortWeights();
  return SymbolDomainNameLess(a, b);
}

bool SymbolTreeLess(const SymbolInfoPtr& a, const SymbolInfoPtr& b)
{
  // 1. The group weights, as unsigned numbers, over the shorter list.
  const std::vector<std::uint32_t>& weightsA = a->GetDomainSortWeights();
  const std::vector<std::uint32_t>& weightsB = b->GetDomainSortWeights();
  const auto [differA, differB] = std::mismatch(weightsA.begin(), weightsA.end(), weightsB.begin(), weightsB.end());
  // {3, 8} against {3, 9} is decided here; {3} against {3, 8} runs out without a difference and
  // goes on to the levels.
  if (differA != weightsA.end() && differB != weightsB.end())
    return *differA < *differB;
  // 2. The levels above the leaf of the shorter path, collection skipped.
  const std::size_t levels = SmallerLevelCount(*a, *b);
  // The count is unsigned: for an empty path levels - 1 would wrap and the loop would read past
  // the end.
  if (levels >= 2) {
    if (const auto less = FirstLevelDifference(a->GetDomains(), b->GetDomains(), levels - 1))
      return *less;
  }
  // 3. The symbols' weights and names.
  return SymbolWeightNameLess(a, b);
}
