// The primary domain of the template context and the matching of template paths against domains.

#include "templates/files/CTemplateConfig.h"
#include "templates/library/CTemplateContext.h"
#include "templates/paths/TemplateUtil.h"

#include <algorithm>

// Keeps the primary domain as a list of levels and decides whether a template path falls into a
// domain. The setters and PrimaryLevels lock m_primaryMutex; the other readers work on the copy
// PrimaryLevels returns, so the lock is not held while levels are joined or compared. The IsIn...
// methods split a path where needed and leave the decision to MatchDomain, which also consults the
// configuration and the collection filter.
std::vector<std::string> CTemplateContext::PrimaryLevels() const
{
  const std::lock_guard lock(m_primaryMutex);
  return m_primary;
}

void CTemplateContext::SetPrimaryDiagram(const std::string& diagram)
{
  const std::lock_guard lock(m_primaryMutex);
  // An empty diagram is stored as kAllLevels, which MatchDomain accepts against any diagram;
  // SetPrimaryGroup stores its text unchanged.
  m_primary[TemplateUtil::kDiagram] = diagram.empty() ? kAllLevels : diagram;
}

void CTemplateContext::SetPrimaryGroup(const std::string& group)
{
  const std::lock_guard lock(m_primaryMutex);
  m_primary[TemplateUtil::kGroup] = group;
}

std::string CTemplateContext::GetPrimaryDomainPath() const
{
  const std::vector<std::string> primary = PrimaryLevels();
  return TemplateUtil::JoinLevels(primary, 0, primary.size() - 1);
}

void CTemplateContext::GetPrimaryDomainLevels(std::size_t first, std::size_t last, std::vector<std::string>& out) const
{
  TemplateUtil::CopyLevels(PrimaryLevels(), first, last, out);
}

bool CTemplateContext::IsPrimaryDomainEmpty() const
{
  const std::vector<std::string> primary = PrimaryLevels();
  return std::all_of(primary.begin(), primary.end(), [](const std::string& level) { return level.empty(); });
}

void CTemplateContext::SetCollectionFilter(const std::set<std::string>& collections)
{
  m_collectionFilter->clear();
  m_collectionFilter->insert(collections.begin(), collections.end());
}

bool CTemplateContext::FiltersBeforePrimary() const
{
  return m_config && m_config->GetDictFiltersBeforePrimary();
}

bool CTemplateContext::MatchDomain(const std::vector<std::string>& pathLevels,
                                   const std::vector<std::string>& domainLevels) const
{
  // Nothing matches an empty side, and reading the collection level below needs at least one
  // level.
  if (pathLevels.empty() || domainLevels.empty())
    return false;
  const std::size_t n = std::min(pathLevels.size(), domainLevels.size());
  const std::string& collection = pathLevels[TemplateUtil::kCollection];
  // The filter counts only when the configuration asks for it, the path names a definite
  // collection and the set has members; an empty set lets every collection through. The domain's
  // own collection is not compared.
  if (FiltersBeforePrimary() && collection != kAllLevels && !m_collectionFilter->empty() &&
      m_collectionFilter->count(collection) == 0)
    return false;
  // Levels 1 (diagram) and 2 (group) only; the label is never compared.
  for (std::size_t level = TemplateUtil::kDiagram; level < std::min<std::size_t>(n, TemplateUtil::kLabel); ++level) {
    const std::string& mine = pathLevels[level];
    const std::string& theirs = domainLevels[level];
    // kAllLevels on either side matches anything. A path C, D1, G1, L against a domain X, D1,
    // kAllLevels, M passes: D1 equals D1 and the group is a wildcard. A level missing on either
    // side is not compared, so a path of a collection alone passes here.
    if (mine != theirs && mine != kAllLevels && theirs != kAllLevels)
      return false;
  }
  return true;
}

bool CTemplateContext::IsInPrimaryDomain(const std::string& domainPath) const
{
  return MatchDomain(TemplateUtil::SplitLevels(domainPath), PrimaryLevels());
}

bool CTemplateContext::IsInPrimaryDomain(const std::vector<std::string>& pathLevels) const
{
  return MatchDomain(pathLevels, PrimaryLevels());
}

bool CTemplateContext::IsInDomain(const std::string& domainPath, const std::vector<std::string>& domainLevels) const
{
  return MatchDomain(TemplateUtil::SplitLevels(domainPath), domainLevels);
}
