// The catalogue's smaller upkeep: favourite marks and uses routed from the template filters, domains
// erased, marks set against the primary domain and a search text, the context's folders, refreshed
// records, and the catalogue emptied together with its cached rows.

#include "platform/afx/TextUtil.h"
#include "templates/library/CTemplateContext.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/paths/TemplateUtil.h"
#include "templates/records/CTemplateInfo.h"

#include <algorithm>
#include <climits>
#include <mutex>
#include <shared_mutex>
#include <utility>

// Turns a file path or a template path into file paths. A name found in the catalogue directly
// stands for itself; otherwise each record with that template path is listed, since several files
// may share one. The result is never empty, and the lock is released before the caller acts on it.
std::vector<std::string> CTemplateDictionary::FilePathsNamed(const std::string& name) const
{
  const std::shared_lock lock(m_mutex);
  if (FindLocked(name))
    return {name};
  std::vector<std::string> paths;
  for (const auto& [key, info] : m_catalogue)
    if (info->GetTemplatePath() == name)
      paths.push_back(info->GetFilepath());
  // An unknown name is handed on as it stands, so the operation reports it.
  if (paths.empty())
    paths.push_back(name);
  return paths;
}

long CTemplateDictionary::UpdateFilter(const std::set<std::string>& names,
                                       TemplateUtil::TemplateFilterOperation operation,
                                       TemplateUtil::TemplateFilterType type)
{
  // Any operation other than adding is treated as a removal.
  const bool add = operation == TemplateUtil::kFilterOpAdd;
  for (const std::string& name : names) {
    for (const std::string& filePath : FilePathsNamed(name)) {
      switch (type) {
      case TemplateUtil::kFilterFavorites:
        add ? AddFavorite(filePath) : RemoveFavorite(filePath);
        break;
      case TemplateUtil::kFilterRecent:
      case TemplateUtil::kFilterFrequent:
        // The recent and frequent lists come from the uses: a use is counted, never taken back.
        if (add)
          UpdateTemplateMetrics(filePath);
        break;
      // Other filter types change nothing here, and the call still returns 0.
      default:
        break;
      }
    }
  }
  return 0;
}

long CTemplateDictionary::UpdateFilter(const TemplateInfoPtr& info, TemplateUtil::TemplateFilterOperation operation,
                                       TemplateUtil::TemplateFilterType type)
{
  if (!info)
    return 0;
  // The file path is passed rather than the template path, so other files sharing that template
  // path are not touched.
  return UpdateFilter(std::set<std::string>{info->GetFilepath()}, operation, type);
}

void CTemplateDictionary::ClearContents()
{
  {
    // Records, groups, parsed count and icon list go under one lock, so no reader sees them half
    // emptied. The block ends before the cache is cleared, which keeps the catalogue from being
    // locked during database work.
    const std::unique_lock lock(m_mutex);
    m_catalogue.clear();
    m_groups.clear();
    m_templatesParsed = 0;
    m_iconList = std::make_unique<TemplateIconList>();
  }
  ClearDB(nullptr);
}

void CTemplateDictionary::RemoveDomain(const std::string& domainPath)
{
  // The index of the path's last level is one less than its number of levels: a path of two levels
  // is looked up with 1. A path without levels removes nothing, rather than everything.
  const std::size_t levels = TemplateUtil::SplitLevels(domainPath).size();
  if (levels == 0)
    return;
  const auto under = GetTemplatesUnderPath(domainPath, levels - 1);
  const std::unique_lock lock(m_mutex);
  // The catalogue is keyed by the lower-cased file path, so the key must be folded the same way
  // here. A record removed by another thread since the lookup simply erases nothing.
  for (const TemplateInfoPtr& info : *under)
    m_catalogue.erase(TextUtil::ToLower(info->GetFilepath()));
}

void CTemplateDictionary::MarkAllTemplates()
{
  // Exclusive, although the map itself does not change: the records in it are written.
  const std::unique_lock lock(m_mutex);
  for (const auto& [key, info] : m_catalogue)
    info->SetSpareMark();
}

// The lowest weight wins, and INT_MAX means no match. With label 3, keywords INT_MAX and
// collection 1, the result is 1 when collections are searched and 3 when they are not. When case
// is ignored, the search text must arrive already upper-cased.
int CTemplateDictionary::MatchWeight(const CTemplateInfo& info, const std::string& searchText, bool matchCollection,
                                     bool matchCase)
{
  int weight = std::min(info.MatchLabel(searchText, matchCase), info.MatchKeywords(searchText, matchCase));
  if (matchCollection)
    weight = std::min(weight, info.MatchCollection(searchText, matchCase));
  return weight;
}

bool CTemplateDictionary::MatchSearchText(const std::string& text, const TemplateInfoPtr& info, bool matchCollection,
                                          bool matchCase)
{
  if (!info)
    return false;
  // The matchers upper-case the values; the text is upper-cased here, once.
  const std::string searchText = matchCase ? text : TextUtil::ToUpper(text);
  const std::unique_lock lock(m_mutex);
  const int weight = MatchWeight(*info, searchText, matchCollection, matchCase);
  // A record that does not match keeps the rank of an earlier search, so the rank means something
  // only after a true result.
  if (weight == INT_MAX)
    return false;
  info->SetSearchRank(weight);
  return true;
}

void CTemplateDictionary::UpdateDomainVisibility()
{
  // Without a context there is no primary domain to test against, and the marks stay as they were.
  if (!m_context)
    return;
  const std::unique_lock lock(m_mutex);
  for (const auto& [key, info] : m_catalogue)
    info->SetInDomain(m_context->IsInPrimaryDomain(info->GetTemplatePath()));
}

void CTemplateDictionary::SetTemplateFolders(std::vector<std::string> folders)
{
  // An empty list is ignored, so this call cannot be used to clear the folders.
  if (folders.empty() || !m_context)
    return;
  const std::unique_lock lock(m_mutex);
  m_context->SetTemplateFolders(folders);
}

void CTemplateDictionary::RecordUseOf(const TemplateInfoPtr& info)
{
  if (!info)
    return;
  const std::unique_lock lock(m_mutex);
  info->RecordUse();
}

bool CTemplateDictionary::RefreshTemplate(TemplateInfoPtr info)
{
  if (!info)
    return true;
  const TemplateInfoPtr known = GetTemplate(info->GetFilepath());
  // A file the catalogue does not know yet is added with the record given, without reading the
  // file again.
  if (!known) {
    Add(info);
    return true;
  }
  // Read without the lock: the reader opens the file.
  const TemplateInfoPtr read = LoadTemplateFromFile(info->GetFilepath());
  // An unreadable file leaves the known record unchanged and still returns true; the reader has
  // logged the reason.
  if (!read)
    return true;
  // The fields are copied into the existing record instead of replacing it, so pointers held
  // elsewhere see the new values. Only these five are taken over; the image, for one, stays as it
  // was.
  const std::unique_lock lock(m_mutex);
  known->SetCollection(read->GetCollection());
  known->SetDiagram(read->GetDiagram());
  known->SetGroup(read->GetGroup());
  known->SetLabel(read->GetLabel());
  known->SetDescription(read->GetDescription());
  return true;
}
