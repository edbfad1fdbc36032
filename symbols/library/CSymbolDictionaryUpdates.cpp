// What the user does in the symbol browser, applied to the dictionary's entries: uses, the user lists,
// the view, the search, and the removal of symbols.

#include "core/base/Log.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/library/CSymbolDictionary.h"
#include "symbols/library/SymbolDictionaryLog.h"
#include "symbols/library/SymbolResult.h"
#include "symbols/paths/SymbolUtil.h"
#include "symbols/records/CSymbolInfo.h"

#include <algorithm>
#include <climits>

long CSymbolDictionary::UpdateSymbolMetrics(const std::string& path)
{
  const auto found = m_symbolMap.find(path);
  if (found == m_symbolMap.end()) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource)
        << "UpdateSymbolMetrics failed because symbol was not found: " << path;
    return SymbolUtil::kSymbolNotFound;
  }
  UpdateSymbolMetrics(*found->second);
  return SymbolUtil::kSymbolOk;
}

void CSymbolDictionary::UpdateSymbolMetrics(CSymbolInfo& info)
{
  info.MarkUsed();
}

void CSymbolDictionary::ApplyListChange(const std::string& path, SymbolUtil::SymbolFilterOperation operation,
                                        SymbolUtil::SymbolFilterType type)
{
  const bool add = operation == SymbolUtil::kFilterAdd;
  // Each operation logs a path it does not find; the caller goes on with the next.
  switch (type) {
  case SymbolUtil::kFilterFavorites:
    add ? AddFavorite(path) : RemoveFavorite(path);
    break;
  case SymbolUtil::kFilterHidden:
    if (add) {
      AddHidden(path);
      RemoveFavorite(path);
    } else {
      RemoveHidden(path);
    }
    break;
  case SymbolUtil::kFilterExcluded:
    // The context's excluded list hides the symbol; its entry only loses its other marks.
    if (add) {
      RemoveFavorite(path);
      RemoveHidden(path);
    }
    break;
  case SymbolUtil::kFilterRecent:
  case SymbolUtil::kFilterFrequent:
    if (add)
      UpdateSymbolMetrics(path);
    break;
  default:
    break;
  }
}

long CSymbolDictionary::UpdateFilter(const std::set<std::string>& paths, SymbolUtil::SymbolFilterOperation operation,
                                     SymbolUtil::SymbolFilterType type)
{
  // Lifting exclusions reads the catalogue again, which now offers the symbols.
  if (type == SymbolUtil::kFilterExcluded && operation == SymbolUtil::kFilterRemove)
    return Load();
  for (const std::string& path : paths)
    ApplyListChange(path, operation, type);
  return SymbolUtil::kSymbolOk;
}

long CSymbolDictionary::UpdateFilter(CSymbolInfo& info, SymbolUtil::SymbolFilterOperation operation,
                                     SymbolUtil::SymbolFilterType type)
{
  const bool add = operation == SymbolUtil::kFilterAdd;
  if (type == SymbolUtil::kFilterExcluded && !add)
    return Reload();
  if ((type == SymbolUtil::kFilterRecent || type == SymbolUtil::kFilterFrequent) && add)
    UpdateSymbolMetrics(info);
  else
    ApplyListChange(info.GetSymbolPath(), operation, type);
  return SymbolUtil::kSymbolOk;
}

void CSymbolDictionary::ApplyFilter()
{
  if (!m_context)
    return;
  for (const auto& [path, info] : m_symbolMap)
    if (!info->IsExcluded())
      info->SetInView(m_context->MatchesView(path));
}

bool CSymbolDictionary::MatchSearchText(const std::string& text, CSymbolInfo& info, bool includeDomain,
                                        bool matchCase) const
{
  int rank = std::min(info.GetNameMatchRank(text, matchCase), info.GetKeywordMatchRank(text, matchCase));
  if (includeDomain)
    rank = std::min(rank, info.GetDomainMatchRank(text, matchCase));
  if (rank == INT_MAX)
    return false;
  info.SetSearchRank(static_cast<std::uint32_t>(rank));
  return true;
}

void CSymbolDictionary::RemoveSymbolsUnderDomain(const std::string& domainPath)
{
  std::vector<std::string> paths;
  CollectPathsInDomain(domainPath, paths);
  for (const std::string& path : paths)
    m_symbolMap.erase(path);
  if (!paths.empty())
    m_modified = true;
  // What the load left out under the domain goes too, so that the next save does not write it back.
  if (m_context) {
    const std::vector<std::string> view = SymbolUtil::SplitLevels(domainPath);
    std::erase_if(m_leftOut, [&](const auto& entry) { return m_context->MatchesView(entry.first, view); });
  }
}

void CSymbolDictionary::UnhideDomain(const std::string& domainPath)
{
  std::vector<std::string> paths;
  CollectPathsInDomain(domainPath, paths);
  for (const std::string& path : paths)
    RemoveHidden(path);
}

void CSymbolDictionary::UnhideByPrefix(const std::string& prefix)
{
  std::vector<std::string> paths;
  CollectPathsWithGroupPrefix(prefix, paths);
  for (const std::string& path : paths)
    RemoveHidden(path);
}

void CSymbolDictionary::RemoveDynamicSymbols()
{
  std::erase_if(m_symbolMap, [](const auto& entry) { return entry.second->IsDynamic(); });
}

void CSymbolDictionary::MarkAllModified()
{
  for (const auto& [path, info] : m_symbolMap)
    info->SetModified();
  m_modified = true;
}
