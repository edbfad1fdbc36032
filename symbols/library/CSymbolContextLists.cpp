// The user lists and usage metrics of the symbol context, and the changes the browser makes to them.

#include "core/base/Log.h"
#include "core/seams/module/UtcClock.h"
#include "symbols/files/CSymbolConfig.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/library/SymbolContextLog.h"
#include "symbols/records/CSymbolInfo.h"

#include <chrono>

namespace {

// The metric is kept as one more level below the symbol's path: "A\B" gives "A\B\LastUseTime".
// Readers and writers share this function, so the key has one spelling.
std::string LastUseTimeKey(const std::string& path)
{
  return path + "\\LastUseTime";
}

std::string UseCountKey(const std::string& path)
{
  return path + "\\UseCount";
}

// Seconds since 1970, the low 32 bits, as the metrics keep them.
std::uint32_t NowSeconds()
{
  // The cast keeps the value modulo 2 to the power of 32: 4294967301 seconds would be stored as 5.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(UtcNow().time_since_epoch()).count();
  return static_cast<std::uint32_t>(seconds);
}

}  // namespace

void CSymbolContext::SetUserListSaveTest(const CSymbolFilterDictionary::SaveTest& test)
{
  // The inactive collections are left out because they hold collection names, while the other
  // three hold symbol paths.
  for (CSymbolFilterDictionary* list : {&m_favorites, &m_hidden, &m_excluded})
    list->SetSaveTest(test);
}

void CSymbolContext::SaveModified()
{
  for (CSymbolFilterDictionary* list : {&m_favorites, &m_hidden, &m_collectionsInactive, &m_excluded})
    if (list->IsModified())
      list->Save();
  if (m_metrics.IsModified())
    m_metrics.Save();
  // The configuration is made on first use, so it may still be null here.
  if (m_config && m_config->IsModified())
    m_config->Save();
}

bool CSymbolContext::IsPathCollectionInactive(const std::string& path) const
{
  // The list holds collection names, so the path is first reduced to its collection level.
  return IsCollectionInactive(SymbolUtil::GetCollection(path));
}

std::uint32_t CSymbolContext::GetLastUseTime(const std::string& path) const
{
  return m_metrics.GetValue(LastUseTimeKey(path));
}

std::uint32_t CSymbolContext::GetUseCount(const std::string& path) const
{
  return m_metrics.GetValue(UseCountKey(path));
}

void CSymbolContext::RecordSymbolUse(const std::string& path)
{
  m_metrics.SetValue(LastUseTimeKey(path), NowSeconds());
  m_metrics.AddToValue(UseCountKey(path), 1);
}

void CSymbolContext::UpdateMetric(const std::string& path, SymbolUtil::SymbolFilterType type)
{
  // The two values move independently here: a recent update leaves the use count alone, and a
  // frequent one leaves the time. RecordSymbolUse changes both.
  if (type == SymbolUtil::kFilterRecent)
    m_metrics.SetValue(LastUseTimeKey(path), NowSeconds());
  else if (type == SymbolUtil::kFilterFrequent)
    m_metrics.AddToValue(UseCountKey(path), 1);
}

void CSymbolContext::UpdateFilter(const CSymbolInfo& info, SymbolUtil::SymbolFilterOperation operation,
                                  SymbolUtil::SymbolFilterType type)
{
  if (!ApplyFilter(info.GetSymbolPath(), operation, type))
    LogRefusedRemoval(type);
}

void CSymbolContext::UpdateFilter(const std::set<std::string>& paths, SymbolUtil::SymbolFilterOperation operation,
                                  SymbolUtil::SymbolFilterType type)
{
  bool refused = false;
  // ApplyFilter stands first so that it runs for each path; with refused in front, the "or" would
  // skip the remaining paths after one refusal.
  for (const std::string& path : paths)
    refused = !ApplyFilter(path, operation, type) || refused;
  if (refused)
    LogRefusedRemoval(type);
}

bool CSymbolContext::ApplyFilter(const std::string& path, SymbolUtil::SymbolFilterOperation operation,
                                 SymbolUtil::SymbolFilterType type)
{
  // Any operation other than adding is handled as a removal.
  const bool add = operation == SymbolUtil::kFilterAdd;
  switch (type) {
  case SymbolUtil::kFilterFavorites:
    if (add)
      AddFavorite(path);
    else
      RemoveFavorite(path);
    return true;
  case SymbolUtil::kFilterHidden:
    if (add) {
      // A hidden symbol is no favourite.
      AddHidden(path);
      RemoveFavorite(path);
    } else {
      // Showing a symbol again does not bring back the favourite that hiding it removed.
      RemoveHidden(path);
    }
    return true;
  case SymbolUtil::kFilterExcluded:
    if (add) {
      // An excluded symbol is neither favourite nor hidden.
      AddExcluded(path);
      RemoveFavorite(path);
      RemoveHidden(path);
    } else {
      RemoveExcluded(path);
    }
    return true;
  case SymbolUtil::kFilterRecent:
  case SymbolUtil::kFilterFrequent:
    // A use that happened cannot be taken back through a filter change, so the metrics stay
    // untouched and the caller logs the refusal.
    if (!add)
      return false;
    UpdateMetric(path, type);
    return true;
  // Nothing changes for these types, and the result still counts as accepted, so no error is
  // logged.
  case SymbolUtil::kFilterCollectionsInactive:
  case SymbolUtil::kFilterNone:
    break;
  }
  return true;
}

void CSymbolContext::LogRefusedRemoval(SymbolUtil::SymbolFilterType type) const
{
  // ApplyFilter refuses only for the recent and frequent types, so two names are enough.
  QLOG_SRC(kLogError, kSymbolContextLogSource)
      << "SYM_FILTER_OP_REMOVE invalid for "
      << (type == SymbolUtil::kFilterRecent ? "RecentDictionary" : "FrequentDictionary");
}
