// The template context's favourites and usage metrics: their editing, the values fed to records and
// the filling of template trees with them.

#include "core/base/Log.h"
#include "symbols/paths/CDomainPathMetric.h"
#include "templates/files/CTemplateConfig.h"
#include "templates/library/CTemplateContext.h"
#include "templates/paths/TemplateTreeFiller.h"
#include "templates/records/CTemplateInfo.h"

#include <algorithm>

namespace {

// Edits the favourites, reads usage values and fills template trees from both. Favourites are a
// stored list that ApplyFilter changes, while the recent and frequent lists are not stored:
// PopulateTemplateMetricTree derives them from the usage metrics on each call. These two names are
// the last part of a metric's path, so the getters and the tree filling must use the same ones.
// PopulateTree picks the source by view.
constexpr const char* kUseCount = "UseCount";
constexpr const char* kLastUseTime = "LastUseTime";

}  // namespace

void CTemplateContext::ApplyFilter(const std::string& templatePath, TemplateUtil::TemplateFilterOperation operation,
                                   TemplateUtil::TemplateFilterType type)
{
  switch (type) {
  case TemplateUtil::kFilterFavorites:
    // Any operation other than kFilterOpAdd counts as a removal here.
    if (operation == TemplateUtil::kFilterOpAdd)
      m_favorites.Add(templatePath);
    else
      m_favorites.Remove(templatePath);
    return;
  case TemplateUtil::kFilterRecent:
    // Recent and frequent entries follow from the metrics, so adding changes nothing here and any
    // other operation only leaves an error record.
    if (operation != TemplateUtil::kFilterOpAdd)
      QLOG(kLogError) << "TMPL_FILTER_OP_REMOVE invalid for RecentDictionary";
    return;
  case TemplateUtil::kFilterFrequent:
    if (operation != TemplateUtil::kFilterOpAdd)
      QLOG(kLogError) << "TMPL_FILTER_OP_REMOVE invalid for FrequentDictionary";
    return;
  case TemplateUtil::kFilterNone:
    return;
  }
}

void CTemplateContext::UpdateFilter(const std::set<std::string>& templatePaths,
                                    TemplateUtil::TemplateFilterOperation operation,
                                    TemplateUtil::TemplateFilterType type)
{
  for (const std::string& path : templatePaths)
    ApplyFilter(path, operation, type);
}

void CTemplateContext::UpdateFilter(const CTemplateInfo& info, TemplateUtil::TemplateFilterOperation operation,
                                    TemplateUtil::TemplateFilterType type)
{
  ApplyFilter(info.GetTemplatePath(), operation, type);
}

std::uint32_t CTemplateContext::GetUseCount(const std::string& templatePath) const
{
  // The metric lies one level below the template: for the path \C\D\G\L the key is
  // \C\D\G\L\UseCount.
  return m_metrics.GetValue(templatePath + "\\" + kUseCount);
}

std::uint32_t CTemplateContext::GetLastUseTime(const std::string& templatePath) const
{
  return m_metrics.GetValue(templatePath + "\\" + kLastUseTime);
}

long CTemplateContext::PopulateTree(ITemplateTree& tree, const std::string& searchText, std::size_t first,
                                    std::size_t last, const std::string& rootText, int view, TemplateTreeItemMap& items)
{
  // The answer is 0 for every view: the 9 that the metric filling returns for an empty list is not
  // passed on, and an unknown view leaves the tree untouched.
  switch (view) {
  case CTemplateConfig::kViewFavorite:
    m_favorites.Populate(tree, searchText, first, last, rootText, items);
    break;
  case CTemplateConfig::kViewRecent:
  case CTemplateConfig::kViewFrequent:
    PopulateTemplateMetricTree(tree, searchText, first, last, rootText, view, items);
    break;
  default:
    break;
  }
  return 0;
}

long CTemplateContext::PopulateTemplateMetricTree(ITemplateTree& tree, const std::string& /*searchText*/,
                                                  std::size_t first, std::size_t last, const std::string& rootText,
                                                  int kind, TemplateTreeItemMap& items)
{
  std::vector<std::shared_ptr<CDomainPathMetric>> entries;
  // For a kind other than the two below, the entries stay empty and the call ends with 9.
  int limit = 0;
  if (kind == CTemplateConfig::kViewRecent) {
    entries = m_metrics.GetMetricsNamed(kLastUseTime);
    limit = GetConfig()->GetMaxRecentTemplates();
  } else if (kind == CTemplateConfig::kViewFrequent) {
    entries = m_metrics.GetMetricsNamed(kUseCount);
    limit = GetConfig()->GetMaxFrequentTemplates();
  }
  if (entries.empty()) {
    QLOG(kLogWarning) << "STATUS_DICT_EMPTY";
    return 9;
  }
  // Highest value first, that is the latest use or the largest count. The sort is stable, so equal
  // values keep the order the metrics came in: 3, 7, 3 becomes 7, first 3, second 3.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a->GetValue() > b->GetValue(); });
  // The limit is raised to 0 before the cast because a negative int would turn into a huge
  // unsigned number. With 12 entries a limit of 10 gives 10 rows, a limit of 20 gives 12 and a
  // limit of -1 gives none.
  const std::size_t count = std::min(entries.size(), static_cast<std::size_t>(std::max(limit, 0)));
  TemplateTreeFiller filler(tree, first, last, rootText, items);
  // The limit applies to entries handed to the filler; the search text plays no part in this list.
  for (std::size_t i = 0; i < count; ++i)
    filler.Add(entries[i]->CDomainPath::ToString(), false);
  return 0;
}
