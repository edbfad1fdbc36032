#include "templates/records/TemplateOrders.h"

#include "templates/records/CTemplateInfo.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {
// Whether a's weights come before b's at the first entry, over the shorter list, that differs;
// nothing when none differs.
std::optional<bool> FirstWeightDifference(const CTemplateInfo& a, const CTemplateInfo& b)
{
  const std::vector<std::uint32_t>& first = a.GetDomainSortWeights();
  const std::vector<std::uint32_t>& second = b.GetDomainSortWeights();
  const std::size_t count = std::min(first.size(), second.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (first[i] != second[i])
      return first[i] < second[i];
  }
  return std::nullopt;
}

// Whether a's levels come before b's at the first of levels 1 to the smaller level count minus
// `fromEnd` that differs; nothing when none differs.
std::optional<bool> FirstLevelDifference(const CTemplateInfo& a, const CTemplateInfo& b, std::size_t fromEnd)
{
  const std::vector<std::string>& first = a.GetDomains();
  const std::vector<std::string>& second = b.GetDomains();
  const std::size_t count = std::min(first.size(), second.size());
  // Level i is compared while i <= count - fromEnd, written without the unsigned subtraction.
  for (std::size_t i = 1; i + fromEnd <= count; ++i) {
    if (first[i] != second[i])
      return first[i] < second[i];
  }
  return std::nullopt;
}
}  // namespace

bool TemplateSortWeightLess(const TemplateInfoPtr& a, const TemplateInfoPtr& b)
{
  return *a < *b;
}

bool TemplateDomainLess(const TemplateInfoPtr& a, const TemplateInfoPtr& b)
{
  if (const std::optional<bool> weights = FirstWeightDifference(*a, *b))
    return *weights;
  if (const std::optional<bool> levels = FirstLevelDifference(*a, *b, 2))
    return *levels;
  return *a < *b;
}

bool TemplateWeightsAndLevelsLess(const TemplateInfoPtr& a, const TemplateInfoPtr& b)
{
  if (const std::optional<bool> weights = FirstWeightDifference(*a, *b))
    return *weights;
  return FirstLevelDifference(*a, *b, 1).value_or(false);
}

bool TemplateSearchRankLess(const TemplateInfoPtr& a, const TemplateInfoPtr& b)
{
  if (a->GetSearchRank() != b->GetSearchRank())
    return a->GetSearchRank() < b->GetSearchRank();
  return *a < *b;
}

bool TemplateUseCountGreater(const TemplateInfoPtr& a, const TemplateInfoPtr& b)
{
  return a->GetUseCount() > b->GetUseCount();
}

bool TemplateLastUseGreater(const TemplateInfoPtr& a, const TemplateInfoPtr& b)
{
  return a->GetLastUseTime() > b->GetLastUseTime();
}

bool TemplateNameLess(const TemplateInfoPtr& a, const TemplateInfoPtr& b)
{
  return a->GetName() < b->GetName();
}
