// What a catalogue entry takes from the symbol context: its user-list flags, its usage and the sort
// weights of the groups on its path.

#include "symbols/library/CSymbolContext.h"
#include "symbols/records/CSymbolInfo.h"

bool CSymbolInfo::UpdateFavorite(const CSymbolContext& context)
{
  m_favorite = context.IsFavorite(m_symbolPath);
  return m_favorite;
}

bool CSymbolInfo::UpdateHidden(const CSymbolContext& context)
{
  m_hidden = context.IsHidden(m_symbolPath);
  return m_hidden;
}

bool CSymbolInfo::UpdateExcluded(const CSymbolContext& context)
{
  m_excluded = context.IsExcluded(m_symbolPath);
  return m_excluded;
}

bool CSymbolInfo::UpdateInactive(const CSymbolContext& context)
{
  m_inactive = context.IsPathCollectionInactive(m_symbolPath);
  return m_inactive;
}

void CSymbolInfo::UpdateUsage(const CSymbolContext& context)
{
  m_useCount = context.GetUseCount(m_symbolPath);
  m_lastUseTime = context.GetLastUseTime(m_symbolPath);
}

void CSymbolInfo::UpdateDomainSortWeights(const CSymbolContext& context)
{
  // A path without a layer has no group paths to weigh.
  if (m_domains.size() <= SymbolUtil::kLayer)
    return;
  std::string groupPath = m_domains[SymbolUtil::kLayer];
  // Every level from the primary group to the last group, the leaf left out.
  for (std::size_t level = SymbolUtil::kPrimaryGroup; level + 1 < m_domains.size(); ++level) {
    groupPath += "\\" + m_domains[level];
    // The sort's -1 for an unknown path is kept as the unsigned 4294967295.
    m_domainSortWeights.push_back(static_cast<std::uint32_t>(context.GetSortWeight(groupPath)));
  }
}
